// See image_form.hpp. The form of a 3 x 2 pointer:
//
//   {"width": 3, "height": 2, "hotSpot": [1, 0], "rows": ["0F.", "C1A"]}
#include "tools/textform/image_form.hpp"

#include "base/hex_digit.hpp"
#include "image/image.hpp"

namespace vesk::textform {

using nlohmann::json;

namespace {

// Indexed by palette index, so the position of each digit is its value: cell 10 is written "A".
const char CELL_CODES[] = "0123456789ABCDEF";
constexpr char TRANSPARENT_CODE = '.';

// The cell a form character stands for, or -1.
int CellOfCode(char code) {
    if (code == TRANSPARENT_CODE)
        return IMAGE_TRANSPARENT;
    return HexDigitValue(code);
}

// The range is tested in long long, before a caller narrows the value to int: 70000 is refused
// here. A number with a fraction part, even 3.0, is not an integer to the JSON library.
bool IsInt16(const json& value) {
    return value.is_number_integer() && value.get<long long>() >= INT16_MIN &&
           value.get<long long>() <= INT16_MAX;
}

} // namespace

// Decodes the record, then encodes the result again and compares, so a form is given only for
// bytes it can reproduce. `form` is assigned at the very end and keeps its old value on failure.
bool DecodeImage(const std::vector<std::uint8_t>& bytes, const std::string& directory, json* form) {
    const std::uint16_t kind = KindOfDirectory(directory);
    if (!kind)
        return false;
    const bool withHotSpot = kind == IMAGE_POINTER;
    VSK_IMAGE image;
    if (DecodeImageRecord(bytes, withHotSpot, true, &image) != 0)
        return false;
    // The reader turns bytes outside the palette into transparent cells: such a record would
    // not come back as it was.
    std::vector<std::uint8_t> again;
    if (EncodeImageRecord(image, withHotSpot, &again) != 0 || again != bytes)
        return false;
    json rows = json::array();
    for (int y = 0; y < image.height; ++y) {
        std::string row;
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t cell = image.Cell(x, y);
            // The three cells 0, 15 and transparent become "0F.". Transparency is tested first
            // because it has no place in CELL_CODES.
            row += cell == IMAGE_TRANSPARENT ? TRANSPARENT_CODE : CELL_CODES[cell];
        }
        rows.push_back(row);
    }
    json result = {{"width", image.width}, {"height", image.height}};
    if (withHotSpot)
        result["hotSpot"] = {image.hotSpotX, image.hotSpotY};
    result["rows"] = rows;
    *form = std::move(result);
    return true;
}

bool EncodeImage(const json& form, const std::string& directory, std::vector<std::uint8_t>* bytes,
                 std::string* error) {
    const std::uint16_t kind = KindOfDirectory(directory);
    if (!kind) {
        *error = "an image belongs in ~UI_BITMAP, ~UI_ICON or ~UI_MOUSE, not " + directory;
        return false;
    }
    const bool withHotSpot = kind == IMAGE_POINTER;
    // The object test must come first, since value() throws on other JSON types. A missing member
    // reads as null and so fails the same test as one of the wrong type.
    if (!form.is_object() || !IsInt16(form.value("width", json())) ||
        !IsInt16(form.value("height", json())) || !form.value("rows", json()).is_array()) {
        *error = "an image needs \"width\", \"height\" (integers) and \"rows\" (strings)";
        return false;
    }
    const json hotSpot = form.value("hotSpot", json());
    if (withHotSpot && !(hotSpot.is_array() && hotSpot.size() == 2 && IsInt16(hotSpot[0]) &&
                         IsInt16(hotSpot[1]))) {
        *error = "a pointer needs \"hotSpot\": two integers from -32768 to 32767";
        return false;
    }
    // Null stands for an absent hot spot, so an explicit null is accepted here too.
    if (!withHotSpot && !hotSpot.is_null()) {
        *error = "only pointers (~UI_MOUSE) have a \"hotSpot\"";
        return false;
    }
    VSK_IMAGE image;
    image.width = form["width"].get<int>();
    image.height = form["height"].get<int>();
    // The size is checked before the rows are measured against it; a nonzero result is an error
    // code that ImageErrorText puts into words.
    if (const int bad = CheckImageSize(image.width, image.height)) {
        *error = ImageErrorText(bad);
        return false;
    }
    const json& rows = form["rows"];
    if (rows.size() != static_cast<std::size_t>(image.height)) {
        *error = "\"rows\" must hold \"height\" strings";
        return false;
    }
    for (const json& row : rows) {
        // The length is counted in bytes, so a character that takes several bytes in UTF-8 counts
        // more than once.
        if (!row.is_string() ||
            row.get_ref<const std::string&>().size() != static_cast<std::size_t>(image.width)) {
            *error = "every row must be a string of \"width\" characters";
            return false;
        }
        for (const char code : row.get_ref<const std::string&>()) {
            const int cell = CellOfCode(code);
            if (cell < 0) {
                *error =
                    std::string("a cell is a hexadecimal digit or \".\", not \"") + code + "\"";
                return false;
            }
            // Cells are appended row by row from the left: a 3 x 2 image with "0F." and "C1A" ends
            // with six cells, the first two being 0 and 15.
            image.cells.push_back(static_cast<std::uint8_t>(cell));
        }
    }
    if (withHotSpot) {
        image.hotSpotX = hotSpot[0].get<int>();
        image.hotSpotY = hotSpot[1].get<int>();
    }
    // Encoding goes into a local vector, so the caller's bytes stay as they were when it fails.
    std::vector<std::uint8_t> encoded;
    if (const int failed = EncodeImageRecord(image, withHotSpot, &encoded)) {
        *error = ImageErrorText(failed);
        return false;
    }
    *bytes = std::move(encoded);
    return true;
}

} // namespace vesk::textform
