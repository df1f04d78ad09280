// The bounded formatter: expands a printf-style format that may come from a message table
// (and so from a translator, or from a hostile file) with a typed list of arguments. A table
// text can never make it read an argument that was not passed, read one as another type, or
// write past the caller's buffer.
//
// It formats numbers and texts as printf does for the conversions it accepts; what a message
// means, and which table it comes from, is the caller's business (language.hpp).
#pragma once

#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>

// One argument: an int, a long, a double or a text. Built implicitly, so that callers write
// VSK_FormatText(buffer, size, format, {name, count}).
class VSK_FORMAT_ARGUMENT {
public:
    enum class KIND { INT, LONG, DOUBLE, TEXT };

    constexpr VSK_FORMAT_ARGUMENT(int value) : kind(KIND::INT), intValue(value) {}
    constexpr VSK_FORMAT_ARGUMENT(long value) : kind(KIND::LONG), longValue(value) {}
    constexpr VSK_FORMAT_ARGUMENT(double value) : kind(KIND::DOUBLE), doubleValue(value) {}
    constexpr VSK_FORMAT_ARGUMENT(const char* value) : kind(KIND::TEXT), textValue(value) {}

    KIND kind;
    union {
        int intValue;
        long longValue;
        double doubleValue;
        const char* textValue;
    };
};

using VSK_FORMAT_ARGUMENTS = std::span<const VSK_FORMAT_ARGUMENT>;

// Widths and precisions above this make a conversion malformed: no message needs more, and a
// bound keeps every piece of the output small whatever the buffer.
constexpr int VSK_FORMAT_MAX_WIDTH = 1024;

// Rules (format_test.cpp checks each):
//   1. Conversions accepted, with the flags "-+ #0", a decimal width and a decimal precision
//      as printf has them: %d %i %u %o %x %X %c with an int, the same with 'l' (%ld ...) with
//      a long, %f %F %e %E %g %G (also with 'l') with a double, %s with a text, and %%.
//      A null text prints as nothing.
//   2. Every conversion other than %% takes the next argument, matched or not, so the n-th
//      conversion always pairs with the n-th argument.
//   3. A conversion that is not accepted (%n, %p, '*', 'h', "ll", '$', a width or precision
//      above VSK_FORMAT_MAX_WIDTH, an unknown letter, a '%' at the end), a conversion whose
//      argument has another type, and a conversion beyond the arguments given are written
//      literally, exactly as the format spells them.
//   4. Arguments left over are ignored.
//   5. The output is cut to size - 1 characters and always ends with a NUL (when size > 0).
//
// Answers the number of characters written, without the NUL. A null format writes "".
int VSK_FormatText(char* buffer, std::size_t size, const char* format,
                   VSK_FORMAT_ARGUMENTS arguments);
inline int VSK_FormatText(char* buffer, std::size_t size, const char* format,
                          std::initializer_list<VSK_FORMAT_ARGUMENT> arguments) {
    return VSK_FormatText(buffer, size, format,
                          VSK_FORMAT_ARGUMENTS(arguments.begin(), arguments.size()));
}

// The same into a string of at most `limit` characters.
std::string VSK_FormatString(const char* format, VSK_FORMAT_ARGUMENTS arguments,
                             std::size_t limit = VSK_FORMAT_MAX_WIDTH);
