// Fuzz target: dates, times and numbers as text, in every built-in locale.
//
// The first byte chooses the locale and what the rest is; the next two are the flags. Typed
// text is imported by the value classes, as a field reads what a person typed; it must never
// crash, leak or take long. A value is also made from the bytes, and every value, whether made
// or imported, is exported and must import back to itself under the same locale and flags:
// a value a field shows is the value it reads.
#include "intl/bignum.hpp"
#include "intl/date.hpp"
#include "intl/international.hpp"
#include "intl/locale.hpp"
#include "intl/time.hpp"
#include "tests/fuzz/fuzz_scratch.hpp"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Years 100 to 9999: the years an export writes with all their digits.
constexpr std::int32_t FIRST_DAY = 1757583;
constexpr std::int32_t LAST_DAY = 5373484;
constexpr int HUNDREDTHS_PER_DAY = 24 * 60 * 60 * 100;
// Eight fraction digits (the high byte of the export flags is the count plus one): an export
// that rounds is not meant to read back to the same value.
constexpr int ALL_FRACTION_DIGITS = 9 << 8;
constexpr int NUMBER_FLAGS = NUMBER_CURRENCY | NUMBER_PARENTHESES | NUMBER_GROUPING;

[[noreturn]] void Fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "fuzz_intl: %s: %s\n", what, detail.c_str());
    std::abort();
}

// The built-in locales, by name, after a start-up that takes nothing from the platform or the
// working directory.
const char* const* BuiltInLocales() {
    static const char* names[2] = {};
    if (names[0] == nullptr) {
        static FuzzScratchDirectory scratch("intl");
        ::unsetenv("VESK_LANG");
        VSK_INTERNATIONAL::i18nFileName = scratch.path + "/absent.dat";
        VSK_INTERNATIONAL::nationalSettings = [](VSK_NATIONAL_SETTINGS&) { return false; };
        VSK_INTERNATIONAL::StartUp();
        // Held for the run: the manager deletes a locale that is not current with its last use.
        VSK_INTERNATIONAL::localeManager.AddReference(VSK_INTERNATIONAL::usLocale);
        VSK_INTERNATIONAL::localeManager.AddReference(VSK_INTERNATIONAL::dgnLocale);
        names[0] = VSK_INTERNATIONAL::usLocale->name;
        names[1] = VSK_INTERNATIONAL::dgnLocale->name;
    }
    return names;
}

std::string Described(const char* locale, int flags, const char* text) {
    return std::string(locale) + " flags " + std::to_string(flags) + " \"" + text + "\"";
}

// ---- dates

void DateReadsBack(const char* locale, VSK_DATE& date, int flags) {
    // A two-digit year (asked for, or the one the layout of blanks writes with an abbreviated
    // month) reads back in the current century only.
    if ((flags & DATE_TWO_DIGIT_YEAR) ||
        ((flags & DATE_BLANKS_DMY) && (flags & DATE_ABBREVIATED_MONTH)))
        return;
    char text[vesk::datetime::EXPORT_CAPACITY];
    if (date.Export(text, flags) <= 0)
        return;
    VSK_DATE back(1980, 1, 1);
    back.UseLocale(locale);
    if (back.Import(text, flags) != DATE_OK || back.dayNumber != date.dayNumber)
        Fail("an exported date reads back otherwise",
             Described(locale, flags, text) + " day " + std::to_string(date.dayNumber) + " read " +
                 std::to_string(back.dayNumber));
}

void Dates(const char* locale, int flags, const std::string& rest) {
    // Empty text is blank: "today" would make the run depend on the clock.
    flags &= ~DATE_TODAY_WHEN_EMPTY;
    VSK_DATE typed(1980, 1, 1);
    typed.UseLocale(locale);
    if (typed.Import(rest.c_str(), flags) == DATE_OK && !typed.IsBlank() &&
        typed.dayNumber >= FIRST_DAY && typed.dayNumber <= LAST_DAY)
        DateReadsBack(locale, typed, flags);

    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < rest.size() && i < 4; ++i)
        bits = bits << 8 | static_cast<std::uint8_t>(rest[i]);
    VSK_DATE made(1980, 1, 1);
    made.UseLocale(locale);
    made.dayNumber = FIRST_DAY + static_cast<std::int32_t>(bits % (LAST_DAY - FIRST_DAY + 1));
    DateReadsBack(locale, made, flags);
}

// ---- times

void TimeReadsBack(const char* locale, VSK_TIME& time, int flags) {
    flags = (flags | TIME_WITH_SECONDS | TIME_WITH_HUNDREDTHS) &
            ~(TIME_NO_HOUR | TIME_NO_MINUTE | TIME_NOW_WHEN_EMPTY);
    char text[vesk::datetime::EXPORT_CAPACITY];
    if (time.Export(text, flags) <= 0)
        return;
    VSK_TIME back(0, 0, 0, 0);
    back.UseLocale(locale);
    if (back.Import(text, flags) != DATE_OK || back.milliseconds != time.milliseconds)
        Fail("an exported time reads back otherwise",
             Described(locale, flags, text) + " ms " + std::to_string(time.milliseconds) +
                 " read " + std::to_string(back.milliseconds));
}

void Times(const char* locale, int flags, const std::string& rest) {
    flags &= ~TIME_NOW_WHEN_EMPTY; // as for dates
    VSK_TIME typed(0, 0, 0, 0);
    typed.UseLocale(locale);
    if (typed.Import(rest.c_str(), flags) == DATE_OK && !typed.IsBlank())
        TimeReadsBack(locale, typed, flags);

    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < rest.size() && i < 4; ++i)
        bits = bits << 8 | static_cast<std::uint8_t>(rest[i]);
    const int hundredths = static_cast<int>(bits % HUNDREDTHS_PER_DAY);
    VSK_TIME made(hundredths / 360000, hundredths / 6000 % 60, hundredths / 100 % 60,
                  hundredths % 100);
    made.UseLocale(locale);
    TimeReadsBack(locale, made, flags);
}

// ---- numbers

void NumberReadsBack(const char* locale, VSK_BIGNUM& number, int flags) {
    flags = (flags & NUMBER_FLAGS) | ALL_FRACTION_DIGITS;
    const std::string text = number.Export(flags);
    if (text.empty())
        return;
    VSK_BIGNUM back;
    back.UseLocale(locale);
    if (back.Import(text.c_str()) != NUMBER_OK || !(back == number))
        Fail("an exported number reads back otherwise", Described(locale, flags, text.c_str()) +
                                                            " value " + number.Export(0) +
                                                            " read " + back.Export(0));
}

void Numbers(const char* locale, int flags, const std::string& rest) {
    VSK_BIGNUM typed;
    typed.UseLocale(locale);
    if (typed.Import(rest.c_str()) == NUMBER_OK)
        NumberReadsBack(locale, typed, flags);

    // A digit per byte: as many integer digits as the flags' high byte says (at most 30),
    // then at most 8 fraction digits; the sign from the flags' low bit.
    const std::size_t integers = static_cast<std::size_t>((flags >> 8) % 31);
    std::string digits = std::string(flags & 1 ? "-" : "") + (integers == 0 ? "0" : "");
    for (std::size_t i = 0; i < rest.size() && i < integers + 8; ++i) {
        if (i == integers)
            digits += '.';
        digits += static_cast<char>('0' + static_cast<std::uint8_t>(rest[i]) % 10);
    }
    VSK_BIGNUM made;
    made.UseLocale(locale);
    if (made.Import(digits.c_str(), ".", "-") != NUMBER_OK)
        Fail("a number of 30 digits is refused", digits);
    NumberReadsBack(locale, made, flags);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const char* const* locales = BuiltInLocales();
    if (size < 3)
        return 0;
    const char* locale = locales[data[0] & 1];
    const int flags = data[1] | data[2] << 8;
    // The text a field holds ends at its first NUL.
    std::string rest(reinterpret_cast<const char*>(data + 3), size - 3);
    rest = rest.c_str();
    switch (data[0] >> 1 & 3) {
    case 0:
        Dates(locale, flags, rest);
        break;
    case 1:
        Times(locale, flags, rest);
        break;
    default:
        Numbers(locale, flags, rest);
        break;
    }
    return 0;
}
