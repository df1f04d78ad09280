// PNG files of framebuffers, through libpng: screenshots and images a test or a tool compares.
// Files are 8-bit RGB without alpha.
//
// Not here: the image editor's own image formats, and choosing when to take a screenshot.
#pragma once

#include <string>

#include "host/raster/framebuffer.hpp"

namespace host {

// The PNG file of the framebuffer, into `png`. False with `error` set (an empty framebuffer).
bool EncodePng(const Framebuffer& framebuffer, std::string* png, std::string* error);

// Writes the framebuffer to `path` as every output of the library is written
// (storage/output_file.hpp): "-" is standard output, a FIFO or device is fed in place, a link's
// target is replaced, and a file is replaced whole keeping its mode, so a failure leaves any
// earlier file as it was. False with `error` set on failure.
bool WritePng(const Framebuffer& framebuffer, const std::string& path, std::string* error);

// Reads a PNG of any colour type and depth into `out` (alpha is composed over black). The file
// is treated as hostile: images larger than Framebuffer::MAX_SIZE either way are refused before
// anything is allocated. On failure `out` is unchanged and `error` set.
bool ReadPng(const std::string& path, Framebuffer* out, std::string* error);

} // namespace host
