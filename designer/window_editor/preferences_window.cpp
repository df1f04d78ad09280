/*
 * Moves the save options, the mini-cell scale and the choice of difference file between the
 * window's fields and the objects that hold them. The options and the scale travel as one
 * DGN_PREFERENCE_VALUES: CurrentValues collects it and FillFields shows it, then on accept
 * FieldValues reads it back, DGN_CheckPreferenceValues judges it and ApplyValues hands it out.
 * Nothing is applied until the whole set has passed. The difference file takes another path: it is
 * the shared _deltaFile, changed as soon as its button is pressed, without waiting for accept.
 */
#include "designer/window_editor/preferences_window.hpp"

#include "designer/service/designer_state.hpp"
#include "designer/service/report_or_beep.hpp"
#include "designer/service/service_manager.hpp"
#include "designer/service/service_protocol.hpp"
#include "designer/window_editor/delta_file.hpp"
#include "designer/window_editor/derive_messages.hpp"

#include "controls/object_table.hpp"
#include "framework/display.hpp"
#include "framework/event_manager.hpp"
#include "framework/help_stub.hpp"
#include "framework/window_manager.hpp"
#include "storage/storage.hpp"

#include <cctype>
#include <charconv>
#include <memory>

const char DGN_WINDOW_PREFERENCES::_className[] = "DGN_WINDOW_PREFERENCES";
DGN_WINDOW_PREFERENCES::STORE_FUNCTION DGN_WINDOW_PREFERENCES::storePreferences = nullptr;

namespace {

// Null without a service manager, so callers test the answer before using it.
UI_WINDOW_OBJECT* Service(std::uint16_t id) {
    if (!_serviceManager)
        return nullptr;
    return static_cast<UI_WINDOW_OBJECT*>(_serviceManager->Query(I_GET_SERVICE_BY_ID, &id, 0));
}

// The value starts as the fallback, so a missing service, or one that leaves the value untouched,
// yields the fallback.
int AskNumber(UI_WINDOW_OBJECT* storage, int request, int fallback) {
    int value = fallback;
    if (storage)
        storage->Query(request, &value, 0);
    return value;
}

void TellNumber(UI_WINDOW_OBJECT* storage, int request, int value) {
    if (storage)
        storage->Query(request, &value, 0);
}

// The scale is stored as numerator, denominator for x and then for y, which puts the denominators
// at indexes 1 and 3.
bool IsDenominator(int index) {
    return index % 2 == 1;
}

// A decimal number of the whole text (blanks around allowed); `fallback` for anything else,
// so that a field holding no number is refused by the range check rather than read as 0.
int ParseNumber(const std::string& text, int fallback) {
    // Only the space character counts as a blank; a tab makes the text no number.
    std::size_t begin = text.find_first_not_of(' ');
    std::size_t end = text.find_last_not_of(' ');
    if (begin == std::string::npos)
        return fallback;
    int value = 0;
    const char* first = text.data() + begin;
    const char* last = text.data() + end + 1;
    const auto [stop, error] = std::from_chars(first, last, value);
    // The parse must end exactly at the last character: " 12 " gives 12, while "12a", "+5" and a
    // number too large for an int all give the fallback.
    return error == std::errc() && stop == last ? value : fallback;
}

} // namespace

// ---- values

DGN_PREFERENCE_CHECK DGN_CheckPreferenceValues(const DGN_PREFERENCE_VALUES& values) {
    if (values.backups < 0 || values.backups > VSK_STORAGE::MAX_BACKUPS)
        return {DGN_PREFERENCE_FAULT::BACKUPS, DGN_WINDOW_PREFERENCES::FIELD_BACKUPS};
    const std::string& extension = values.defaultExtension;
    // The sizes include the dot, so 2 to 9 characters pass: ".dat" is good, "dat" and "." are not.
    bool extensionGood = extension.size() >= 2 &&
                         extension.size() <= DGN_WINDOW_PREFERENCES::MAX_EXTENSION + 1 &&
                         extension[0] == '.';
    // The cast matters: isalnum is undefined for a negative char, which a letter outside ASCII can
    // be.
    for (std::size_t i = 1; extensionGood && i < extension.size(); ++i)
        extensionGood = std::isalnum(static_cast<unsigned char>(extension[i])) != 0;
    if (!extensionGood)
        return {DGN_PREFERENCE_FAULT::EXTENSION, DGN_WINDOW_PREFERENCES::FIELD_EXTENSION};
    // The scale index also picks the field to report: a bad y numerator, index 2, names field 59.
    for (int i = 0; i < 4; ++i)
        if (values.miniScale[i] <= 0 ||
            values.miniScale[i] > DGN_WINDOW_PREFERENCES::MAX_MINI_VALUE)
            return {DGN_PREFERENCE_FAULT::MINI_SCALE, DGN_WINDOW_PREFERENCES::FIELD_MINI[i]};
    return {};
}

// Numerators are shown as stored, so a stored 0 at index 0 appears as 0 and is refused on accept,
// while a 0 at index 1 appears as 1 and passes.
int DGN_ShownMiniValue(int index, int value) {
    return IsDenominator(index) && value <= 0 ? 1 : value;
}

// Whatever cannot be asked keeps the defaults of the struct: without a storage service there are 0
// backups, an empty extension and both generate options on; without a display the scale stays 1 to
// 10.
DGN_PREFERENCE_VALUES DGN_WINDOW_PREFERENCES::CurrentValues() {
    DGN_PREFERENCE_VALUES values;
    UI_WINDOW_OBJECT* storage = Service(ID_STORAGE_SERVICE);
    values.backups = AskNumber(storage, I_GET_BACKUPS, values.backups);
    values.generateHeader = AskNumber(storage, I_GET_GENERATE_HEADER, 1) != 0;
    values.generateSource = AskNumber(storage, I_GET_GENERATE_SOURCE, 1) != 0;
    const char* extension = nullptr;
    if (storage)
        storage->Query(I_GET_DEFAULT_EXTENSION, &extension, 0);
    values.defaultExtension = extension ? extension : "";
    if (screenDisplay) {
        const UI_DISPLAY_METRICS::MINI_SCALE scale = screenDisplay->MiniScale();
        for (int i = 0; i < 4; ++i)
            values.miniScale[i] = scale.values[i];
    }
    return values;
}

// Makes no check of its own. The storage service and the display are handled apart, so when one is
// missing the other still gets its values.
void DGN_WINDOW_PREFERENCES::ApplyValues(const DGN_PREFERENCE_VALUES& values) {
    UI_WINDOW_OBJECT* storage = Service(ID_STORAGE_SERVICE);
    TellNumber(storage, I_SET_BACKUPS, values.backups);
    if (storage)
        storage->Query(I_SET_DEFAULT_EXTENSION, const_cast<char*>(values.defaultExtension.c_str()),
                       0);
    TellNumber(storage, I_SET_GENERATE_HEADER, values.generateHeader ? 1 : 0);
    TellNumber(storage, I_SET_GENERATE_SOURCE, values.generateSource ? 1 : 0);
    if (screenDisplay) {
        UI_DISPLAY_METRICS::MINI_SCALE scale{};
        for (int i = 0; i < 4; ++i)
            scale.values[i] = values.miniScale[i];
        screenDisplay->SetMiniScale(scale);
    }
}

// ---- the window

DGN_WINDOW_PREFERENCES::DGN_WINDOW_PREFERENCES(VSK_STORAGE_READ_ONLY* ownFile)
    : UIW_WINDOW(_className, ownFile, nullptr, VSK_LibraryObjectTable(), nullptr),
      ownFile_(ownFile) {
    // After a failed load the fields cannot be relied on to exist, so they are not filled.
    if (!(state & ST_READ_ERROR))
        FillFields();
}

UI_WINDOW_OBJECT* DGN_WINDOW_PREFERENCES::Field(std::uint16_t number) {
    return static_cast<UI_WINDOW_OBJECT*>(Query(Q_FIND_NUMBER, &number, 0));
}

void DGN_WINDOW_PREFERENCES::SetFieldText(std::uint16_t number, const std::string& text) {
    if (UI_WINDOW_OBJECT* field = Field(number))
        field->Query(Q_SET_TEXT, const_cast<char*>(text.c_str()), 0);
}

// A missing field and a field without text both read as the empty string, which ParseNumber then
// turns into its fallback.
std::string DGN_WINDOW_PREFERENCES::FieldText(std::uint16_t number) {
    UI_WINDOW_OBJECT* field = Field(number);
    const char* text =
        field ? static_cast<const char*>(field->Query(Q_GET_TEXT, nullptr, 0)) : nullptr;
    return text ? text : "";
}

void DGN_WINDOW_PREFERENCES::FillFields() {
    const DGN_PREFERENCE_VALUES values = CurrentValues();
    SetFieldText(FIELD_BACKUPS, std::to_string(values.backups));
    SetFieldText(FIELD_EXTENSION, values.defaultExtension);
    for (const auto& [number, selected] :
         {std::pair{FIELD_HEADER, values.generateHeader}, {FIELD_SOURCE, values.generateSource}})
        if (UI_WINDOW_OBJECT* check = Field(number)) {
            // A check's mark is its ST_SELECTED bit. It is cleared as well as set, so that filling
            // the fields again leaves no old mark behind.
            if (selected)
                check->state |= ST_SELECTED;
            else
                check->state &= static_cast<std::uint16_t>(~ST_SELECTED);
        }
    for (int i = 0; i < 4; ++i)
        SetFieldText(FIELD_MINI[i], std::to_string(DGN_ShownMiniValue(i, values.miniScale[i])));
    ShowDeltaFile();
}

DGN_PREFERENCE_VALUES DGN_WINDOW_PREFERENCES::FieldValues() {
    DGN_PREFERENCE_VALUES values;
    // The fallbacks, -1 here and 0 for the mini-cell values below, lie outside the accepted
    // ranges, so text that is no number fails the check instead of being applied.
    values.backups = ParseNumber(FieldText(FIELD_BACKUPS), -1);
    values.defaultExtension = FieldText(FIELD_EXTENSION);
    // A check missing from the window leaves its option at the default, on.
    for (auto [number, target] :
         {std::pair{FIELD_HEADER, &values.generateHeader}, {FIELD_SOURCE, &values.generateSource}})
        if (UI_WINDOW_OBJECT* check = Field(number))
            *target = (check->state & ST_SELECTED) != 0;
    for (int i = 0; i < 4; ++i)
        values.miniScale[i] = ParseNumber(FieldText(FIELD_MINI[i]), 0);
    return values;
}

// Without a difference file the field shows the service manager's message, and with no service
// manager either it is emptied.
void DGN_WINDOW_PREFERENCES::ShowDeltaFile() {
    std::string shown;
    if (_deltaFile)
        shown = DGN_DeltaFileName(*_deltaFile);
    else if (_serviceManager)
        shown = _serviceManager->Message(DGN_SERVICE_MANAGER::MSG_NO_FILE_NAME);
    SetFieldText(FIELD_DELTA_CHOSEN, shown);
}

EVENT_TYPE DGN_WINDOW_PREFERENCES::Accept() {
    const DGN_PREFERENCE_VALUES values = FieldValues();
    if (const DGN_PREFERENCE_CHECK check = DGN_CheckPreferenceValues(values);
        check.fault != DGN_PREFERENCE_FAULT::NONE) {
        DGN_ReportOrBeep(dgn_derive_messages::Text(ownFile_, check.fault).c_str());
        // The field at fault becomes current so the user can correct it; the window stays open
        // with everything typed still in it.
        if (UI_WINDOW_OBJECT* field = Field(check.field))
            MakeCurrent(field);
        return -1;
    }
    ApplyValues(values);
    // The writer is given no values as arguments, so they are applied before it is called.
    if (storePreferences)
        storePreferences();
    // Goes through the close event, so that accepting and closing leave by the same path.
    return HandleEvent(UI_EVENT(OPT_CLOSE));
}

EVENT_TYPE DGN_WINDOW_PREFERENCES::ChangeDeltaFile(bool choose) {
    if (_deltaFile) {
        // The differences stored since the last save go to the disk before the file is let
        // go; they were made against the open file's windows as they are, so they hold. A
        // file that cannot be saved stays chosen.
        if (const DGN_DELTA_RESULT saved = DGN_SaveDeltaFile(*_deltaFile); !saved) {
            DGN_ReportOrBeep(dgn_derive_messages::Text(ownFile_, saved).c_str());
            return -1;
        }
        // The pointer is shared, so it is cleared together with the delete. After a drop it stays
        // null, which is how ShowDeltaFile knows that no file is chosen.
        delete _deltaFile;
        _deltaFile = nullptr;
    }
    if (choose) {
        const std::string name = FieldText(FIELD_DELTA_NAME);
        UI_WINDOW_OBJECT* storage = Service(ID_STORAGE_SERVICE);
        auto* openFile =
            storage ? static_cast<VSK_STORAGE_READ_ONLY*>(storage->Query(I_GET_STORAGE, nullptr, 0))
                    : nullptr;
        DGN_DELTA_RESULT result;
        // The unique_ptr gives up ownership here to the plain shared pointer, which is why the old
        // file above is deleted by hand.
        _deltaFile = DGN_OpenDeltaFile(name, openFile, &result).release();
        if (!result)
            DGN_ReportOrBeep(dgn_derive_messages::Text(ownFile_, result).c_str());
    }
    // Runs after a failed open too, so the field shows what _deltaFile holds now and not the name
    // that was asked for.
    ShowDeltaFile();
    if (UI_WINDOW_OBJECT* editor = Service(ID_WINDOW_EDITOR))
        editor->Query(Q_SET_TEXT, nullptr, 0);
    // Only a failed save of the old file answers -1; an open that failed has been reported and
    // still answers with the choose event.
    return choose ? OPT_CHOOSE_DELTA : OPT_DROP_DELTA;
}

EVENT_TYPE DGN_WINDOW_PREFERENCES::HandleEvent(const UI_EVENT& event) {
    switch (event.type) {
    case OPT_ACCEPT:
        return Accept();
    case OPT_CLOSE:
        // Closing is queued, not done here, because this window's own handler is still running,
        // possibly inside Accept.
        if (eventQueue)
            eventQueue->Put(UI_EVENT(EV_CLOSE), Q_END);
        return event.type;
    case OPT_HELP:
        // The help storage is set first, so that the topic is looked up in the window editor's
        // file. The topic is that of the object sent with the event, or the window's own when
        // there is none.
        if (helpProvider) {
            const auto* object = static_cast<UI_WINDOW_OBJECT*>(event.data);
            helpProvider->SetHelpStorage(ownFile_, false);
            helpProvider->DisplayHelp(rootManager, object ? object->helpTopic : helpTopic);
        }
        return event.type;
    case OPT_CHOOSE_DELTA:
    case OPT_DROP_DELTA:
        return ChangeDeltaFile(event.type == OPT_CHOOSE_DELTA);
    case EV_CURRENT: {
        // The window's help is the window editor's while it is current.
        const EVENT_TYPE answer = UIW_WINDOW::HandleEvent(event);
        // Set after the base class has handled the event, so that this choice of storage is the
        // one that stands.
        if (helpProvider)
            helpProvider->SetHelpStorage(ownFile_, false);
        return answer;
    }
    default:
        return UIW_WINDOW::HandleEvent(event);
    }
}
