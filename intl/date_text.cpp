// Dates and times by flags. Export turns the flags into a pattern and formats it; Import reads
// a date as three parts (numbers or one month word) whose roles the order flags give, and a
// time as up to four numbers with an optional a.m./p.m. word.
#include "intl/date_text.hpp"

#include <string>

namespace vesk::datetime {

namespace {

// Both directions test these masks first. Flags with none of the bits take the defaults of the
// conventions, or the locale's own pattern when those defaults are -1. DATE_BLANKS_DMY is not part
// of the order mask, so on its own it does not count as a chosen order there.
constexpr int ORDER_FLAGS = DATE_ORDER_MDY | DATE_ORDER_DMY | DATE_ORDER_YMD;
constexpr int CLOCK_FLAGS = TIME_12_HOUR | TIME_24_HOUR;
// What DATE_BLANKS_DMY keeps of the other flags.
constexpr int BLANKS_KEEP = 0x5708;

enum class Order { None, YearFirst, DayFirst, MonthFirst };

// Drops the order, dash, slash and weekday flags when the blanks layout is asked for, so that they
// cannot contradict it. For example DATE_ORDER_MDY | DATE_BLANKS_DMY (0x0009) becomes 0x0048:
// blanks plus a named month, which OrderOf then reads as day first.
int NormaliseBlanks(int flags) {
    if ((flags & DATE_BLANKS_DMY) == 0)
        return flags;
    flags = (flags & BLANKS_KEEP) | DATE_NAMED_MONTH;
    // A two-digit year and an abbreviated month only come together under this layout.
    if (flags & (DATE_TWO_DIGIT_YEAR | DATE_ABBREVIATED_MONTH))
        flags |= DATE_TWO_DIGIT_YEAR | DATE_ABBREVIATED_MONTH;
    return flags;
}

// When several order bits are set, year first wins over day first, and day first over month first.
// Merging default flags into the caller's can produce such combinations.
Order OrderOf(int flags) {
    if (flags & DATE_ORDER_YMD)
        return Order::YearFirst;
    if (flags & (DATE_ORDER_DMY | DATE_BLANKS_DMY))
        return Order::DayFirst;
    if (flags & DATE_ORDER_MDY)
        return Order::MonthFirst;
    return Order::None;
}

// The case change covers names and literal text alike, and also runs when the result is -1, on the
// pieces that fitted. Capitals win when both are asked for. The buffer must hold EXPORT_CAPACITY
// bytes.
int FormatCased(const Moment& moment, const DateConventions& conventions, std::string_view pattern,
                char* text, bool capitals, bool smallLetters) {
    int length = FormatPattern(moment, conventions, pattern, text, EXPORT_CAPACITY);
    if (capitals)
        ToCapitals(text);
    else if (smallLetters)
        ToSmallLetters(text);
    return length;
}

// Expects flags that went through NormaliseBlanks. DATE_ORDER_MDY | DATE_NAMED_MONTH gives "%B %e,
// %Y"; adding DATE_DASHES gives "%B-%e-%Y", because an explicit separator is tested before the
// spacing for written months.
std::string DatePatternOf(int flags, const DateConventions& conventions) {
    Order order = OrderOf(flags);
    bool blanks = flags & DATE_BLANKS_DMY;
    std::string first(conventions.dateSeparator);
    std::string second(conventions.dateSeparator);
    if (blanks) {
        first = second = " ";
    } else if (flags & DATE_DASHES) {
        first = second = "-";
    } else if (flags & DATE_SLASHES) {
        first = second = "/";
    } else if ((flags & (DATE_NAMED_MONTH | DATE_ABBREVIATED_MONTH)) &&
               (order == Order::DayFirst || order == Order::MonthFirst)) {
        first = " ";
        second = ", ";
    }
    std::string year = (flags & DATE_TWO_DIGIT_YEAR) ? "%y" : "%Y";
    std::string month;
    // The abbreviated month is tested first because both month flags may be set; NormaliseBlanks
    // itself produces that pair.
    if (flags & DATE_ABBREVIATED_MONTH)
        month = blanks ? "%g" : "%b";
    else if (flags & DATE_NAMED_MONTH)
        month = "%B";
    else
        month = (flags & DATE_PAD_ZEROS) ? "%m" : "%v";
    std::string day = (flags & DATE_PAD_ZEROS) ? "%d" : "%e";
    std::string pattern;
    if (flags & DATE_ABBREVIATED_WEEKDAY)
        pattern = blanks ? "%G " : "%a ";
    else if (flags & DATE_WITH_WEEKDAY)
        pattern = "%A ";
    switch (order) {
    case Order::YearFirst:
        return pattern + year + first + month + second + day;
    case Order::DayFirst:
        return pattern + day + first + month + second + year;
    case Order::MonthFirst:
        return pattern + month + first + day + second + year;
    // Reached when the merged defaults carry no order bit either: the locale's pattern then
    // supplies the date, and only the weekday prefix still comes from the flags.
    case Order::None:
        break;
    }
    return pattern + std::string(conventions.datePattern);
}

// The months a word names: a prefix of a full name, or the text at the word beginning with a
// three-letter name or abbreviation that covers the whole word ("Sept." for "Sept").
int MonthsNamed(std::string_view rest, std::size_t wordLength, const DateNames& names, int* month) {
    // The word holds letters only, so the full stop of an abbreviation lies outside it; that is
    // why the short forms are compared with the rest of the text instead.
    std::string_view word = rest.substr(0, wordLength);
    int count = 0;
    for (int i = 1; i <= 12; ++i) {
        // Any beginning of a full name counts, so with English names "Ju" fits both June and July
        // and gives 2, while "Jul" gives 1. The short forms are or-ed in, so a month matching in
        // several tables counts once. The size test keeps "Mar" from matching a longer word such
        // as "Market".
        bool named = StartsWithNoCase(names.month[i], word);
        for (int table : {12, 24})
            named = named || (StartsWithNoCase(rest, names.month[table + i]) &&
                              names.month[table + i].size() >= wordLength);
        if (named) {
            ++count;
            *month = i;
        }
    }
    // The month is meaningful only when the count is 1; with more matches it is merely the last
    // one.
    return count;
}

// Parts are numbered as in ImportTime: hour, minute, second, hundredths. The first two are present
// unless switched off, the last two absent unless switched on.
bool Shown(int part, int flags) {
    switch (part) {
    case 0:
        return (flags & TIME_NO_HOUR) == 0;
    case 1:
        return (flags & TIME_NO_MINUTE) == 0;
    case 2:
        return (flags & TIME_WITH_SECONDS) != 0;
    default:
        return (flags & TIME_WITH_HUNDREDTHS) != 0;
    }
}

} // namespace

// ---- dates

int ExportDate(const Moment& moment, int flags, const DateConventions& conventions, char* text) {
    text[0] = '\0';
    if (moment.Blank())
        return 0;
    if ((flags & ORDER_FLAGS) == 0) {
        if (conventions.defaultDateFlags == -1)
            return FormatCased(moment, conventions, conventions.datePattern, text,
                               flags & DATE_CAPITALS, false);
        flags |= conventions.defaultDateFlags;
    }
    // Must follow the merge above, since the default flags may themselves bring in the blanks
    // layout.
    flags = NormaliseBlanks(flags);
    return FormatCased(moment, conventions, DatePatternOf(flags, conventions), text,
                       flags & DATE_CAPITALS, false);
}

int ImportDate(Moment* moment, int* centuryBase, const char* text, int flags,
               const DateConventions& conventions, const Moment& today) {
    if (text == nullptr || text[0] == '\0') {
        *moment = (flags & DATE_TODAY_WHEN_EMPTY) ? Moment{today.dayNumber, 0} : Moment{};
        return DATE_OK;
    }
    // The century is that of today's year, so 1999 gives 1900 and 2024 gives 2000. It is stored
    // before the text is read and so changes even when the import then fails; empty text leaves it
    // alone.
    calendar::CivilDate now = calendar::DateOf(today.dayNumber, conventions.reform);
    *centuryBase = static_cast<int>(calendar::FloorDivide(now.year, 100) * 100);
    bool byPattern = false;
    if ((flags & ORDER_FLAGS) == 0) {
        if (conventions.defaultDateFlags == -1)
            byPattern = true;
        else
            flags |= conventions.defaultDateFlags;
    }
    flags = NormaliseBlanks(flags);
    Order order = OrderOf(flags);
    if (byPattern || order == Order::None) {
        // Works on a copy that starts from the caller's value, because ParsePattern keeps the
        // fields its pattern does not set. The time of day is cleared only for a real date, so a
        // blank result stays blank.
        Moment parsed = *moment;
        if (!ParsePattern(&parsed, *centuryBase, conventions, text, conventions.datePattern))
            return DATE_INVALID;
        if (!parsed.Blank())
            parsed.milliseconds = 0;
        *moment = parsed;
        return DATE_OK;
    }

    enum Role { DAY, MONTH, YEAR };
    Role roles[3] = {DAY, MONTH, YEAR};
    if (order == Order::YearFirst)
        roles[0] = YEAR, roles[2] = DAY;
    else if (order == Order::MonthFirst)
        roles[0] = MONTH, roles[1] = DAY;
    // Parts are kept in the order typed and get their meaning only after the loop, because a month
    // word can still change the role of a number already read.
    int parts[3] = {};
    int count = 0;
    int monthWords = 0;
    std::string_view all(text);
    std::size_t p = 0;
    // Stops after the third part, which keeps the indexes into both arrays in range; whatever text
    // follows is ignored.
    while (p < all.size() && count < 3) {
        if (IsDigit(all[p])) {
            int value = 0;
            for (; p < all.size() && IsDigit(all[p]); ++p) {
                value = value * 10 + (all[p] - '0');
                // Tested after each digit, so a long run of digits is refused before the int can
                // overflow.
                if (value > MAX_PARSED_NUMBER)
                    return DATE_INVALID;
            }
            parts[count++] = value;
        } else if (IsLetter(all[p])) {
            std::size_t start = p;
            while (p < all.size() && IsLetter(all[p]))
                ++p;
            int month = 0;
            // A word that names no month is passed over, so "Monday, 5 May 2024" still yields
            // three parts.
            int named = MonthsNamed(all.substr(start), p - start, conventions.names, &month);
            if (named == 0)
                continue;
            if (named > 1) {
                *moment = Moment{};
                return DATE_AMBIGUOUS_MONTH;
            }
            if (++monthWords > 1)
                return DATE_INVALID;
            // The month takes this position; the role that held it moves where the month was.
            for (Role& role : roles)
                if (role == MONTH)
                    role = roles[count];
            // With month first and "5 May 2024", the 5 was read at position 0 under MONTH. The
            // word arrives at position 1, so position 0 takes over DAY and position 1 becomes
            // MONTH, leaving day, month, year. If the month already belongs here, nothing moves.
            roles[count] = MONTH;
            parts[count++] = month;
        } else {
            ++p;
        }
    }
    if (count < 3)
        return DATE_INVALID;
    int year = 0, month = 0, day = 0;
    for (int i = 0; i < 3; ++i)
        (roles[i] == YEAR ? year : roles[i] == MONTH ? month : day) = parts[i];
    // Depends on the value alone, not on DATE_TWO_DIGIT_YEAR: with a base of 2000, 24 becomes
    // 2024.
    if (year < 100)
        year += *centuryBase;
    if (!calendar::ValidDate(year, month, day, conventions.reform))
        return DATE_INVALID;
    *moment = Moment{
        static_cast<std::int32_t>(calendar::DayNumber(year, month, day, conventions.reform)), 0};
    return DATE_OK;
}

// ---- times

int ExportTime(const Moment& moment, int flags, const DateConventions& conventions, char* text) {
    text[0] = '\0';
    if (moment.Blank())
        return 0;
    bool capitals = flags & TIME_CAPITALS;
    bool small = flags & TIME_SMALL_LETTERS;
    if ((flags & CLOCK_FLAGS) == 0) {
        if (conventions.defaultTimeFlags == -1)
            return FormatCased(moment, conventions, conventions.timePattern, text, capitals, small);
        flags |= conventions.defaultTimeFlags;
    }
    if ((flags & CLOCK_FLAGS) == 0)
        return FormatCased(moment, conventions, conventions.timePattern, text, capitals, small);
    bool twelve = (flags & TIME_12_HOUR) && !(flags & TIME_24_HOUR);
    std::string separator = (flags & TIME_COLONS)         ? ":"
                            : (flags & TIME_NO_SEPARATOR) ? ""
                                                          : std::string(conventions.timeSeparator);
    const char* hour = twelve ? ((flags & TIME_PAD_ZEROS) ? "%I" : "%i")
                              : ((flags & TIME_PAD_ZEROS) ? "%H" : "%h");
    std::string pattern = (flags & TIME_NO_HOUR) ? "" : hour;
    if (!(flags & TIME_NO_MINUTE))
        pattern += (pattern.empty() ? "" : separator) + "%M";
    if (flags & TIME_WITH_SECONDS)
        pattern += (pattern.empty() ? "" : separator) + "%S";
    if (flags & TIME_WITH_HUNDREDTHS)
        pattern += std::string(conventions.decimalSeparator) + "%k";
    if (twelve)
        pattern += " %p";
    return FormatCased(moment, conventions, pattern, text, capitals, small);
}

int ImportTime(Moment* moment, const char* text, int flags, const DateConventions& conventions,
               const Moment& now) {
    if (text == nullptr || text[0] == '\0') {
        *moment = (flags & TIME_NOW_WHEN_EMPTY)
                      ? Moment{1, now.milliseconds < 0 ? 0 : now.milliseconds}
                      : Moment{};
        return DATE_OK;
    }
    if ((flags & CLOCK_FLAGS) == 0) {
        if (conventions.defaultTimeFlags == -1) {
            Moment parsed = *moment;
            if (!ParsePattern(&parsed, 0, conventions, text, conventions.timePattern))
                return DATE_INVALID;
            parsed.dayNumber = 1;
            if (parsed.milliseconds < 0)
                parsed.milliseconds = 0;
            *moment = parsed;
            return DATE_OK;
        }
        flags |= conventions.defaultTimeFlags;
    }
    std::string_view all(text);
    std::size_t p = 0;
    while (p < all.size() && !IsDigit(all[p]))
        ++p;
    if (p == all.size())
        return DATE_INVALID;

    constexpr int LIMITS[4] = {23, 59, 59, 99};
    int values[4] = {};
    int part = (flags & TIME_NO_HOUR) ? ((flags & TIME_NO_MINUTE) ? 2 : 1) : 0;
    // Colons win over no separator, as in an export.
    bool packed = (flags & TIME_NO_SEPARATOR) && !(flags & TIME_COLONS);
    // Packed parts have two digits each, but an export without zeros writes a one-digit hour:
    // an odd run of digits starts with a part of one.
    std::size_t run = 0;
    while (p + run < all.size() && IsDigit(all[p + run]))
        ++run;
    int width = run % 2 == 1 ? 1 : 2;
    for (; part < 4 && p < all.size() && IsDigit(all[p]); ++part, width = 2) {
        int value = 0;
        int digits = 0;
        for (; p < all.size() && IsDigit(all[p]) && !(packed && digits == width); ++p, ++digits) {
            value = value * 10 + (all[p] - '0');
            if (value > LIMITS[part])
                return DATE_INVALID;
        }
        // Hundredths are a fraction: ".5" is fifty of them.
        if (part == 3 && digits == 1)
            value *= 10;
        values[part] = Shown(part, flags) ? value : 0;
        // Packed hours, minutes and seconds run together, but hundredths still follow the
        // decimal separator, as an export writes them.
        if (p == all.size() || (packed && part < 2))
            continue;
        if (!packed && all[p] == ':') {
            ++p;
            continue;
        }
        std::string_view expected =
            part < 2 ? conventions.timeSeparator : conventions.decimalSeparator;
        for (std::size_t i = 0; i < expected.size() && p < all.size() && all[p] == expected[i]; ++i)
            ++p;
    }
    while (p < all.size() && !IsLetter(all[p]))
        ++p;
    int& hour = values[0];
    if (p < all.size()) {
        std::string_view rest = all.substr(p, 1);
        std::string_view am = conventions.names.time[1];
        std::string_view pm = conventions.names.time[2];
        if (StartsWithNoCase(rest, pm.substr(0, 1))) {
            if (hour > 12)
                return DATE_INVALID;
            if (hour < 12)
                hour += 12;
        } else if (StartsWithNoCase(rest, am.substr(0, 1))) {
            if (hour > 12)
                return DATE_INVALID;
            if (hour == 12)
                hour = 0;
        } else {
            return DATE_INVALID;
        }
    }
    return SetTime(moment, values[0], values[1], values[2], values[3]);
}

int SetTime(Moment* moment, int hour, int minute, int second, int hundredths) {
    // Checked before the assignment, so a refused time leaves the moment unchanged. 14:30:05.50
    // comes to 52205500 milliseconds, and the largest accepted time, 86399990, stays within one
    // day.
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
        hundredths < 0 || hundredths > 99)
        return DATE_INVALID;
    *moment = Normalise(1, std::int64_t{hour} * 3600000 + std::int64_t{minute} * 60000 +
                               std::int64_t{second} * 1000 + std::int64_t{hundredths} * 10);
    return DATE_OK;
}

} // namespace vesk::datetime
