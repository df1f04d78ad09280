// Character maps: loading a code set, mapping characters and texts, and the ISO 8859-1
// character classes, case and case-insensitive comparison.
#include "intl/map_chars.hpp"

#include "storage/object.hpp"

#include <cstring>
#include <memory>

// Loads a pair of byte tables from a storage file and translates text through them. The loading
// constructor walks down to the code set's directory, reads both tables through ReadTable and
// takes them over once both pass their checks, so a failed load leaves null tables. Text
// conversions run through Convert, which picks the destination, and Map, which returns a code
// unchanged when a table is missing or the code is out of range. The static buffers are shared by
// all maps, so a result must be copied before the next call that uses the same buffer.
// Classification and case use no tables.
std::string VSK_MAP_CHARS::isoFileName = "iso.dat";

namespace {
// One static result buffer per direction and one for MapToHardware, as callers were promised.
char hardwareBuffer[VSK_MAP_CHARS::STATIC_BUFFER];
char isoBuffer[VSK_MAP_CHARS::STATIC_BUFFER];
char oneCharacter[2];

// Reads one table object: first code, last code, then last - first + 1 entries. Answers 0 or
// the error; a short object or a range running backwards is damaged (9).
int ReadTable(VSK_STORAGE_READ_ONLY& storage, const char* objectName, std::uint8_t* first,
              std::uint8_t* last, std::unique_ptr<std::uint8_t[]>* table) {
    VSK_STORAGE_OBJECT_READ_ONLY stream(&storage, objectName);
    if (stream.error)
        return stream.error;
    // Checking the order here keeps the count below at 1 or more. A short read without a stream
    // error still has to give a nonzero result, hence the fallback code.
    if (stream.ReadUInt8(first) != 1 || stream.ReadUInt8(last) != 1 || *last < *first)
        return stream.error ? stream.error : VSK_ERROR_INVALID;
    // Computed as int because a full table, 0 to 255, has 256 entries, which a byte cannot hold.
    const int count = *last - *first + 1;
    auto entries = std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(count));
    if (stream.ReadBytes(entries.get(), 1, count) != count)
        return stream.error ? stream.error : VSK_ERROR_INVALID;
    *table = std::move(entries);
    return 0;
}
} // namespace

// ---- construction

VSK_MAP_CHARS::VSK_MAP_CHARS(const char* name) : ownsTables(true) {
    // A null name counts as empty and is refused before strchr or strcmp could read it.
    const std::size_t length = name ? std::strlen(name) : 0;
    if (length == 0 || length > static_cast<std::size_t>(NAME_LENGTH) || std::strchr(name, '~') ||
        std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) {
        // The name becomes a directory of the file: one that is not a plain name is refused.
        error = VSK_ERROR_INVALID;
        return;
    }
    std::memcpy(mapName, name, length + 1);
    VSK_STORAGE_READ_ONLY storage(isoFileName.c_str());
    if (storage.error) {
        error = storage.error;
        return;
    }
    if (storage.ChangeDirectory("~VSK_INTERNATIONAL") != 0 || storage.ChangeDirectory("ISO") != 0 ||
        storage.ChangeDirectory(name) != 0) {
        // A failed directory change may leave no storage error, and a zero here would pass for a
        // successful load.
        error = storage.error ? storage.error : VSK_ERROR_NOT_FOUND;
        return;
    }
    // Local owners free a table already read if a later step fails; the members take over by
    // release() after the last check.
    std::unique_ptr<std::uint8_t[]> hardware, iso;
    std::uint8_t hardwareFirst = 0, hardwareLast = 0, isoFirst = 0, isoLast = 0;
    error = ReadTable(storage, "toHardware", &hardwareFirst, &hardwareLast, &hardware);
    if (!error)
        error = ReadTable(storage, "toISO", &isoFirst, &isoLast, &iso);
    // One range serves both tables, so tables of different ranges would be read past their
    // end: such a code set is damaged.
    if (!error && (hardwareFirst != isoFirst || hardwareLast != isoLast))
        error = VSK_ERROR_INVALID;
    if (error)
        return;
    firstCode = isoFirst;
    lastCode = isoLast;
    hardwareTable = hardware.release();
    isoTable = iso.release();
}

// Tables passed in with ownsTables false may be static arrays, which must not reach delete[].
// After a failed load both pointers are null and deleting them does nothing.
VSK_MAP_CHARS::~VSK_MAP_CHARS() {
    if (ownsTables) {
        delete[] hardwareTable;
        delete[] isoTable;
    }
}

// ---- mapping

int VSK_MAP_CHARS::Map(const std::uint8_t* table, int c) const {
    // The mask makes a negative char usable as a code: -23 becomes 0xE9.
    const int code = c & 0xFF;
    if (!hardwareTable || !isoTable || code < firstCode || code > lastCode)
        return code;
    // Entry 0 belongs to firstCode: with a range starting at 128, code 130 reads entry 2.
    return table[code - firstCode];
}

const char* VSK_MAP_CHARS::MapToHardware(int c) const {
    oneCharacter[0] = static_cast<char>(Map(hardwareTable, c));
    oneCharacter[1] = '\0';
    return oneCharacter;
}

int VSK_MAP_CHARS::MapToISO(int c) const {
    return Map(isoTable, c);
}

// One byte maps to one byte, so the length stays the same and `buffer` may be `text` itself: each
// byte is read before it is overwritten.
char* VSK_MAP_CHARS::Convert(const char* text, char* buffer, bool allocate,
                             const std::uint8_t* table, char* staticBuffer) const {
    if (!text)
        return nullptr;
    std::size_t length = std::strlen(text);
    char* result = buffer;
    if (!result && allocate) {
        result = new char[length + 1];
    } else if (!result) {
        result = staticBuffer;
        // Only the static buffer cuts the text: 300 characters become 255 plus the terminator.
        if (length > STATIC_BUFFER - 1)
            length = STATIC_BUFFER - 1;
    }
    for (std::size_t i = 0; i < length; ++i)
        result[i] = static_cast<char>(Map(table, static_cast<unsigned char>(text[i])));
    result[length] = '\0';
    return result;
}

char* VSK_MAP_CHARS::TextToHardware(const char* text, char* buffer, bool allocate) const {
    return Convert(text, buffer, allocate, hardwareTable, hardwareBuffer);
}

char* VSK_MAP_CHARS::TextToISO(const char* text, char* buffer, bool allocate) const {
    return Convert(text, buffer, allocate, isoTable, isoBuffer);
}

// ---- character classes and case

namespace {
constexpr int Byte(int c) {
    return c & 0xFF;
}
constexpr bool In(int c, int low, int high) {
    return c >= low && c <= high;
}
} // namespace

int VSK_MAP_CHARS::IsAscii(int c) {
    return Byte(c) <= 0x7F;
}
int VSK_MAP_CHARS::IsControl(int c) {
    return Byte(c) <= 0x1F || In(Byte(c), 0x7F, 0x9F);
}
int VSK_MAP_CHARS::IsDigit(int c) {
    return In(Byte(c), '0', '9');
}
int VSK_MAP_CHARS::IsHexDigit(int c) {
    return IsDigit(c) || In(Byte(c), 'a', 'f') || In(Byte(c), 'A', 'F');
}
int VSK_MAP_CHARS::IsSpace(int c) {
    return Byte(c) == 0x20 || In(Byte(c), 0x09, 0x0D) || Byte(c) == 0xA0;
}
// Differs from IsGraphic only at the blank, 0x20; the no-break space 0xA0 passes both.
int VSK_MAP_CHARS::IsPrintable(int c) {
    return In(Byte(c), 0x20, 0x7E) || Byte(c) >= 0xA0;
}
int VSK_MAP_CHARS::IsGraphic(int c) {
    return In(Byte(c), 0x21, 0x7E) || Byte(c) >= 0xA0;
}
// The gap at 0xD7 is the multiplication sign, which sits among the capitals.
int VSK_MAP_CHARS::IsUpper(int c) {
    return In(Byte(c), 'A', 'Z') || In(Byte(c), 0xC0, 0xD6) || In(Byte(c), 0xD8, 0xDE);
}
int VSK_MAP_CHARS::IsLower(int c) {
    return In(Byte(c), 'a', 'z') || In(Byte(c), 0xDF, 0xF6) || Byte(c) >= 0xF8;
}
int VSK_MAP_CHARS::IsAlpha(int c) {
    return IsUpper(c) || IsLower(c);
}
int VSK_MAP_CHARS::IsAlphaNumeric(int c) {
    return IsAlpha(c) || IsDigit(c);
}
int VSK_MAP_CHARS::IsPunctuation(int c) {
    const int b = Byte(c);
    return In(b, 0x21, 0x2F) || In(b, 0x3A, 0x3F) || In(b, 0x5B, 0x60) || In(b, 0x7B, 0x7E) ||
           In(b, 0xA1, 0xBF) || b == 0xD7 || b == 0xF7;
}
int VSK_MAP_CHARS::ToLower(int c) {
    return IsUpper(c) ? Byte(c) + 0x20 : Byte(c);
}
// 0xDF and 0xFF are small letters without a capital in ISO 8859-1, so they come back unchanged.
// IsLower therefore cannot replace these ranges.
int VSK_MAP_CHARS::ToUpper(int c) {
    const int b = Byte(c);
    return In(b, 'a', 'z') || In(b, 0xE0, 0xF6) || In(b, 0xF8, 0xFE) ? b - 0x20 : b;
}

// ---- comparison

int VSK_MAP_CHARS::CompareNoCaseN(const char* a, const char* b, int n) {
    for (int i = 0; i < n; ++i) {
        const int x = ToLower(static_cast<unsigned char>(a[i]));
        const int y = ToLower(static_cast<unsigned char>(b[i]));
        // Equal zeros mean both texts ended together, giving 0; if one ends first, its 0 makes it
        // the smaller.
        if (x != y || x == 0)
            return x - y;
    }
    return 0;
}

// Both texts must be non-null and terminated. Folding to small letters decides the order of the
// signs between the cases: "_" (0x5F) sorts before "Z", which compares as 0x7A.
int VSK_MAP_CHARS::CompareNoCase(const char* a, const char* b) {
    for (std::size_t i = 0;; ++i) {
        const int x = ToLower(static_cast<unsigned char>(a[i]));
        const int y = ToLower(static_cast<unsigned char>(b[i]));
        if (x != y || x == 0)
            return x - y;
    }
}

void VSK_MAP_CHARS::UpperText(char* text) {
    for (; text && *text; ++text)
        *text = static_cast<char>(ToUpper(static_cast<unsigned char>(*text)));
}

void VSK_MAP_CHARS::LowerText(char* text) {
    for (; text && *text; ++text)
        *text = static_cast<char>(ToLower(static_cast<unsigned char>(*text)));
}
