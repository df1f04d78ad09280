// The rows of the members every window object has (name, help context, object flags,
// advanced flags), for the class tables to place under their own field numbers, and the rows
// of the advanced and position pages that every class with the common record shares.
#pragma once

#include "designer/objects/field_table.hpp"

EDITOR_FIELD NameField(int number);
EDITOR_FIELD HelpField(int number);
FIELD_ACCESS ObjectFlagsAccess();
EDITOR_FIELD ObjectFlagField(int number, std::uint16_t mask);
EDITOR_FIELD AdvancedFlagField(int number, std::uint16_t mask);
EDITOR_FIELD AdvancedNoneOfField(int number, std::uint16_t mask);
// Field 17 of the advanced page only shows whether the object's entry is restricted (read
// only, non-selectable or never current); it is written back through the fields it sums up,
// so it has no row. The class offers it when its editable flags hold both 0x0010 and
// OF_NON_SELECTABLE, or its advanced flags 0x0002.
constexpr int FIELD_ENTRY_RESTRICTED = 17;
bool EntryRestricted(UI_WINDOW_OBJECT* object);
bool EntryRestrictedOffered(const EDITOR_CLASS& editorClass);

// Appends the advanced and position pages' rows.
void AddCommonFields(std::vector<EDITOR_FIELD>& fields);
