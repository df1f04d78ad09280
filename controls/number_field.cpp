// UIW_INTEGER, UIW_REAL and UIW_BIGNUM: reading, writing and moving their values;
// construction.
#include "controls/number_field.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <limits>

// Supplies the text and value conversions that the shared value field template leaves to its
// number types: ImportValue reads text into a value, ExportValue writes it back, and MoveValue
// steps it by a count. Each class can be built from the program's arguments, finishing in Start,
// or from a stored record, finishing in Load. Integer and real imports report success whatever the
// text, while a big number import can fail and then leaves its target unchanged.
const char UIW_INTEGER::_className[] = "UIW_INTEGER";
const char UIW_REAL::_className[] = "UIW_REAL";
const char UIW_BIGNUM::_className[] = "UIW_BIGNUM";

namespace {

// Starting region for the loading constructors, which have no position to pass to the base before
// Load runs.
constexpr UI_REGION NUMBER_LOAD_REGION{0, 0, 10, 1};

} // namespace

// ---- UIW_INTEGER

UIW_INTEGER::UIW_INTEGER(int left, int top, int width, std::int32_t* valueGiven,
                         const char* rangeGiven, std::uint16_t numberFlags,
                         std::uint16_t objectFlags, UI_USER_FUNCTION userFunction)
    : UI_VALUE_FIELD({left, top, left + width - 1, top}, rangeGiven, numberFlags, objectFlags,
                     userFunction) {
    // The right edge is inclusive, so left 5 and width 10 give right 14; top serves as bottom too,
    // making the field one row.
    Start(valueGiven);
}

UIW_INTEGER::UIW_INTEGER(const char* name, VSK_STORAGE_READ_ONLY* storage,
                         VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects, UI_ITEM* users)
    : UI_VALUE_FIELD(NUMBER_LOAD_REGION, nullptr, 0, OF_NO_FLAGS, nullptr) {
    // Called from this body and not from the base constructor, where virtual calls would not yet
    // reach this class's overrides.
    Load(name, storage, stream, objects, users);
}

int UIW_INTEGER::ImportValue(std::int32_t& target, const char* source, int, bool) {
    target = ParseFieldInteger(source);
    return 0;
}

std::string UIW_INTEGER::ExportValue(std::int32_t& source, int, bool) {
    return std::to_string(source);
}

void UIW_INTEGER::MoveValue(std::int32_t& target, std::int64_t count) {
    // Plain addition could overflow, as with 2147483647 and a count of 1.
    target = SaturatingStep(target, count);
}

const VALUE_FIELD_CODES& UIW_INTEGER::Codes() const {
    static const VALUE_FIELD_CODES codes{2, 3, 4, -1, {2, 3, 4, 0}, false};
    return codes;
}

// ---- UIW_REAL

UIW_REAL::UIW_REAL(int left, int top, int width, double* valueGiven, const char* rangeGiven,
                   std::uint16_t realFlags, std::uint16_t objectFlags,
                   UI_USER_FUNCTION userFunction)
    : UI_VALUE_FIELD({left, top, left + width - 1, top}, rangeGiven, realFlags, objectFlags,
                     userFunction) {
    Start(valueGiven);
}

UIW_REAL::UIW_REAL(const char* name, VSK_STORAGE_READ_ONLY* storage,
                   VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects, UI_ITEM* users)
    : UI_VALUE_FIELD(NUMBER_LOAD_REGION, nullptr, 0, OF_NO_FLAGS, nullptr) {
    Load(name, storage, stream, objects, users);
}

int UIW_REAL::ImportValue(double& target, const char* source, int, bool) {
    // strtod must not be given null. It stops at the first character that does not fit, so "12abc"
    // gives 12 and "abc" gives 0.
    target = source ? std::strtod(source, nullptr) : 0.0;
    return 0;
}

std::string UIW_REAL::ExportValue(double& source, int exportFlags, bool) {
    return RealFieldText(source, static_cast<std::uint16_t>(exportFlags));
}

void UIW_REAL::MoveValue(double& target, std::int64_t count) {
    // A step smaller than the double's precision is lost: 1e17 plus 1 stays 1e17.
    target += static_cast<double>(count);
}

const VALUE_FIELD_CODES& UIW_REAL::Codes() const {
    static const VALUE_FIELD_CODES codes{2, 3, 4, -1, {2, 3, 4, 0}, false};
    return codes;
}

// ---- UIW_BIGNUM

UIW_BIGNUM::UIW_BIGNUM(int left, int top, int width, VSK_BIGNUM* valueGiven, const char* rangeGiven,
                       std::uint16_t exportFlags, std::uint16_t objectFlags,
                       UI_USER_FUNCTION userFunction)
    : UI_VALUE_FIELD({left, top, left + width - 1, top}, rangeGiven, exportFlags, objectFlags,
                     userFunction) {
    Start(valueGiven);
}

UIW_BIGNUM::UIW_BIGNUM(const char* name, VSK_STORAGE_READ_ONLY* storage,
                       VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects, UI_ITEM* users)
    : UI_VALUE_FIELD(NUMBER_LOAD_REGION, nullptr, 0, OF_NO_FLAGS, nullptr) {
    Load(name, storage, stream, objects, users);
}

int UIW_BIGNUM::ImportValue(VSK_BIGNUM& target, const char* source, int, bool neutral) {
    // Reading into a separate number keeps the target intact on failure and confines the "dgn"
    // locale to this import.
    VSK_BIGNUM reader;
    if (neutral)
        reader.UseLocale("dgn");
    const int code = reader.Import(source);
    if (code != NUMBER_OK)
        return 1;
    // Assignment keeps the target's own locale.
    target = reader;
    return 0;
}

std::string UIW_BIGNUM::ExportValue(VSK_BIGNUM& source, int exportFlags, bool neutral) {
    if (!neutral)
        return source.Export(exportFlags);
    VSK_BIGNUM writer;
    // The writer keeps this locale through the assignment below, so the digits come out in neutral
    // form and the source's own locale is not touched.
    writer.UseLocale("dgn");
    writer = source;
    return writer.Export(exportFlags);
}

void UIW_BIGNUM::MoveValue(VSK_BIGNUM& target, std::int64_t count) {
    // Without the clamp, a count of 3000000000 would narrow to -1294967296 and step backwards;
    // clamped, it is 2147483647.
    const VSK_BIGNUM step(static_cast<std::int32_t>(
        std::clamp<std::int64_t>(count, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max())));
    // A sum that does not fit keeps only its low digits: the value stays at the edge instead.
    errno = 0;
    // The sum reports overflow through errno, which is cleared first because an ERANGE left by an
    // earlier call would block a good step. An overflowing step is dropped whole, not cut to fit.
    const VSK_BIGNUM moved = target + step;
    if (errno != ERANGE)
        target = moved;
}

const VALUE_FIELD_CODES& UIW_BIGNUM::Codes() const {
    // Differs from the integer and real codes in the fourth value and the final flag. Being
    // static, it outlives the returned reference.
    static const VALUE_FIELD_CODES codes{2, 3, 4, 255, {2, 3, 4, 0}, true};
    return codes;
}
