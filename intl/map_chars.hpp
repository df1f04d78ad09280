// Character maps: VSK_MAP_CHARS converts text between the library's ISO 8859-1 and the host's
// code page, one byte at a time through two 256-entry tables. The built-in map pairs ISO
// 8859-1 with code page 850 (the host's code page here); other code sets load from "iso.dat".
// The same class fixes the character classes and case of ISO 8859-1 and the case-insensitive
// comparison the whole library uses.
//
// Which map is the system map, and when it is chosen, is VSK_INTERNATIONAL's. File names are
// the host's bytes and never pass through a map.
#pragma once

#include "intl/international.hpp"

#include <cstdint>

// The built-in tables: ISO 8859-1 -> code page 850, and code page 850 -> ISO 8859-1.
extern const std::uint8_t VSK_ISO_TO_CP850[256];
extern const std::uint8_t VSK_CP850_TO_ISO[256];

// Invariants:
//   1. Tables cover firstCode..lastCode; unless both are set the map converts nothing.
//   2. Tables are freed by the map exactly when `ownsTables` is set.
class VSK_MAP_CHARS : public VSK_INTERNATIONAL {
public:
    static constexpr int NAME_LENGTH = 11;
    static constexpr int STATIC_BUFFER = 256;

    // A map over given tables (range 0 to 255); without both tables it converts nothing.
    constexpr VSK_MAP_CHARS(const char* name, const std::uint8_t* hardware, const std::uint8_t* iso,
                            bool owns)
        : hardwareTable(hardware), isoTable(iso), ownsTables(owns) {
        for (int i = 0; name && name[i] && i < NAME_LENGTH; ++i)
            mapName[i] = name[i];
    }
    // Loads the code set `name` from the character-set file; on failure `error` is set and the
    // map converts nothing. A name that is empty, holds "~" or is longer than NAME_LENGTH is
    // refused with error 9.
    explicit VSK_MAP_CHARS(const char* name);
    ~VSK_MAP_CHARS() override;
    VSK_MAP_CHARS(const VSK_MAP_CHARS&) = delete;
    VSK_MAP_CHARS& operator=(const VSK_MAP_CHARS&) = delete;

    std::uint8_t firstCode = 0;
    std::uint8_t lastCode = 255;
    const std::uint8_t* hardwareTable = nullptr;
    const std::uint8_t* isoTable = nullptr;
    bool ownsTables = false;
    std::uint16_t directorySeparator = '/';
    int error = 0;
    char mapName[NAME_LENGTH + 1] = {};

    // The character-set file the loading constructor reads (along the search path).
    static std::string isoFileName;

    // ---- mapping
    // One-character text (a static buffer) holding the host code of ISO code `c`.
    const char* MapToHardware(int c) const;
    int MapToISO(int c) const;
    // Null for a null text. With `buffer` (which must hold the text) the result goes there;
    // else with `allocate` a new[] buffer the caller delete[]s; else a static buffer per
    // direction, which holds at most STATIC_BUFFER - 1 characters and is overwritten by the
    // next call. A character that maps to 0 ends the result.
    char* TextToHardware(const char* text, char* buffer = nullptr, bool allocate = false) const;
    char* TextToISO(const char* text, char* buffer = nullptr, bool allocate = false) const;

    // ---- ISO 8859-1 character classes and case (on the byte value of `c`)
    static int IsAscii(int c);
    static int IsControl(int c);
    static int IsDigit(int c);
    static int IsHexDigit(int c);
    static int IsSpace(int c);
    static int IsPrintable(int c);
    static int IsGraphic(int c);
    static int IsUpper(int c);
    static int IsLower(int c);
    static int IsAlpha(int c);
    static int IsAlphaNumeric(int c);
    static int IsPunctuation(int c);
    static int ToLower(int c);
    static int ToUpper(int c);

    // Negative, 0 or positive, comparing with capitals folded to small letters.
    static int CompareNoCase(const char* a, const char* b);
    // At most `n` characters; 0 when `n` is 0.
    static int CompareNoCaseN(const char* a, const char* b, int n);
    static void UpperText(char* text);
    static void LowerText(char* text);

private:
    char* Convert(const char* text, char* buffer, bool allocate, const std::uint8_t* table,
                  char* staticBuffer) const;
    int Map(const std::uint8_t* table, int c) const;
};
