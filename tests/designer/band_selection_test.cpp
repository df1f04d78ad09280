// Selecting several objects with a band and holding them in the edit group: the band from two
// corners, the objects it takes (touching counts, frame parts never), and the group's region
// and its members' coordinates on the way in and out.
#include "designer/window/band_selection.hpp"

#include <gtest/gtest.h>

namespace {

// Both corners belong to the region. Whichever two opposite corners are given, the smaller x and y
// become left and top and the larger ones right and bottom.
TEST(BandSelection, TheBandIsOrderedWhicheverWayItIsDragged) {
    const UI_REGION band{10, 20, 110, 70};
    EXPECT_EQ(DGN_BandRegion(10, 20, 110, 70), band);
    EXPECT_EQ(DGN_BandRegion(110, 70, 10, 20), band);
    EXPECT_EQ(DGN_BandRegion(110, 20, 10, 70), band);
    EXPECT_EQ(DGN_BandRegion(10, 70, 110, 20), band);
    EXPECT_EQ(DGN_BandRegion(5, 5, 5, 5), (UI_REGION{5, 5, 5, 5})) << "a press draws one pixel";
}

TEST(BandSelection, TheBandTakesWhatItOverlapsOrTouchesButNoFramePart) {
    // Edges are inclusive, so the band covers columns 100 to 199. A candidate whose right edge is
    // 100 shares one column with it and is taken; one that ends at 99 shares none.
    const UI_REGION band{100, 100, 199, 149};
    struct Case {
        const char* label;
        DGN_BAND_CANDIDATE candidate;
        bool taken;
    } cases[] = {
        {"wholly inside", {{110, 110, 150, 120}, false}, true},
        {"partly inside", {{50, 90, 120, 110}, false}, true},
        {"covering the band", {{0, 0, 400, 300}, false}, true},
        {"its right edge on the band's left edge", {{40, 110, 100, 120}, false}, true},
        {"its top edge on the band's bottom edge", {{110, 149, 150, 169}, false}, true},
        {"touching a corner only", {{199, 149, 220, 170}, false}, true},
        {"one pixel left of the band", {{40, 110, 99, 120}, false}, false},
        {"one pixel below the band", {{110, 150, 150, 170}, false}, false},
        {"a frame part inside the band", {{110, 110, 150, 120}, true}, false},
        {"a frame part across the band", {{0, 100, 400, 119}, true}, false},
    };
    std::vector<DGN_BAND_CANDIDATE> candidates;
    // Positions in `candidates`, because the selection answers with indexes. The six taken cases
    // stand first in the table, so this ends as 0 to 5.
    std::vector<std::size_t> expected;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(DGN_BandSelection(band, {c.candidate}).size(), c.taken ? 1u : 0u);
        if (c.taken)
            expected.push_back(candidates.size());
        candidates.push_back(c.candidate);
    }
    EXPECT_EQ(DGN_BandSelection(band, candidates), expected) << "in the window's order";
}

// Two is taken from the smallest left and top and added to the largest right and bottom: for the
// members apart, 10 - 2, 20 - 2, 139 + 2 and 119 + 2. With no members the region is all zeros,
// without a margin.
TEST(EditGroup, TheGroupStandsTwoPixelsOffTheUnionOfItsMembers) {
    struct Case {
        const char* label;
        std::vector<UI_REGION> members;
        UI_REGION group;
    } cases[] = {
        {"one member", {{10, 20, 89, 39}}, {8, 18, 91, 41}},
        {"members apart",
         {{10, 20, 89, 39}, {100, 60, 139, 79}, {40, 100, 59, 119}},
         {8, 18, 141, 121}},
        {"a member inside another", {{0, 0, 99, 99}, {10, 10, 19, 19}}, {-2, -2, 101, 101}},
        {"no members", {}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(DGN_EditGroupRegion(c.members), c.group);
    }
}

TEST(EditGroup, MembersAreRelativeToTheGroupAndComeBackWhereTheyWere) {
    // The group works out as {8, 18, 141, 81}. Going in takes its left and top off every edge, so
    // the second member's left is 100 - 8 = 92 and its bottom 79 - 18 = 61.
    const std::vector<UI_REGION> members{{10, 20, 89, 39}, {100, 60, 139, 79}};
    const UI_REGION group = DGN_EditGroupRegion(members);
    EXPECT_EQ(DGN_IntoGroup(members[0], group), (UI_REGION{2, 2, 81, 21}));
    EXPECT_EQ(DGN_IntoGroup(members[1], group), (UI_REGION{92, 42, 131, 61}));
    // The group moved by (16, 40) as one object: its members come out moved with it.
    UI_REGION moved = group;
    moved.left += 16;
    moved.right += 16;
    moved.top += 40;
    moved.bottom += 40;
    EXPECT_EQ(DGN_OutOfGroup(DGN_IntoGroup(members[0], group), group), members[0]);
    // The moved group starts at (24, 58), and coming out adds that corner: 92 + 24 = 116 and 42 +
    // 58 = 100.
    EXPECT_EQ(DGN_OutOfGroup(DGN_IntoGroup(members[1], group), moved),
              (UI_REGION{116, 100, 155, 119}));
}

} // namespace
