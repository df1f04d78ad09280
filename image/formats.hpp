// The reader and writer of each image file format, behind ReadImage and WriteImage
// (image/image.hpp), which check the format number and the image before calling a writer.
//
// Readers build the image in a local value and hand it over only when it is whole; writers
// append to `out` and may assume a valid image. The byte layouts are documented in each
// format's source file.
#pragma once

#include "image/image.hpp"

namespace vesk::image {

int ReadNative(const std::vector<std::uint8_t>& bytes, VSK_IMAGE* image);
void WriteNative(const VSK_IMAGE& image, std::vector<std::uint8_t>* out);

int ReadOs2(const std::vector<std::uint8_t>& bytes, VSK_IMAGE* image);
void WriteOs2(const VSK_IMAGE& image, std::vector<std::uint8_t>* out);

int ReadWindowsBitmap(const std::vector<std::uint8_t>& bytes, VSK_IMAGE* image);
void WriteWindowsBitmap(const VSK_IMAGE& image, std::vector<std::uint8_t>* out);

int ReadWindowsIcon(const std::vector<std::uint8_t>& bytes, VSK_IMAGE* image);
void WriteWindowsIcon(const VSK_IMAGE& image, std::vector<std::uint8_t>* out);

int ReadXpm(const std::vector<std::uint8_t>& bytes, VSK_IMAGE* image);
void WriteXpm(const VSK_IMAGE& image, std::vector<std::uint8_t>* out);

// The value a 4-bit row stores for a cell: its low four bits (a transparent cell gives 15, the
// white that a format without a mask shows for it).
std::uint8_t FourBitValue(std::uint8_t cell);

} // namespace vesk::image
