// Image files of other programs' kinds built byte by byte, for the readers' tests: Windows
// bitmaps and icon images of 8 to 32 bits per pixel, and PNG files with stored (uncompressed)
// deflate blocks, checksums and all. They are small and exact, so that a test can cut or patch
// any field; files as other programs really write them come from PIL (outside_reader_test.cpp).
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace crafted {

using Bytes = std::vector<std::uint8_t>;

inline void Put16(Bytes* out, std::uint32_t value) {
    out->push_back(static_cast<std::uint8_t>(value));
    out->push_back(static_cast<std::uint8_t>(value >> 8));
}
inline void Put32(Bytes* out, std::uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}
inline void Put32BigEndian(Bytes* out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out->push_back(static_cast<std::uint8_t>(value >> shift));
}

// The bytes of a padded row of `width` pixels of `bits`.
inline std::size_t RowSize(int width, int bits) {
    return (static_cast<std::size_t>(width) * static_cast<std::size_t>(bits) + 31) / 32 * 4;
}

struct Bitmap {
    int width = 3;
    int height = 2;
    int bits = 24;
    std::uint32_t colors = 0;      // colour table entries, written as "colours used"
    std::uint32_t compression = 0; // 3: bit fields (three masks after a 40-byte header)
    Bytes table;                   // colours * 4 bytes: blue, green, red, 0
    Bytes rows;                    // the stored rows, bottom first; zeros when empty
};

// The 40-byte information header, the height as given.
inline void PutInformation(Bytes* out, const Bitmap& b, int storedHeight) {
    Put32(out, 40);
    Put32(out, static_cast<std::uint32_t>(b.width));
    Put32(out, static_cast<std::uint32_t>(storedHeight));
    Put16(out, 1);
    Put16(out, static_cast<std::uint32_t>(b.bits));
    Put32(out, b.compression);
    Put32(out, static_cast<std::uint32_t>(b.rows.size()));
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, b.colors);
    Put32(out, 0);
}

inline Bytes Rows(const Bitmap& b) {
    return b.rows.empty() ? Bytes(RowSize(b.width, b.bits) * static_cast<std::size_t>(b.height), 0)
                          : b.rows;
}

// A Windows bitmap file: file header, information header, bit fields (compression 3: the
// 8-8-8 masks), colour table, rows.
inline Bytes WindowsBitmap(const Bitmap& b) {
    Bytes body;
    PutInformation(&body, b, b.height);
    if (b.compression == 3) {
        Put32(&body, 0x00FF0000);
        Put32(&body, 0x0000FF00);
        Put32(&body, 0x000000FF);
    }
    body.insert(body.end(), b.table.begin(), b.table.end());
    const Bytes rows = Rows(b);
    Bytes file{'B', 'M'};
    Put32(&file, static_cast<std::uint32_t>(14 + body.size() + rows.size()));
    Put32(&file, 0);
    Put32(&file, static_cast<std::uint32_t>(14 + body.size()));
    file.insert(file.end(), body.begin(), body.end());
    file.insert(file.end(), rows.begin(), rows.end());
    return file;
}

// A Windows icon (type 1) or cursor (type 2) file of one entry holding `data`.
inline Bytes IconFile(const Bytes& data, int width, int height, std::uint16_t type = 1,
                      std::uint16_t hotSpotX = 0, std::uint16_t hotSpotY = 0) {
    Bytes file;
    Put16(&file, 0);
    Put16(&file, type);
    Put16(&file, 1);
    file.push_back(static_cast<std::uint8_t>(width < 256 ? width : 0));
    file.push_back(static_cast<std::uint8_t>(height < 256 ? height : 0));
    file.push_back(0);
    file.push_back(0);
    Put16(&file, hotSpotX);
    Put16(&file, hotSpotY);
    Put32(&file, static_cast<std::uint32_t>(data.size()));
    Put32(&file, 22);
    file.insert(file.end(), data.begin(), data.end());
    return file;
}

// An icon image: information header of twice the height, table, colour rows, then the mask
// rows (`mask`, bottom first, 1 bit a pixel padded to 4 bytes; zeros when empty).
inline Bytes IconImage(const Bitmap& b, const Bytes& mask = {}) {
    Bytes data;
    PutInformation(&data, b, 2 * b.height);
    data.insert(data.end(), b.table.begin(), b.table.end());
    const Bytes rows = Rows(b);
    data.insert(data.end(), rows.begin(), rows.end());
    const Bytes masks =
        mask.empty() ? Bytes(RowSize(b.width, 1) * static_cast<std::size_t>(b.height), 0) : mask;
    data.insert(data.end(), masks.begin(), masks.end());
    return data;
}

// ---- PNG

inline std::uint32_t Crc32(const Bytes& bytes, std::size_t from) {
    std::uint32_t crc = 0xFFFFFFFF;
    for (std::size_t i = from; i < bytes.size(); ++i) {
        crc ^= bytes[i];
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    return ~crc;
}

inline void PutChunk(Bytes* png, const char* type, const Bytes& data) {
    Put32BigEndian(png, static_cast<std::uint32_t>(data.size()));
    Bytes chunk(type, type + 4);
    chunk.insert(chunk.end(), data.begin(), data.end());
    png->insert(png->end(), chunk.begin(), chunk.end());
    Put32BigEndian(png, Crc32(chunk, 0));
}

// `raw` (each row a filter byte 0 and its samples) as a zlib stream of stored blocks.
inline Bytes StoredZlib(const Bytes& raw) {
    Bytes out{0x78, 0x01};
    std::size_t at = 0;
    do {
        const std::size_t length = std::min<std::size_t>(raw.size() - at, 65535);
        out.push_back(at + length == raw.size() ? 1 : 0);
        Put16(&out, static_cast<std::uint32_t>(length));
        Put16(&out, static_cast<std::uint32_t>(~length & 0xFFFF));
        out.insert(out.end(), raw.begin() + static_cast<long>(at),
                   raw.begin() + static_cast<long>(at + length));
        at += length;
    } while (at < raw.size());
    std::uint32_t a = 1, b = 0;
    for (const std::uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    Put32BigEndian(&out, (b << 16) | a);
    return out;
}

// An 8-bit RGBA PNG (colour type 6) of `rgba` (4 bytes a pixel, top row first); `declared`
// width and height go into the header when given, so that they may differ from the pixels.
inline Bytes RgbaPng(int width, int height, const Bytes& rgba, int declaredWidth = -1,
                     int declaredHeight = -1) {
    Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    Put32BigEndian(&header, static_cast<std::uint32_t>(declaredWidth < 0 ? width : declaredWidth));
    Put32BigEndian(&header,
                   static_cast<std::uint32_t>(declaredHeight < 0 ? height : declaredHeight));
    header.insert(header.end(), {8, 6, 0, 0, 0});
    PutChunk(&png, "IHDR", header);
    Bytes raw;
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        const auto row = rgba.begin() + static_cast<long>(y) * width * 4;
        raw.insert(raw.end(), row, row + static_cast<long>(width) * 4);
    }
    PutChunk(&png, "IDAT", StoredZlib(raw));
    PutChunk(&png, "IEND", {});
    return png;
}

} // namespace crafted
