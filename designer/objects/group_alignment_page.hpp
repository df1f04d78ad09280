// The object editor page of an edit group (DGN_EDIT_GROUP): options that sort the grouped
// objects by position (20) and put them at the group's left (15), centre (16) or right (17)
// edge; field 111 is always selected. The rules are alignment.hpp's; this page reads the
// options and moves the group's members.
#pragma once

#include "designer/objects/field_table.hpp"

#include "framework/window.hpp"

inline constexpr const char* GROUP_ALIGNMENT_CLASS = "DGN_EDIT_GROUP";

// The page's fields, for filling and for checking the page window ("DGN_EDIT_GROUP").
const EDITOR_CLASS& GroupAlignmentClass();

// Applies the options `page` shows to the members of `group` (its client objects, with
// regions relative to it): true when an option was applied.
bool AlignGroupMembers(UIW_WINDOW* page, UIW_WINDOW* group);
