// The commands of the languages, locales and defaults editor (events of its menu items and
// windows; a chooser's or file dialog's answer is the negated command). The file commands and
// the object commands every editor shares are service_protocol.hpp's.
#pragma once

#include "designer/service/service_protocol.hpp"

constexpr EVENT_TYPE I18N_OPEN = 6301;  // choose a language or locale to open
constexpr EVENT_TYPE I18N_STORE = 6302; // store the front window under its name
constexpr EVENT_TYPE I18N_STORE_AS = OPT_OBJECT_STORE_AS;
constexpr EVENT_TYPE I18N_DELETE = OPT_OBJECT_DELETE;
constexpr EVENT_TYPE I18N_CLOSE = OPT_OBJECT_CLOSE;
constexpr EVENT_TYPE I18N_CLOSE_ALL = OPT_OBJECT_CLOSE_ALL;
constexpr EVENT_TYPE I18N_NEW_LANGUAGE = 6310;
constexpr EVENT_TYPE I18N_NEW_LOCALE = 6311;
// The file dialog's modes give the numbers of the commands that ask for a host file (its
// title is the directory service's message of the mode).
constexpr EVENT_TYPE I18N_IMPORT = 6107; // from another resource file: which file
constexpr EVENT_TYPE I18N_IMPORT_CHOOSE = OPT_OBJECT_IMPORT; // then which language or locale
constexpr EVENT_TYPE I18N_IMPORT_TEXT = 6106; // a text file into the front language window
constexpr EVENT_TYPE I18N_EXPORT_TEXT = OPT_FILE_EXPORT; // the front language to a text file
constexpr EVENT_TYPE I18N_DEFAULTS = 7000; // the front window's pages from the defaults
constexpr EVENT_TYPE I18N_HELP = 6002;     // help for the event's object
