// Invariants of the drawing bracket:
//   1. drawingDepth_ counts the open BeginDrawing calls; only the outermost takes a context.
//   2. context_ is non-null exactly while a bracket is open and a context could be had: then
//      it is either owned_ (taken from the host) or the paint context lent by PreparePaint.
//   3. owned_ is released when the depth returns to 0, never earlier.
#include "framework/host_display.hpp"

#include "host/controls/control_paint.hpp"
#include "host/controls/frame.hpp"
#include "host/window_system.hpp"
#include "intl/international.hpp"
#include "intl/map_chars.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Colour indexes beyond the 16 standard colours are no colour of the table: they draw as
// transparent rather than as whatever lies past it.
std::uint8_t CellIndex(std::uint8_t value) {
    // The 16 table colours are 0 to 15: a 15 passes unchanged, while 16 or 200 comes back as the
    // transparent index.
    return value < 16 ? value : host::TRANSPARENT_INDEX;
}

// Applies an operation's clip region (library coordinates of the context's window) for the
// life of the scope, on top of the context's own clip.
class CLIP_SCOPE {
public:
    // The clip is copied before any change, so the destructor can put it back exactly. A null
    // `clip` leaves the painter's clip alone, but the destructor still resets mix and line width.
    CLIP_SCOPE(host::DrawingContext& context, const UI_REGION* clip)
        : painter_(context.painter()), saved_(painter_.Clip()) {
        if (!clip)
            return;
        const host::Point origin = painter_.Origin();
        // Starting from the saved clip and intersecting means an operation can narrow what the
        // context allows but never widen it.
        host::Region narrowed = saved_;
        // A UI_REGION includes its right and bottom pixels and a host::Rect does not, hence the +
        // 1; the origin moves window coordinates to those of the painter's clip. With an origin x
        // of 100, a clip from 10 to 19 becomes 110 to 120, still ten pixels wide.
        narrowed.Intersect(host::Rect{clip->left + origin.x, clip->top + origin.y,
                                      clip->right + 1 + origin.x, clip->bottom + 1 + origin.y});
        painter_.SetClip(narrowed);
        changed_ = true;
    }
    ~CLIP_SCOPE() {
        if (changed_)
            painter_.SetClip(saved_);
        // Mix and line width are reset even without a clip, so the drawing methods that open this
        // scope may set both and return without undoing them. The colour is not reset; an
        // operation has to set its own.
        painter_.SetMix(host::Mix::Overpaint);
        painter_.SetLineWidth(1);
    }
    CLIP_SCOPE(const CLIP_SCOPE&) = delete;
    CLIP_SCOPE& operator=(const CLIP_SCOPE&) = delete;

private:
    host::Painter& painter_;
    host::Region saved_;
    bool changed_ = false;
};

// One operation's bracket: every operation opens one, so that it draws whether or not its
// caller opened an outer one.
class DRAWING_SCOPE {
public:
    DRAWING_SCOPE(UI_DISPLAY& display, UI_SCREEN_ID screenID)
        : display_(display), screenID_(screenID) {
        // Inside an outer bracket this only raises the depth. Declare this scope before a
        // CLIP_SCOPE: locals die in reverse order, so the clip is restored while the painter still
        // exists.
        display_.BeginDrawing(screenID_, 0, 0, display_.screenWidth - 1, display_.screenHeight - 1);
    }
    ~DRAWING_SCOPE() { display_.EndDrawing(screenID_); }
    DRAWING_SCOPE(const DRAWING_SCOPE&) = delete;
    DRAWING_SCOPE& operator=(const DRAWING_SCOPE&) = delete;

private:
    UI_DISPLAY& display_;
    UI_SCREEN_ID screenID_;
};

} // namespace

// Cuts the text to `length` bytes, then converts it to the host's code page. A negative length, or
// one past the end, takes the whole text; null gives an empty string. The text must be
// null-terminated even when a length is given, because it is copied whole before the cut.
std::string ToHostText(const char* text, int length) {
    std::string library = text ? text : "";
    if (length >= 0 && static_cast<std::size_t>(length) < library.size())
        library.resize(static_cast<std::size_t>(length));
    // Without a character map the bytes go to the host unconverted.
    if (!VSK_INTERNATIONAL::charMap || library.empty())
        return library;
    // The map hands back an array the caller must release with delete[], so it is copied into a
    // string first. A null result becomes empty text.
    char* converted = VSK_INTERNATIONAL::charMap->TextToHardware(library.c_str(), nullptr, true);
    std::string result = converted ? converted : "";
    delete[] converted;
    return result;
}

// ---- construction

UI_HOST_DISPLAY::UI_HOST_DISPLAY(host::WindowSystem* system) : UI_DISPLAY(0, "Linux", "Vesk host") {
    hostSystem = system;
    // Both spacings must be set before the cell height is worked out below, which adds them in.
    spaceAbove = 2;
    spaceBelow = 0;
    for (int i = 0; i < 16; ++i)
        colorTable[i] = {0, 0, 0, PM_INDEX, ::colorTable[i], ::colorTable[i], 0, 0, 0, 0};
    // Without a host the colour table is already filled, but screen size, fonts and `installed`
    // keep what the base class gave them.
    if (!hostSystem)
        return;
    const host::Size screen = hostSystem->ScreenSize();
    screenWidth = screen.width;
    screenHeight = screen.height;
    // Top-level windows are host frames.
    if (!hostSystem->FindClass(host::FRAME_CLASS))
        host::RegisterFrameClass(*hostSystem);
    // If the host has no control font, entry 0 of the font table is not filled here, and the cell
    // size stays as the base class set it.
    if (const host::Font* font = host::ControlFont(*hostSystem, host::DESKTOP)) {
        const host::FontMetrics& metrics = font->Metrics();
        cellWidth = metrics.averageCharWidth + 1;
        // With an ascender of 12, a descender of 3, no external leading and the spacings 2 and 0,
        // the cell is 12 + 3 + 0 + 2 + 0 + 6 = 23 pixels high. DrawText takes the two spacings off
        // again but not the 6.
        cellHeight = metrics.maxAscender + metrics.maxDescender + metrics.externalLeading +
                     spaceAbove + spaceBelow + 6;
        // Our system font stands for the library's first font, an 8-point face.
        fontTable[0] = {font, metrics.faceName, 80, 1};
    }
    // The host's texts are in code page 850.
    std::snprintf(VSK_INTERNATIONAL::codeSetName, sizeof VSK_INTERNATIONAL::codeSetName, "IBM_%d",
                  850);
    // Set last, and only when there is a host system; a missing font does not prevent it.
    installed = 1;
}

UI_HOST_DISPLAY::~UI_HOST_DISPLAY() {
    // Gives back a context still held if the display goes away inside an open bracket.
    owned_.reset();
}

// ---- the bracket

void UI_HOST_DISPLAY::PreparePaint(host::DrawingContext* context, host::Handle window) {
    // The context is only lent: the display keeps the pointer and never deletes it. Passing null
    // ends the loan and clears the window with it. An open bracket keeps the context it started
    // with, so close brackets before the lender destroys the context.
    paintContext_ = context;
    paintWindow_ = context ? window : host::NO_WINDOW;
}

void UI_HOST_DISPLAY::BeginDrawing(UI_SCREEN_ID screenID, int left, int top, int right,
                                   int bottom) {
    // A nested call is only counted: its screen and bounds are not looked at, and drawing goes on
    // in the outermost bracket's context.
    if (drawingDepth_++ > 0)
        return;
    bounds_ = {left, top, right, bottom};
    // A lent paint context is preferred when the caller names its window or asks for the prepared
    // screen; another window gets a context of its own below.
    if (paintContext_ && (screenID == ID_SCREEN_PREPARED || screenID == paintWindow_)) {
        context_ = paintContext_;
        return;
    }
    // Here the bracket is open without a context. The depth has still been raised, so EndDrawing
    // must be called all the same, and the drawing methods find a null context and return.
    if (!hostSystem || screenID == ID_SCREEN_PREPARED || !hostSystem->IsWindow(screenID))
        return;
    owned_ = std::make_unique<host::DrawingContext>(
        hostSystem->GetDrawingContext(screenID, host::ChildWindows::Exclude));
    // Counts only contexts taken for a bracket; a lent one, or the extra one DrawXorFrame may
    // take, is not included.
    ++contextsTaken_;
    context_ = owned_.get();
}

void UI_HOST_DISPLAY::EndDrawing(UI_SCREEN_ID) {
    // A surplus EndDrawing at depth 0 is ignored, which keeps the count from going below zero.
    if (drawingDepth_ == 0 || --drawingDepth_ > 0)
        return;
    // Cleared for lent and owned contexts alike, and before the owned one is released, so it never
    // points at a destroyed context.
    context_ = nullptr;
    owned_.reset();
}

// The screen is not consulted: the result is whatever the open bracket holds, and null outside a
// bracket.
host::DrawingContext* UI_HOST_DISPLAY::Context(UI_SCREEN_ID) {
    return context_;
}

// ---- bitmaps and icons

UI_BITMAP_HANDLE UI_HOST_DISPLAY::StoreBitmap(host::IndexedBitmap bitmap) {
    // Handles come from a rising counter, so destroying a bitmap does not free its number for the
    // next one.
    const UI_BITMAP_HANDLE handle = nextBitmap_++;
    bitmaps_.emplace(handle, std::move(bitmap));
    return handle;
}

// The pointer refers to the stored entry, so it must not be used after DestroyBitmap erases that
// handle. An unknown handle gives null.
const host::IndexedBitmap* UI_HOST_DISPLAY::Bitmap(UI_BITMAP_HANDLE handle) const {
    const auto found = bitmaps_.find(handle);
    return found == bitmaps_.end() ? nullptr : &found->second;
}

void UI_HOST_DISPLAY::DrawBitmap(UI_SCREEN_ID screenID, int left, int top, int width, int height,
                                 const std::uint8_t* array, const UI_PALETTE*,
                                 const UI_REGION* clip, UI_BITMAP_HANDLE* bitmap,
                                 UI_BITMAP_HANDLE* mask) {
    // The picture is prepared before a bracket is opened, so a call with nothing to draw takes no
    // context. A stored bitmap wins over `array`, and then `width` and `height` are not used.
    host::IndexedBitmap image;
    if (bitmap && *bitmap) {
        const host::IndexedBitmap* stored = Bitmap(*bitmap);
        if (!stored)
            return;
        // A copy, because attaching the mask must not alter the stored bitmap.
        image = *stored;
        if (mask && *mask)
            if (const host::IndexedBitmap* masked = Bitmap(*mask))
                if (masked->width == image.width && masked->height == image.height)
                    image.mask = masked->pixels;
    } else if (array && width > 0 && height > 0) {
        // The array is read as one byte per cell, so it has to hold width times height of them.
        image = host::IndexedBitmap(width, height);
        for (std::size_t i = 0; i < image.pixels.size(); ++i)
            image.pixels[i] = CellIndex(array[i]);
    } else {
        return;
    }
    DRAWING_SCOPE scope(*this, screenID);
    host::DrawingContext* context = Context(screenID);
    if (!context)
        return;
    CLIP_SCOPE clipScope(*context, clip);
    context->painter().DrawBitmap(image, host::Point{left, top}, host::Palette());
}

void UI_HOST_DISPLAY::ArrayToBitmap(UI_SCREEN_ID, int width, int height, const std::uint8_t* array,
                                    const UI_PALETTE*, UI_BITMAP_HANDLE* bitmap,
                                    UI_BITMAP_HANDLE* mask) {
    // Both results are cleared first, so a call rejected below leaves zero handles instead of old
    // ones.
    if (bitmap)
        *bitmap = 0;
    if (mask)
        *mask = 0;
    if (!array || !bitmap || width <= 0 || height <= 0 || width > host::Framebuffer::MAX_SIZE ||
        height > host::Framebuffer::MAX_SIZE)
        return;
    host::IndexedBitmap image(width, height);
    host::IndexedBitmap transparent(width, height);
    bool anyTransparent = false;
    // Splits the cells into colours and a mask in which 1 means transparent. Cells 4, 200, 15 give
    // pixels 4, 0, 15 and mask 0, 1, 0. A caller that passes no `mask` gets colour 0 where the
    // array was transparent.
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
        const std::uint8_t cell = CellIndex(array[i]);
        image.pixels[i] = cell == host::TRANSPARENT_INDEX ? 0 : cell;
        transparent.pixels[i] = cell == host::TRANSPARENT_INDEX ? 1 : 0;
        anyTransparent |= cell == host::TRANSPARENT_INDEX;
    }
    *bitmap = StoreBitmap(std::move(image));
    // A fully opaque picture gets no mask bitmap, and its mask handle stays 0.
    if (mask && anyTransparent)
        *mask = StoreBitmap(std::move(transparent));
}

void UI_HOST_DISPLAY::BitmapToArray(UI_SCREEN_ID, UI_BITMAP_HANDLE bitmap, UI_BITMAP_HANDLE mask,
                                    int* width, int* height, std::uint8_t** array) {
    // With an unknown handle, or no place for the array, the outputs are left untouched, so the
    // caller should preset them.
    const host::IndexedBitmap* image = Bitmap(bitmap);
    if (!image || !array)
        return;
    // A mask of another size is dropped, since both are read with the same index; the cells then
    // come back opaque.
    const host::IndexedBitmap* masked = Bitmap(mask);
    if (masked && (masked->width != image->width || masked->height != image->height))
        masked = nullptr;
    // The caller owns this array and releases it with delete[]. It undoes ArrayToBitmap, except
    // that a cell that was 16 or more returns as the transparent index and not as its old value.
    auto* cells = new std::uint8_t[image->pixels.size()];
    for (std::size_t i = 0; i < image->pixels.size(); ++i)
        cells[i] = masked && masked->pixels[i] ? host::TRANSPARENT_INDEX : image->pixels[i];
    *array = cells;
    if (width)
        *width = image->width;
    if (height)
        *height = image->height;
}

void UI_HOST_DISPLAY::DestroyBitmap(UI_SCREEN_ID, UI_BITMAP_HANDLE* bitmap,
                                    UI_BITMAP_HANDLE* mask) {
    // Either pointer may be null. Zeroing the handle after the erase keeps the caller from using a
    // number that no longer has a bitmap.
    for (UI_BITMAP_HANDLE* handle : {bitmap, mask})
        if (handle) {
            bitmaps_.erase(*handle);
            *handle = 0;
        }
}

void UI_HOST_DISPLAY::ArrayToIcon(UI_SCREEN_ID, int width, int height, const std::uint8_t* array,
                                  const UI_PALETTE*, UI_ICON_HANDLE* icon) {
    if (!icon)
        return;
    *icon = 0;
    if (!array || !hostSystem || width <= 0 || height <= 0)
        return;
    // The comparison is strict: a screen of 800 by 600 takes the normal size, one of 1024 by 768
    // the large one.
    const int size = (screenWidth > 800 || screenHeight > 600) ? LARGE_ICON_SIZE : ICON_SIZE;
    // Centred in a transparent square; an array larger than the icon keeps its middle and the
    // rest is cut, so nothing is written past the icon.
    std::vector<std::uint8_t> cells(static_cast<std::size_t>(size) * size, host::TRANSPARENT_INDEX);
    // Negative when the array is larger than the icon. For a size of 32, a width of 20 gives 6 and
    // fills columns 6 to 25; a width of 40 gives -4, so source columns 4 to 35 are kept.
    const int offsetX = (size - width) / 2;
    const int offsetY = (size - height) / 2;
    for (int y = 0; y < height; ++y) {
        const int row = y + offsetY;
        if (row < 0 || row >= size)
            continue;
        for (int x = 0; x < width; ++x) {
            const int column = x + offsetX;
            if (column >= 0 && column < size)
                cells[static_cast<std::size_t>(row) * size + column] =
                    CellIndex(array[static_cast<std::size_t>(y) * width + x]);
        }
    }
    // The message is not passed on; the caller sees only the handle. The hot spot is the middle of
    // the square.
    std::string error;
    *icon = hostSystem->CreatePointer(cells, size, size, host::Point{size / 2, size / 2}, &error);
}

void UI_HOST_DISPLAY::DestroyIcon(UI_SCREEN_ID, UI_ICON_HANDLE* icon) {
    if (!icon)
        return;
    // The pointer can only be returned to a host, but the caller's handle is cleared either way.
    if (*icon && hostSystem)
        hostSystem->DestroyPointer(*icon);
    *icon = 0;
}

// ---- shapes

void UI_HOST_DISPLAY::DrawEllipse(UI_SCREEN_ID screenID, int x, int y, int startAngle, int endAngle,
                                  int xRadius, int yRadius, const UI_PALETTE* palette, bool fill,
                                  bool xorMix, const UI_REGION* clip) {
    DRAWING_SCOPE scope(*this, screenID);
    host::DrawingContext* context = Context(screenID);
    if (!context)
        return;
    CLIP_SCOPE clipScope(*context, clip);
    host::Painter& painter = context->painter();
    painter.SetMix(xorMix ? host::Mix::Xor : host::Mix::Overpaint);
    // A filled ellipse also takes the foreground colour, unlike the filled polygon and rectangle,
    // which take the background.
    painter.SetColor(MapColor(palette, true));
    // The centre pixel counts too: a radius of 10 gives a box 21 pixels wide.
    const host::Rect bounds{x - xRadius, y - yRadius, x + xRadius + 1, y + yRadius + 1};
    // The second remainder handles negative angles, for which % gives a negative result: -90
    // becomes 270.
    const auto normal = [](int angle) { return ((angle % 360) + 360) % 360; };
    const int start = normal(startAngle);
    int end = normal(endAngle);
    // Makes the arc run forward through 0: 270 to 90 becomes 270 to 450, a sweep of 180. Angles 0
    // and 360 both normalize to 0 but differ as given, so the end becomes 360 and the whole
    // ellipse is drawn.
    if (end <= start && startAngle != endAngle)
        end += 360;
    const host::Fill mode = fill ? host::Fill::Filled : host::Fill::Outline;
    // Equal angles as given also mean the whole ellipse, not an empty arc.
    if (start == end || end - start == 360)
        painter.Ellipse(bounds, mode);
    else
        painter.Arc(bounds, start, end, mode);
}

void UI_HOST_DISPLAY::DrawLine(UI_SCREEN_ID screenID, int x1, int y1, int x2, int y2,
                               const UI_PALETTE* palette, int width, bool xorMix,
                               const UI_REGION* clip) {
    DRAWING_SCOPE scope(*this, screenID);
    host::DrawingContext* context = Context(screenID);
    if (!context)
        return;
    CLIP_SCOPE clipScope(*context, clip);
    host::Painter& painter = context->painter();
    painter.SetMix(xorMix ? host::Mix::Xor : host::Mix::Overpaint);
    painter.SetColor(MapColor(palette, true));
    // CLIP_SCOPE sets the width back to 1 on return, so it does not leak into the next operation.
    painter.SetLineWidth(width);
    painter.Line({x1, y1}, {x2, y2});
}

void UI_HOST_DISPLAY::DrawPolygon(UI_SCREEN_ID screenID, int count, const int* points,
                                  const UI_PALETTE* palette, bool fill, bool xorMix,
                                  const UI_REGION* clip) {
    if (!points || count <= 0)
        return;
    DRAWING_SCOPE scope(*this, screenID);
    host::DrawingContext* context = Context(screenID);
    if (!context)
        return;
    CLIP_SCOPE clipScope(*context, clip);
    std::vector<host::Point> corners;
    corners.reserve(static_cast<std::size_t>(count));
    // `points` holds x and y in turn, so it must have 2 * `count` integers.
    for (int i = 0; i < count; ++i)
        corners.push_back({points[2 * i], points[2 * i + 1]});
    host::Painter& painter = context->painter();
    painter.SetMix(xorMix ? host::Mix::Xor : host::Mix::Overpaint);
    // One colour serves the whole call: background for a filled polygon, foreground for an
    // outline. A filled polygon gets no separate border.
    painter.SetColor(MapColor(palette, !fill));
    painter.Polygon(corners, fill ? host::Fill::Filled : host::Fill::Outline);
}

void UI_HOST_DISPLAY::DrawRectangle(UI_SCREEN_ID screenID, int left, int top, int right, int bottom,
                                    const UI_PALETTE* palette, int width, bool fill, bool xorMix,
                                    const UI_REGION* clip) {
    DRAWING_SCOPE scope(*this, screenID);
    host::DrawingContext* context = Context(screenID);
    if (!context)
        return;
    CLIP_SCOPE clipScope(*context, clip);
    host::Painter& painter = context->painter();
    painter.SetMix(xorMix ? host::Mix::Xor : host::Mix::Overpaint);
    // `right` and `bottom` are the last pixels inside, while the host's rectangle ends one past
    // them.
    const host::Rect area{left, top, right + 1, bottom + 1};
    // The inside takes the background, the frame of `width` the foreground.
    if (fill) {
        painter.SetColor(MapColor(palette, false));
        painter.FillRectangle(area);
    }
    // The frame lies over the fill, so under Xor its pixels would be combined twice and show
    // neither colour; a filled Xor rectangle therefore has no frame. With width 0 and no fill
    // nothing is drawn.
    if (width > 0 && !(fill && xorMix)) {
        painter.SetColor(MapColor(palette, true));
        painter.SetLineWidth(width);
        painter.Rectangle(area);
    }
}

void UI_HOST_DISPLAY::DrawXorFrame(UI_SCREEN_ID screenID, const UI_REGION& region,
                                   const UI_OUTLINE_STYLE& style) {
    // Edges are inclusive, so equal ones still make a one-pixel frame; only a reversed region is
    // empty.
    if (region.right < region.left || region.bottom < region.top)
        return;
    DRAWING_SCOPE scope(*this, screenID);
    host::DrawingContext* context = Context(screenID);
    // While the bracket uses the lent paint context the frame stays in it, even when the style
    // asks to draw over children.
    const bool inPaint = context && context == paintContext_;
    std::unique_ptr<host::DrawingContext> withChildren;
    if (style.overChildren && !inPaint && hostSystem && hostSystem->IsWindow(screenID)) {
        // The bracket's own context excludes child windows, so a frame across them needs a second
        // one. It lives only for this call.
        withChildren = std::make_unique<host::DrawingContext>(
            hostSystem->GetDrawingContext(screenID, host::ChildWindows::Include));
        context = withChildren.get();
    }
    if (!context)
        return;
    host::Painter& painter = context->painter();
    // There is no CLIP_SCOPE here, and the painter may belong to an outer bracket, so mix and
    // width are saved and restored by hand.
    const host::Mix savedMix = painter.GetMix();
    const int savedWidth = painter.LineWidth();
    painter.SetMix(host::Mix::Xor);
    // Xor with all bits set inverts each pixel, so drawing the same frame a second time brings the
    // old picture back.
    painter.SetColor(0xFFFFFF);
    const host::Rect area{region.left, region.top, region.right + 1, region.bottom + 1};
    // The early return above guarantees sides of at least 1, so the upper bound is never below the
    // lower one, as std::clamp requires.
    const int width = std::clamp(style.width, 1, std::max(area.Width(), area.Height()));
    if (!style.dotted) {
        painter.SetLineWidth(width);
        painter.Rectangle(area);
    } else {
        // The frame as four bands that do not overlap (top and bottom take the corners), each
        // pixel inked when its screen position is even: the dots stay where they are on the
        // screen whichever way the frame moves.
        const int band = std::min(width, std::min(area.Width(), area.Height()));
        // A pixel in two bands would be inverted twice and vanish. For an area 10 wide and 8 high
        // with a band of 2, the top takes rows 0 and 1, the bottom rows 6 and 7, and the sides
        // rows 2 to 5. In a height of 3 the bottom shrinks to row 2 and the sides are empty.
        const host::Rect bands[] = {
            {area.left, area.top, area.right, std::min(area.bottom, area.top + band)},
            {area.left, std::max(area.top + band, area.bottom - band), area.right, area.bottom},
            {area.left, area.top + band, std::min(area.right, area.left + band),
             area.bottom - band},
            {std::max(area.left + band, area.right - band), area.top + band, area.right,
             area.bottom - band},
        };
        // Adding the origin turns window positions into screen positions: with an origin of (5,
        // 0), pixel (1, 0) sums to 6 and is inked, while (2, 0) sums to 7 and is skipped.
        const host::Point origin = painter.Origin();
        for (const host::Rect& piece : bands)
            for (int y = piece.top; y < piece.bottom; ++y)
                for (int x = piece.left; x < piece.right; ++x)
                    if (((x + origin.x + y + origin.y) & 1) == 0)
                        painter.Pixel({x, y});
    }
    painter.SetMix(savedMix);
    painter.SetLineWidth(savedWidth);
}

void UI_HOST_DISPLAY::MoveRegion(const UI_REGION& region, int newLeft, int newTop,
                                 UI_SCREEN_ID screenID) {
    DRAWING_SCOPE scope(*this, screenID);
    host::DrawingContext* context = Context(screenID);
    if (!context)
        return;
    // Only the new top left corner is passed, so the size stays that of `region`. Both positions
    // are in the coordinates of the same window.
    const host::Rect source{region.left, region.top, region.right + 1, region.bottom + 1};
    context->painter().CopyArea(source, host::Point{newLeft, newTop});
}

// ---- text

const UI_FONT_ENTRY& UI_HOST_DISPLAY::FontEntry(int font) const {
    // The mask strips flag bits carried in the same integer; an index outside the table falls back
    // to entry 0.
    const int index = font & FNT_INDEX_MASK;
    return fontTable[index >= 0 && index < FONT_TABLE_SIZE ? index : 0];
}

const host::Font* UI_HOST_DISPLAY::FontFor(int font) const {
    // An entry that is not set draws with the system font, as host windows do by default.
    const UI_FONT_ENTRY& entry = FontEntry(font);
    // The result is still null when the constructor found no control font, so callers must test
    // it.
    return entry.match && entry.font ? entry.font : fontTable[0].font;
}

void UI_HOST_DISPLAY::DrawText(UI_SCREEN_ID screenID, int left, int top, const char* text,
                               const UI_PALETTE* palette, int length, bool fill, bool xorMix,
                               const UI_REGION* clip, int font) {
    const host::Font* hostFont = FontFor(font);
    if (!text || !hostFont)
        return;
    DRAWING_SCOPE scope(*this, screenID);
    host::DrawingContext* context = Context(screenID);
    if (!context)
        return;
    CLIP_SCOPE clipScope(*context, clip);
    // Conversion comes before the hot key mark is stripped, so the mark's index refers to the host
    // text that is drawn. `length` counts the mark as well, since the cut is made on the original
    // text.
    const std::string converted = ToHostText(text, length);
    // An index of -1 stands for no hot key; it stays when the caller asks for underscores to be
    // ignored.
    host::MarkedText shown{converted, -1};
    if (!(font & FNT_IGNORE_UNDERSCORE))
        shown = host::StripHotKeyMark(converted);
    host::Painter& painter = context->painter();
    // The maximum keeps a font taller than the cell from being given too small a line. With a cell
    // of 23 and spacings of 2 and 0, a 15-pixel font gets a line of 21.
    const int lineHeight = std::max(cellHeight - spaceAbove - spaceBelow, hostFont->TextHeight());
    if (fill) {
        // The background goes down before this call sets the mix, so `xorMix` governs the
        // characters only. Its width is measured without the hot key mark, to match what is drawn.
        painter.SetColor(MapColor(palette, false));
        painter.FillRectangle(
            {left, top, left + hostFont->TextWidth(shown.text), top + lineHeight});
    }
    painter.SetMix(xorMix ? host::Mix::Xor : host::Mix::Overpaint);
    painter.SetColor(MapColor(palette, true));
    // Centred in the line: the text's own height sits in the middle of the cell's.
    const int baseline =
        top + (lineHeight - hostFont->TextHeight()) / 2 + hostFont->Metrics().maxAscender;
    // With a top of 100, a line of 21, a text height of 15 and an ascender of 12, the baseline is
    // 100 + 3 + 12 = 115.
    painter.Text({left, baseline}, shown.text, *hostFont, shown.hotKeyIndex);
}

int UI_HOST_DISPLAY::TextHeight(const char* text, UI_SCREEN_ID screenID, int font) {
    const host::Font* hostFont = FontFor(font);
    // Empty text goes to the base class here, whereas TextWidth sends only null text there. The
    // height depends on the font alone, not on the characters.
    if (!text || !*text || !hostFont)
        return UI_DISPLAY::TextHeight(text, screenID, font);
    return hostFont->TextHeight();
}

int UI_HOST_DISPLAY::TextWidth(const char* text, UI_SCREEN_ID screenID, int font) {
    const host::Font* hostFont = FontFor(font);
    if (!text || !hostFont)
        return UI_DISPLAY::TextWidth(text, screenID, font);
    // Must convert and strip exactly as DrawText does, or measured widths would not match the
    // drawn text.
    const std::string converted = ToHostText(text);
    if (font & FNT_IGNORE_UNDERSCORE)
        return hostFont->TextWidth(converted);
    return hostFont->TextWidth(host::StripHotKeyMark(converted).text);
}
