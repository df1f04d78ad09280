// `vesk date` and `vesk number`: a typed date or number read and written back as the library
// reads and writes it, under the current locale of the process or a built-in one by name.
// Neither touches a storage file; the international start-up runs first so that the locale is
// the one an application would get (the POSIX locale's conventions, VESK_LANG).
#include "tools/vesk/tool.hpp"

#include "intl/bignum.hpp"
#include "intl/date.hpp"

#include <cstdio>
#include <string>

namespace vesk::tool {

namespace {

// Each caller passes the one value it has and null for the other. Without --locale the value keeps
// the locale it was constructed with, which is why StartUp must run before that.
bool HoldLocale(const char* command, const Arguments& arguments, VSK_UTIME* date,
                VSK_BIGNUM* number) {
    const auto named = arguments.options.find("--locale");
    if (named == arguments.options.end())
        return true;
    const char* name = named->second.c_str();
    if ((date != nullptr && date->UseLocale(name)) ||
        (number != nullptr && number->UseLocale(name)))
        return true;
    Fail(std::string(command) + ": there is no locale named \"" + named->second + "\".");
    return false;
}

// The value's fraction digits without trailing zeros, as export flags (high byte = count + 1).
int ShortestFraction(const VSK_BIGNUM& value) {
    // The last group holds the fraction as one integer, padded to FRACTION_DIGITS places. With
    // four places, .25 would be 2500: two zeros go, two digits remain, and the result is 3 << 8,
    // or 0x300.
    std::uint32_t fraction = value.groups[decimal::GROUP_COUNT - 1];
    int digits = decimal::FRACTION_DIGITS;
    // The test of `digits` ends the loop for a whole number, whose fraction of 0 divides by ten
    // for ever; the result is then 0x100.
    while (digits > 0 && fraction % 10 == 0) {
        fraction /= 10;
        --digits;
    }
    return (digits + 1) << 8;
}

} // namespace

int DateCommand(const Arguments& arguments) {
    VSK_INTERNATIONAL::StartUp();
    const std::string& text = arguments.operands[0];
    long flags = 0;
    // The value is read as decimal, so 0xFFFF has to be typed as 65535. The flags are checked even
    // when --pattern is given, though only Import and Export use them.
    if (!OptionNumber(arguments, "--flags", 0, 0xFFFF, 0, &flags))
        return 1;
    VSK_DATE date;
    if (!HoldLocale("date", arguments, &date, nullptr))
        return 1;
    const auto pattern = arguments.options.find("--pattern");
    char formatted[datetime::EXPORT_CAPACITY];
    if (pattern != arguments.options.end()) {
        const char* rest = date.ParsePattern(text.c_str(), pattern->second.c_str());
        // Blanks after the date are forgiven, anything else left over is a mismatch: a rest of "
        // " passes, " x" does not. A null rest means the pattern failed, so it is tested before
        // each access.
        while (rest != nullptr && *rest == ' ')
            ++rest;
        if (rest == nullptr || *rest != '\0')
            return Fail("date: \"" + text + "\" does not match the pattern \"" + pattern->second +
                        "\" (error " + std::to_string(DATE_INVALID) + ").");
        if (date.FormatPattern(formatted, sizeof formatted, pattern->second.c_str()) < 0)
            return Fail("date: the pattern \"" + pattern->second + "\" does not format.");
    } else {
        const int result = date.Import(text.c_str(), static_cast<int>(flags));
        // This code has to be picked out before the general test below, which would report it as a
        // plain invalid date.
        if (result == DATE_AMBIGUOUS_MONTH)
            return Fail("date: \"" + text + "\" has an ambiguous month name (error " +
                        std::to_string(result) + ").");
        if (result != DATE_OK)
            return Fail("date: \"" + text + "\" is not a valid date (error " +
                        std::to_string(result) + ").");
        if (date.Export(formatted, static_cast<int>(flags)) < 0)
            return Fail("date: the date does not format in the locale.");
    }
    HeldOutput out;
    // A blank date has no day number or weekday to show, so it leaves before either is used.
    if (date.IsBlank()) {
        out.Add("blank\n");
        return out.Write();
    }
    char weekday[datetime::EXPORT_CAPACITY];
    date.FormatPattern(weekday, sizeof weekday, "%A");
    out.Add(std::to_string(static_cast<int>(date.dayNumber)) + " " + weekday + " " + formatted +
            "\n");
    return out.Write();
}

int NumberCommand(const Arguments& arguments) {
    VSK_INTERNATIONAL::StartUp();
    const std::string& text = arguments.operands[0];
    VSK_BIGNUM number;
    if (!HoldLocale("number", arguments, nullptr, &number))
        return 1;
    const int result = number.Import(text.c_str());
    if (result == NUMBER_TOO_LONG)
        return Fail("number: \"" + text + "\" has more than " +
                    std::to_string(decimal::MAX_IMPORTED_DIGITS) + " integer digits (error " +
                    std::to_string(result) + ").");
    if (result != NUMBER_OK)
        return Fail("number: no locale could be had (error " + std::to_string(result) + ").");
    // A good result from Import is not taken as proof that a number was typed; a text without a
    // single digit is refused here instead of being printed as a value.
    if (text.find_first_of("0123456789") == std::string::npos)
        return Fail("number: \"" + text + "\" holds no digits.");
    // Copied after the import so that both hold the same value, while the change of locale touches
    // only the copy.
    VSK_BIGNUM neutral(number);
    if (!neutral.UseLocale("dgn"))
        return Fail("number: the neutral locale \"dgn\" is missing.");
    // Taken from the value, not from a locale, so both forms show the same count of fraction
    // digits. For 1234.50 that is one digit, flags 0x200: first the neutral form without grouping,
    // then the form of the chosen locale with it.
    const int flags = ShortestFraction(number);
    HeldOutput out;
    out.Add(neutral.Export(flags) + " " + number.Export(flags | NUMBER_GROUPING) + "\n");
    return out.Write();
}

} // namespace vesk::tool
