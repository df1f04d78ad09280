// VSK_BIGNUM: the locale it holds, and the operators over intl/bignum_math.hpp.
#include "intl/bignum.hpp"

#include "intl/locale.hpp"
#include "intl/value_locale.hpp"

#include <cstring>

namespace math = vesk::decimal;

// Each value holds one use of a locale, taken here or by the copy constructor and given back by
// the destructor. The number itself is the Digits base, and the operators pass it to the free
// functions in math and store the result through a cast to that base, which leaves the locale
// alone. Text conversion first makes sure a locale is held, then hands its conventions to math.
VSK_BIGNUM::VSK_BIGNUM() : locale(localeManager.Acquire()) {}

VSK_BIGNUM::VSK_BIGNUM(std::int32_t value) : VSK_BIGNUM() {
    static_cast<math::Digits&>(*this) = math::FromInteger(value);
}

VSK_BIGNUM::VSK_BIGNUM(const char* text, const char* decimalSeparator, const char* negativeSign)
    : VSK_BIGNUM() {
    // The status is dropped, so a text with too many digits and a missing locale both leave zero.
    Import(text, decimalSeparator, negativeSign);
}

VSK_BIGNUM::VSK_BIGNUM(const VSK_BIGNUM& other)
    : VSK_INTERNATIONAL(other), math::Digits(other), locale(other.locale) {
    // The pointer is now held twice and both destructors will release it, so the copy needs its
    // own use.
    if (locale != nullptr)
        localeManager.AddReference(locale);
}

VSK_BIGNUM::~VSK_BIGNUM() {
    if (locale != nullptr)
        localeManager.Release(locale);
}

VSK_BIGNUM& VSK_BIGNUM::operator=(const VSK_BIGNUM& other) {
    static_cast<math::Digits&>(*this) = other;
    return *this;
}

bool VSK_BIGNUM::UseLocale(const char* name) {
    VSK_LOCALE* wanted = localeManager.Acquire(name);
    // Acquire falls back to the current locale when the name is unknown.
    if (wanted == nullptr || (name != nullptr && std::strcmp(wanted->name, name) != 0)) {
        // The fallback locale was acquired too, so its use goes back before the old locale is
        // kept.
        if (wanted != nullptr)
            localeManager.Release(wanted);
        return false;
    }
    // The old locale is released only once the new one is held, so a failed switch changes nothing
    // and switching to the same locale never drops its last use.
    if (locale != nullptr)
        localeManager.Release(locale);
    locale = wanted;
    return true;
}

bool VSK_BIGNUM::HaveLocale() {
    // A value built while no locale could be had tries again at each text conversion.
    if (locale == nullptr)
        locale = localeManager.Acquire();
    return locale != nullptr;
}

// ---- text

int VSK_BIGNUM::Import(const char* text, const char* decimalSeparator, const char* negativeSign) {
    if (!HaveLocale()) {
        // Without a locale even null text gives zero, not blank.
        static_cast<math::Digits&>(*this) = math::Digits{};
        return NUMBER_NO_LOCALE;
    }
    return math::ImportNumber(this, text, vesk::intl::NumberConventionsOf(*locale),
                              decimalSeparator, negativeSign);
}

std::string VSK_BIGNUM::Export(int flags, const char* decimalSeparator, const char* negativeSign) {
    if (!HaveLocale())
        return "";
    return math::ExportNumber(*this, flags, vesk::intl::NumberConventionsOf(*locale),
                              decimalSeparator, negativeSign);
}

int VSK_BIGNUM::Export(char* text, int capacity, int flags, const char* decimalSeparator,
                       const char* negativeSign) {
    if (text == nullptr || capacity <= 0)
        return -1;
    text[0] = '\0';
    // Checked here because the string overload answers an empty text without a locale, which would
    // pass as length 0.
    if (!HaveLocale())
        return -1;
    std::string result = Export(flags, decimalSeparator, negativeSign);
    // The terminator needs a byte: capacity 5 takes "1234" but refuses "12345", leaving the text
    // empty.
    if (result.size() >= static_cast<std::size_t>(capacity))
        return -1;
    std::memcpy(text, result.c_str(), result.size() + 1);
    return static_cast<int>(result.size());
}

// ---- arithmetic

VSK_BIGNUM VSK_BIGNUM::With(const math::Digits& digits) const {
    // Copying first takes a use of the left operand's locale, so a + b converts to text by the
    // conventions of a.
    VSK_BIGNUM result(*this);
    static_cast<math::Digits&>(result) = digits;
    return result;
}

VSK_BIGNUM VSK_BIGNUM::operator+(const VSK_BIGNUM& other) const {
    return With(math::Add(*this, other));
}
VSK_BIGNUM VSK_BIGNUM::operator-(const VSK_BIGNUM& other) const {
    return With(math::Subtract(*this, other));
}
VSK_BIGNUM VSK_BIGNUM::operator*(const VSK_BIGNUM& other) const {
    return With(math::Multiply(*this, other));
}
VSK_BIGNUM VSK_BIGNUM::operator-() const {
    return With(math::Negate(*this));
}
VSK_BIGNUM& VSK_BIGNUM::operator+=(const VSK_BIGNUM& other) {
    static_cast<math::Digits&>(*this) = math::Add(*this, other);
    return *this;
}
VSK_BIGNUM& VSK_BIGNUM::operator-=(const VSK_BIGNUM& other) {
    static_cast<math::Digits&>(*this) = math::Subtract(*this, other);
    return *this;
}
VSK_BIGNUM& VSK_BIGNUM::operator*=(const VSK_BIGNUM& other) {
    static_cast<math::Digits&>(*this) = math::Multiply(*this, other);
    return *this;
}
VSK_BIGNUM& VSK_BIGNUM::operator++() {
    static_cast<math::Digits&>(*this) = math::Add(*this, math::FromInteger(1));
    return *this;
}
VSK_BIGNUM& VSK_BIGNUM::operator--() {
    static_cast<math::Digits&>(*this) = math::Subtract(*this, math::FromInteger(1));
    return *this;
}
VSK_BIGNUM VSK_BIGNUM::Abs() const {
    return With(math::Absolute(*this));
}
VSK_BIGNUM VSK_BIGNUM::Floor() const {
    return With(math::Floor(*this));
}
VSK_BIGNUM VSK_BIGNUM::Ceiling() const {
    return With(math::Ceiling(*this));
}
VSK_BIGNUM VSK_BIGNUM::Round(int places) const {
    return With(math::Round(*this, places));
}
VSK_BIGNUM VSK_BIGNUM::Truncate(int places) const {
    return With(math::Truncate(*this, places));
}

int VSK_BIGNUM::Compare(const VSK_BIGNUM& a, const VSK_BIGNUM& b, int greater, int less,
                        int equal) {
    // The caller picks the three answers, so one comparison serves every relational operator: 2 <
    // 3 passes 0, 1, 0 and gets the 1 for less. Locales play no part.
    return math::Compare(a, b, greater, less, equal);
}
