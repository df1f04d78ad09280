// The built-in English message tables of the thirteen classes that show text of their own,
// each a static array ended by an entry whose text is null, and the lookup of a table by
// class name.
//
// Registering a table and acquiring it is the class's job (VSK_LANGUAGE_MANAGER); this module
// only holds the texts.
#pragma once

#include "intl/language.hpp"

extern const VSK_MESSAGE_ENTRY UIW_WINDOW_MESSAGES[];
extern const VSK_MESSAGE_ENTRY UIW_SYSTEM_BUTTON_MESSAGES[];
extern const VSK_MESSAGE_ENTRY UI_ERROR_SYSTEM_MESSAGES[];
extern const VSK_MESSAGE_ENTRY UI_HELP_SYSTEM_MESSAGES[];
extern const VSK_MESSAGE_ENTRY VSK_DAY_MESSAGES[];
extern const VSK_MESSAGE_ENTRY VSK_MONTH_MESSAGES[];
extern const VSK_MESSAGE_ENTRY VSK_TIME_MESSAGES[];
extern const VSK_MESSAGE_ENTRY DGN_MESSAGE_WINDOW_MESSAGES[];
extern const VSK_MESSAGE_ENTRY UIW_DATE_MESSAGES[];
// One table serves UIW_BIGNUM, UIW_INTEGER and UIW_REAL, whose texts are the same.
extern const VSK_MESSAGE_ENTRY VSK_NUMBER_FIELD_MESSAGES[];
extern const VSK_MESSAGE_ENTRY UIW_TIME_MESSAGES[];

// The built-in table of `className` ("VSK_MONTH", "UIW_DATE", ...), or null.
const VSK_MESSAGE_ENTRY* VSK_BuiltInMessages(const char* className);

// Registers the built-in table of `className` (once) and acquires the class's current table:
// the calling order of every class that shows text. Null for a class without a built-in table
// or a disabled manager. Give the table back with VSK_INTERNATIONAL::languageManager.Release.
VSK_LANGUAGE* VSK_AcquireMessages(const char* className);
