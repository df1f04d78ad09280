// The reader and writer of each image file format, behind ReadImage and WriteImage
// (image/image.hpp), which check the format number and the image before calling a writer.
//
// Readers build the image in a local value and hand it over only when it is whole; writers
// append to `out` and may assume a valid image. A reader given `why` tells in it what it
// refused and why, where its code alone would not. The byte layouts are documented in each
// format's source file.
#pragma once

#include "image/image.hpp"

namespace vesk::image {

int ReadNative(const std::vector<std::uint8_t>& bytes, VSK_IMAGE* image);
void WriteNative(const VSK_IMAGE& image, std::vector<std::uint8_t>* out);

int ReadOs2(const std::vector<std::uint8_t>& bytes, VSK_IMAGE* image, std::string* why);
void WriteOs2(const VSK_IMAGE& image, std::vector<std::uint8_t>* out);

int ReadWindowsBitmap(const std::vector<std::uint8_t>& bytes, VSK_IMAGE* image, std::string* why);
void WriteWindowsBitmap(const VSK_IMAGE& image, std::vector<std::uint8_t>* out);

int ReadWindowsIcon(const std::vector<std::uint8_t>& bytes, VSK_IMAGE* image, std::string* why);
void WriteWindowsIcon(const VSK_IMAGE& image, std::vector<std::uint8_t>* out);

int ReadXpm(const std::vector<std::uint8_t>& bytes, VSK_IMAGE* image);
void WriteXpm(const VSK_IMAGE& image, std::vector<std::uint8_t>* out);

// PNG (png_format.cpp): the whole of `bytes` as one PNG file, its pixels mapped by CellOfPixel.
int ReadPng(const std::vector<std::uint8_t>& bytes, VSK_IMAGE* image, std::string* why);
// The same for `size` bytes at `data` (a Windows icon's PNG data); a bitmap image.
int DecodePngCells(const std::uint8_t* data, std::size_t size, VSK_IMAGE* image, std::string* why);
// True when the bytes start with the 8-byte PNG signature.
bool IsPngSignature(const std::uint8_t* data, std::size_t size);

// Answers `code`, and puts `sentence` into `why` when it is given.
int Refuse(std::string* why, int code, const std::string& sentence);
// CheckImageSize for the size a file gives; for an image too large, `why` tells its size.
int CheckFileImageSize(long long width, long long height, std::string* why);

// The value a 4-bit row stores for a cell: its low four bits (a transparent cell gives 15, the
// white that a format without a mask shows for it).
std::uint8_t FourBitValue(std::uint8_t cell);

} // namespace vesk::image
