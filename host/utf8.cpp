/*
 * Turns UTF-8 text into one byte per character, working through the input in a single pass. The
 * lead byte gives the length of the sequence, the bytes after it add six bits each, and the
 * finished character is range-checked before it is looked up in the code page. The result grows in
 * a local string that is moved to the caller only after the last character, so a failure halfway
 * leaves no partial text.
 */
#include "host/utf8.hpp"

#include "host/raster/codepage.hpp"

#include <cstdint>
#include <cstdio>

namespace host {
namespace {

bool Fail(std::string* error, const std::string& reason) {
    if (error != nullptr) {
        *error = reason;
    }
    return false;
}

} // namespace

bool Utf8ToCp850(std::string_view utf8, std::string& out, std::string* error) {
    std::string result;
    result.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        auto lead = static_cast<std::uint8_t>(utf8[i]);
        int length;
        char32_t character;
        if (lead < 0x80) {
            length = 1;
            character = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            character = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            character = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            character = lead & 0x07;
        } else {
            return Fail(error, "malformed UTF-8");
        }
        // Must come before the loop below, which reads the following bytes without checking the
        // end.
        if (i + length > utf8.size()) {
            return Fail(error, "malformed UTF-8 (cut short)");
        }
        for (int k = 1; k < length; ++k) {
            auto next = static_cast<std::uint8_t>(utf8[i + k]);
            if ((next & 0xC0) != 0x80) {
                return Fail(error, "malformed UTF-8");
            }
            // For E2 82 AC: the lead leaves 2, then 0x82, then 0x20AC.
            character = (character << 6) | (next & 0x3F);
        }
        // Over-long forms, surrogates and values past U+10FFFF are not characters.
        static constexpr char32_t MINIMUM[] = {0, 0, 0x80, 0x800, 0x10000};
        // C0 80 decodes to 0 with length 2; that is below 0x80, so it is refused.
        if (character < MINIMUM[length] || character > 0x10FFFF ||
            (character >= 0xD800 && character <= 0xDFFF)) {
            return Fail(error, "malformed UTF-8");
        }
        int code = UnicodeToCp850(character);
        if (code < 0) {
            char buffer[64];
            std::snprintf(buffer, sizeof buffer, "U+%04X is not in code page 850",
                          static_cast<unsigned>(character));
            return Fail(error, buffer);
        }
        result.push_back(static_cast<char>(code));
        i += length;
    }
    out = std::move(result);
    return true;
}

} // namespace host
