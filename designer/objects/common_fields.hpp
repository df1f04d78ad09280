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
// Appends the advanced and position pages' rows.
void AddCommonFields(std::vector<EDITOR_FIELD>& fields);
