/*
 * Converts between calendar fields and a day number with milliseconds. Compose sums the fields and
 * sends them through Normalise before marking a blank; Decompose divides them out again and needs
 * the reform used to compose, or the date can come back different.
 */
#include "intl/moment.hpp"

namespace vesk::datetime {

Moment Normalise(std::int64_t dayNumber, std::int64_t milliseconds) {
    // Quotient and remainder both round down: day 10 with -1 ms becomes day 9 with 86399999.
    dayNumber += calendar::FloorDivide(milliseconds, MILLISECONDS_PER_DAY);
    Moment moment;
    // Day numbers are 32-bit by definition; a sum beyond them wraps rather than being UB.
    moment.dayNumber = static_cast<std::int32_t>(dayNumber);
    moment.milliseconds =
        static_cast<std::int32_t>(calendar::FloorModulo(milliseconds, MILLISECONDS_PER_DAY));
    return moment;
}

Moment Compose(const Components& c, calendar::Reform reform) {
    std::int64_t day =
        (c.year == 0 && c.month == 0) ? c.day : calendar::DayNumber(c.year, c.month, c.day, reform);
    std::int64_t ms = std::int64_t{c.millisecond} + std::int64_t{c.minute} * 60000 +
                      std::int64_t{c.hour} * 3600000 + std::int64_t{c.second} * 1000;
    Moment moment = Normalise(day, ms);
    // Blank() needs negative milliseconds, so zero alone would still count as midnight of day 0.
    if (moment.dayNumber == 0 && moment.milliseconds == 0)
        moment.milliseconds = -1;
    return moment;
}

Components Decompose(const Moment& moment, calendar::Reform reform) {
    Components c;
    if (moment.Blank())
        return c;
    calendar::CivilDate date = calendar::DateOf(moment.dayNumber, reform);
    c.year = date.year;
    c.month = date.month;
    c.day = date.day;
    // Without the clamp, the -1 marker would give a millisecond of -1.
    std::int32_t ms = moment.milliseconds < 0 ? 0 : moment.milliseconds;
    c.hour = ms / 3600000;
    c.minute = ms / 60000 % 60;
    c.second = ms / 1000 % 60;
    c.millisecond = ms % 1000;
    return c;
}

} // namespace vesk::datetime
