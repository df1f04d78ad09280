// Moving values between an editor page's controls and the field table's values: a field is
// the object of the page with the field's number; a text field shows a text, a number field
// a number, a check or option its selection. The help-context field is the editor's own.
//
// Not here: which fields a page offers or how values reach the object (field_table.hpp).
#pragma once

#include "designer/objects/field_table.hpp"

#include "framework/window.hpp"

#include <optional>
#include <string>

// The object numbered `number` in `page` (through its windows), or null.
UI_WINDOW_OBJECT* PageField(UIW_WINDOW* page, int number);

// ---- one control
std::string ControlText(UI_WINDOW_OBJECT* control);
void SetControlText(UI_WINDOW_OBJECT* control, const std::string& text);
// A number field's value; a text field's text read as a number (none when it is not one).
std::optional<long> ControlNumber(UI_WINDOW_OBJECT* control);
void SetControlNumber(UI_WINDOW_OBJECT* control, long value);
bool ControlSelected(const UI_WINDOW_OBJECT* control);
// Selects or clears `control`, redisplaying it when that changed anything.
void SetControlSelected(UI_WINDOW_OBJECT* control, bool selected);
// Makes `control` selectable or not, telling it when that changed.
void SetControlOffered(UI_WINDOW_OBJECT* control, bool offered);

// ---- one field (not a help context)
void ShowFieldValue(UI_WINDOW_OBJECT* control, const EDITOR_FIELD& field, const FIELD_VALUE& value);
// What the control shows as the field's value; none when a number field holds no number.
std::optional<FIELD_VALUE> ShownFieldValue(UI_WINDOW_OBJECT* control, const EDITOR_FIELD& field);
