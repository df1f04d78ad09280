// UIW_DATE and UIW_TIME: reading, writing and moving their values; construction.
#include "controls/date.hpp"

#include <algorithm>
#include <limits>

// Turns the text of a date or time field into a day number or milliseconds and back, and moves
// that value by whole steps. The constructors hand over to the shared value-field base through
// Start or Load, and that base calls the overrides here for what differs between the two classes.
// Both text directions go through a pair of templates, where the neutral flag chooses between the
// value itself and a temporary copy under "dgn".
const char UIW_DATE::_className[] = "UIW_DATE";
const char UIW_TIME::_className[] = "UIW_TIME";

namespace {

// A date or time read or written through a copy that holds the neutral "dgn" locale, so that
// the field's own value keeps the current one.
template <typename VALUE>
int Import(VALUE& target, const char* source, int importFlags, bool neutral) {
    if (!neutral)
        return target.Import(source, importFlags);
    VALUE reader(target);
    reader.UseLocale("dgn");
    const int code = reader.Import(source, importFlags);
    // Both parts are copied back whatever the code is, so a failed import can still change the
    // target. Its locale stays as it was, because only these two members move.
    target.dayNumber = reader.dayNumber;
    target.milliseconds = reader.milliseconds;
    return code;
}

template <typename VALUE> std::string Export(VALUE& source, int exportFlags, bool neutral) {
    char text[vesk::datetime::EXPORT_CAPACITY] = {};
    int length = 0;
    if (neutral) {
        VALUE writer(source);
        writer.UseLocale("dgn");
        length = writer.Export(text, exportFlags);
    } else {
        length = source.Export(text, exportFlags);
    }
    // A negative length gives an empty string, whatever the buffer holds.
    return length < 0 ? std::string() : std::string(text);
}

constexpr UI_REGION DATE_LOAD_REGION{0, 0, 15, 1};

} // namespace

// ---- UIW_DATE

UIW_DATE::UIW_DATE(int left, int top, int width, VSK_DATE* valueGiven, const char* rangeGiven,
                   std::uint16_t dateFlags, std::uint16_t objectFlags,
                   UI_USER_FUNCTION userFunction)
    : UI_VALUE_FIELD({left, top, left + width - 1, top}, rangeGiven, dateFlags, objectFlags,
                     userFunction) {
    // Called here and not in the base constructor, because virtual calls made while the base is
    // being built do not reach this class's overrides.
    Start(valueGiven);
}

UIW_DATE::UIW_DATE(const char* name, VSK_STORAGE_READ_ONLY* storage,
                   VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects, UI_ITEM* users)
    : UI_VALUE_FIELD(DATE_LOAD_REGION, nullptr, 0, OF_NO_FLAGS, nullptr) {
    Load(name, storage, stream, objects, users);
}

int UIW_DATE::ImportValue(VSK_DATE& target, const char* source, int importFlags, bool neutral) {
    return Import(target, source, importFlags, neutral);
}

std::string UIW_DATE::ExportValue(VSK_DATE& source, int exportFlags, bool neutral) {
    return Export(source, exportFlags, neutral);
}

// The sum is taken in 64 bits and then clamped: day 3 moved by -5 gives -2, which becomes 1.
void UIW_DATE::MoveValue(VSK_DATE& target, std::int64_t count) {
    // Day 0 is the blank date: a step never lands on it.
    target.dayNumber = static_cast<std::int32_t>(std::clamp<std::int64_t>(
        std::int64_t{target.dayNumber} + count, 1, std::numeric_limits<std::int32_t>::max()));
    target.milliseconds = 0;
}

const VALUE_FIELD_CODES& UIW_DATE::Codes() const {
    static const VALUE_FIELD_CODES codes{5, 6, 7, 255, {1, 5, 6, 7}, true};
    return codes;
}

// ---- UIW_TIME

UIW_TIME::UIW_TIME(int left, int top, int width, VSK_TIME* valueGiven, const char* rangeGiven,
                   std::uint16_t timeFlags, std::uint16_t objectFlags,
                   UI_USER_FUNCTION userFunction)
    : UI_VALUE_FIELD({left, top, left + width - 1, top}, rangeGiven, timeFlags, objectFlags,
                     userFunction) {
    Start(valueGiven);
}

UIW_TIME::UIW_TIME(const char* name, VSK_STORAGE_READ_ONLY* storage,
                   VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects, UI_ITEM* users)
    : UI_VALUE_FIELD(DATE_LOAD_REGION, nullptr, 0, OF_NO_FLAGS, nullptr) {
    Load(name, storage, stream, objects, users);
}

int UIW_TIME::ImportValue(VSK_TIME& target, const char* source, int importFlags, bool neutral) {
    return Import(target, source, importFlags, neutral);
}

std::string UIW_TIME::ExportValue(VSK_TIME& source, int exportFlags, bool neutral) {
    return Export(source, exportFlags, neutral);
}

void UIW_TIME::MoveValue(VSK_TIME& target, std::int64_t count) {
    // The finest part wins when several flags are set, since hundredths are tested before seconds
    // and seconds before TIME_NO_MINUTE. With none of them a step is one minute.
    std::int64_t unit = 60000;
    if (fieldFlags & TIME_WITH_HUNDREDTHS)
        unit = 10;
    else if (fieldFlags & TIME_WITH_SECONDS)
        unit = 1000;
    else if (fieldFlags & TIME_NO_MINUTE)
        unit = 3600000;
    const std::int64_t day = vesk::datetime::MILLISECONDS_PER_DAY;
    // The count is reduced first, so that no product can overflow.
    const std::int64_t moved = (count % day) * unit % day;
    // A negative time counts as midnight before the step.
    const std::int64_t now = std::max<std::int32_t>(target.milliseconds, 0);
    // A C++ remainder keeps the sign of its dividend, so a day is added and the remainder taken
    // again. One minute back from midnight gives -60000, then 86340000, which is 23:59.
    target.milliseconds = static_cast<std::int32_t>(((now + moved) % day + day) % day);
    target.dayNumber = 1;
}

const VALUE_FIELD_CODES& UIW_TIME::Codes() const {
    static const VALUE_FIELD_CODES codes{3, 4, 5, 255, {1, 3, 4, 5}, true};
    return codes;
}
