// The numbers that cross the designer's services: service identifiers (the objectNumber of each
// service's window), the requests every designer window may send through Query, and the events
// services give each other. Services know each other only through these numbers and the service
// manager's lookups, never through each other's classes.
//
// What every editor does to stand on the shared layers:
//   - joins the manager (AddObject), which registers its tools-menu entries; has a "TOOLS" item
//     and answers 6007 with its display name;
//   - sets _fileModified on every change to the open file and never clears it;
//   - gives its file commands 6100 to 6104 to the storage service, and carries none out itself;
//   - answers 6008 by storing its open windows into the file (a failure filled in, not
//     reported) and 6009 by closing them without storing (DGN_CloseWindows);
//   - opens an object only when DGN_BringOpenWindowToFront finds no window showing it, and
//     names new objects with DGN_DefaultName;
//   - imports through the chooser over the other file (6313, sent after 6002);
//   - the window editor hands the storage service its designer object table (6314).
//
// Not here: what each request does (the service that answers it documents that).
#pragma once

#include "framework/event.hpp"

#include <cstdint>
#include <string>

class VSK_STORAGE;

// ---- service identifiers
constexpr std::uint16_t ID_SERVICE_MANAGER = 3000;
constexpr std::uint16_t ID_STORAGE_SERVICE = 3100;
constexpr std::uint16_t ID_DIRECTORY_SERVICE = 3101;
constexpr std::uint16_t ID_WINDOW_EDITOR = 3200;
constexpr std::uint16_t ID_IMAGE_EDITOR = 3205;
constexpr std::uint16_t ID_I18N_EDITOR = 3210;
constexpr std::uint16_t ID_HELP_EDITOR = 3225;
constexpr std::uint16_t ID_MESSAGE_EDITOR = 3230;
constexpr std::uint16_t ID_STRING_EDITOR = 3243;

// ---- requests (Query)
constexpr int I_GET_SERVICE_BY_NAME = 6000;    // data: class name text (case ignored)
constexpr int I_GET_SERVICE_BY_ID = 6001;      // data: pointer to a 16-bit service ID
constexpr int I_SET_REQUESTER = 6002;          // data: the window that asks
constexpr int I_SET_MODE = 6003;               // data: pointer to int, the next interaction's mode
constexpr int I_ACTIVATE_SERVICE = 6004;       // show the service (front; restored)
constexpr int I_UPDATE_OBJECT_COMMANDS = 6005; // editors: commands that depend on an open object
constexpr int I_UPDATE_OBJECT_STATE = 6006;
constexpr int I_GET_SERVICE_NAME = 6007; // data: pointer to text pointer, or null
// The two steps every editor takes part in when the open file is saved or replaced. Sent to the
// service manager, each goes to every service in the order they joined; a service answers for
// its own windows and passes what it does not know to its window base (which answers null).
//   6008: store your pending work (open windows, constants) into data->storage; on a failure
//         set data->error and data->object (what could not be stored) and report nothing: the
//         save path reports it once and saves nothing. The manager stops at the first failure.
//   6009: close every window you have open on the file, without storing and without asking
//         (the question was asked once before); data is the file that becomes the open one
//         next (null: none), into which nothing may be stored either.
constexpr int I_STORE_PENDING = 6008; // data: DGN_PENDING_STORE*
constexpr int I_CLOSE_WINDOWS = 6009; // data: the file that comes next, or null

// Directory service requests.
constexpr int I_SET_INITIAL_NAME = 6100; // data: text, the next file dialog's name or mask

// Storage service requests.
constexpr int I_GET_STORAGE = 6300;
constexpr int I_SET_STORAGE = 6301;
constexpr int I_GET_BACKUPS = 6302;
constexpr int I_SET_BACKUPS = 6303;
constexpr int I_GET_GENERATE_HEADER = 6304;
constexpr int I_SET_GENERATE_HEADER = 6305;
constexpr int I_GENERATE_HEADER =
    6306; // to the storage service; to the help editor: write its pending data
constexpr int I_GET_GENERATE_SOURCE = 6307;
constexpr int I_SET_GENERATE_SOURCE = 6308;
constexpr int I_GENERATE_SOURCE = 6309;
constexpr int I_SET_OBJECTS_ONLY = 6310;
constexpr int I_GET_DEFAULT_EXTENSION = 6311;
constexpr int I_SET_DEFAULT_EXTENSION = 6312;
// The chooser lists data (a VSK_STORAGE_READ_ONLY*, for an import) instead of the open file
// until its interaction ends; null goes back to the open file. Refused (null answer, reported)
// when data is the open file itself.
constexpr int I_SET_CHOOSER_SOURCE = 6313;
// The object table the code generator marks classes with (a UI_ITEM*, the window editor's
// designer table once it exists); null goes back to the library's own.
constexpr int I_SET_CODE_OBJECT_TABLE = 6314;

// Window editing: the edit windows, the object editors and the window editor.
// An object editor (or anything else that changed an edit window's objects outside the window's
// own commands) sends this to the root edit window afterwards: the window records an undo step
// and sets _fileModified. Data: null.
constexpr int I_RECORD_EDIT = 7020;

// The data of I_STORE_PENDING.
struct DGN_PENDING_STORE {
    VSK_STORAGE* storage = nullptr; // the open file, about to be saved
    int error = 0;                  // set by the service that could not store
    std::string object;             // what it could not store, for the report
};

// ---- events
constexpr EVENT_TYPE OPT_ACTIVATE_SERVICE =
    6021; // a tools-menu item; its stored number is the service ID

// The editors' file commands. The directory service takes one as its mode and hands the chosen
// file name back in the negated command. An editor carries none of them out itself: it gives
// 6100, 6101, 6102, 6103 and 6104 to the storage service (the manager's window passes them on
// too), which holds the one save path and the one file-switch path (storage_service.hpp). 6100
// and 6101 may carry the file name as data (a file dropped on an editor): no dialog is shown.
constexpr EVENT_TYPE OPT_FILE_NEW = 6100;
constexpr EVENT_TYPE OPT_FILE_OPEN = 6101;
constexpr EVENT_TYPE OPT_OPEN_RESOURCE_FILE = -6101; // data: the file name
constexpr EVENT_TYPE OPT_FILE_SAVE = 6102;
constexpr EVENT_TYPE OPT_FILE_SAVE_AS = 6103;
constexpr EVENT_TYPE OPT_FILE_CLOSE = 6104;
constexpr EVENT_TYPE OPT_FILE_EXPORT = 6108;

// The editors' object commands. The storage service's chooser takes one as its mode and hands
// each chosen object name back in the negated command; the storage service asks its questions
// for the close and import / export commands.
constexpr EVENT_TYPE OPT_OBJECT_NEW = 6300;
constexpr EVENT_TYPE OPT_OBJECT_STORE_AS = 6303;
constexpr EVENT_TYPE OPT_OBJECT_DELETE = 6304;
constexpr EVENT_TYPE OPT_OBJECT_IMPORT = 6305;
constexpr EVENT_TYPE OPT_OBJECT_CLOSE = 6307;
constexpr EVENT_TYPE OPT_OBJECT_CLOSE_ALL = 6308;
constexpr EVENT_TYPE OPT_OBJECT_EXPORT = 6310;

// The edit window's commands: the window editor hands each unchanged to the front-most edit
// window. 6200 to 6208 are cut, copy, paste, delete, edit, move, size, group and ungroup; the
// alignment commands act on the edit group's members.
constexpr EVENT_TYPE OPT_EDIT_FIRST = 6200;
constexpr EVENT_TYPE OPT_EDIT_UNDO = 6210;
constexpr EVENT_TYPE OPT_EDIT_REDO = 6211;
constexpr EVENT_TYPE OPT_EDIT_SELECT_ALL = 6212;
constexpr EVENT_TYPE OPT_EDIT_DUPLICATE = 6213;
constexpr EVENT_TYPE OPT_ALIGN_LEFT = 6220;
constexpr EVENT_TYPE OPT_ALIGN_RIGHT = 6221;
constexpr EVENT_TYPE OPT_ALIGN_TOP = 6222;
constexpr EVENT_TYPE OPT_ALIGN_BOTTOM = 6223;
constexpr EVENT_TYPE OPT_ALIGN_CENTRE_HORIZONTAL = 6224;
constexpr EVENT_TYPE OPT_ALIGN_CENTRE_VERTICAL = 6225;
constexpr EVENT_TYPE OPT_DISTRIBUTE_HORIZONTAL = 6226;
constexpr EVENT_TYPE OPT_DISTRIBUTE_VERTICAL = 6227;
constexpr EVENT_TYPE OPT_SAME_WIDTH = 6228;
constexpr EVENT_TYPE OPT_SAME_HEIGHT = 6229;
constexpr EVENT_TYPE OPT_EDIT_LAST = 6229;

// Answers of the designer's dialogs: the events their buttons send.
constexpr EVENT_TYPE DIALOG_ANSWER_LOWEST = -2999;
constexpr EVENT_TYPE DIALOG_ANSWER_HIGHEST = -2000;
constexpr EVENT_TYPE DIALOG_OK = -2999;
constexpr EVENT_TYPE DIALOG_YES = -2998;
constexpr EVENT_TYPE DIALOG_NO = -2997;
constexpr EVENT_TYPE DIALOG_ABORT = -2996;
constexpr EVENT_TYPE DIALOG_RETRY = -2995;
constexpr EVENT_TYPE DIALOG_IGNORE = -2994;
constexpr EVENT_TYPE DIALOG_CANCEL = -2993;
