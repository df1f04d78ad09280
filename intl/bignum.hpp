// VSK_BIGNUM, the library's exact decimal number (32 integer and 8 fraction digits with a
// sign), converted to and from text by the conventions of the locale it holds.
//
// The arithmetic is intl/bignum_math.hpp and the text rules intl/bignum_text.hpp; this class
// holds the locale and gives the operators. Results are returned by value, so no expression
// needs a pool of temporaries and nothing allocates. Results that do not fit set errno to
// ERANGE and keep their low digits.
#pragma once

#include "intl/bignum_text.hpp"
#include "intl/international.hpp"

#include <cstdint>
#include <string>

class VSK_BIGNUM : public VSK_INTERNATIONAL, public vesk::decimal::Digits {
public:
    // ---- construction
    // Zero.
    VSK_BIGNUM();
    VSK_BIGNUM(std::int32_t value);
    // Imported as Import does; zero when the text has too many digits.
    explicit VSK_BIGNUM(const char* text, const char* decimalSeparator = nullptr,
                        const char* negativeSign = nullptr);
    // Takes a use of the source's locale.
    VSK_BIGNUM(const VSK_BIGNUM& other);
    ~VSK_BIGNUM() override;
    // Copies sign and digits; the locale stays this value's own.
    VSK_BIGNUM& operator=(const VSK_BIGNUM& other);

    VSK_LOCALE* locale = nullptr;

    // Holds the locale named `name` instead of the current one; false (old locale kept) when
    // there is no such locale.
    bool UseLocale(const char* name);

    // ---- text
    // NUMBER_OK, NUMBER_NO_LOCALE or NUMBER_TOO_LONG (more than 30 integer digits; value zero).
    // Null text makes the value blank.
    int Import(const char* text, const char* decimalSeparator = nullptr,
               const char* negativeSign = nullptr);
    // Writes into `text` of `capacity` bytes (terminator included); answers the length, or -1
    // (text empty) when it does not fit or no locale can be had.
    int Export(char* text, int capacity, int flags = 0, const char* decimalSeparator = nullptr,
               const char* negativeSign = nullptr);
    // The same text whatever its length; empty without a locale.
    std::string Export(int flags = 0, const char* decimalSeparator = nullptr,
                       const char* negativeSign = nullptr);

    // ---- arithmetic
    VSK_BIGNUM operator+(const VSK_BIGNUM& other) const;
    VSK_BIGNUM operator-(const VSK_BIGNUM& other) const;
    VSK_BIGNUM operator*(const VSK_BIGNUM& other) const;
    VSK_BIGNUM operator-() const;
    VSK_BIGNUM& operator+=(const VSK_BIGNUM& other);
    VSK_BIGNUM& operator-=(const VSK_BIGNUM& other);
    VSK_BIGNUM& operator*=(const VSK_BIGNUM& other);
    VSK_BIGNUM& operator++();
    VSK_BIGNUM& operator--();
    VSK_BIGNUM Abs() const;
    VSK_BIGNUM Floor() const;
    VSK_BIGNUM Ceiling() const;
    // `places` fraction digits kept (negative: tens, hundreds, ...), half away from zero.
    VSK_BIGNUM Round(int places) const;
    VSK_BIGNUM Truncate(int places) const;
    // The low eight integer digits with the sign.
    explicit operator std::int32_t() const { return vesk::decimal::ToInteger(*this); }

    // ---- comparison
    static int Compare(const VSK_BIGNUM& a, const VSK_BIGNUM& b, int greater, int less, int equal);
    bool operator==(const VSK_BIGNUM& other) const { return Compare(*this, other, 0, 0, 1); }
    bool operator!=(const VSK_BIGNUM& other) const { return Compare(*this, other, 1, 1, 0); }
    bool operator<(const VSK_BIGNUM& other) const { return Compare(*this, other, 0, 1, 0); }
    bool operator<=(const VSK_BIGNUM& other) const { return Compare(*this, other, 0, 1, 1); }
    bool operator>(const VSK_BIGNUM& other) const { return Compare(*this, other, 1, 0, 0); }
    bool operator>=(const VSK_BIGNUM& other) const { return Compare(*this, other, 1, 0, 1); }

private:
    // A result that shares this value's locale.
    VSK_BIGNUM With(const vesk::decimal::Digits& digits) const;
    bool HaveLocale();
};
