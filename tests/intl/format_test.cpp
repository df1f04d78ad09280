// The bounded formatter: accepted conversions against the C library's snprintf, hostile
// formats written literally, and the bound of the output at every buffer size.
#include "intl/format.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using ARGUMENTS = std::vector<VSK_FORMAT_ARGUMENT>;

std::string Format(const char* format, const ARGUMENTS& arguments, std::size_t size = 4096) {
    std::vector<char> buffer(size);
    const int length = VSK_FormatText(buffer.data(), buffer.size(), format, arguments);
    EXPECT_EQ(static_cast<std::size_t>(length), std::string(buffer.data()).size()) << format;
    return std::string(buffer.data());
}

// The C library's own expansion, with arguments of the right types.
template <typename... T> std::string C(const char* format, T... values) {
    char buffer[4096];
    std::snprintf(buffer, sizeof buffer, format, values...);
    return buffer;
}

TEST(FormatTest, AcceptedConversionsExpandAsSnprintf) {
    struct Case {
        const char* format;
        ARGUMENTS arguments;
        std::string expected;
    } cases[] = {
        {"%d", {42}, C("%d", 42)},
        {"%i|%5d|%-5d|%05d", {-7, 42, 42, 42}, C("%i|%5d|%-5d|%05d", -7, 42, 42, 42)},
        {"%+d % d %+05d", {3, 3, -3}, C("%+d % d %+05d", 3, 3, -3)},
        {"%d", {INT_MIN}, C("%d", INT_MIN)},
        {"%u %x %X %o", {-1, 255, 255, 8}, C("%u %x %X %o", -1u, 255u, 255u, 8u)},
        {"%#x %#o %#X", {255, 8, 0}, C("%#x %#o %#X", 255u, 8u, 0u)},
        {"%.3d|%8.3d", {5, -5}, C("%.3d|%8.3d", 5, -5)},
        {"%ld %li %lu", {LONG_MIN, 9L, -1L}, C("%ld %li %lu", LONG_MIN, 9L, -1ul)},
        {"%lx %#lo", {0x1234L, 64L}, C("%lx %#lo", 0x1234ul, 64ul)},
        {"%c%c%3c", {'A', 0xE9, 'z'}, C("%c%c%3c", 'A', 0xE9, 'z')},
        {"[%s]", {"Caf\xe9"}, C("[%s]", "Caf\xe9")},
        {"[%10s][%-10s][%.3s][%8.2s]",
         {"abc", "abc", "abcdef", "abcdef"},
         C("[%10s][%-10s][%.3s][%8.2s]", "abc", "abc", "abcdef", "abcdef")},
        {"%f %.2f %10.4f %-10.1f|",
         {3.14159, 2.005, -1.5, 7.25},
         C("%f %.2f %10.4f %-10.1f|", 3.14159, 2.005, -1.5, 7.25)},
        {"%e %E %+.3e", {12345.678, 0.00012, -1.0}, C("%e %E %+.3e", 12345.678, 0.00012, -1.0)},
        {"%g %G %#g %lf", {0.0001, 1e20, 1.0, 2.5}, C("%g %G %#g %lf", 0.0001, 1e20, 1.0, 2.5)},
        {"%F", {1e10}, C("%F", 1e10)},
        {"100%% sure, %d%%", {5}, C("100%% sure, %d%%", 5)},
        {"File \"%s\" has %d errors (%.1f%%)",
         {"a.dat", 3, 12.5},
         C("File \"%s\" has %d errors (%.1f%%)", "a.dat", 3, 12.5)},
        {"%1024d", {1}, C("%1024d", 1)},
        {"no conversions", {}, "no conversions"},
        {"%-+ #0 8d", {1}, C("%-+ #08d", 1)}, // repeated flags count once
    };
    for (const Case& c : cases)
        EXPECT_EQ(Format(c.format, c.arguments), c.expected) << c.format;
}

TEST(FormatTest, HostileConversionsAreWrittenLiterally) {
    struct Case {
        const char* format;
        ARGUMENTS arguments;
        std::string expected;
    } cases[] = {
        // Never a write through an argument, nor a pointer printed.
        {"a%nb", {42}, "a%nb"},
        {"%n%hn%ln", {}, "%n%hn%ln"},
        {"%p", {"x"}, "%p"},
        // Types that differ from the argument's.
        {"%s", {42}, "%s"},
        {"%d", {"text"}, "%d"},
        {"%d", {3.5}, "%d"},
        {"%f", {3}, "%f"},
        {"%ld", {3}, "%ld"},
        {"%d", {3L}, "%d"},
        {"%c", {"c"}, "%c"},
        // The n-th conversion pairs with the n-th argument, matched or not.
        {"%d %s", {"x", 3}, "%d %s"},
        {"%s %d", {"x", 3}, "x 3"},
        {"%n %d", {1, 2}, "%n 2"},
        // More conversions than arguments; arguments left over.
        {"%s and %s and %d", {"one"}, "one and %s and %d"},
        {"%d", {1, 2, 3}, "1"},
        // Widths and precisions out of bound, or taken from the arguments.
        {"%99999d", {1}, "%99999d"},
        {"%1025s", {"x"}, "%1025s"},
        {"%.99999f", {1.0}, "%.99999f"},
        {"%2147483648d", {1}, "%2147483648d"},
        {"%*d|%d", {5, 3}, "%*d|3"},
        {"%.*s", {2, "abc"}, "%.*s"},
        // Length modifiers and forms not accepted.
        {"%hd %hhd %lld %Lf %zd %jd", {1, 1, 1L, 1.0, 1, 1}, "%hd %hhd %lld %Lf %zd %jd"},
        {"%1$s", {"x"}, "%1$s"},
        {"%ls %lc", {"x", 65}, "%ls %lc"},
        {"%q %k", {1, 1}, "%q %k"},
        // Conversions cut short by the end of the format.
        {"end %", {}, "end %"},
        {"end %-5", {1}, "end %-5"},
        {"%.", {1}, "%."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Format(c.format, c.arguments), c.expected) << c.format;
}

TEST(FormatTest, NullTextAndNullFormat) {
    EXPECT_EQ(Format("[%s]", {static_cast<const char*>(nullptr)}), "[]");
    char buffer[8] = "junk";
    EXPECT_EQ(VSK_FormatText(buffer, sizeof buffer, nullptr, {1}), 0);
    EXPECT_STREQ(buffer, "");
}

// Every buffer size from 0 up: the output is the full expansion cut to size - 1 characters,
// always NUL-terminated, and not one byte beyond the buffer is touched.
TEST(FormatTest, OutputIsCutAtEveryBufferSize) {
    struct Case {
        const char* format;
        ARGUMENTS arguments;
    } cases[] = {
        {"File \"%s\" has %d errors", {"a-long-file-name.dat", 12345}},
        {"%40d|%-30s|%.10f", {7, "left", 3.14159265358979}},
        {"%1000d", {1}},
        {"%e%%%s%%", {1e300, "x"}},
    };
    constexpr std::size_t GUARD = 16;
    for (const Case& c : cases) {
        const std::string full = Format(c.format, c.arguments);
        for (std::size_t size = 0; size <= full.size() + 2; ++size) {
            std::vector<char> buffer(size + GUARD, '\x7F');
            const int length = VSK_FormatText(buffer.data(), size, c.format, c.arguments);
            const std::size_t expected = size == 0 ? 0 : std::min(full.size(), size - 1);
            ASSERT_EQ(static_cast<std::size_t>(length), expected) << c.format << " " << size;
            if (size > 0) {
                EXPECT_EQ(std::string(buffer.data()), full.substr(0, expected));
            }
            for (std::size_t i = size; i < buffer.size(); ++i)
                ASSERT_EQ(buffer[i], '\x7F') << c.format << " wrote byte " << i;
        }
    }
}

// Formats made of every character a conversion can hold, in a fixed pseudo-random sequence,
// against a small buffer: whatever they spell, the output stays inside the buffer and ends
// with its NUL (the sanitizer build checks every access on the way).
TEST(FormatTest, RandomFormatsStayInsideTheBuffer) {
    const std::string alphabet = "%%%%-+ #0123456789.*$hlLqjztdiouxXcsfFeEgGnpab";
    const ARGUMENTS arguments = {7, 8L, 2.5, "text", -1};
    std::mt19937 random(20261222);
    for (int round = 0; round < 3000; ++round) {
        std::string format;
        const int length = static_cast<int>(random() % 24);
        for (int i = 0; i < length; ++i)
            format += alphabet[random() % alphabet.size()];
        char buffer[40];
        std::memset(buffer, '\x7F', sizeof buffer);
        const int written = VSK_FormatText(buffer, 32, format.c_str(), arguments);
        ASSERT_GE(written, 0) << format;
        ASSERT_LE(written, 31) << format;
        ASSERT_EQ(buffer[written], '\0') << format;
        for (std::size_t i = 32; i < sizeof buffer; ++i)
            ASSERT_EQ(buffer[i], '\x7F') << format;
    }
}

TEST(FormatTest, StringFormIsBoundedByItsLimit) {
    const ARGUMENTS arguments = {"abcdefghij", 42};
    EXPECT_EQ(VSK_FormatString("%s=%d", arguments), "abcdefghij=42");
    EXPECT_EQ(VSK_FormatString("%s=%d", arguments, 5), "abcde");
    EXPECT_EQ(VSK_FormatString("%1000d", ARGUMENTS{1}, 10), std::string(10, ' '));
}

} // namespace
