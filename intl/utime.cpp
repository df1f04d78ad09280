// VSK_UTIME: resources, components, arithmetic and patterns.
#include "intl/utime.hpp"

#include "intl/language.hpp"
#include "intl/locale.hpp"
#include "intl/message_tables.hpp"
#include "intl/value_locale.hpp"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <ctime>

using vesk::calendar::Reform;
using vesk::datetime::Components;
using vesk::datetime::Moment;

// ---- construction

VSK_UTIME::VSK_UTIME() {
    // Resources come first: the calendar reform that Now composes the date under is read from the
    // held locale.
    AcquireResources();
    SetMoment(Now(CalendarReform()));
}

// Copies the century base along with the value instead of working it out from the clock. The
// resource pointers are still null when the body runs, so sharing overwrites nothing that would
// need releasing.
VSK_UTIME::VSK_UTIME(const VSK_UTIME& other)
    : VSK_INTERNATIONAL(other), dayNumber(other.dayNumber), milliseconds(other.milliseconds),
      centuryBase(other.centuryBase) {
    ShareResources(other);
}

VSK_UTIME::VSK_UTIME(int year, int month, int day, int hour, int minute, int second, int ms) {
    AcquireResources();
    Set(year, month, day, hour, minute, second, ms);
}

VSK_UTIME::VSK_UTIME(const char* text) {
    AcquireResources();
    // The tests run left to right, so the locale is known to exist before its pattern is read.
    if (text == nullptr || locale == nullptr || locale->dateTimePattern == nullptr ||
        ParsePattern(text, locale->dateTimePattern) == nullptr)
        SetMoment(Moment{});
}

VSK_UTIME::~VSK_UTIME() {
    ReleaseResources();
}

VSK_UTIME& VSK_UTIME::operator=(const VSK_UTIME& other) {
    // Without this test, self-assignment would null the pointers in ReleaseResources and then
    // share those nulls.
    if (this == &other)
        return *this;
    // A locale or table that both values hold survives this release, because `other` keeps its own
    // use of it.
    ReleaseResources();
    ShareResources(other);
    dayNumber = other.dayNumber;
    milliseconds = other.milliseconds;
    return *this;
}

// The locale must be set before the last line, where CalendarReform reads it to find the current
// century.
void VSK_UTIME::AcquireResources() {
    locale = localeManager.Acquire();
    dayNames = VSK_AcquireMessages("VSK_DAY");
    monthNames = VSK_AcquireMessages("VSK_MONTH");
    timeWords = VSK_AcquireMessages("VSK_TIME");
    centuryBase = CenturyOf(Now(CalendarReform()), CalendarReform());
}

void VSK_UTIME::ReleaseResources() {
    if (locale != nullptr)
        localeManager.Release(locale);
    for (VSK_LANGUAGE* table : {dayNames, monthNames, timeWords})
        if (table != nullptr)
            languageManager.Release(table);
    // Nulled pointers make a second release do nothing and let ShareResources overwrite them.
    locale = nullptr;
    dayNames = monthNames = timeWords = nullptr;
}

// Overwrites the pointers without releasing them, so the value must hold no resources on entry.
// Each non-null pointer copied gains a reference, which ReleaseResources later gives back.
void VSK_UTIME::ShareResources(const VSK_UTIME& other) {
    locale = other.locale;
    dayNames = other.dayNames;
    monthNames = other.monthNames;
    timeWords = other.timeWords;
    if (locale != nullptr)
        localeManager.AddReference(locale);
    for (VSK_LANGUAGE* table : {dayNames, monthNames, timeWords})
        if (table != nullptr)
            languageManager.AddReference(table);
}

// A null name takes whatever locale Acquire gives. The new locale is acquired before the old one
// is released, so a failure leaves the value as it was. The day number is not converted: year,
// month and day are read under the new locale's reform from then on.
bool VSK_UTIME::UseLocale(const char* name) {
    VSK_LOCALE* wanted = localeManager.Acquire(name);
    // Acquire falls back to the current locale when the name is unknown.
    if (wanted == nullptr || (name != nullptr && std::strcmp(wanted->name, name) != 0)) {
        if (wanted != nullptr)
            localeManager.Release(wanted);
        return false;
    }
    if (locale != nullptr)
        localeManager.Release(locale);
    locale = wanted;
    return true;
}

// ---- components

void VSK_UTIME::Set(int year, int month, int day, int hour, int minute, int second, int ms) {
    SetMoment(
        vesk::datetime::Compose({year, month, day, hour, minute, second, ms}, CalendarReform()));
}

// Stores the moment as given; callers normalise or compose it first.
void VSK_UTIME::SetMoment(const Moment& moment) {
    dayNumber = moment.dayNumber;
    milliseconds = moment.milliseconds;
}

// Without a locale, the reform keeps its own default start and shift.
vesk::calendar::Reform VSK_UTIME::CalendarReform() const {
    vesk::calendar::Reform reform;
    if (locale != nullptr) {
        reform.start = locale->gregorianStart;
        reform.shift = locale->gregorianShift;
    }
    return reform;
}

// The components are not stored: each call works them out again from the day number and
// milliseconds.
int VSK_UTIME::Year() const {
    return Decompose(MomentValue(), CalendarReform()).year;
}
int VSK_UTIME::Month() const {
    return Decompose(MomentValue(), CalendarReform()).month;
}
int VSK_UTIME::Day() const {
    return Decompose(MomentValue(), CalendarReform()).day;
}
int VSK_UTIME::DayOfWeek() const {
    // Needs no reform, since weekdays follow from the day number alone: 2451545, 1 January 2000,
    // gives 6.
    return vesk::calendar::Weekday(dayNumber);
}
int VSK_UTIME::Hour() const {
    return Decompose(MomentValue(), CalendarReform()).hour;
}
int VSK_UTIME::Minute() const {
    return Decompose(MomentValue(), CalendarReform()).minute;
}
int VSK_UTIME::Second() const {
    return Decompose(MomentValue(), CalendarReform()).second;
}
int VSK_UTIME::Millisecond() const {
    return Decompose(MomentValue(), CalendarReform()).millisecond;
}
bool VSK_UTIME::LeapYear() const {
    return vesk::calendar::LeapYear(Year(), CalendarReform());
}
int VSK_UTIME::DaysInMonth() const {
    return vesk::calendar::DaysInMonth(Year(), Month(), CalendarReform());
}

// ---- comparison and arithmetic

bool VSK_UTIME::operator==(const VSK_UTIME& other) const {
    // A day without a time (-1) differs from the same day at midnight (0), and sorts just before
    // it in the ordering below.
    return dayNumber == other.dayNumber && milliseconds == other.milliseconds;
}

std::strong_ordering VSK_UTIME::operator<=>(const VSK_UTIME& other) const {
    if (dayNumber != other.dayNumber)
        return dayNumber <=> other.dayNumber;
    return milliseconds <=> other.milliseconds;
}

VSK_UTIME VSK_UTIME::operator+(const VSK_UTIME& other) const {
    VSK_UTIME result(*this);
    // A missing time (-1) counts as 0. The sum may pass a day: 23:00 plus 2:00 is 90000000 ms,
    // which Normalise carries into one day and 3600000 ms.
    std::int64_t ms = std::max(milliseconds, 0) + std::int64_t{std::max(other.milliseconds, 0)};
    result.SetMoment(vesk::datetime::Normalise(std::int64_t{dayNumber} + other.dayNumber, ms));
    return result;
}

VSK_UTIME VSK_UTIME::operator-(const VSK_UTIME& other) const {
    VSK_UTIME result(*this);
    // May be negative: 1:00 minus 2:00 gives -3600000 ms, for which Normalise borrows a day.
    std::int64_t ms = std::max(milliseconds, 0) - std::int64_t{std::max(other.milliseconds, 0)};
    result.SetMoment(vesk::datetime::Normalise(std::int64_t{dayNumber} - other.dayNumber, ms));
    return result;
}

// Needs no normalising, as days and milliseconds join in one signed count. Midnight minus
// 23:59:59.000 of the day before is 86400000 - 86399000 = 1000 ms, so 100. Division truncates
// toward zero: 15 ms gives 1 and -15 ms gives -1.
std::int64_t VSK_UTIME::Difference(const VSK_UTIME& other) const {
    std::int64_t days = std::int64_t{dayNumber} - other.dayNumber;
    std::int64_t ms = std::int64_t{std::max(milliseconds, 0)} - std::max(other.milliseconds, 0);
    return (days * vesk::datetime::MILLISECONDS_PER_DAY + ms) / 10;
}

// ---- patterns

bool VSK_UTIME::Conventions(vesk::datetime::DateConventions* conventions) {
    // A locale acquired here stays in the value and is released with its other resources.
    if (locale == nullptr)
        locale = localeManager.Acquire();
    if (locale == nullptr)
        return false;
    *conventions = vesk::intl::DateConventionsOf(*locale, dayNames, monthNames, timeWords);
    return true;
}

int VSK_UTIME::FormatPattern(char* text, int capacity, const char* pattern) {
    vesk::datetime::DateConventions conventions;
    if (!Conventions(&conventions)) {
        if (text != nullptr && capacity > 0)
            text[0] = '\0';
        return -1;
    }
    return vesk::datetime::FormatPattern(MomentValue(), conventions, pattern ? pattern : "", text,
                                         capacity);
}

const char* VSK_UTIME::ParsePattern(const char* text, const char* pattern) {
    vesk::datetime::DateConventions conventions;
    if (text == nullptr || !Conventions(&conventions))
        return nullptr;
    // Parsing works on a copy, so a failure part way leaves the value unchanged.
    Moment moment = MomentValue();
    auto used = vesk::datetime::ParsePattern(&moment, centuryBase, conventions, text,
                                             pattern ? pattern : "");
    if (!used)
        return nullptr;
    SetMoment(moment);
    // Points into the caller's text; when all of it was used, this is its terminating zero, not
    // null.
    return text + *used;
}

// ---- the clock

Moment VSK_UTIME::Now(Reform reform) {
    using namespace std::chrono;
    // Seconds and milliseconds both come from this one reading, so they cannot fall on different
    // sides of a second.
    auto now = system_clock::now();
    std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    auto ms = duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    // The C library counts years from 1900 and months from 0. It may report second 60 for a leap
    // second, which becomes 0 of the same minute.
    Components c{local.tm_year + 1900, local.tm_mon + 1,  local.tm_mday,       local.tm_hour,
                 local.tm_min,         local.tm_sec % 60, static_cast<int>(ms)};
    return vesk::datetime::Compose(c, reform);
}

int VSK_UTIME::CenturyOf(const Moment& moment, Reform reform) {
    int year = vesk::calendar::DateOf(moment.dayNumber, reform).year;
    // Floor division keeps years before 0 in the right century: 1987 gives 1900, and -44 gives
    // -100 where plain division would give 0.
    return static_cast<int>(vesk::calendar::FloorDivide(year, 100) * 100);
}
