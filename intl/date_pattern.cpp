// Date and time patterns. Formatting appends piece by piece to a bounded output that fails
// as soon as a piece would not fit; parsing walks the pattern over the text with one cursor
// and writes the fields it reads into a copy, so that a failed parse changes nothing.
#include "intl/date_pattern.hpp"

#include "intl/map_chars.hpp"

#include <charconv>
#include <cstring>

namespace vesk::datetime {

namespace {

// The library's ISO 8859-1 case and classes, which VSK_MAP_CHARS defines for everyone.
char Upper(char c) {
    // The cast comes first so that a letter above 0x7F, such as 0xE4, is looked up as 228 and not
    // as -28 where char is signed.
    return static_cast<char>(VSK_MAP_CHARS::ToUpper(static_cast<unsigned char>(c)));
}

char Lower(char c) {
    return static_cast<char>(VSK_MAP_CHARS::ToLower(static_cast<unsigned char>(c)));
}

// ---- formatting

// The caller's buffer, filled up to one byte short of its capacity and always terminated.
class Output {
public:
    // A null buffer or a capacity of 0 or less starts in the failed state, so no later call
    // touches the pointer.
    Output(char* text, int capacity) : text_(text), remaining_(capacity) {
        if (text_ != nullptr && capacity > 0)
            text_[0] = '\0';
        else
            failed_ = true;
    }

    bool Append(std::string_view piece) {
        if (failed_)
            return false;
        // remaining_ includes the byte for the terminator, hence ">=". With a capacity of 11, a
        // piece of ten characters fits and leaves 1, and after that even a single character is
        // refused.
        if (static_cast<long>(piece.size()) >= remaining_) {
            // The failure is permanent: a shorter piece that would still fit must not follow one
            // that was left out. What was written before stays in the buffer, terminated.
            failed_ = true;
            return false;
        }
        std::memcpy(text_ + used_, piece.data(), piece.size());
        used_ += static_cast<int>(piece.size());
        remaining_ -= static_cast<long>(piece.size());
        text_[used_] = '\0';
        return true;
    }

    // At least `digits` digits, leading zeros, and a "-" before a negative number.
    bool Number(std::int64_t value, int digits) {
        char buffer[24];
        char* end = std::to_chars(buffer, buffer + sizeof buffer, value < 0 ? -value : value).ptr;
        int length = static_cast<int>(end - buffer);
        if (value < 0 && !Append("-"))
            return false;
        // The sign does not count towards the width: -5 with two digits becomes "-05".
        for (; length < digits; ++length)
            if (!Append("0"))
                return false;
        return Append(std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
    }

    int Used() const { return used_; }

private:
    char* text_;
    long remaining_;
    int used_ = 0;
    bool failed_ = false;
};

// Writes one moment by a pattern. The moment is split into its components once, at construction,
// and nested patterns reuse them. Each step answers whether its output fitted, and the first false
// ends the whole run. The moment, conventions and output are held by reference and must outlive
// the formatter.
class Formatter {
public:
    Formatter(const Moment& moment, const DateConventions& conventions, Output& output)
        : moment_(moment), conventions_(conventions), output_(output),
          parts_(Decompose(moment, conventions.reform)) {}

    bool Format(std::string_view pattern, int depth);

private:
    bool Directive(std::string_view pattern, std::size_t* i, int depth);
    bool RunningCount(char unit);
    bool Era(char letter, int depth);
    int DayOfYear() const { return calendar::DayOfYear(moment_.dayNumber, conventions_.reform); }
    // Going back DayOfYear() - 1 days reaches 1 January. Day 2451546 is day 2 of 2000, which leads
    // to 2451545, a Saturday (6).
    int WeekdayOfFirstJanuary() const {
        return calendar::Weekday(std::int64_t{moment_.dayNumber} - DayOfYear() + 1);
    }

    const Moment& moment_;
    const DateConventions& conventions_;
    Output& output_;
    Components parts_;
};

bool Formatter::Format(std::string_view pattern, int depth) {
    // The patterns of the conventions may contain directives that lead to other patterns or back
    // to themselves. The limit turns such a loop into a failure instead of endless recursion.
    if (depth > MAX_PATTERN_DEPTH)
        return false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%') {
            if (!output_.Append(pattern.substr(i, 1)))
                return false;
            continue;
        }
        // A single "%" at the end of the pattern writes nothing and is no error.
        if (++i == pattern.size())
            break;
        // The index is passed by pointer because the two-letter directives move it on by one more
        // character.
        if (!Directive(pattern, &i, depth))
            return false;
    }
    return true;
}

bool Formatter::Directive(std::string_view pattern, std::size_t* i, int depth) {
    const DateNames& names = conventions_.names;
    // The day names run from Sunday in three sets of seven, starting at 1 (full), 8 and 15
    // (abbreviated). The month names run likewise in sets of twelve, starting at 1 (full), 13 and
    // 25 (abbreviated). Parser relies on the same places for the full and abbreviated sets.
    int weekday = calendar::Weekday(moment_.dayNumber);
    // Hours 0 and 12 both show as 12, and 13 shows as 1.
    int hour12 = parts_.hour % 12 == 0 ? 12 : parts_.hour % 12;
    switch (pattern[*i]) {
    case 'a':
        return output_.Append(names.day[15 + weekday]);
    case 'A':
        return output_.Append(names.day[1 + weekday]);
    case 'G':
        return output_.Append(names.day[8 + weekday]);
    case 'b':
        return output_.Append(names.month[24 + parts_.month]);
    case 'B':
        return output_.Append(names.month[parts_.month]);
    case 'g':
        return output_.Append(names.month[12 + parts_.month]);
    case 'c':
        return Format(conventions_.dateTimePattern, depth + 1);
    case 'x':
        return Format(conventions_.datePattern, depth + 1);
    case 'X':
        return Format(conventions_.timePattern, depth + 1);
    case 'r':
        return Format(conventions_.time12Pattern, depth + 1);
    case 'D':
        return Format("%m/%d/%y", depth + 1);
    case 'R':
        return Format("%H:%M", depth + 1);
    case 'T':
        return Format("%H:%M:%S", depth + 1);
    case 'C':
        return output_.Number(parts_.year / 100, 2);
    case 'y':
        return output_.Number(parts_.year % 100, 2);
    case 'Y':
        return output_.Number(parts_.year, 1);
    case 'm':
        return output_.Number(parts_.month, 2);
    case 'v':
        return output_.Number(parts_.month, 1);
    case 'd':
        return output_.Number(parts_.day, 2);
    case 'e':
        return output_.Number(parts_.day, 1);
    case 'j':
        return output_.Number(DayOfYear(), 3);
    case 'H':
        return output_.Number(parts_.hour, 2);
    case 'h':
        return output_.Number(parts_.hour, 1);
    case 'I':
        return output_.Number(hour12, 2);
    case 'i':
        return output_.Number(hour12, 1);
    case 'M':
        return output_.Number(parts_.minute, 2);
    case 'V':
        return output_.Number(parts_.minute, 1);
    case 'S':
        return output_.Number(parts_.second, 2);
    case 's':
        return output_.Number(parts_.second, 1);
    case 'J':
        // Fractions of a second are cut, not rounded: 987 milliseconds give 9 here, 98 for "k" and
        // 987 for "K".
        return output_.Number(parts_.millisecond / 100, 1);
    case 'k':
        return output_.Number(parts_.millisecond / 10, 2);
    case 'K':
        return output_.Number(parts_.millisecond, 3);
    case 'p':
        return output_.Append(names.time[parts_.hour < 12 ? 1 : 2]);
    case 'Z':
        return output_.Append(names.time[3]);
    case 'u':
        return output_.Number(weekday == 0 ? 7 : weekday, 1);
    case 'w':
        return output_.Number(weekday, 1);
    // Weeks begin on Sunday, and the days before the first Sunday are week 0. With 1 January on a
    // Saturday (w = 6), day 1 gives 6 / 7 = 0 and day 2 gives 7 / 7 = 1. With it on a Sunday, day
    // 1 gives 7 / 7 = 1 at once.
    case 'U': {
        int d = DayOfYear();
        int w = WeekdayOfFirstJanuary();
        return output_.Number((w > 0 ? w + d - 1 : d + 6) / 7, 2);
    }
    // The same count with weeks that begin on Monday. With 1 January on a Saturday, day 2 gives 6
    // / 7 = 0 and day 3, the Monday, gives 7 / 7 = 1. A year that begins on a Sunday has that one
    // day in week 0: (0 + 1 + 5) / 7 = 0.
    case 'W': {
        int d = DayOfYear();
        int w = WeekdayOfFirstJanuary();
        return output_.Number((w > 1 ? w + d - 2 : w + d + 5) / 7, 2);
    }
    case 'L':
    case 'l':
        // Without a second letter the directive writes nothing and the pattern still succeeds.
        if (*i + 1 == pattern.size())
            return true;
        return RunningCount(pattern[++*i]);
    case 'E':
        if (*i + 1 == pattern.size())
            return true;
        return Era(pattern[++*i], depth);
    case 'n':
        return output_.Append("\n");
    case 't':
        return output_.Append("\t");
    case '%':
        return output_.Append("%");
    // An unknown letter is left out of the output and formatting goes on.
    default:
        return true;
    }
}

// Writes the whole units elapsed since the start of day 0, so 06:00 on day 2451545 is hour 2451545
// * 24 + 6 = 58837086. Months are the exception: they are counted from the year number, so January
// 2000 is 2000 * 12 + 1 = 24001.
bool Formatter::RunningCount(char unit) {
    // 64 bits: a day number times 1440 or 86400 is far beyond 32.
    std::int64_t day = moment_.dayNumber;
    std::int64_t secondOfDay = parts_.hour * 3600 + parts_.minute * 60 + parts_.second;
    switch (unit) {
    case 'H':
        return output_.Number(day * 24 + parts_.hour, 1);
    case 'M':
        return output_.Number(day * 1440 + parts_.hour * 60 + parts_.minute, 1);
    case 'S':
        return output_.Number(day * 86400 + secondOfDay, 1);
    case 'd':
        return output_.Number(day, 1);
    case 'm':
        return output_.Number(std::int64_t{parts_.year} * 12 + parts_.month, 1);
    default:
        return true;
    }
}

bool Formatter::Era(char letter, int depth) {
    // The type needs its namespace here because inside the class the plain name means this method.
    // Without an era the letters fall back to what "%C", "%y" and "%Y" write.
    const datetime::Era* era = EraOf(conventions_, moment_.dayNumber);
    switch (letter) {
    case 'C':
        return era ? output_.Append(era->name) : output_.Number(parts_.year / 100, 2);
    case 'y':
        return era ? output_.Number(EraYear(*era, parts_.year, conventions_.reform), 1)
                   : output_.Number(parts_.year % 100, 2);
    case 'Y':
        // A day outside every era (all days under "dgn", which has none) shows its year.
        return era ? Format(era->pattern, depth + 1) : output_.Number(parts_.year, 1);
    default:
        return true;
    }
}

// ---- parsing

struct Fields {
    // Zero means not given. ParsePattern fills these from the old value where there is one, and
    // the directives then overwrite what the text supplies.
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    bool yearKnown = false; // the year came from the value or the text, not from nothing
    // Only noted while parsing and applied by ParsePattern at the end, because "%p" may stand
    // before the hour in a pattern.
    bool afternoon = false;
};

// Reads fields from text by a pattern. Nothing is retried: a directive that does not match fails
// the whole parse, so the cursor never has to go back. Fields may be half filled after a failure,
// and the caller must then discard them.
class Parser {
public:
    Parser(const DateConventions& conventions, std::string_view text, int centuryBase)
        : conventions_(conventions), text_(text), centuryBase_(centuryBase) {}

    bool Parse(std::string_view pattern, Fields* fields, int depth);
    std::size_t Position() const { return position_; }

private:
    bool Directive(char letter, Fields* f, int depth);
    bool Nested(std::string_view pattern, Fields* fields, int depth);
    bool Number(int low, int high, int* value, bool signAllowed = false);
    // The one entry of `count` names (full names at `full`, abbreviations at `abbreviated`)
    // that matches at the cursor; -1 when none or several do.
    int Name(const std::string_view* names, int full, int abbreviated, int count);
    void SkipSpace() {
        while (position_ < text_.size() && IsSpace(text_[position_]))
            ++position_;
    }

    const DateConventions& conventions_;
    std::string_view text_;
    int centuryBase_;
    std::size_t position_ = 0;
};

bool Parser::Parse(std::string_view pattern, Fields* fields, int depth) {
    if (depth > MAX_PATTERN_DEPTH)
        return false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        // White space in the pattern matches any amount of it in the text, including none. Other
        // literal characters must match exactly, case included.
        if (IsSpace(c)) {
            SkipSpace();
        } else if (c != '%') {
            if (position_ == text_.size() || text_[position_] != c)
                return false;
            ++position_;
        } else if (++i < pattern.size()) {
            char letter = pattern[i];
            // Two-letter directives parse nothing, but their second letter is not text.
            if ((letter == 'E' || letter == 'L' || letter == 'l') && i + 1 < pattern.size())
                ++i;
            else if (!Directive(letter, fields, depth))
                return false;
        }
    }
    // Text left over after the pattern is no failure here. Position() tells the caller how far the
    // parse came.
    return true;
}

// Runs another pattern at the current cursor, one level deeper. It works on a copy, so that a
// failure leaves the caller's fields as they were. The cursor is not put back.
bool Parser::Nested(std::string_view pattern, Fields* fields, int depth) {
    Fields copy = *fields;
    if (!Parse(pattern, &copy, depth + 1))
        return false;
    *fields = copy;
    return true;
}

bool Parser::Directive(char letter, Fields* f, int depth) {
    const DateNames& names = conventions_.names;
    int ignored = 0;
    switch (letter) {
    case '%':
        if (position_ == text_.size() || text_[position_] != '%')
            return false;
        ++position_;
        return true;
    case 'a':
    case 'A':
        // A weekday name must be present and unambiguous, but it is not compared with the date and
        // sets no field.
        return Name(names.day, 1, 15, 7) >= 0;
    case 'B':
    case 'b':
    case 'h': {
        int month = Name(names.month, 1, 25, 12);
        if (month < 0)
            return false;
        f->month = month + 1;
        return true;
    }
    case 'C':
        // The upper limit keeps the year within MAX_PARSED_NUMBER after the multiplication by 100.
        // This replaces the entire year, so "%C" has to come before "%y" for both to count.
        if (!Number(0, MAX_PARSED_NUMBER / 100, &f->year))
            return false;
        f->year *= 100;
        f->yearKnown = true;
        return true;
    case 'Y':
        if (!Number(-MAX_PARSED_NUMBER, MAX_PARSED_NUMBER, &f->year, true))
            return false;
        f->yearKnown = true;
        return true;
    case 'y': {
        // Two digits complete the century of a year already known, from "%C" or from the old
        // value: 1987 and "05" give 1905. Otherwise they are added to the caller's century base.
        // Floor division keeps this right below 0: -44 gives the base -100, and "56" leads back to
        // -44.
        int base = f->yearKnown ? static_cast<int>(calendar::FloorDivide(f->year, 100) * 100)
                                : centuryBase_;
        int twoDigits = 0;
        if (!Number(0, 99, &twoDigits))
            return false;
        f->year = base + twoDigits;
        f->yearKnown = true;
        return true;
    }
    case 'm':
        return Number(1, 12, &f->month);
    case 'd':
        return Number(1, 31, &f->day);
    case 'H':
        return Number(0, 23, &f->hour);
    case 'I':
        if (!Number(1, 12, &f->hour))
            return false;
        // Twelve becomes 0 so that adding 12 for the afternoon works for all hours: 12 AM ends as
        // 0 and 12 PM as 12.
        if (f->hour == 12)
            f->hour = 0;
        return true;
    case 'M':
        return Number(0, 59, &f->minute);
    case 'S':
        return Number(0, 61, &f->second);
    case 'p': {
        std::string_view rest = text_.substr(position_);
        // An empty name never matches, so "%p" fails for a locale that has no texts for the halves
        // of the day.
        if (StartsWithNoCase(rest, names.time[1])) {
            position_ += names.time[1].size();
            f->afternoon = false;
        } else if (StartsWithNoCase(rest, names.time[2])) {
            position_ += names.time[2].size();
            f->afternoon = true;
        } else {
            return false;
        }
        return true;
    }
    case 'j':
        // Day of the year, week and weekday numbers are checked for range and then dropped. They
        // do not set or verify the date.
        return Number(1, 366, &ignored);
    case 'U':
    case 'W':
        return Number(0, 55, &ignored);
    case 'w':
        return Number(0, 6, &ignored);
    case 'n':
    case 't':
        SkipSpace();
        return true;
    case 'D':
        return Nested("%m/%d/%y", f, depth);
    case 'R':
        return Nested("%H:%M", f, depth);
    case 'T':
        return Nested("%H:%M:%S", f, depth);
    case 'c':
        return Nested(conventions_.dateTimePattern, f, depth);
    case 'r':
        return Nested(conventions_.time12Pattern, f, depth);
    case 'x':
        return Nested(conventions_.datePattern, f, depth);
    case 'X':
        return Nested(conventions_.timePattern, f, depth);
    default:
        // An unknown letter reads nothing and does not fail.
        return true;
    }
}

// Takes the whole run of digits at the cursor, with no limit on its width and without skipping
// space. "%H%M" therefore fails on "1230", since "%H" reads 1230 and finds it above 23. On failure
// neither the value nor the cursor changes.
bool Parser::Number(int low, int high, int* value, bool signAllowed) {
    std::size_t p = position_;
    bool negative = signAllowed && p < text_.size() && text_[p] == '-';
    if (negative)
        ++p;
    std::size_t first = p;
    int number = 0;
    for (; p < text_.size() && IsDigit(text_[p]); ++p) {
        number = number * 10 + (text_[p] - '0');
        // Tested after each digit, so that a long run is refused early instead of growing the
        // number without bound.
        if (number > MAX_PARSED_NUMBER)
            return false;
    }
    if (p == first)
        return false;
    if (negative)
        number = -number;
    if (number < low || number > high)
        return false;
    *value = number;
    position_ = p;
    return true;
}

int Parser::Name(const std::string_view* names, int full, int abbreviated, int count) {
    std::string_view rest = text_.substr(position_);
    int found = -1;
    std::size_t length = 0;
    for (int i = 0; i < count; ++i) {
        std::size_t matched = 0;
        if (StartsWithNoCase(rest, names[abbreviated + i]))
            matched = names[abbreviated + i].size();
        // For one entry the longer match counts: with "Mar" and "March", the text "March" moves
        // the cursor by five, not three.
        if (StartsWithNoCase(rest, names[full + i]) && names[full + i].size() > matched)
            matched = names[full + i].size();
        if (matched == 0)
            continue;
        // A second matching entry makes the text ambiguous. If June and July were both abbreviated
        // "jui", "juillet" would match both and be refused. The cursor has not moved at this
        // point.
        if (found >= 0)
            return -1;
        found = i;
        length = matched;
    }
    position_ += length;
    return found;
}

} // namespace

// ---- public operations

int FormatPattern(const Moment& moment, const DateConventions& conventions,
                  std::string_view pattern, char* text, int capacity) {
    // Built before the checks because its constructor terminates a usable buffer. A blank moment
    // thus yields an empty string and length 0.
    Output output(text, capacity);
    if (capacity <= 0 || text == nullptr)
        return -1;
    if (moment.Blank())
        return 0;
    Formatter formatter(moment, conventions, output);
    // After -1 the buffer can hold the beginning of the text, up to the last piece that fitted.
    return formatter.Format(pattern, 0) ? output.Used() : -1;
}

std::optional<std::size_t> ParsePattern(Moment* moment, int centuryBase,
                                        const DateConventions& conventions, std::string_view text,
                                        std::string_view pattern) {
    if (text.empty()) {
        *moment = Moment{};
        return 0;
    }
    Fields fields;
    // Fields the pattern does not mention keep the old value's, so a pattern with only a time
    // leaves the date alone. The old milliseconds are not carried over.
    if (!moment->Blank()) {
        Components now = Decompose(*moment, conventions.reform);
        fields.year = now.year;
        fields.month = now.month;
        fields.day = now.day;
        fields.hour = now.hour;
        fields.minute = now.minute;
        fields.second = now.second;
        fields.yearKnown = true;
    }
    Parser parser(conventions, text, centuryBase);
    if (!parser.Parse(pattern, &fields, 0))
        return std::nullopt;
    // An hour already above 11, as "%H" can read it, stays as it is: 13 with the afternoon text
    // remains 13.
    if (fields.afternoon && fields.hour < 12)
        fields.hour += 12;
    // Year and month both 0 mean a time without a date, which skips the check. A month without any
    // year is refused, because ValidDate accepts no year 0.
    bool dateGiven = fields.year != 0 || fields.month != 0;
    if (dateGiven &&
        !calendar::ValidDate(fields.year, fields.month, fields.day, conventions.reform))
        return std::nullopt;
    Components parts;
    parts.year = fields.year;
    parts.month = fields.month;
    parts.day = fields.day;
    parts.hour = fields.hour;
    parts.minute = fields.minute;
    parts.second = fields.second;
    *moment = Compose(parts, conventions.reform);
    // The number of characters read, which is less than the text's length when something follows
    // the matched part.
    return parser.Position();
}

const Era* EraOf(const DateConventions& conventions, std::int64_t dayNumber) {
    // Compared as signed 64-bit numbers: a day before day 0 lies in no era, where an unsigned
    // comparison would put it at the far end of the open-ended one.
    for (const Era& era : conventions.eras)
        if (std::int64_t{era.firstDay} <= dayNumber && dayNumber <= std::int64_t{era.lastDay})
            return &era;
    // The first era in list order that contains the day wins, and null means that none does.
    return nullptr;
}

// Counts from the year in which the era's first day falls, upwards for direction 1 and downwards
// otherwise. An era that begins in 1989 with first year 1 makes 2000 its year 1 + 11 = 12. One
// that counts down from year -1 with first year 1 makes -44 its year 1 + 43 = 44.
int EraYear(const Era& era, int year, calendar::Reform reform) {
    int firstYear = calendar::DateOf(era.firstDay, reform).year;
    return era.direction == 1 ? era.firstYear + (year - firstYear)
                              : era.firstYear + (firstYear - year);
}

bool StartsWithNoCase(std::string_view text, std::string_view name) {
    // An empty name has to fail: it would otherwise match everywhere, and locale entries left
    // empty would count as found.
    if (name.empty() || text.size() < name.size())
        return false;
    for (std::size_t i = 0; i < name.size(); ++i)
        if (Upper(text[i]) != Upper(name[i]))
            return false;
    return true;
}

// Works in place up to the terminator. Each character is replaced by exactly one, so the length
// stays the same.
void ToCapitals(char* text) {
    for (; *text != '\0'; ++text)
        *text = Upper(*text);
}

void ToSmallLetters(char* text) {
    for (; *text != '\0'; ++text)
        *text = Lower(*text);
}

bool IsLetter(char c) {
    return VSK_MAP_CHARS::IsAlpha(static_cast<unsigned char>(c)) != 0;
}

bool IsDigit(char c) {
    return VSK_MAP_CHARS::IsDigit(static_cast<unsigned char>(c)) != 0;
}

bool IsSpace(char c) {
    return VSK_MAP_CHARS::IsSpace(static_cast<unsigned char>(c)) != 0;
}

} // namespace vesk::datetime
