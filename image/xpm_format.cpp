// XPM text files (format 5).
//
// Written as: the comment "/* XPM */", an array "vesk" of strings, the values string
// "W H 16 1", the 16 palette colours as "K c #RRGGBB" (K the hexadecimal digit of the index;
// red first, as every other program reads it), then one string per row with one code per
// cell. Each string is a line of its own and no comment stands between the values and the
// last row: readers that take the file line by line (PIL) read it too. Transparent cells are
// written as colour 0: the file always names exactly the 16 palette colours.
//
// Read as a sequence of C strings (text outside strings and inside comments is skipped): the
// values string (width, height, number of colours, characters per pixel: 1 to 8), that many
// colour strings, then height row strings. In a colour string the code is followed by keyed
// words; the colour is the word after the key "c" (else "g", "g4" or "m"): "None" is
// transparent, "#" and hexadecimal digits (3, 6 or 12) a colour that takes its palette index
// when it is one of the 16. Another colour (a name, or a colour not in the palette) takes the
// first index no colour has claimed, and is transparent once all 16 are taken. A pixel whose
// code names no colour is transparent.
#include "image/formats.hpp"

#include "image/bytes.hpp"

#include <cctype>
#include <cstdio>
#include <map>
#include <string_view>

namespace vesk::image {

namespace {

constexpr long MAX_CHARACTERS_PER_PIXEL = 8;
constexpr long MAX_COLORS = 1L << 20;
constexpr std::size_t MAX_WORD = 64;

// Walks the C strings of an XPM file in order.
class XpmStrings {
public:
    explicit XpmStrings(const std::vector<std::uint8_t>& bytes)
        : text(reinterpret_cast<const char*>(bytes.data()), bytes.size()) {}

    // The next string's characters; false at the end of the text or in an unclosed string.
    bool Next(std::string_view* string) {
        while (position < text.size()) {
            if (text.compare(position, 2, "/*") == 0) {
                const std::size_t end = text.find("*/", position + 2);
                position = end == std::string_view::npos ? text.size() : end + 2;
            } else if (text[position] == '"') {
                const std::size_t end = text.find('"', position + 1);
                if (end == std::string_view::npos)
                    return false;
                *string = text.substr(position + 1, end - position - 1);
                position = end + 1;
                return true;
            } else {
                ++position;
            }
        }
        return false;
    }

private:
    std::string_view text;
    std::size_t position = 0;
};

// The whitespace-separated words of `text`; false when one is longer than MAX_WORD.
bool SplitWords(std::string_view text, std::vector<std::string_view>* words) {
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
            ++i;
        const std::size_t start = i;
        while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i])))
            ++i;
        if (i > start) {
            if (i - start > MAX_WORD)
                return false;
            words->push_back(text.substr(start, i - start));
        }
    }
    return true;
}

// A decimal number of at most nine digits; false for anything else.
bool ParseNumber(std::string_view word, long* value) {
    if (word.empty() || word.size() > 9)
        return false;
    long number = 0;
    for (const char c : word) {
        if (c < '0' || c > '9')
            return false;
        number = number * 10 + (c - '0');
    }
    *value = number;
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// "#RGB", "#RRGGBB" or "#RRRRGGGGBBBB" as 8-bit red, green and blue; false otherwise.
bool ParseHexColor(std::string_view word, std::uint8_t rgb[3]) {
    if (word.empty() || word[0] != '#')
        return false;
    const std::string_view digits = word.substr(1);
    if (digits.size() != 3 && digits.size() != 6 && digits.size() != 12)
        return false;
    const std::size_t each = digits.size() / 3;
    for (int channel = 0; channel < 3; ++channel) {
        unsigned value = 0;
        for (std::size_t k = 0; k < each; ++k) {
            const int digit = HexDigit(digits[channel * each + k]);
            if (digit < 0)
                return false;
            // Only the two most significant digits count; one digit stands for itself twice.
            if (k < 2)
                value = value * 16 + static_cast<unsigned>(digit);
        }
        rgb[channel] = static_cast<std::uint8_t>(each == 1 ? value * 17 : value);
    }
    return true;
}

bool IsNone(std::string_view word) {
    if (word.size() != 4)
        return false;
    for (std::size_t i = 0; i < 4; ++i)
        if (std::tolower(static_cast<unsigned char>(word[i])) != "none"[i])
            return false;
    return true;
}

// The colour word of a colour string's keyed words (after the code).
std::string_view ColorWord(const std::vector<std::string_view>& words) {
    for (const char* key : {"c", "g", "g4", "m"})
        for (std::size_t i = 0; i + 1 < words.size(); ++i)
            if (words[i] == key)
                return words[i + 1];
    return {};
}

} // namespace

int ReadXpm(const std::vector<std::uint8_t>& bytes, VSK_IMAGE* image) {
    XpmStrings strings(bytes);
    std::string_view values;
    if (!strings.Next(&values))
        return IMAGE_ERROR_HEADER;
    std::vector<std::string_view> words;
    long width = 0, height = 0, colorCount = 0, perPixel = 0;
    if (!SplitWords(values, &words) || words.size() < 4 || !ParseNumber(words[0], &width) ||
        !ParseNumber(words[1], &height) || !ParseNumber(words[2], &colorCount) ||
        !ParseNumber(words[3], &perPixel))
        return IMAGE_ERROR_HEADER;
    if (perPixel < 1 || perPixel > MAX_CHARACTERS_PER_PIXEL || colorCount < 1 ||
        colorCount > MAX_COLORS)
        return IMAGE_ERROR_INFORMATION;
    if (const int bad = CheckImageSize(width, height))
        return bad;
    const std::size_t codeLength = static_cast<std::size_t>(perPixel);

    std::map<std::string_view, std::uint8_t> codes;
    bool claimed[IMAGE_COLORS] = {};
    std::vector<std::string_view> unmatched;
    for (long i = 0; i < colorCount; ++i) {
        std::string_view line;
        if (!strings.Next(&line))
            return IMAGE_ERROR_FILE;
        words.clear();
        if (line.size() < codeLength || !SplitWords(line.substr(codeLength), &words))
            return IMAGE_ERROR_INFORMATION;
        const std::string_view code = line.substr(0, codeLength);
        const std::string_view color = ColorWord(words);
        std::uint8_t rgb[3];
        if (IsNone(color)) {
            codes[code] = IMAGE_TRANSPARENT;
        } else if (ParseHexColor(color, rgb) &&
                   PaletteIndex(rgb[0], rgb[1], rgb[2]) != IMAGE_TRANSPARENT) {
            const std::uint8_t index = PaletteIndex(rgb[0], rgb[1], rgb[2]);
            codes[code] = index;
            claimed[index] = true;
        } else {
            unmatched.push_back(code);
        }
    }
    // Colours outside the palette take the indexes that no palette colour of the file claimed.
    int next = 0;
    for (const std::string_view code : unmatched) {
        while (next < IMAGE_COLORS && claimed[next])
            ++next;
        codes.emplace(code,
                      next < IMAGE_COLORS ? static_cast<std::uint8_t>(next) : IMAGE_TRANSPARENT);
        if (next < IMAGE_COLORS)
            claimed[next] = true;
    }

    VSK_IMAGE read = MakeImage(static_cast<int>(width), static_cast<int>(height));
    for (long y = 0; y < height; ++y) {
        std::string_view row;
        if (!strings.Next(&row))
            return IMAGE_ERROR_FILE;
        if (row.size() < static_cast<std::size_t>(width) * codeLength)
            return IMAGE_ERROR_FILE;
        for (long x = 0; x < width; ++x) {
            const auto found =
                codes.find(row.substr(static_cast<std::size_t>(x) * codeLength, codeLength));
            read.cells[static_cast<std::size_t>(y * width + x)] =
                found == codes.end() ? IMAGE_TRANSPARENT : found->second;
        }
    }
    *image = std::move(read);
    return 0;
}

void WriteXpm(const VSK_IMAGE& image, std::vector<std::uint8_t>* out) {
    static const char CODES[] = "0123456789ABCDEF";
    char line[64];
    PutText(out, "/* XPM */\n");
    PutText(out, "static char *vesk[] = {\n");
    PutText(out, "/* width height num_colors chars_per_pixel */\n");
    std::snprintf(line, sizeof line, "\"%d %d %d %d\",\n", image.width, image.height, IMAGE_COLORS,
                  1);
    PutText(out, line);
    for (int i = 0; i < IMAGE_COLORS; ++i) {
        std::snprintf(line, sizeof line, "\"%c c #%02X%02X%02X\",\n", CODES[i], imagePalette[i].red,
                      imagePalette[i].green, imagePalette[i].blue);
        PutText(out, line);
    }
    for (int y = 0; y < image.height; ++y) {
        PutU8(out, '"');
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t cell = image.Cell(x, y);
            PutU8(out, static_cast<std::uint8_t>(CODES[cell == IMAGE_TRANSPARENT ? 0 : cell]));
        }
        PutText(out, y + 1 < image.height ? "\",\n" : "\"\n");
    }
    PutText(out, "};\n");
}

} // namespace vesk::image
