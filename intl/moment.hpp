// A moment: a day number and the milliseconds since midnight, the state every date and time
// value holds. This module composes a moment from calendar components and takes it apart
// again, normalising overflowing times into days. It knows the calendar (intl/calendar.hpp)
// but no locale and no text; the value classes (intl/utime.hpp) wrap it.
#pragma once

#include "intl/calendar.hpp"

#include <cstdint>

namespace vesk::datetime {

struct Moment {
    std::int32_t dayNumber = 0;
    // 0 to 86399999 once normalised; negative means no time of day.
    std::int32_t milliseconds = -1;

    // No value at all: formats as empty text.
    bool Blank() const { return dayNumber == 0 && milliseconds < 0; }
};

struct Components {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

// The moment of a date and time. Year 0 with month 0 makes `day` the day number itself (the
// way times are given a day). The time of day is summed in 64 bits and whole days carry into
// the day number, in either direction. A result with day number 0 and time 0 is blank.
Moment Compose(const Components& c, calendar::Reform reform = {});

// The components of a moment; a blank moment gives all zeros, a moment without a time of day
// a time of 0.
Components Decompose(const Moment& moment, calendar::Reform reform = {});

// Days and milliseconds brought to the normal form (0 <= milliseconds < 86400000). No blank
// is made here: arithmetic results keep their value.
Moment Normalise(std::int64_t dayNumber, std::int64_t milliseconds);

constexpr std::int64_t MILLISECONDS_PER_DAY = 86400000;

} // namespace vesk::datetime
