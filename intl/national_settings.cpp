// The platform's national settings from the POSIX locale of the process.
//
// Each category is read from the locale the environment names for it (LC_ALL, then LC_<name>,
// then LANG), loaded with newlocale so that the process's own locale is never changed; the
// country is the territory of LC_ALL or LANG. Texts come in the code set of their locale and
// are converted to ISO 8859-1 here (the system character map is for the host's code page 850,
// which the POSIX locale does not use); a text with no ISO 8859-1 form is not given.
#include "intl/national_settings.hpp"

#include "intl/locale.hpp"

#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <iconv.h>
#include <langinfo.h>
#include <locale.h>
#include <string_view>

namespace {
// The name of the locale the environment selects for `category` ("C" when none).
std::string CategoryName(const char* category) {
    for (const char* variable : {"LC_ALL", category, "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value)
            return value;
    }
    return "C";
}

// The "C" and "POSIX" locales carry no national conventions: they give nothing.
bool IsNeutral(const std::string& name) {
    return name == "C" || name == "POSIX" || name.rfind("C.", 0) == 0;
}

// A locale for one category (with LC_CTYPE from the same name, for its code set); null when
// the category is neutral or its locale is not installed.
locale_t OpenCategory(const char* variable, int mask) {
    const std::string name = CategoryName(variable);
    if (IsNeutral(name))
        return static_cast<locale_t>(0);
    return newlocale(mask | LC_CTYPE_MASK, name.c_str(), static_cast<locale_t>(0));
}

std::string CodeSet(locale_t locale) {
    return nl_langinfo_l(CODESET, locale);
}

bool SameCodeSet(std::string_view a, const char* b) {
    std::string x, y;
    for (char c : a)
        if (std::isalnum(static_cast<unsigned char>(c)))
            x += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (; *b; ++b)
        if (std::isalnum(static_cast<unsigned char>(*b)))
            y += static_cast<char>(std::toupper(static_cast<unsigned char>(*b)));
    return x == y;
}

// Strict UTF-8 to ISO 8859-1.
std::optional<std::string> Utf8ToLatin1(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = lead < 0x80         ? 1
                     : (lead >> 5) == 6  ? 2
                     : (lead >> 4) == 14 ? 3
                     : (lead >> 3) == 30 ? 4
                                         : 0;
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size())
            return std::nullopt;
        std::uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80)
                return std::nullopt;
            code = (code << 6) | (next & 0x3F);
        }
        i += static_cast<std::size_t>(length);
        if (code <= 0xFF)
            out += static_cast<char>(code);
        else if (code == 0x2007 || code == 0x2009 || code == 0x202F)
            out += '\xA0'; // figure, thin and narrow no-break spaces group digits
        else
            return std::nullopt;
    }
    return out;
}

// Text of any code set to UTF-8 through iconv.
std::optional<std::string> ToUtf8(const char* text, const char* codeSet) {
    iconv_t converter = iconv_open("UTF-8", codeSet);
    if (converter == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    std::string input = text;
    std::string output(input.size() * 4 + 4, '\0');
    char* in = input.data();
    char* out = output.data();
    std::size_t inLeft = input.size(), outLeft = output.size();
    const std::size_t done = iconv(converter, &in, &inLeft, &out, &outLeft);
    iconv_close(converter);
    if (done == static_cast<std::size_t>(-1) || inLeft != 0)
        return std::nullopt;
    output.resize(output.size() - outLeft);
    return output;
}

std::optional<std::string> Text(const char* text, locale_t locale) {
    return VSK_ToLatin1(text, CodeSet(locale).c_str());
}

// Expands the strftime shorthands that stand for several directives.
std::string Expand(const char* format) {
    std::string out;
    for (const char* at = format; *at; ++at) {
        if (at[0] != '%' || !at[1]) {
            out += *at;
            continue;
        }
        const char* expansion = at[1] == 'D'   ? "%m/%d/%y"
                                : at[1] == 'F' ? "%Y-%m-%d"
                                : at[1] == 'T' ? "%H:%M:%S"
                                : at[1] == 'R' ? "%H:%M"
                                : at[1] == 'r' ? "%I:%M:%S %p"
                                               : nullptr;
        if (expansion) {
            out += expansion;
        } else {
            out += at[0];
            out += at[1];
        }
        ++at;
    }
    return out;
}

// Walks the directives of an expanded format: `role` gives each conversion letter a role
// (0 none), and the literal run after the first role-bearing directive is its separator.
template <typename ROLE>
std::string Directives(const std::string& format, ROLE role, std::string* separator) {
    std::string order;
    std::string pending;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%' || i + 1 >= format.size()) {
            pending += format[i];
            continue;
        }
        std::size_t j = i + 1;
        while (j < format.size() && std::strchr("-_0^#EO123456789", format[j]))
            ++j;
        if (j >= format.size())
            break;
        const char letter = role(format[j]);
        if (letter) {
            if (order.size() == 1 && separator)
                *separator = pending;
            if (order.find(letter) == std::string::npos)
                order += letter;
        }
        pending.clear();
        i = j;
    }
    return order;
}
} // namespace

std::optional<std::string> VSK_ToLatin1(const char* text, const char* codeSet) {
    if (!text)
        return std::nullopt;
    if (!codeSet || SameCodeSet(codeSet, "UTF-8"))
        return Utf8ToLatin1(text);
    if (SameCodeSet(codeSet, "ISO-8859-1"))
        return std::string(text);
    if (SameCodeSet(codeSet, "ANSI_X3.4-1968") || SameCodeSet(codeSet, "ASCII")) {
        for (const char* at = text; *at; ++at)
            if (static_cast<unsigned char>(*at) >= 0x80)
                return std::nullopt;
        return std::string(text);
    }
    const std::optional<std::string> utf8 = ToUtf8(text, codeSet);
    return utf8 ? Utf8ToLatin1(*utf8) : std::nullopt;
}

int VSK_TerritoryCountry(const char* localeName) {
    if (!localeName)
        return 0;
    const std::string_view name(localeName);
    const std::size_t underscore = name.find('_');
    if (underscore == std::string_view::npos)
        return 0;
    std::string territory(name.substr(underscore + 1, name.find_first_of(".@") - underscore - 1));
    for (char& c : territory)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return VSK_LocaleCountry(territory.c_str());
}

int VSK_DateOrder(const char* format, std::string* separator) {
    if (!format)
        return -1;
    const std::string order = Directives(
        Expand(format),
        [](char c) -> char {
            return std::strchr("de", c)     ? 'd'
                   : std::strchr("mbBh", c) ? 'm'
                   : std::strchr("yYC", c)  ? 'y'
                                            : 0;
        },
        separator);
    return order == "mdy" ? 0 : order == "dmy" ? 1 : order == "ymd" ? 2 : -1;
}

int VSK_TimeClock(const char* format, std::string* separator) {
    if (!format)
        return -1;
    std::string roles;
    roles = Directives(
        Expand(format),
        [](char c) -> char {
            return std::strchr("Il", c) ? 'i' : std::strchr("Hk", c) ? 'h' : c == 'M' ? 'm' : 0;
        },
        separator);
    if (roles.empty() || (roles[0] != 'i' && roles[0] != 'h'))
        return -1;
    return roles[0] == 'i' ? 0 : 1;
}

bool VSK_ReadPosixNationalSettings(VSK_NATIONAL_SETTINGS& settings) {
    bool given = false;
    // The territory comes from LC_ALL, else LANG: the names the whole environment runs under.
    const std::string territoryName = CategoryName("LC_ALL");
    settings.country = VSK_TerritoryCountry(territoryName.c_str());
    given = settings.country != 0;

    if (locale_t numeric = OpenCategory("LC_NUMERIC", LC_NUMERIC_MASK)) {
        const locale_t previous = uselocale(numeric);
        const lconv* conventions = localeconv();
        settings.decimalSeparator = Text(conventions->decimal_point, numeric);
        settings.thousandsSeparator = Text(conventions->thousands_sep, numeric);
        uselocale(previous);
        freelocale(numeric);
        given = true;
    }
    if (locale_t monetary = OpenCategory("LC_MONETARY", LC_MONETARY_MASK)) {
        const locale_t previous = uselocale(monetary);
        const lconv* conventions = localeconv();
        settings.intlCurrency = Text(conventions->int_curr_symbol, monetary);
        settings.currency = Text(conventions->currency_symbol, monetary);
        if (!settings.currency && settings.intlCurrency) {
            // A symbol ISO 8859-1 cannot write (the euro sign) gives way to the currency code.
            std::string code = *settings.intlCurrency;
            while (!code.empty() && code.back() == ' ')
                code.pop_back();
            settings.currency = code;
        }
        settings.monetaryDecimalSeparator = Text(conventions->mon_decimal_point, monetary);
        settings.monetaryThousandsSeparator = Text(conventions->mon_thousands_sep, monetary);
        const int precedes = conventions->p_cs_precedes;
        const int spaced = conventions->p_sep_by_space;
        if (precedes != CHAR_MAX && spaced != CHAR_MAX)
            settings.currencyFormat = (spaced ? 2 : 0) + (precedes ? 0 : 1);
        if (conventions->frac_digits != CHAR_MAX)
            settings.decimals = conventions->frac_digits;
        uselocale(previous);
        freelocale(monetary);
        given = true;
    }
    if (locale_t time = OpenCategory("LC_TIME", LC_TIME_MASK)) {
        std::string separator;
        settings.dateFormat = VSK_DateOrder(nl_langinfo_l(D_FMT, time), &separator);
        if (settings.dateFormat >= 0)
            settings.dateSeparator = VSK_ToLatin1(separator.c_str(), CodeSet(time).c_str());
        separator.clear();
        settings.timeFormat = VSK_TimeClock(nl_langinfo_l(T_FMT, time), &separator);
        if (settings.timeFormat >= 0)
            settings.timeSeparator = VSK_ToLatin1(separator.c_str(), CodeSet(time).c_str());
        freelocale(time);
        given = true;
    }
    return given;
}
