#include "designer/window_editor/derive_messages.hpp"

#include "framework/error_system.hpp"
#include "framework/window_manager.hpp"
#include "framework/window_object.hpp"
#include "intl/format.hpp"
#include "intl/language.hpp"

#include <initializer_list>

namespace dgn_derive_messages {

namespace {

std::string Format(VSK_STORAGE_READ_ONLY* ownFile, int number,
                   std::initializer_list<VSK_FORMAT_ARGUMENT> arguments) {
    if (!ownFile || number == 0)
        return {};
    VSK_LANGUAGE table;
    if (table.LoadTable(TABLE_REFERENCE, ownFile, nullptr) != 0)
        return {};
    const char* format = table.MessageText(static_cast<VSK_NUMBERID>(number));
    if (!format)
        return {};
    return VSK_FormatString(format, VSK_FORMAT_ARGUMENTS(arguments.begin(), arguments.size()));
}

} // namespace

int MessageOf(DGN_PREFERENCE_FAULT fault) {
    switch (fault) {
    case DGN_PREFERENCE_FAULT::BACKUPS:
        return MSG_BACKUPS;
    case DGN_PREFERENCE_FAULT::EXTENSION:
        return MSG_EXTENSION;
    case DGN_PREFERENCE_FAULT::MINI_SCALE:
        return MSG_MINI_SCALE;
    case DGN_PREFERENCE_FAULT::NONE:
        break;
    }
    return 0;
}

int MessageOf(DGN_DELTA_FAULT fault) {
    switch (fault) {
    case DGN_DELTA_FAULT::OWN_FILE:
        return MSG_DELTA_OWN_FILE;
    case DGN_DELTA_FAULT::CANNOT_OPEN:
        return MSG_DELTA_CANNOT_OPEN;
    case DGN_DELTA_FAULT::NO_BASE:
        return MSG_DELTA_NO_BASE;
    case DGN_DELTA_FAULT::BASE_CHANGED:
        return MSG_DELTA_BASE_CHANGED;
    case DGN_DELTA_FAULT::NO_CHECK:
        return MSG_DELTA_NO_CHECK;
    case DGN_DELTA_FAULT::CANNOT_READ:
        return MSG_DELTA_CANNOT_READ;
    case DGN_DELTA_FAULT::CANNOT_WRITE:
        return MSG_DELTA_CANNOT_WRITE;
    case DGN_DELTA_FAULT::UNREADABLE:
        return MSG_DELTA_UNREADABLE;
    case DGN_DELTA_FAULT::CANNOT_SAVE:
        return MSG_DELTA_CANNOT_SAVE;
    case DGN_DELTA_FAULT::NONE:
        break;
    }
    return 0;
}

int MessageOf(DGN_DERIVE_FAULT fault) {
    switch (fault) {
    case DGN_DERIVE_FAULT::NUMBER_OUT_OF_RANGE:
        return MSG_DERIVE_NUMBER_OUT_OF_RANGE;
    case DGN_DERIVE_FAULT::NUMBER_TWICE:
        return MSG_DERIVE_NUMBER_TWICE;
    case DGN_DERIVE_FAULT::UNKNOWN_BASE:
        return MSG_DERIVE_UNKNOWN_BASE;
    case DGN_DERIVE_FAULT::BAD_NAME:
        return MSG_DERIVE_BAD_NAME;
    case DGN_DERIVE_FAULT::NAME_TWICE:
        return MSG_DERIVE_NAME_TWICE;
    case DGN_DERIVE_FAULT::OTHER_BASE:
        return MSG_DERIVE_OTHER_BASE;
    case DGN_DERIVE_FAULT::NO_FREE_ROW:
        return MSG_DERIVE_NO_FREE_ROW;
    case DGN_DERIVE_FAULT::TABLE_TOO_LONG:
        return MSG_DERIVE_TABLE_TOO_LONG;
    case DGN_DERIVE_FAULT::NONE:
        break;
    }
    return 0;
}

std::string Text(VSK_STORAGE_READ_ONLY* ownFile, DGN_PREFERENCE_FAULT fault) {
    return Format(ownFile, MessageOf(fault), {});
}

std::string Text(VSK_STORAGE_READ_ONLY* ownFile, const DGN_DELTA_RESULT& result) {
    return Format(ownFile, MessageOf(result.fault), {result.name.c_str()});
}

std::string Text(VSK_STORAGE_READ_ONLY* ownFile, const DGN_DERIVE_REFUSAL& refusal) {
    const int number = MessageOf(refusal.fault);
    // The two messages about a record's number take it; the others the name (and reason).
    if (number == MSG_DERIVE_NUMBER_OUT_OF_RANGE || number == MSG_DERIVE_NUMBER_TWICE)
        return Format(ownFile, number, {static_cast<int>(refusal.derivedNumber)});
    return Format(ownFile, number, {refusal.name.c_str(), refusal.reason.c_str()});
}

void Report(const std::string& text) {
    if (UI_WINDOW_OBJECT::errorReporter && !text.empty()) {
        UI_WINDOW_OBJECT::errorReporter->ReportError(UI_WINDOW_OBJECT::rootManager, 0,
                                                     text.c_str());
        return;
    }
    ScreenBeep();
}

} // namespace dgn_derive_messages
