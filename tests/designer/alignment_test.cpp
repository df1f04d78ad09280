// Alignment of a group's regions: each command and each option of the group's alignment page
// on small groups, against rectangles worked out by hand.
#include "designer/objects/alignment.hpp"

#include "designer/service/service_protocol.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

void PrintTo(const UI_REGION& region, std::ostream* out) {
    *out << "{" << region.left << ", " << region.top << ", " << region.right << ", "
         << region.bottom << "}";
}

namespace {

using REGIONS = std::vector<UI_REGION>;

// Three members of different sizes, none aligned with another:
//   A 10..29 x 5..14 (20 x 10), B 40..49 x 20..39 (10 x 20), C 70..99 x 2..7 (30 x 6).
const REGIONS THREE = {{10, 5, 29, 14}, {40, 20, 49, 39}, {70, 2, 99, 7}};

struct COMMAND_CASE {
    const char* name;
    EVENT_TYPE command;
    REGIONS members;
    REGIONS expected;
};

const COMMAND_CASE COMMAND_CASES[] = {
    {"left", OPT_ALIGN_LEFT, THREE, {{10, 5, 29, 14}, {10, 20, 19, 39}, {10, 2, 39, 7}}},
    {"right", OPT_ALIGN_RIGHT, THREE, {{80, 5, 99, 14}, {90, 20, 99, 39}, {70, 2, 99, 7}}},
    {"top", OPT_ALIGN_TOP, THREE, {{10, 2, 29, 11}, {40, 2, 49, 21}, {70, 2, 99, 7}}},
    {"bottom", OPT_ALIGN_BOTTOM, THREE, {{10, 30, 29, 39}, {40, 20, 49, 39}, {70, 34, 99, 39}}},
    // Bounds 10..99: centre 54; a 20-wide member then spans 45..64.
    {"centre horizontally",
     OPT_ALIGN_CENTRE_HORIZONTAL,
     THREE,
     {{45, 5, 64, 14}, {50, 20, 59, 39}, {40, 2, 69, 7}}},
    // Bounds 2..39: centre 20.
    {"centre vertically",
     OPT_ALIGN_CENTRE_VERTICAL,
     THREE,
     {{10, 16, 29, 25}, {40, 11, 49, 30}, {70, 18, 99, 23}}},
    // Span 10..99 is 90 wide, members 60: two gaps of 15.
    {"distribute horizontally",
     OPT_DISTRIBUTE_HORIZONTAL,
     THREE,
     {{10, 5, 29, 14}, {45, 20, 54, 39}, {70, 2, 99, 7}}},
    // Ordered by top: C (2..7), A (5..14), B (20..39); span 2..39 is 38 high, members 36:
    // two gaps of 1.
    {"distribute vertically",
     OPT_DISTRIBUTE_VERTICAL,
     THREE,
     {{10, 9, 29, 18}, {40, 20, 49, 39}, {70, 2, 99, 7}}},
    // A remainder goes to the later gap: the span 0..32 holds 30 pixels of members, and the
    // 3 free ones are shared 1 and 2.
    {"distribute with a remainder",
     OPT_DISTRIBUTE_HORIZONTAL,
     {{0, 0, 9, 0}, {12, 0, 21, 0}, {23, 0, 32, 0}},
     {{0, 0, 9, 0}, {11, 0, 20, 0}, {23, 0, 32, 0}}},
    // Given out of order, the members are still distributed by their position.
    {"distribute given out of order",
     OPT_DISTRIBUTE_HORIZONTAL,
     {{70, 2, 99, 7}, {10, 5, 29, 14}, {40, 20, 49, 39}},
     {{70, 2, 99, 7}, {10, 5, 29, 14}, {45, 20, 54, 39}}},
    {"distribute two",
     OPT_DISTRIBUTE_HORIZONTAL,
     {{0, 0, 9, 9}, {50, 0, 59, 9}},
     {{0, 0, 9, 9}, {50, 0, 59, 9}}},
    {"same width", OPT_SAME_WIDTH, THREE, {{10, 5, 29, 14}, {40, 20, 59, 39}, {70, 2, 89, 7}}},
    {"same height", OPT_SAME_HEIGHT, THREE, {{10, 5, 29, 14}, {40, 20, 49, 29}, {70, 2, 99, 11}}},
    // Members left of or above the parent centre as those inside it do.
    {"centre at negative coordinates",
     OPT_ALIGN_CENTRE_HORIZONTAL,
     {{-21, 0, -12, 0}, {-11, 0, -2, 0}},
     {{-16, 0, -7, 0}, {-16, 0, -7, 0}}},
    {"one member stays", OPT_ALIGN_RIGHT, {{3, 4, 5, 6}}, {{3, 4, 5, 6}}},
    {"no member", OPT_SAME_WIDTH, {}, {}},
};

void PrintTo(const COMMAND_CASE& given, std::ostream* out) {
    *out << given.name;
}

class AlignmentCommand : public testing::TestWithParam<COMMAND_CASE> {};

TEST_P(AlignmentCommand, GivesTheExpectedRegions) {
    const COMMAND_CASE& given = GetParam();
    const auto how = AlignmentOfCommand(given.command);
    ASSERT_TRUE(how.has_value());
    EXPECT_EQ(AlignRegions(*how, given.members), given.expected);
}

// A case's name as a test name: letters and digits, the rest '_'.
template <typename CASE> std::string CaseName(const testing::TestParamInfo<CASE>& tested) {
    std::string name = tested.param.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Alignment, AlignmentCommand, testing::ValuesIn(COMMAND_CASES),
                         CaseName<COMMAND_CASE>);

TEST(Alignment, OnlyTheAlignmentCommandsAreAlignments) {
    for (EVENT_TYPE command = OPT_ALIGN_LEFT; command <= OPT_SAME_HEIGHT; ++command)
        EXPECT_TRUE(AlignmentOfCommand(command).has_value()) << command;
    for (EVENT_TYPE command : {OPT_EDIT_DUPLICATE, OPT_EDIT_FIRST, OPT_SAME_HEIGHT + 1, 0})
        EXPECT_FALSE(AlignmentOfCommand(command).has_value()) << command;
}

TEST(Alignment, BoundsHoldEveryMember) {
    EXPECT_EQ(BoundsOf(THREE), (UI_REGION{10, 2, 99, 39}));
    EXPECT_EQ(BoundsOf({}), UI_REGION{});
}

// ---- the group's alignment page

// A group at 100..199 in its parent; members relative to it.
const UI_REGION GROUP = {100, 50, 199, 89};
const REGIONS MEMBERS = {{30, 20, 49, 27}, {10, 2, 19, 9}, {5, 20, 14, 27}};

struct GROUP_CASE {
    const char* name;
    GROUP_ALIGNMENT_OPTIONS options;
    std::vector<std::size_t> order;
    REGIONS expected;
    bool changed;
};

const GROUP_CASE GROUP_CASES[] = {
    {"nothing chosen", {}, {0, 1, 2}, MEMBERS, false},
    // By top, then left: the one at top 2, then the two at top 20 from the left.
    {"sort", {.sort = true}, {1, 2, 0}, MEMBERS, true},
    {"left", {.left = true}, {0, 1, 2}, {{2, 20, 21, 27}, {2, 2, 11, 9}, {2, 20, 11, 27}}, true},
    // left = (199 + 30 - 100 - 49) / 2 = 40.
    {"centre",
     {.centre = true},
     {0, 1, 2},
     {{40, 20, 59, 27}, {45, 2, 54, 9}, {45, 20, 54, 27}},
     true},
    // right = 199 - 100 - 2 = 97.
    {"right",
     {.right = true},
     {0, 1, 2},
     {{78, 20, 97, 27}, {88, 2, 97, 9}, {88, 20, 97, 27}},
     true},
    // Right is applied last: both leave every member right-aligned.
    {"left and right",
     {.left = true, .right = true},
     {0, 1, 2},
     {{78, 20, 97, 27}, {88, 2, 97, 9}, {88, 20, 97, 27}},
     true},
};

void PrintTo(const GROUP_CASE& given, std::ostream* out) {
    *out << given.name;
}

class GroupAlignment : public testing::TestWithParam<GROUP_CASE> {};

TEST_P(GroupAlignment, AppliesTheOptionsInOrder) {
    const GROUP_CASE& given = GetParam();
    const GROUP_ALIGNMENT result = AlignGroup(GROUP, MEMBERS, given.options);
    EXPECT_EQ(result.order, given.order);
    EXPECT_EQ(result.regions, given.expected);
    EXPECT_EQ(result.changed, given.changed);
}

INSTANTIATE_TEST_SUITE_P(Alignment, GroupAlignment, testing::ValuesIn(GROUP_CASES),
                         CaseName<GROUP_CASE>);

} // namespace
