// The raster's chief header: the framebuffer, the painter and what it draws with (geometry,
// colours, bitmaps, fonts, the code page) and PNG files. Everything is in device coordinates.
//
// Not here: windows, clipping to windows, input and back ends (the rest of host/).
#pragma once

#include "host/raster/bitmap.hpp"
#include "host/raster/codepage.hpp"
#include "host/raster/color.hpp"
#include "host/raster/font.hpp"
#include "host/raster/framebuffer.hpp"
#include "host/raster/geometry.hpp"
#include "host/raster/painter.hpp"
#include "host/raster/png.hpp"
#include "host/raster/shape.hpp"
