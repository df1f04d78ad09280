/*
 * Turns a refusal into the sentence shown to the user in two steps: a fault is looked up in a
 * constant table that gives its message number, and that number picks a format string from the
 * message table in the resource file, which is then filled with the refusal's name, reason or
 * number. Nothing is kept between calls, since each text loads the message table anew.
 */
#include "designer/window_editor/derive_messages.hpp"

#include "intl/format.hpp"
#include "intl/language.hpp"

#include <initializer_list>

namespace dgn_derive_messages {

namespace {

// Number 0, a null file, a table that does not load and a missing message all end in an empty
// string, so a caller cannot tell them apart. The result is built while the local table is still
// alive.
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

namespace {

template <class FAULT> struct FAULT_MESSAGE {
    FAULT fault;
    int message;
};

// A fault without a row gives 0, which Format turns into empty text. A new fault therefore needs a
// row here, or its refusal has no words.
template <class FAULT, std::size_t N>
int Lookup(const FAULT_MESSAGE<FAULT> (&table)[N], FAULT fault) {
    for (const FAULT_MESSAGE<FAULT>& row : table)
        if (row.fault == fault)
            return row.message;
    return 0;
}

constexpr FAULT_MESSAGE<DGN_PREFERENCE_FAULT> PREFERENCE_MESSAGES[] = {
    {DGN_PREFERENCE_FAULT::BACKUPS, MSG_BACKUPS},
    {DGN_PREFERENCE_FAULT::EXTENSION, MSG_EXTENSION},
    {DGN_PREFERENCE_FAULT::MINI_SCALE, MSG_MINI_SCALE},
};

constexpr FAULT_MESSAGE<DGN_DELTA_FAULT> DELTA_MESSAGES[] = {
    {DGN_DELTA_FAULT::OWN_FILE, MSG_DELTA_OWN_FILE},
    {DGN_DELTA_FAULT::CANNOT_OPEN, MSG_DELTA_CANNOT_OPEN},
    {DGN_DELTA_FAULT::NO_BASE, MSG_DELTA_NO_BASE},
    {DGN_DELTA_FAULT::BASE_CHANGED, MSG_DELTA_BASE_CHANGED},
    {DGN_DELTA_FAULT::NO_CHECK, MSG_DELTA_NO_CHECK},
    {DGN_DELTA_FAULT::CANNOT_READ, MSG_DELTA_CANNOT_READ},
    {DGN_DELTA_FAULT::CANNOT_WRITE, MSG_DELTA_CANNOT_WRITE},
    {DGN_DELTA_FAULT::UNREADABLE, MSG_DELTA_UNREADABLE},
    {DGN_DELTA_FAULT::CANNOT_SAVE, MSG_DELTA_CANNOT_SAVE},
};

constexpr FAULT_MESSAGE<DGN_DERIVE_FAULT> DERIVE_MESSAGES[] = {
    {DGN_DERIVE_FAULT::NUMBER_OUT_OF_RANGE, MSG_DERIVE_NUMBER_OUT_OF_RANGE},
    {DGN_DERIVE_FAULT::NUMBER_TWICE, MSG_DERIVE_NUMBER_TWICE},
    {DGN_DERIVE_FAULT::UNKNOWN_BASE, MSG_DERIVE_UNKNOWN_BASE},
    {DGN_DERIVE_FAULT::BAD_NAME, MSG_DERIVE_BAD_NAME},
    {DGN_DERIVE_FAULT::NAME_TWICE, MSG_DERIVE_NAME_TWICE},
    {DGN_DERIVE_FAULT::OTHER_BASE, MSG_DERIVE_OTHER_BASE},
    {DGN_DERIVE_FAULT::NO_FREE_ROW, MSG_DERIVE_NO_FREE_ROW},
    {DGN_DERIVE_FAULT::TABLE_TOO_LONG, MSG_DERIVE_TABLE_TOO_LONG},
};

} // namespace

int MessageOf(DGN_PREFERENCE_FAULT fault) {
    return Lookup(PREFERENCE_MESSAGES, fault);
}

int MessageOf(DGN_DELTA_FAULT fault) {
    return Lookup(DELTA_MESSAGES, fault);
}

int MessageOf(DGN_DERIVE_FAULT fault) {
    return Lookup(DERIVE_MESSAGES, fault);
}

std::string Text(VSK_STORAGE_READ_ONLY* ownFile, DGN_PREFERENCE_FAULT fault) {
    return Format(ownFile, MessageOf(fault), {});
}

std::string Text(VSK_STORAGE_READ_ONLY* ownFile, const DGN_DELTA_RESULT& result) {
    // Only the name goes into the message; the error code in the result is not passed. NO_BASE for
    // window MAIN, for example, looks up 12 and formats message 12 with MAIN.
    return Format(ownFile, MessageOf(result.fault), {result.name.c_str()});
}

std::string Text(VSK_STORAGE_READ_ONLY* ownFile, const DGN_DERIVE_REFUSAL& refusal) {
    const int number = MessageOf(refusal.fault);
    // The two messages about a record's number take it; the others the name (and reason).
    if (number == MSG_DERIVE_NUMBER_OUT_OF_RANGE || number == MSG_DERIVE_NUMBER_TWICE)
        return Format(ownFile, number, {static_cast<int>(refusal.derivedNumber)});
    return Format(ownFile, number, {refusal.name.c_str(), refusal.reason.c_str()});
}

} // namespace dgn_derive_messages
