// The bounded formatter. Each conversion of the format is parsed, checked against the rules of
// format.hpp and its argument, and then rebuilt as a short conversion of our own making that
// the C library expands with an argument of exactly that type. The C library therefore never
// sees a format text from outside, and every write is bounded by the space left.
#include "intl/format.hpp"

#include <cstdio>
#include <cstring>

namespace {

// The characters that can stand between '%' and the conversion letter; a conversion runs over
// them and then one character more (the letter), or to the end of the format.
constexpr const char* CONVERSION_CHARACTERS = "-+ #0123456789.*$hlLqjzt";
constexpr const char* FLAG_CHARACTERS = "-+ #0";

enum class CLASS { NONE, INTEGER, CHARACTER, REAL, TEXT };

CLASS ClassOf(char conversion) {
    if (conversion != '\0' && std::strchr("diouxX", conversion))
        return CLASS::INTEGER;
    if (conversion == 'c')
        return CLASS::CHARACTER;
    if (conversion != '\0' && std::strchr("fFeEgG", conversion))
        return CLASS::REAL;
    if (conversion == 's')
        return CLASS::TEXT;
    return CLASS::NONE;
}

// A conversion as written (`start` .. `end`) and, when it is accepted, rebuilt in `clean`.
struct CONVERSION {
    const char* start = nullptr;
    const char* end = nullptr;
    bool accepted = false;
    bool longModifier = false;
    char letter = '\0';
    char clean[24] = {};
};

// Reads a decimal number of at most VSK_FORMAT_MAX_WIDTH; false when it is larger.
bool ReadNumber(const char*& p, const char* end, int& number) {
    number = 0;
    while (p < end && *p >= '0' && *p <= '9') {
        number = number * 10 + (*p - '0');
        if (number > VSK_FORMAT_MAX_WIDTH)
            return false;
        ++p;
    }
    return true;
}

CONVERSION Parse(const char* start) {
    CONVERSION conversion;
    conversion.start = start;
    const char* p = start + 1;
    while (*p && std::strchr(CONVERSION_CHARACTERS, *p))
        ++p;
    if (*p)
        ++p;
    conversion.end = p;
    if (p == start + 1)
        return conversion; // a '%' at the end of the format

    // Accepted shape: flags, width, '.' precision, optional 'l', the letter.
    const char* q = start + 1;
    const char* last = conversion.end - 1;
    char flags[6] = {};
    int flagCount = 0;
    for (; q < last && std::strchr(FLAG_CHARACTERS, *q); ++q) {
        if (!std::strchr(flags, *q))
            flags[flagCount++] = *q;
    }
    int width = -1;
    int precision = -1;
    if (q < last && *q >= '0' && *q <= '9' && !ReadNumber(q, last, width))
        return conversion;
    if (q < last && *q == '.') {
        ++q;
        if (!ReadNumber(q, last, precision))
            return conversion;
    }
    if (q < last && *q == 'l') {
        conversion.longModifier = true;
        ++q;
    }
    conversion.letter = *last;
    const CLASS kind = ClassOf(conversion.letter);
    if (q != last || kind == CLASS::NONE)
        return conversion;
    if (conversion.longModifier && kind != CLASS::INTEGER && kind != CLASS::REAL)
        return conversion;

    char* out = conversion.clean;
    *out++ = '%';
    for (int i = 0; i < flagCount; ++i)
        *out++ = flags[i];
    if (width >= 0)
        out += std::snprintf(out, 6, "%d", width);
    if (precision >= 0)
        out += std::snprintf(out, 7, ".%d", precision);
    if (conversion.longModifier && kind == CLASS::INTEGER)
        *out++ = 'l';
    *out++ = conversion.letter;
    *out = '\0';
    conversion.accepted = true;
    return conversion;
}

// The output buffer: appends are cut at the end, and the text stays NUL-terminated.
class OUTPUT {
public:
    OUTPUT(char* buffer, std::size_t size) : buffer_(buffer), size_(size) {
        if (size_ > 0)
            buffer_[0] = '\0';
    }
    void Append(const char* text, std::size_t length) {
        for (std::size_t i = 0; i < length && Room() > 0; ++i)
            buffer_[used_++] = text[i];
        if (size_ > 0)
            buffer_[used_] = '\0';
    }
    // Expands one rebuilt conversion; `clean` is ours, with an argument of its exact type.
    template <typename T> void Expand(const char* clean, T value) {
        if (Room() == 0)
            return;
        const int wanted = std::snprintf(buffer_ + used_, Room() + 1, clean, value);
        if (wanted > 0)
            used_ += static_cast<std::size_t>(wanted) < Room() ? static_cast<std::size_t>(wanted)
                                                               : Room();
        buffer_[used_] = '\0';
    }
    int Used() const { return static_cast<int>(used_); }

private:
    // Characters that can still be written before the NUL.
    std::size_t Room() const { return size_ == 0 ? 0 : size_ - 1 - used_; }

    char* buffer_;
    std::size_t size_;
    std::size_t used_ = 0;
};

// Expands an accepted conversion with its argument; false when the argument's type differs.
bool ExpandWith(OUTPUT& output, const CONVERSION& conversion, const VSK_FORMAT_ARGUMENT& argument) {
    using KIND = VSK_FORMAT_ARGUMENT::KIND;
    const CLASS kind = ClassOf(conversion.letter);
    const bool isSigned = conversion.letter == 'd' || conversion.letter == 'i';
    switch (kind) {
    case CLASS::INTEGER:
        if (conversion.longModifier) {
            if (argument.kind != KIND::LONG)
                return false;
            if (isSigned)
                output.Expand(conversion.clean, argument.longValue);
            else
                output.Expand(conversion.clean, static_cast<unsigned long>(argument.longValue));
            return true;
        }
        if (argument.kind != KIND::INT)
            return false;
        if (isSigned)
            output.Expand(conversion.clean, argument.intValue);
        else
            output.Expand(conversion.clean, static_cast<unsigned>(argument.intValue));
        return true;
    case CLASS::CHARACTER:
        if (argument.kind != KIND::INT)
            return false;
        output.Expand(conversion.clean, argument.intValue);
        return true;
    case CLASS::REAL:
        if (argument.kind != KIND::DOUBLE)
            return false;
        output.Expand(conversion.clean, argument.doubleValue);
        return true;
    case CLASS::TEXT:
        if (argument.kind != KIND::TEXT)
            return false;
        output.Expand(conversion.clean, argument.textValue ? argument.textValue : "");
        return true;
    case CLASS::NONE:
        break;
    }
    return false;
}

} // namespace

int VSK_FormatText(char* buffer, std::size_t size, const char* format,
                   VSK_FORMAT_ARGUMENTS arguments) {
    OUTPUT output(buffer, size);
    if (!format)
        return 0;
    std::size_t next = 0;
    const char* p = format;
    while (*p) {
        const char* mark = std::strchr(p, '%');
        if (!mark) {
            output.Append(p, std::strlen(p));
            break;
        }
        output.Append(p, static_cast<std::size_t>(mark - p));
        if (mark[1] == '%') {
            output.Append("%", 1);
            p = mark + 2;
            continue;
        }
        const CONVERSION conversion = Parse(mark);
        const bool hasArgument = next < arguments.size();
        const bool expanded =
            conversion.accepted && hasArgument && ExpandWith(output, conversion, arguments[next]);
        if (!expanded)
            output.Append(conversion.start, static_cast<std::size_t>(conversion.end - mark));
        if (hasArgument)
            ++next;
        p = conversion.end;
    }
    return output.Used();
}

std::string VSK_FormatString(const char* format, VSK_FORMAT_ARGUMENTS arguments,
                             std::size_t limit) {
    std::string text(limit + 1, '\0');
    const int length = VSK_FormatText(text.data(), text.size(), format, arguments);
    text.resize(static_cast<std::size_t>(length));
    return text;
}
