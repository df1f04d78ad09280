// The range pieces, saturating integers and real-number texts of the number fields.
#include "controls/field_range.hpp"

#include "intl/format.hpp"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <limits>

std::vector<FIELD_RANGE_PIECE> ParseFieldRanges(const char* range) {
    std::vector<FIELD_RANGE_PIECE> pieces;
    if (!range)
        return pieces;
    const std::string all = range;
    std::size_t start = 0;
    // Walks from slash to slash. For "1..10/20..30" the first slash is at 5, giving "1..10" and a
    // next start of 6; the second search finds none, so end becomes the size, 12, and the next
    // start, 13, ends the loop. An empty text or a closing '/' yields an empty last piece, which
    // is dropped.
    while (start <= all.size()) {
        std::size_t end = all.find('/', start);
        if (end == std::string::npos)
            end = all.size();
        const std::string piece = all.substr(start, end - start);
        if (!piece.empty()) {
            // The first ".." divides the piece, so "5.." leaves high empty and "..9" leaves low
            // empty.
            const std::size_t dots = piece.find("..");
            if (dots == std::string::npos)
                pieces.push_back({piece, piece});
            else
                pieces.push_back({piece.substr(0, dots), piece.substr(dots + 2)});
        }
        start = end + 1;
    }
    return pieces;
}

std::int32_t ParseFieldInteger(const char* text) {
    if (!text)
        return 0;
    while (*text == ' ' || *text == '\t')
        ++text;
    bool negative = false;
    if (*text == '-' || *text == '+')
        negative = *text++ == '-';
    // Accumulated as a magnitude that stops growing past the largest one either sign can
    // hold, so that long digit runs cannot overflow.
    constexpr std::int64_t LIMIT =
        static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::max()) + 1;
    std::int64_t magnitude = 0;
    // The cap is one past the positive bound, so "-2147483648" is read exactly, while "2147483648"
    // is brought down to 2147483647 by the clamp below.
    for (; *text >= '0' && *text <= '9'; ++text)
        magnitude = std::min<std::int64_t>(magnitude * 10 + (*text - '0'), LIMIT);
    const std::int64_t value = negative ? -magnitude : magnitude;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

std::int32_t SaturatingStep(std::int32_t value, std::int64_t count) {
    // Both operands fit 33 bits, so their sum cannot overflow 64.
    count = std::clamp<std::int64_t>(count, std::numeric_limits<std::int32_t>::min() * 2LL,
                                     std::numeric_limits<std::int32_t>::max() * 2LL);
    // The sum is taken in 64 bits and narrowed after the clamp: 2147483640 moved by 10 gives
    // 2147483647.
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(value + count, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max()));
}

std::string RealFieldText(double value, std::uint16_t realFlags) {
    char pattern[16] = "%g";
    // With the exponent flag set, the digits in the high byte are not looked at.
    if (realFlags & NUMBER_EXPONENT) {
        std::strcpy(pattern, "%e");
    } else if (const int digits = realFlags >> 8) {
        // The pattern is itself formatted: 0x0300 gives "%.3g", and 0xFF00, asking for 255 digits,
        // gives "%.56g".
        VSK_FormatText(pattern, sizeof pattern, "%%.%dg", {std::min(digits, REAL_MAX_PRECISION)});
    }
    char text[128];
    VSK_FormatText(text, sizeof text, pattern, {value});
    return text;
}
