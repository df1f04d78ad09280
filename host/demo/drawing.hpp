// The contents of the demo's frames: shapes, text and bitmaps, drawn with a painter whose
// origin is the top-left pixel of the client area.
#pragma once

#include "host/drawing_context.hpp"
#include "host/raster/font.hpp"

namespace demo {

void DrawShapes(host::Painter& painter, const host::Font& font);
void DrawText(host::Painter& painter, const host::Font& font, const host::Font& fixed);
void DrawBitmaps(host::Painter& painter, const host::Font& font);

} // namespace demo
