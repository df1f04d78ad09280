// DGN_WINDOW_PREFERENCES: the window editor's preferences window (the service's event 6106),
// in which the user sets the storage service's save options, the display's mini-cell scale and
// the difference file. It is a modeless window loaded from the window editor's own resource
// file with the library's tables; its fields are found by object number:
//
//   48 number  backups kept on save (storage service 6302 get, 6303 set)
//   50 text    default extension of resource files (6311, 6312)
//   51 check   generate the header file (6304, 6305)
//   52 check   generate the source file (6307, 6308)
//   55, 57, 59, 61 number  mini-cell scale: x numerator, x denominator, y numerator, y
//              denominator (a denominator of 0 is shown as 1)
//   64 text    name of a difference file to choose
//   68 text    the chosen difference file's full name, or service-manager message 204
//
// Events: 6000 accept (refused with a message, changing nothing, while a value is out of
// range), 6001 close, 6002 help, 6101 choose the difference file of field 64, 6104 drop it
// (either saves the old difference file first, and keeps it when that fails), -204 default
// handling then the window editor's file becomes the help system's storage.
//
// Not here: reading and writing the values (DGN_PreferenceValues below is pure), opening the
// difference file (delta_file.hpp), the preferences file itself (the application's).
#pragma once

#include "framework/window.hpp"

#include <cstdint>
#include <string>

class VSK_STORAGE_READ_ONLY;

// The window's values, apart from any window, so that they are checked without one.
struct DGN_PREFERENCE_VALUES {
    int backups = 0;
    std::string defaultExtension;
    bool generateHeader = true;
    bool generateSource = true;
    int miniScale[4] = {1, 10, 1, 10}; // x numerator, x denominator, y numerator, y denominator
    friend bool operator==(const DGN_PREFERENCE_VALUES&, const DGN_PREFERENCE_VALUES&) = default;
};

// Why accepting values is refused; NONE when they may be applied.
enum class DGN_PREFERENCE_FAULT {
    NONE,
    BACKUPS,    // below 0 or above VSK_STORAGE::MAX_BACKUPS
    EXTENSION,  // not "." followed by one to MAX_EXTENSION letters or digits
    MINI_SCALE, // a mini-cell value of 0 or less, or above MAX_MINI_VALUE: it divides later
};

struct DGN_PREFERENCE_CHECK {
    DGN_PREFERENCE_FAULT fault = DGN_PREFERENCE_FAULT::NONE;
    std::uint16_t field = 0; // the field at fault, so that it can be made current
};

// The first fault of `values`, in field order.
DGN_PREFERENCE_CHECK DGN_CheckPreferenceValues(const DGN_PREFERENCE_VALUES& values);
// What a mini-cell field shows for a stored value: a denominator of 0 (or less) as 1.
int DGN_ShownMiniValue(int index, int value);

class DGN_WINDOW_PREFERENCES : public UIW_WINDOW {
public:
    static const char _className[]; // "DGN_WINDOW_PREFERENCES", also the window's object name
    // Field numbers.
    static constexpr std::uint16_t FIELD_BACKUPS = 48;
    static constexpr std::uint16_t FIELD_EXTENSION = 50;
    static constexpr std::uint16_t FIELD_HEADER = 51;
    static constexpr std::uint16_t FIELD_SOURCE = 52;
    static constexpr std::uint16_t FIELD_MINI[4] = {55, 57, 59, 61};
    static constexpr std::uint16_t FIELD_DELTA_NAME = 64;
    static constexpr std::uint16_t FIELD_DELTA_CHOSEN = 68;
    // Events of its buttons.
    static constexpr EVENT_TYPE OPT_ACCEPT = 6000;
    static constexpr EVENT_TYPE OPT_CLOSE = 6001;
    static constexpr EVENT_TYPE OPT_HELP = 6002;
    static constexpr EVENT_TYPE OPT_CHOOSE_DELTA = 6101;
    static constexpr EVENT_TYPE OPT_DROP_DELTA = 6104;
    // Bounds of the values (backups: VSK_STORAGE::MAX_BACKUPS).
    static constexpr std::size_t MAX_EXTENSION = 8;
    // The largest mini-cell value accepted, as the preferences file keeps them.
    static constexpr int MAX_MINI_VALUE = 1000;

    // The application's writer of the preferences file, called after accepting; null (as in
    // tests that must not write the user's file) writes nothing.
    using STORE_FUNCTION = void (*)();
    static STORE_FUNCTION storePreferences;

    // Loads "DGN_WINDOW_PREFERENCES" from `ownFile` (the window editor's resource file) with
    // the library's tables and fills the fields (FillFields). A failed load leaves
    // ST_READ_ERROR set, as every window load does.
    explicit DGN_WINDOW_PREFERENCES(VSK_STORAGE_READ_ONLY* ownFile);

    const char* TypeName() const override { return _className; }
    EVENT_TYPE HandleEvent(const UI_EVENT& event) override;

    // ---- values
    // From the storage service, the display and the difference file into the fields.
    void FillFields();
    // The values the fields hold now.
    DGN_PREFERENCE_VALUES FieldValues();
    // The values as the storage service and the display have them.
    static DGN_PREFERENCE_VALUES CurrentValues();
    // Gives checked values to the storage service and the display.
    static void ApplyValues(const DGN_PREFERENCE_VALUES& values);

private:
    UI_WINDOW_OBJECT* Field(std::uint16_t number);
    void SetFieldText(std::uint16_t number, const std::string& text);
    std::string FieldText(std::uint16_t number);
    void ShowDeltaFile();
    EVENT_TYPE Accept();
    EVENT_TYPE ChangeDeltaFile(bool choose);

    VSK_STORAGE_READ_ONLY* ownFile_;
};
