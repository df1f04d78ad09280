// ISO 8859-1 and UTF-8 text files (text_encoding.hpp).
#include "designer/text/text_encoding.hpp"

#include <cstdint>
#include <cstdio>
#include <utility>

namespace vesk::textfile {

namespace {

// DecodeTextFile strips these three bytes before decoding, so they never become part of a text.
constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

// One character of UTF-8 at `at`: its code point and length, or length 0 when the bytes there
// are no valid sequence (overlong forms, surrogates and values beyond U+10FFFF are invalid).
struct Utf8Character {
    std::uint32_t codePoint = 0;
    std::size_t length = 0;
};

// The high bits of the lead byte give the length, and `least` is the smallest code point that
// needs that length. Each further byte adds six bits: C3 A9 starts with 3, and 3 << 6 | 0x29 is
// U+00E9. `at` must lie inside `bytes`.
Utf8Character NextCharacter(std::string_view bytes, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80)
        return {lead, 1};
    std::size_t length = 0;
    std::uint32_t value = 0;
    std::uint32_t least = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1Fu, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0Fu, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07u, least = 0x10000;
    } else {
        return {};
    }
    // A sequence cut off by the end of the input is invalid; the test also keeps the loop below
    // within the bytes.
    if (at + length > bytes.size())
        return {};
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return {};
        value = (value << 6) | (byte(at + i) & 0x3Fu);
    }
    // C0 80, for example, decodes to 0, which is below the 0x80 a two-byte form must reach, so it
    // is refused as overlong.
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return {};
    return {value, length};
}

// True when every byte belongs to a valid sequence and at least one sequence is multi-byte.
bool LooksLikeUtf8(std::string_view bytes) {
    // Plain ASCII passes every check but leaves this false, so without a mark it is reported as
    // LATIN1; its bytes mean the same in both encodings.
    bool multiByte = false;
    for (std::size_t at = 0; at < bytes.size();) {
        const Utf8Character c = NextCharacter(bytes, at);
        if (c.length == 0)
            return false;
        multiByte = multiByte || c.length > 1;
        at += c.length;
    }
    return multiByte;
}

std::string LineError(int line, const char* what) {
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, "line %d: %s", line, what);
    return buffer;
}

// Expects the byte-order mark to be removed already. Code points up to 0xFF equal their ISO 8859-1
// bytes, so each accepted character becomes exactly one byte.
DecodedText FromUtf8(std::string_view bytes) {
    DecodedText decoded;
    decoded.encoding = Encoding::UTF8;
    // Drops the characters decoded so far and leaves `ok` false, so a refused file hands over no
    // partial text.
    const auto refuse = [&](std::string why) {
        decoded.text.clear();
        decoded.error = std::move(why);
        return decoded;
    };
    int line = 1;
    for (std::size_t at = 0; at < bytes.size();) {
        const Utf8Character c = NextCharacter(bytes, at);
        // Reached only for files with a byte-order mark; without one, LooksLikeUtf8 has already
        // checked every sequence.
        if (c.length == 0) {
            return refuse(LineError(line, "the bytes are not valid UTF-8"));
        }
        if (c.codePoint > 0xFF) {
            char what[96];
            std::snprintf(what, sizeof what,
                          "the character U+%04X is not in ISO 8859-1, so no text can hold it",
                          static_cast<unsigned>(c.codePoint));
            return refuse(LineError(line, what));
        }
        // Lines are counted as the line reader counts them: CR LF, CR and LF each end one.
        if (c.codePoint == '\n' && !(at > 0 && bytes[at - 1] == '\r'))
            ++line;
        else if (c.codePoint == '\r')
            ++line;
        decoded.text += static_cast<char>(c.codePoint);
        at += c.length;
    }
    decoded.ok = true;
    return decoded;
}

} // namespace

std::string EncodeTextFile(std::string_view latin1, Encoding encoding) {
    if (encoding == Encoding::LATIN1)
        return std::string(latin1);
    // The mark makes DecodeTextFile take the file as UTF-8 even when its text is all ASCII.
    std::string out(BYTE_ORDER_MARK);
    out.reserve(latin1.size() + latin1.size() / 8 + 3);
    for (const char c : latin1) {
        const auto value = static_cast<unsigned char>(c);
        if (value < 0x80) {
            out += c;
        } else {
            // Two bytes are enough for any value up to 0xFF: 0xE9 gives 0xC0 | 3 and 0x80 | 0x29,
            // that is C3 A9.
            out += static_cast<char>(0xC0 | (value >> 6));
            out += static_cast<char>(0x80 | (value & 0x3F));
        }
    }
    return out;
}

DecodedText DecodeTextFile(std::string_view bytes) {
    // The mark alone settles the encoding, so a broken sequence after it is an error. Without the
    // mark, the same bytes would fall through to ISO 8859-1.
    if (bytes.substr(0, BYTE_ORDER_MARK.size()) == BYTE_ORDER_MARK)
        return FromUtf8(bytes.substr(BYTE_ORDER_MARK.size()));
    // Only validity is tested here, so an unmarked file with a valid character beyond U+00FF is
    // still refused by FromUtf8.
    if (LooksLikeUtf8(bytes))
        return FromUtf8(bytes);
    DecodedText decoded;
    decoded.ok = true;
    decoded.text.assign(bytes);
    return decoded;
}

} // namespace vesk::textfile
