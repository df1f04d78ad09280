// The string editor's escapes: see string_escapes.hpp.
#include "designer/intl/string_escapes.hpp"

#include "intl/international.hpp"
#include "intl/map_chars.hpp"

namespace {

// Turns text into a form the host can show, and back. Escaping writes a character as 0x and two
// digits; unescaping reads such groups again. The two must change together, or text would not come
// back unchanged.
constexpr char HEX_DIGITS[] = "0123456789abcdef";

void AppendEscape(std::string& out, unsigned char c) {
    out += "0x";
    out += HEX_DIGITS[c >> 4];
    out += HEX_DIGITS[c & 0x0F];
}

} // namespace

bool DGN_CanShowCharacter(unsigned char c) {
    if (c < 0x20)
        return false;
    const VSK_MAP_CHARS* map = VSK_INTERNATIONAL::charMap;
    // Without a map, each code from 0x20 up counts as showable.
    return !map || map->MapToHardware(c)[0] != '\0';
}

std::string DGN_EscapeText(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The text 0x41 becomes 0x30x41; reading back turns 0x30 into '0' and copies x41, which
        // gives 0x41 again.
        const bool startsHexMark = c == '0' && i + 1 < text.size() && text[i + 1] == 'x';
        if (!DGN_CanShowCharacter(c) || startsHexMark)
            AppendEscape(out, c);
        else
            out += static_cast<char>(c);
    }
    return out;
}

std::string DGN_UnescapeText(const std::string& shown) {
    std::string out;
    out.reserve(shown.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (shown[i] == '0' && i + 3 < shown.size() && shown[i + 1] == 'x') {
            const int high = HexDigitValue(shown[i + 2]);
            const int low = HexDigitValue(shown[i + 3]);
            if (high >= 0 && low >= 0) {
                out += static_cast<char>(high * 16 + low);
                // With the loop's own step this passes all four characters, so a decoded '0' never
                // starts another escape.
                i += 3;
                continue;
            }
        }
        out += shown[i];
    }
    return out;
}
