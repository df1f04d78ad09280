// Fonts: a FreeType face at one pixel size, found through fontconfig by family name ("DejaVu Sans"
// is the system font, "DejaVu Sans Mono" the fixed font), with its metrics, text widths and a
// glyph cache of antialiased coverage masks. Text is code page 850; each code is looked up as its
// Unicode character.
//
// Not here: drawing text (Painter::Text) and choosing which font a window uses.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace host {

struct FontMetrics {
    int averageCharWidth = 0; // weighted average advance of the lower-case letters and space
    int maxAscender = 0;      // rows above the baseline that any glyph of the code page reaches
    int maxDescender = 0;     // rows below the baseline that any glyph of the code page reaches
    int externalLeading = 0;  // extra rows the face asks for between lines
    int pointSize = 0;        // nominal size in tenths of a point at Font::DPI
    std::string faceName;     // the family name the face reports
};

// One character's coverage mask: `height` rows of `width` bytes, 0 (no ink) to 255 (full ink).
// The mask's top-left pixel is `left` pixels right of the pen and `top` rows above the baseline.
struct Glyph {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int advance = 0; // pixels the pen moves right after this character
    std::vector<std::uint8_t> coverage;
};

class Font {
public:
    static constexpr int DPI = 96;
    static constexpr int MAX_PIXEL_SIZE = 256;

    // The face fontconfig matches best for the family at `pixelSize`. When the family is not
    // installed fontconfig substitutes another face; Metrics().faceName tells which. Null with
    // `error` set when no face can be loaded or the size is outside 1..MAX_PIXEL_SIZE.
    static std::unique_ptr<Font> Open(std::string_view family, int pixelSize, std::string* error);
    // The first face of a font file. The file is treated as hostile: FreeType validates it.
    static std::unique_ptr<Font> OpenFile(const std::string& path, int pixelSize,
                                          std::string* error);

    // Pixel size for a nominal size in tenths of a point, at DPI.
    static int PixelSizeForPoints(int tenthsOfPoint);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const FontMetrics& Metrics() const { return metrics_; }
    int PixelSize() const { return pixelSize_; }
    const std::string& Path() const { return path_; }
    bool IsFixedPitch() const { return fixedPitch_; }

    // Sum of the advances of the characters; there is no kerning, so the width of a text is
    // always the sum of the widths of its parts.
    int TextWidth(std::string_view text850) const;
    // Height of a line of text: maxAscender + maxDescender.
    int TextHeight() const { return metrics_.maxAscender + metrics_.maxDescender; }
    int Advance(std::uint8_t code) const { return GlyphFor(code).advance; }

    // The glyph of a code, rendered on first use and kept for the font's life. Control codes
    // (0x00-0x1F, 0x7F) have an empty glyph and no advance; a character the face lacks shows
    // the face's missing-glyph shape.
    const Glyph& GlyphFor(std::uint8_t code) const {
        if (!loaded_[code]) {
            Load(code);
        }
        return glyphs_[code];
    }

    // The hot-key underline: its first row below the baseline (at least 1) and its thickness.
    int UnderlineOffset() const { return underlineOffset_; }
    int UnderlineThickness() const { return underlineThickness_; }

private:
    struct Face;
    Font();
    static std::unique_ptr<Font> Make(const std::string& path, int faceIndex, int pixelSize,
                                      std::string* error);
    void Load(std::uint8_t code) const;

    std::unique_ptr<Face> face_;
    std::string path_;
    int pixelSize_ = 0;
    bool fixedPitch_ = false;
    int underlineOffset_ = 1;
    int underlineThickness_ = 1;
    FontMetrics metrics_;
    // The cache, keyed by code: this font's glyphs. Filling it is not a visible change of the
    // font, hence mutable.
    mutable std::array<Glyph, 256> glyphs_;
    mutable std::bitset<256> loaded_;
};

} // namespace host
