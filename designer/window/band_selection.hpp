// The geometry of selecting several objects at once: the band the user drags, which objects it
// takes, and the edit group that holds them (its region and how its members' regions change
// on the way in and out). Pure logic on regions in pixels: the modal loop that draws the band
// and the moving of objects between lists belong to the edit window.
#pragma once

#include "framework/region_list.hpp"

#include <cstddef>
#include <cstdint>
#include <vector>

// The band spanned by two corners, in any order: left <= right and top <= bottom.
UI_REGION DGN_BandRegion(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);

// A client object as the band sees it.
struct DGN_BAND_CANDIDATE {
    UI_REGION region; // in the band's coordinates
    bool frameArea;   // OF_FRAME_AREA: border, title, menu bar and the like, never taken
};

// The indexes, in order, of the candidates the band takes: every one that is not a frame part
// and overlaps the band, touching included (regions are inclusive, so a band whose edge lies
// on an object's edge takes it).
std::vector<std::size_t> DGN_BandSelection(const UI_REGION& band,
                                           const std::vector<DGN_BAND_CANDIDATE>& candidates);

// ---- the edit group

// How far the group's outline stands off its members, on every side.
constexpr std::int32_t DGN_EDIT_GROUP_MARGIN = 2;

// The group's region for members at `regions` (in the window's coordinates): their union
// widened by the margin on each side. No members: an empty region at the origin.
UI_REGION DGN_EditGroupRegion(const std::vector<UI_REGION>& regions);

// A member's region moved into the group (relative to the group's left and top) and back out
// into the window.
UI_REGION DGN_IntoGroup(const UI_REGION& member, const UI_REGION& group);
UI_REGION DGN_OutOfGroup(const UI_REGION& member, const UI_REGION& group);
