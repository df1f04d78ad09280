/*
 * Moves a time of day between its stored moment, text and the packed form. Setters and imports
 * work on a local Moment and store it only on DATE_OK, so a failed call leaves the value alone.
 * The constructors run after the base class has loaded the current time, and so must overwrite it
 * themselves on failure.
 */
#include "intl/time.hpp"

using vesk::datetime::Moment;

VSK_TIME::VSK_TIME() {
    // The base constructor stored today's day number; comparison looks at the day first, so times
    // must share one.
    dayNumber = 1;
    if (milliseconds < 0)
        milliseconds = 0;
}

VSK_TIME::VSK_TIME(int hour, int minute, int second, int hundredths) {
    if (Set(hour, minute, second, hundredths) != DATE_OK)
        SetMoment(Moment{1, 0});
}

VSK_TIME::VSK_TIME(const char* text, int flags) {
    if (Import(text, flags) != DATE_OK)
        SetMoment(Moment{});
}

VSK_TIME::VSK_TIME(std::uint16_t packedTime) {
    if (Import(packedTime) != DATE_OK)
        SetMoment(Moment{});
}

int VSK_TIME::Set(int hour, int minute, int second, int hundredths) {
    Moment moment;
    int result = vesk::datetime::SetTime(&moment, hour, minute, second, hundredths);
    if (result == DATE_OK)
        SetMoment(moment);
    return result;
}

int VSK_TIME::Import(const char* text, int flags) {
    vesk::datetime::DateConventions conventions;
    if (!Conventions(&conventions))
        return DATE_INVALID;
    Moment moment = MomentValue();
    int result =
        vesk::datetime::ImportTime(&moment, text, flags, conventions, Now(CalendarReform()));
    if (result == DATE_OK)
        SetMoment(moment);
    return result;
}

int VSK_TIME::Import(std::uint16_t packedTime) {
    // Tested before unpacking, because this value means blank rather than a malformed time.
    if (packedTime == vesk::calendar::PACKED_BLANK) {
        SetMoment(Moment{});
        return DATE_OK;
    }
    int hour = 0, minute = 0, second = 0;
    if (!vesk::calendar::UnpackTime(packedTime, &hour, &minute, &second))
        return DATE_INVALID;
    return Set(hour, minute, second, 0);
}

int VSK_TIME::Export(char* text, int flags) {
    vesk::datetime::DateConventions conventions;
    // Conventions may acquire a locale for the value, which is why this overload is not const.
    if (!Conventions(&conventions)) {
        text[0] = '\0';
        return -1;
    }
    return vesk::datetime::ExportTime(MomentValue(), flags, conventions, text);
}

int VSK_TIME::Export(std::uint16_t* packedTime) const {
    *packedTime = vesk::calendar::PACKED_BLANK;
    if (IsBlank())
        return DATE_OK;
    // On failure the caller sees DATE_INVALID.
    return vesk::calendar::PackTime(Hour(), Minute(), Second(), packedTime) ? DATE_OK
                                                                            : DATE_INVALID;
}
