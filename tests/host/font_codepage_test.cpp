// Code page 850 against the C library's own converter (iconv), which knows the code page
// independently of us.
#include <gtest/gtest.h>

#include <iconv.h>

#include "host/raster/codepage.hpp"

namespace host {
namespace {

char32_t IconvCp850(std::uint8_t code) {
    iconv_t cd = iconv_open("UTF-32LE", "CP850");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        ADD_FAILURE() << "the C library has no CP850 converter";
        return 0;
    }
    char in[1] = {static_cast<char>(code)};
    unsigned char out[4] = {};
    char* inPtr = in;
    char* outPtr = reinterpret_cast<char*>(out);
    std::size_t inLeft = 1, outLeft = 4;
    const std::size_t done = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    EXPECT_NE(done, static_cast<std::size_t>(-1)) << "code " << int{code};
    return char32_t{out[0]} | char32_t{out[1]} << 8 | char32_t{out[2]} << 16 |
           char32_t{out[3]} << 24;
}

TEST(CodePageTest, EveryCodeMatchesTheSystemConverter) {
    for (int code = 0; code < 256; ++code) {
        const auto c = static_cast<std::uint8_t>(code);
        EXPECT_EQ(Cp850ToUnicode(c), IconvCp850(c)) << "code 0x" << std::hex << code;
    }
}

TEST(CodePageTest, ReverseMappingRoundTrips) {
    for (int code = 0; code < 256; ++code) {
        EXPECT_EQ(UnicodeToCp850(Cp850ToUnicode(static_cast<std::uint8_t>(code))), code);
    }
    EXPECT_EQ(UnicodeToCp850(U'\u20AC'), -1); // the euro sign is not in the code page
    EXPECT_EQ(UnicodeToCp850(U'\u00E9'), 0x82);
    EXPECT_EQ(UnicodeToCp850(U'\U0001F600'), -1);
    EXPECT_EQ(UnicodeToCp850(U'\u2550'), 0xCD);
}

} // namespace
} // namespace host
