// Calendar arithmetic. The two conversions are the classical Julian-day formulas written
// with floor division throughout, so that they hold for day numbers below 0 as well; for
// non-negative operands floor division is the truncating division the formulas were
// written for.
#include "intl/calendar.hpp"

namespace vesk::calendar {

namespace {

constexpr int DAYS_PER_MONTH[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

} // namespace

std::int64_t DayNumber(int year, int month, int day, Reform reform) {
    // Astronomical years: 1 BC is year 0, so that every fourth year from it is a leap year.
    std::int64_t y = year < 0 ? std::int64_t{year} + 1 : year;
    std::int64_t m = month;
    y += FloorDivide(m - 1, 12);
    m = FloorModulo(m - 1, 12) + 1;
    // Counting from March puts the leap day at the end of the counted year.
    if (m <= 2) {
        y -= 1;
        m += 12;
    }
    std::int64_t n = FloorDivide((m + 1) * 153, 5) + y * 365 + day + 1720995 + FloorDivide(y, 4);
    if (n >= std::int64_t{reform.start} + reform.shift)
        n += FloorDivide(y, 400) - FloorDivide(y, 100) + 2;
    return n;
}

CivilDate DateOf(std::int64_t dayNumber, Reform reform) {
    std::int64_t j = dayNumber;
    if (j > std::int64_t{reform.start}) {
        std::int64_t a = FloorDivide(j * 100 - 186721625, 3652425);
        j = j + 1 + a - FloorDivide(a, 4);
    }
    std::int64_t c = FloorDivide(j * 100 + 140190, 36525);
    std::int64_t b = j - FloorDivide(c * 1461, 4) + 1524;
    std::int64_t e = FloorDivide(b * 10000, 306001);
    CivilDate date;
    date.month = static_cast<int>(e < 14 ? e - 1 : e - 13);
    std::int64_t year = c - 4716 + (date.month <= 2 ? 1 : 0);
    if (year <= 0)
        year -= 1;
    date.year = static_cast<int>(year);
    date.day = static_cast<int>(b - FloorDivide(e * 306001, 10000));
    return date;
}

int Weekday(std::int64_t dayNumber) {
    return static_cast<int>(FloorModulo(dayNumber + 1, 7));
}

bool LeapYear(int year, Reform reform) {
    return DayNumber(year, 3, 1, reform) - DayNumber(year, 2, 28, reform) == 2;
}

int DaysInMonth(int year, int month, Reform reform) {
    if (month < 1 || month > 12)
        return 0;
    if (month == 2 && LeapYear(year, reform))
        return 29;
    return DAYS_PER_MONTH[month - 1];
}

bool ValidDate(int year, int month, int day, Reform reform) {
    if (year == 0 || day < 1 || day > DaysInMonth(year, month, reform))
        return false;
    CivilDate back = DateOf(DayNumber(year, month, day, reform), reform);
    return back.year == year && back.month == month && back.day == day;
}

int DayOfYear(std::int64_t dayNumber, Reform reform) {
    CivilDate date = DateOf(dayNumber, reform);
    return static_cast<int>(dayNumber - DayNumber(date.year, 1, 1, reform) + 1);
}

bool PackDate(int year, int month, int day, std::uint16_t* packed) {
    if (year < 1980 || year > 1980 + 127 || !ValidDate(year, month, day))
        return false;
    *packed = static_cast<std::uint16_t>(((year - 1980) << 9) | (month << 5) | day);
    return true;
}

bool UnpackDate(std::uint16_t packed, CivilDate* date) {
    if (packed == PACKED_BLANK)
        return false;
    CivilDate d{1980 + (packed >> 9), (packed >> 5) & 0x0F, packed & 0x1F};
    if (!ValidDate(d.year, d.month, d.day))
        return false;
    *date = d;
    return true;
}

bool PackTime(int hour, int minute, int second, std::uint16_t* packed) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return false;
    *packed = static_cast<std::uint16_t>((hour << 11) | (minute << 5) | (second / 2));
    return true;
}

bool UnpackTime(std::uint16_t packed, int* hour, int* minute, int* second) {
    int h = packed >> 11;
    int m = (packed >> 5) & 0x3F;
    int s = (packed & 0x1F) * 2;
    if (packed == PACKED_BLANK || h > 23 || m > 59 || s > 59)
        return false;
    *hour = h;
    *minute = m;
    *second = s;
    return true;
}

} // namespace vesk::calendar
