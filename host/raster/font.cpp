/*
 * Finds a font file through fontconfig, opens it with FreeType at one pixel size and serves
 * metrics and antialiased glyph masks for code page 850. Open and OpenFile both end in Make, which
 * loads the glyphs once without rendering to work out the metrics. Load renders a glyph later,
 * when GlyphFor first needs it, and copies the mask into the font's cache. Both go through the one
 * FT_Face of the font, whose glyph slot is overwritten by each load, so nothing may be kept as a
 * pointer into it.
 */
#include "host/raster/font.hpp"

#include <algorithm>
#include <cmath>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include "host/raster/codepage.hpp"

namespace host {

namespace {

// Light hinting keeps the shapes of the face and snaps only vertically, which reads best at the
// small sizes of a desktop; the same flags serve measuring and rendering, so advances agree.
constexpr FT_Int32 LOAD_FLAGS = FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT;

// The FreeType library is made once and never released: fonts may be destroyed during static
// destruction in any order, and a released library would leave their faces dangling.
FT_Library FreeType() {
    // The initialiser runs once, so a failure is remembered as well: later calls get null again
    // and Make reports it.
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        return FT_Init_FreeType(&lib) == 0 ? lib : nullptr;
    }();
    return library;
}

// Fonts do not use fontconfig once opened, so its configuration may go at exit, and does, so
// that it is not reported as a leak.
FcConfig* Fontconfig() {
    struct Config {
        FcConfig* config = FcInitLoadConfigAndFonts();
        ~Config() {
            if (config != nullptr) {
                FcConfigDestroy(config);
            }
        }
    };
    static Config holder;
    return holder.config;
}

bool IsControl(std::uint8_t code) {
    return code < 0x20 || code == 0x7F;
}

int Pixels(FT_Pos value) {
    return static_cast<int>((value + 32) >> 6);
}

// Letter frequencies (per thousand) of ordinary text; the average width is the advance a line of
// such text spends per character.
struct Weight {
    char code;
    int weight;
};
// The weights add up to 1000, which the division in Make relies on. The codes are ASCII, so they
// are the same in code page 850.
constexpr Weight AVERAGE_WEIGHTS[] = {
    {'a', 64}, {'b', 14}, {'c', 27}, {'d', 35}, {'e', 100}, {'f', 20}, {'g', 14},
    {'h', 42}, {'i', 63}, {'j', 3},  {'k', 6},  {'l', 35},  {'m', 20}, {'n', 56},
    {'o', 56}, {'p', 17}, {'q', 4},  {'r', 49}, {'s', 56},  {'t', 71}, {'u', 31},
    {'v', 10}, {'w', 18}, {'x', 3},  {'y', 18}, {'z', 2},   {' ', 166}};

} // namespace

// Owns the FreeType face and releases it with the font. The pointer stays null until Make has
// opened a file, hence the check.
struct Font::Face {
    FT_Face face = nullptr;
    ~Face() {
        if (face != nullptr) {
            FT_Done_Face(face);
        }
    }
};

Font::Font() : face_(std::make_unique<Face>()) {}
// Defined here because destroying the unique_ptr needs the complete Face type, which the header
// only declares.
Font::~Font() = default;

int Font::PixelSizeForPoints(int tenthsOfPoint) {
    // 720 is the number of tenths of a point in an inch: 120 tenths give 120 * 96 / 720 = 16
    // pixels. The result is at least 1.
    return std::max(1, static_cast<int>(std::lround(tenthsOfPoint * DPI / 720.0)));
}

std::unique_ptr<Font> Font::Open(std::string_view family, int pixelSize, std::string* error) {
    if (pixelSize < 1 || pixelSize > MAX_PIXEL_SIZE) {
        *error = "font size " + std::to_string(pixelSize) + " is outside 1 to " +
                 std::to_string(MAX_PIXEL_SIZE) + " pixels";
        return nullptr;
    }
    FcConfig* config = Fontconfig();
    if (config == nullptr) {
        *error = "fontconfig could not load its configuration";
        return nullptr;
    }
    // A string_view need not end in a zero byte, which fontconfig expects, so the family is
    // copied.
    const std::string name(family);
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    FcPatternAddDouble(pattern, FC_PIXEL_SIZE, pixelSize);
    // FcFontMatch expects both substitutions to have been made on the pattern: first the
    // configuration's rules, then the defaults for what is still unset.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    FcPatternDestroy(pattern);
    if (match == nullptr) {
        *error = "no installed font matches \"" + name + "\"";
        return nullptr;
    }
    FcChar8* file = nullptr;
    int index = 0;
    std::string path;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file != nullptr) {
        // The string belongs to the match pattern, so it is copied before the pattern is
        // destroyed.
        path = reinterpret_cast<const char*>(file);
    }
    // One file can hold several faces; without an index the first one is used.
    if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) {
        index = 0;
    }
    FcPatternDestroy(match);
    if (path.empty()) {
        *error = "fontconfig gave no file for \"" + name + "\"";
        return nullptr;
    }
    return Make(path, index, pixelSize, error);
}

std::unique_ptr<Font> Font::OpenFile(const std::string& path, int pixelSize, std::string* error) {
    if (pixelSize < 1 || pixelSize > MAX_PIXEL_SIZE) {
        *error = "font size " + std::to_string(pixelSize) + " is outside 1 to " +
                 std::to_string(MAX_PIXEL_SIZE) + " pixels";
        return nullptr;
    }
    return Make(path, 0, pixelSize, error);
}

std::unique_ptr<Font> Font::Make(const std::string& path, int faceIndex, int pixelSize,
                                 std::string* error) {
    FT_Library library = FreeType();
    if (library == nullptr) {
        *error = "FreeType could not be initialised";
        return nullptr;
    }
    std::unique_ptr<Font> font(new Font());
    // A reference into the new font, so that the early returns below release the face through the
    // font's destructor.
    FT_Face& face = font->face_->face;
    if (FT_Error e = FT_New_Face(library, path.c_str(), faceIndex, &face); e != 0) {
        face = nullptr;
        *error =
            "\"" + path + "\" is not a font FreeType can read (error " + std::to_string(e) + ")";
        return nullptr;
    }
    // Make and Load look glyphs up by Unicode character, so a face without such a map cannot be
    // used.
    if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) {
        *error = "\"" + path + "\" has no Unicode character map";
        return nullptr;
    }
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
        *error = "\"" + path + "\" has no " + std::to_string(pixelSize) + "-pixel size";
        return nullptr;
    }
    font->path_ = path;
    font->pixelSize_ = pixelSize;
    font->fixedPitch_ = FT_IS_FIXED_WIDTH(face);

    FontMetrics& m = font->metrics_;
    const FT_Size_Metrics& size = face->size->metrics;
    // Adding 63 before the shift rounds up, so a partly covered row counts: 912 (14.25 pixels)
    // gives 15. The descender is negative below the baseline and is negated first.
    m.maxAscender = static_cast<int>((size.ascender + 63) >> 6);
    m.maxDescender = static_cast<int>((-size.descender + 63) >> 6);
    // The face's own ascender and descender need not bound every glyph (accented capitals stand
    // above it in many faces), so the code page's glyphs widen them.
    long weighted = 0;
    for (int code = 0x20; code <= 0xFF; ++code) {
        if (IsControl(static_cast<std::uint8_t>(code))) {
            continue;
        }
        const FT_UInt index =
            FT_Get_Char_Index(face, Cp850ToUnicode(static_cast<std::uint8_t>(code)));
        if (FT_Load_Glyph(face, index, LOAD_FLAGS) != 0) {
            continue;
        }
        const FT_GlyphSlot slot = face->glyph;
        if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
            FT_BBox box;
            FT_Outline_Get_CBox(&slot->outline, &box);
            // Glyphs without an outline, such as the space, have an empty box and must not affect
            // the extents.
            if (box.yMax > box.yMin) {
                m.maxAscender = std::max(m.maxAscender, static_cast<int>((box.yMax + 63) >> 6));
                // The shift rounds down, so negating afterwards rounds the depth up: -200 becomes
                // -4, then 4 rows.
                m.maxDescender = std::max(m.maxDescender, static_cast<int>(-(box.yMin >> 6)));
            }
        } else if (slot->format == FT_GLYPH_FORMAT_BITMAP) {
            m.maxAscender = std::max(m.maxAscender, slot->bitmap_top);
            m.maxDescender =
                std::max(m.maxDescender, static_cast<int>(slot->bitmap.rows) - slot->bitmap_top);
        }
        for (const Weight& w : AVERAGE_WEIGHTS) {
            if (w.code == code) {
                // Advances are rounded before weighting, as Load rounds them, so the average is
                // built from whole-pixel advances.
                weighted += static_cast<long>(w.weight) * Pixels(slot->advance.x);
            }
        }
    }
    // Adding 500 rounds to nearest: if each weighted advance is 8, the sum 8000 gives 8.
    m.averageCharWidth = static_cast<int>((weighted + 500) / 1000);
    // Uses the face's own ascent and descent, not the maxima widened above, and never goes below
    // 0.
    m.externalLeading =
        std::max(0, Pixels(size.height) - static_cast<int>((size.ascender + 63) >> 6) -
                        static_cast<int>((-size.descender + 63) >> 6));
    m.pointSize = static_cast<int>(std::lround(pixelSize * 720.0 / DPI));
    m.faceName = face->family_name != nullptr ? face->family_name : "";

    // FreeType gives the underline's centre; we keep its first row, below the baseline and
    // inside the descent so that it never leaves the line's box.
    const int thickness = std::max(1, Pixels(FT_MulFix(face->underline_thickness, size.y_scale)));
    // FreeType counts upwards and gives font units; scaling and negating yields pixels below the
    // baseline.
    const int centre = Pixels(-FT_MulFix(face->underline_position, size.y_scale));
    font->underlineThickness_ = thickness;
    // With centre 2, thickness 1 and descent 4 this is min(2, 3) = 2. The outer max applies last,
    // so the offset is at least 1.
    font->underlineOffset_ =
        std::max(1, std::min(centre - thickness / 2, m.maxDescender - thickness));
    return font;
}

void Font::Load(std::uint8_t code) const {
    // Marked before any work, so a code whose glyph fails to load stays an empty glyph and is not
    // tried again.
    loaded_.set(code);
    Glyph& glyph = glyphs_[code];
    glyph = Glyph{};
    if (IsControl(code)) {
        return;
    }
    FT_Face face = face_->face;
    const FT_UInt index = FT_Get_Char_Index(face, Cp850ToUnicode(code));
    if (FT_Load_Glyph(face, index, LOAD_FLAGS | FT_LOAD_RENDER) != 0) {
        return;
    }
    const FT_GlyphSlot slot = face->glyph;
    // Set before the bitmap checks, so that a character without ink, such as the space, still
    // moves the pen.
    glyph.advance = Pixels(slot->advance.x);
    const FT_Bitmap& bitmap = slot->bitmap;
    if (bitmap.buffer == nullptr || bitmap.width == 0 || bitmap.rows == 0) {
        return;
    }
    const bool gray = bitmap.pixel_mode == FT_PIXEL_MODE_GRAY;
    if (!gray && bitmap.pixel_mode != FT_PIXEL_MODE_MONO) {
        return;
    }
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.height = static_cast<int>(bitmap.rows);
    glyph.coverage.resize(static_cast<std::size_t>(glyph.width) * glyph.height);
    // At least 2 levels, so the division by levels - 1 below cannot divide by zero.
    const int levels = gray ? std::max(2, static_cast<int>(bitmap.num_grays)) : 2;
    for (int y = 0; y < glyph.height; ++y) {
        // A negative pitch means the rows are stored bottom-up.
        const unsigned char* row =
            bitmap.pitch >= 0
                ? bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch
                : bitmap.buffer + static_cast<std::ptrdiff_t>(glyph.height - 1 - y) * -bitmap.pitch;
        std::uint8_t* out = glyph.coverage.data() + static_cast<std::size_t>(y) * glyph.width;
        for (int x = 0; x < glyph.width; ++x) {
            if (gray) {
                // Stretches the levels to 0..255: with 5 levels, a value of 2 becomes 2 * 255 / 4
                // = 127.
                out[x] = static_cast<std::uint8_t>(row[x] * 255 / (levels - 1));
            } else {
                // Eight pixels share a byte, leftmost in the highest bit: x = 10 tests 0x20 in
                // byte 1.
                out[x] = (row[x / 8] & (0x80 >> (x % 8))) != 0 ? 255 : 0;
            }
        }
    }
}

int Font::TextWidth(std::string_view text850) const {
    int width = 0;
    for (char c : text850) {
        // Advance goes through the glyph cache, so measuring a text also renders those of its
        // characters not used before.
        width += Advance(static_cast<std::uint8_t>(c));
    }
    return width;
}

} // namespace host
