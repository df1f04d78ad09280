/*
 * Turns character drawings and arrays of colour indexes into one form of shape: 32-bit pixels, top
 * row first, with a hot spot. The table's constructor enters the drawings under their fixed ids;
 * Create later appends shapes under ids from a running counter, and Find and Destroy search the
 * same list by id. Scaling works on a shape alone and does not touch the table.
 */
#include "host/pointer.hpp"

#include "host/raster/color.hpp"

#include <algorithm>
#include <string_view>

namespace host {
namespace {

// The built-in images, one character per pixel: 'B' black, 'W' white, anything else clear.
// Only the drag pointers need them on every back end; the others are drawn the same way so
// that every system pointer has a shape the host itself can show.
struct Art {
    SystemPointer pointer;
    // Counted in characters and rows from the top left of the drawing. For Place, (7, 7) falls in
    // the clear two-by-two hole at the centre, so the pixel pointed at is not covered.
    Point hotSpot;
    // The number of rows is the height of the image. The views refer to string literals, which
    // live as long as the program, so nothing here owns text.
    std::vector<std::string_view> rows;
};

const std::vector<Art>& BuiltInArt() {
    // Built on the first call and shared afterwards, so callers get a reference to one list rather
    // than a copy.
    static const std::vector<Art> art = {
        {SystemPointer::Arrow,
         {0, 0},
         {"B...........", "BB..........", "BWB.........", "BWWB........", "BWWWB.......",
          "BWWWWB......", "BWWWWWB.....", "BWWWWWWB....", "BWWWWWWWB...", "BWWWWWWWWB..",
          "BWWWWWBBBBB.", "BWWBWWB.....", "BWB.BWWB....", "BB..BWWB....", "B....BWWB...",
          ".....BWWB...", "......BB...."}},
        {SystemPointer::Text,
         {3, 7},
         {"BBB.BBB", "...B...", "...B...", "...B...", "...B...", "...B...", "...B...", "...B...",
          "...B...", "...B...", "...B...", "...B...", "...B...", "...B...", "BBB.BBB"}},
        {SystemPointer::Wait,
         {5, 7},
         {"BBBBBBBBBBB", "BWWWWWWWWWB", ".BWWWWWWWB.", ".BWBWBWBWB.", "..BWBWBWB..", "...BWBWB...",
          "....BWB....", ".....B.....", "....BWB....", "...BWWWB...", "..BWWBWWB..", ".BWWWWWWWB.",
          ".BWBWBWBWB.", "BWBWBWBWBWB", "BBBBBBBBBBB"}},
        {SystemPointer::Move,
         {7, 7},
         {".......B.......", "......BWB......", ".....BWWWB.....", "....BBBWBBB....",
          "...B...W...B...", "..BB...W...BB..", ".BWB...W...BWB.", "BWWWWWWWWWWWWWB",
          ".BWB...W...BWB.", "..BB...W...BB..", "...B...W...B...", "....BBBWBBB....",
          ".....BWWWB.....", "......BWB......", ".......B......."}},
        {SystemPointer::SizeWE,
         {7, 3},
         {"...B.....B...", "..BB.....BB..", ".BWBBBBBBBWB.", "BWWWWWWWWWWWB", ".BWBBBBBBBWB.",
          "..BB.....BB..", "...B.....B..."}},
        {SystemPointer::SizeNS,
         {3, 6},
         {"...B...", "..BWB..", ".BWWWB.", "BBBWBBB", "...W...", "...W...", "...W...", "...W...",
          "...W...", "BBBWBBB", ".BWWWB.", "..BWB..", "...B..."}},
        {SystemPointer::SizeNWSE,
         {5, 5},
         {"BBBBB......", "BWWB.......", "BWWB.......", "BBBWB......", "B...WB.....", ".....W.....",
          ".....BW...B", "......BWBBB", ".......BWWB", ".......BWWB", "......BBBBB"}},
        {SystemPointer::SizeNESW,
         {5, 5},
         {"......BBBBB", ".......BWWB", ".......BWWB", "......BWBBB", ".....BW...B", ".....W.....",
          "B...WB.....", "BBBWB......", "BWWB.......", "BWWB.......", "BBBBB......"}},
        {SystemPointer::Illegal,
         {7, 7},
         {".....BBBBB.....", "...BBWWWWWBB...", "..BWWBBBBBWWB..", ".BWBB.....BWWB.",
          ".BWB.....BWBWB.", "BWB.....BWB.BWB", "BWB....BWB..BWB", "BWB...BWB...BWB",
          "BWB..BWB....BWB", "BWB.BWB.....BWB", ".BWBWB.....BWB.", ".BWWB.....BBWB.",
          "..BWWBBBBBWWB..", "...BBWWWWWBB...", ".....BBBBB....."}},
        {SystemPointer::File,
         {0, 0},
         {"BBBBBBBBB....", "BWWWWWWWBB...", "BWWWWWWWBWB..", "BWWWWWWWBWWB.", "BWWWWWWWBBBBB",
          "BWWWWWWWWWWWB", "BWBBBBBBBBWWB", "BWWWWWWWWWWWB", "BWBBBBBBBBWWB", "BWWWWWWWWWWWB",
          "BWBBBBBBBBWWB", "BWWWWWWWWWWWB", "BWBBBBBWWWWWB", "BWWWWWWWWWWWB", "BWWWWWWWWWWWB",
          "BBBBBBBBBBBBB"}},
        {SystemPointer::MultipleFiles,
         {0, 0},
         {"BBBBBBBBB......", "BWWWWWWWBB.....", "BWBBBBBBBBBB...", "BWBWWWWWWWBBB..",
          "BWBWWWWWWWBWBB.", "BWBWWWWWWWBBBBB", "BWBWBBBBBBBBWWB", "BWBWWWWWWWWWWWB",
          "BWBWBBBBBBBBWWB", "BWBWWWWWWWWWWWB", "BWBWBBBBBBBBWWB", "BWBWWWWWWWWWWWB",
          "BBBWBBBBBWWWWWB", "..BWWWWWWWWWWWB", "..BWWWWWWWWWWWB", "..BBBBBBBBBBBBB"}},
        // The place and move pointers are the designer's own pictures, pixel for pixel.
        {SystemPointer::Place,
         {7, 7},
         {"......WWWW......", "......WBBW......", "......WBBW......", "......WBBW......",
          "......WBBW......", "......WBBW......", "WWWWWWWBBWWWWWWW", "WBBBBBB..BBBBBBW",
          "WBBBBBB..BBBBBBW", "WWWWWWWBBWWWWWWW", "......WBBW......", "......WBBW......",
          "......WBBW......", "......WBBW......", "......WBBW......", ".......WWW......"}},
        {SystemPointer::MoveObject,
         {8, 8},
         {"........WW........", ".......WBBW.......", "......WBBBBW......", ".....WBWBBWBW.....",
          "......WWBBWW......", "...W...WBBW...W...", "..WBW..WBBW..WBW..", ".WBWWWWWBBWWWWWBW.",
          "WBBBBBBBBBBBBBBBBW", "WBBBBBBBBBBBBBBBBW", ".WBWWWWWBBWWWWWBW.", "..WBW..WBBW..WBW..",
          "...W...WBBW...W...", "......WWBBWW......", ".....WBWBBWBW.....", "......WBBBBW......",
          ".......WBBW.......", "........WW........"}},
        // A cross-hair whose middle is left open, and a frame of black and white dots that
        // shows on any colour.
        {SystemPointer::Band,
         {4, 4},
         {"...WBW..........", "...WBW..........", "...WBW..........", "WWWW.WWWW.......",
          "BBB...BBB.......", "WWWW.WWWW.......", "...WBW..........", "...WBW.BWBWBWBWB",
          "...WBW.W.......W", ".......B.......B", ".......W.......W", ".......B.......B",
          ".......W.......W", ".......B.......B", ".......W.......W", ".......BWBWBWBWB"}},
        {SystemPointer::DropMove,
         {0, 0},
         {"B...................", "BB..................", "BWB.................",
          "BWWB................", "BWWWB...............", "BWWWWB..............",
          "BWWWWWB.............", "BWWWWWWB............", "BWWWWWWWB...........",
          "BWWWWWWWWB..........", "BWWWWWBBBBB.........", "BWWBWWB....BBBBBBBBB",
          "BWB.BWWB...BWWWWWWWB", "BB..BWWB...BWWWWWWWB", "B....BWWB..BWWWWWWWB",
          ".....BWWB..BWWWWWWWB", "......BB...BWWWWWWWB", "...........BWWWWWWWB",
          "...........BBBBBBBBB"}},
        {SystemPointer::DropCopy,
         {0, 0},
         {"B...................", "BB..................", "BWB.................",
          "BWWB................", "BWWWB...............", "BWWWWB..............",
          "BWWWWWB.............", "BWWWWWWB............", "BWWWWWWWB...........",
          "BWWWWWWWWB..........", "BWWWWWBBBBB.........", "BWWBWWB....BBBBBBBBB",
          "BWB.BWWB...BWWWBWWWB", "BB..BWWB...BWWWBWWWB", "B....BWWB..BWBBBBBWB",
          ".....BWWB..BWWWBWWWB", "......BB...BWWWBWWWB", "...........BWWWWWWWB",
          "...........BBBBBBBBB"}},
    };
    return art;
}

// Converts a drawing in two passes: the first measures it, the second writes only the black and
// white pixels over a buffer that starts out clear.
PointerShape ShapeFromArt(const Art& art) {
    PointerShape shape;
    shape.system = art.pointer;
    shape.hotSpot = art.hotSpot;
    shape.height = static_cast<int>(art.rows.size());
    // The longest row sets the width. A shorter row is allowed: its missing cells on the right
    // stay transparent.
    for (std::string_view row : art.rows) {
        shape.width = std::max(shape.width, static_cast<int>(row.size()));
    }
    // Zero has alpha 0, so a character other than 'B' or 'W' needs no write of its own below.
    shape.argb.assign(static_cast<std::size_t>(shape.width) * shape.height, 0);
    for (int y = 0; y < shape.height; ++y) {
        std::string_view row = art.rows[y];
        for (int x = 0; x < static_cast<int>(row.size()); ++x) {
            // Rows lie end to end, shape.width apart. In the arrow, 12 wide, x = 1 of row 2
            // ("BWB...") is element 2 * 12 + 1 = 25 and becomes opaque white.
            std::uint32_t& pixel = shape.argb[static_cast<std::size_t>(y) * shape.width + x];
            if (row[x] == 'B') {
                pixel = 0xFF000000;
            } else if (row[x] == 'W') {
                pixel = 0xFFFFFFFF;
            }
        }
    }
    return shape;
}

} // namespace

std::vector<std::uint32_t> ScaledPointerPixels(const PointerShape& shape, int scale) {
    // Besides setting the smallest size, this keeps the divisions by scale below from dividing by
    // zero.
    scale = std::max(scale, 1);
    const int width = shape.width * scale;
    const int height = shape.height * scale;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Integer division maps each target pixel back to its source. With a 12-wide shape at
            // scale 2, target (3, 5) is element 5 * 24 + 3 = 123 and reads source (1, 2), element
            // 25.
            pixels[static_cast<std::size_t>(y) * width + x] =
                shape.argb[static_cast<std::size_t>(y / scale) * shape.width + x / scale];
        }
    }
    return pixels;
}

PointerTable::PointerTable() {
    for (const Art& art : BuiltInArt()) {
        // The id comes from the enumeration value, not from the position in the list, so the
        // drawings may be reordered freely. A system pointer without a drawing would have no
        // entry, and Find would return null for its id.
        entries_.push_back({SystemPointerId(art.pointer), ShapeFromArt(art)});
    }
}

// Works on a local shape and touches the table only after every check has passed, so a refused
// call leaves the entries unchanged and uses up no id.
PointerId PointerTable::Create(const std::vector<std::uint8_t>& indexes, int width, int height,
                               Point hotSpot, std::string* error) {
    // Lets each check report and return in one statement. The caller may pass a null `error`; on
    // success the string is not written, so an old text in it remains.
    auto fail = [error](const char* reason) {
        if (error != nullptr) {
            *error = reason;
        }
        return NO_POINTER;
    };
    // Must come before the product below: it keeps negative sizes out of the unsigned conversion
    // and limits the cell count to 256 * 256 = 65536.
    if (width < 1 || height < 1 || width > MAX_SIZE || height > MAX_SIZE) {
        return fail("pointer size out of range");
    }
    if (hotSpot.x < 0 || hotSpot.y < 0 || hotSpot.x >= width || hotSpot.y >= height) {
        return fail("hot spot outside the pointer");
    }
    std::size_t cells = static_cast<std::size_t>(width) * height;
    // A longer array is accepted, and the indexes beyond the last cell are ignored.
    if (indexes.size() < cells) {
        return fail("fewer colour indexes than pointer cells");
    }
    PointerShape shape;
    shape.width = width;
    shape.height = height;
    shape.hotSpot = hotSpot;
    shape.argb.resize(cells);
    for (std::size_t i = 0; i < cells; ++i) {
        std::uint8_t index = indexes[i];
        if (index == TRANSPARENT) {
            shape.argb[i] = 0;
        } else if (index < STANDARD_COLOR_COUNT) {
            // The alpha byte has to be filled in, or a black cell would equal the transparent
            // value 0.
            shape.argb[i] = 0xFF000000 | StandardColor(index);
        } else {
            return fail("colour index neither 0..15 nor 255");
        }
    }
    // The counter starts at 0x100, above the system ids 1..16, which lets Destroy tell the two
    // kinds apart by range.
    PointerId id = next_++;
    entries_.push_back({id, std::move(shape)});
    return id;
}

bool PointerTable::Destroy(PointerId id) {
    // Count is 16, which is also the id of the last system pointer, DropCopy (15 + 1). The
    // comparison therefore covers all system pointers, and NO_POINTER as well.
    if (id <= static_cast<PointerId>(SystemPointer::Count)) {
        return false;
    }
    auto it =
        std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
    if (it == entries_.end()) {
        return false;
    }
    // Erasing shifts the entries behind this one, so shape addresses obtained from Find before
    // this call must not be used afterwards.
    entries_.erase(it);
    return true;
}

// Searches from the front and returns null when no entry has the id. The result points into the
// table's own vector, where Create may reallocate the storage, so look the shape up again after
// changing the table.
const PointerShape* PointerTable::Find(PointerId id) const {
    for (const Entry& entry : entries_) {
        if (entry.id == id) {
            return &entry.shape;
        }
    }
    return nullptr;
}

} // namespace host
