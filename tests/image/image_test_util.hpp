// What the image tests share: byte literals written as hexadecimal text, field patches, a
// small image whose every cell differs from its neighbours, and running a shell command.
// The tests themselves, and the outside tools they call, are not here.
#pragma once

#include "image/image.hpp"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <sys/wait.h>

// "42 4D 00" -> {0x42, 0x4D, 0x00}; spaces and line breaks are ignored.
inline std::vector<std::uint8_t> Hex(const std::string& text) {
    std::vector<std::uint8_t> bytes;
    std::string digits;
    for (const char c : text)
        if (c != ' ' && c != '\n')
            digits += c;
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
    return bytes;
}

inline void Patch16(std::vector<std::uint8_t>* bytes, std::size_t at, std::uint32_t value) {
    (*bytes)[at] = static_cast<std::uint8_t>(value);
    (*bytes)[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

inline void Patch32(std::vector<std::uint8_t>* bytes, std::size_t at, std::uint32_t value) {
    Patch16(bytes, at, value & 0xFFFF);
    Patch16(bytes, at + 2, value >> 16);
}

inline std::uint32_t Read32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) |
           (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}

// Cells cycle through the 16 colours and transparent, so that a shifted row, a swapped
// nibble or a flipped image never reads back equal.
inline VSK_IMAGE PatternImage(int width, int height, std::uint16_t kind = IMAGE_BITMAP) {
    VSK_IMAGE image = MakeImage(width, height);
    image.imageFlags = kind;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int value = (x * 7 + y * 3) % 17;
            image.cells[static_cast<std::size_t>(y * width + x)] =
                value == 16 ? IMAGE_TRANSPARENT : static_cast<std::uint8_t>(value);
        }
    if (kind == IMAGE_POINTER) {
        image.hotSpotX = width / 2;
        image.hotSpotY = height - 1;
    }
    return image;
}

// Runs `command` through the shell; its standard output, and its exit status in `status`.
inline std::string RunShell(const std::string& command, int* status) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        *status = -1;
        return output;
    }
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output.append(buffer, got);
    const int raw = pclose(pipe);
    *status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return output;
}
