// Fonts: finding them, refusing bad ones, and metrics checked against FreeType read directly.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "host/raster/codepage.hpp"
#include "host/raster/font.hpp"

namespace host {
namespace {

// Opens fonts by family name and by file, and holds what Font reports against a second reading of
// the same file through plain FreeType. ReferenceFace is built from the Path() and pixel size of
// the Font under test, so both sides measure one face and any difference lies in how Font rounds
// or combines. OpenOrFail records a failure but still returns the null pointer, so its callers
// assert the result before dereferencing it. The refusal test writes its own broken files under
// TempPath names and removes them at its end.
std::unique_ptr<Font> OpenOrFail(const char* family, int size) {
    std::string error;
    auto font = Font::Open(family, size, &error);
    EXPECT_NE(font, nullptr) << error;
    return font;
}

std::string TempPath(const std::string& name) {
    return testing::TempDir() + "/font_metrics_" + name;
}

// The same face read by FreeType alone, with the same light hinting.
class ReferenceFace {
public:
    // The order is fixed: the library makes the face, and the face needs a size before its metrics
    // or glyphs can be read in pixels. A width of 0 tells FreeType to use the height for both.
    ReferenceFace(const std::string& path, int size) {
        EXPECT_EQ(FT_Init_FreeType(&library_), 0);
        EXPECT_EQ(FT_New_Face(library_, path.c_str(), 0, &face_), 0);
        EXPECT_EQ(FT_Set_Pixel_Sizes(face_, 0, size), 0);
    }
    ~ReferenceFace() {
        // The face goes first because FT_Done_FreeType also destroys the faces the library still
        // owns; the other order would release it twice.
        FT_Done_Face(face_);
        FT_Done_FreeType(library_);
    }
    int Advance(std::uint8_t code) {
        // FT_Load_Char looks characters up by Unicode value, so the code page byte is translated
        // first.
        EXPECT_EQ(FT_Load_Char(face_, Cp850ToUnicode(code), FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT),
                  0);
        // FreeType gives advances in 64ths of a pixel. Adding 32 before the shift rounds to the
        // nearest pixel: 500 is 7.8 pixels, and 532 >> 6 is 8.
        return static_cast<int>((face_->glyph->advance.x + 32) >> 6);
    }
    // Adding 63 rounds up, so a partly used row counts whole: 769 is just over 12 pixels and
    // becomes 832 >> 6 = 13.
    int Ascender() const { return static_cast<int>((face_->size->metrics.ascender + 63) >> 6); }
    // The descender is negative below the baseline, so it is negated before rounding up: -193
    // becomes 256 >> 6 = 4.
    int Descender() const { return static_cast<int>((-face_->size->metrics.descender + 63) >> 6); }

private:
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
};

TEST(FontTest, SystemAndFixedFontsAreFound) {
    const auto sans = OpenOrFail("DejaVu Sans", 13);
    const auto mono = OpenOrFail("DejaVu Sans Mono", 13);
    ASSERT_TRUE(sans && mono);
    EXPECT_EQ(sans->Metrics().faceName, "DejaVu Sans");
    EXPECT_EQ(mono->Metrics().faceName, "DejaVu Sans Mono");
    EXPECT_FALSE(sans->IsFixedPitch());
    EXPECT_TRUE(mono->IsFixedPitch());
    EXPECT_EQ(sans->PixelSize(), 13);
}

TEST(FontTest, BadRequestsAreRefusedWithAReason) {
    for (int size : {0, -3, Font::MAX_PIXEL_SIZE + 1}) {
        std::string error;
        EXPECT_EQ(Font::Open("DejaVu Sans", size, &error), nullptr);
        EXPECT_NE(error.find("size"), std::string::npos) << error;
    }
    std::string error;
    EXPECT_EQ(Font::OpenFile("/nonexistent/font.ttf", 12, &error), nullptr);
    EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos) << error;

    // Hostile files: random bytes, and the first part of a real font.
    const std::string garbage = TempPath("garbage.ttf");
    {
        // The inner block closes the stream, so the bytes are flushed to disk before OpenFile
        // reads them.
        std::ofstream out(garbage, std::ios::binary);
        for (int i = 0; i < 4096; ++i) {
            out.put(static_cast<char>((i * 131 + 7) & 0xFF));
        }
    }
    // Cleared so that the text of the refusal before cannot satisfy the check that this one gave a
    // reason.
    error.clear();
    EXPECT_EQ(Font::OpenFile(garbage, 12, &error), nullptr);
    EXPECT_FALSE(error.empty());

    const auto sans = OpenOrFail("DejaVu Sans", 12);
    ASSERT_TRUE(sans);
    std::ifstream in(sans->Path(), std::ios::binary);
    std::string head(2000, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    const std::string truncated = TempPath("truncated.ttf");
    std::ofstream(truncated, std::ios::binary) << head;
    error.clear();
    EXPECT_EQ(Font::OpenFile(truncated, 12, &error), nullptr);
    EXPECT_FALSE(error.empty());
    std::remove(garbage.c_str());
    std::remove(truncated.c_str());
}

TEST(FontTest, MetricsBoundEveryGlyphOfTheCodePage) {
    for (const char* family : {"DejaVu Sans", "DejaVu Sans Mono"}) {
        for (int size : {9, 13, 20, 31}) {
            SCOPED_TRACE(testing::Message() << family << " " << size);
            const auto font = OpenOrFail(family, size);
            ASSERT_TRUE(font);
            const FontMetrics& m = font->Metrics();
            ReferenceFace reference(font->Path(), size);
            // Starts from the face's rounded extent and only grows. A glyph 12 rows high with top
            // 9 reaches 12 - 9 = 3 rows below the baseline.
            int highest = reference.Ascender(), deepest = reference.Descender();
            for (int code = 0x20; code < 256; ++code) {
                const Glyph& g = font->GlyphFor(static_cast<std::uint8_t>(code));
                if (!g.coverage.empty()) {
                    highest = std::max(highest, g.top);
                    deepest = std::max(deepest, g.height - g.top);
                }
            }
            // The maximum is the face's own extent, widened exactly to the glyphs that pass it.
            EXPECT_EQ(m.maxAscender, highest);
            EXPECT_EQ(m.maxDescender, deepest);
            EXPECT_EQ(font->TextHeight(), m.maxAscender + m.maxDescender);
            EXPECT_GE(m.externalLeading, 0);
            // A pixel at 96 dpi is 0.75 points and the size is kept in tenths of a point, hence
            // 7.5. For 13 pixels, 97.5 rounds to 98.
            EXPECT_EQ(m.pointSize, static_cast<int>(std::lround(size * 7.5))); // 96 dpi
            EXPECT_GE(font->UnderlineOffset(), 1);
            // The underline has to end within the descender, or it would leave the line's box.
            EXPECT_LE(font->UnderlineOffset() + font->UnderlineThickness(), m.maxDescender);
            const int narrow = font->Advance('i'), wide = font->Advance('W');
            EXPECT_GE(m.averageCharWidth, narrow);
            EXPECT_LE(m.averageCharWidth, wide);
            if (font->IsFixedPitch()) {
                EXPECT_EQ(m.averageCharWidth, font->Advance('x'));
            }
        }
    }
}

TEST(FontTest, AdvancesAreFreeTypesAndWidthsTheirSum) {
    for (const char* family : {"DejaVu Sans", "DejaVu Sans Mono"}) {
        const auto font = OpenOrFail(family, 14);
        ASSERT_TRUE(font);
        ReferenceFace reference(font->Path(), 14);
        std::string all;
        int sum = 0;
        for (int code = 0x20; code < 256; ++code) {
            // 0x7F counts as a control code without width, which is checked further down, so it
            // stays out of the sum.
            if (code == 0x7F) {
                continue;
            }
            const auto c = static_cast<std::uint8_t>(code);
            EXPECT_EQ(font->Advance(c), reference.Advance(c)) << family << " code " << code;
            all.push_back(static_cast<char>(c));
            sum += reference.Advance(c);
            if (font->IsFixedPitch()) {
                EXPECT_EQ(font->Advance(c), font->Advance('M'));
            }
        }
        EXPECT_EQ(font->TextWidth(all), sum);
        // Cutting the string anywhere must not change the total, which rules out kerning between
        // neighbours.
        EXPECT_EQ(font->TextWidth(all.substr(0, 40)) + font->TextWidth(all.substr(40)), sum);
        EXPECT_EQ(font->TextWidth(""), 0);
        // Control codes take no room and draw nothing.
        EXPECT_EQ(font->TextWidth(std::string("a\tb\x01\x7F", 5)), font->TextWidth("ab"));
        EXPECT_TRUE(font->GlyphFor('\n').coverage.empty());
    }
}

TEST(FontTest, PointSizesConvertAtTheScreenResolution) {
    EXPECT_EQ(Font::PixelSizeForPoints(90), 12);  // 9 points
    EXPECT_EQ(Font::PixelSizeForPoints(100), 13); // 10 points: 13.3 pixels
    // Zero points still gives one pixel, since Font::Open refuses a size of 0.
    EXPECT_EQ(Font::PixelSizeForPoints(0), 1);
}

} // namespace
} // namespace host
