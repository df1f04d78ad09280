// Drawing contexts: a painter on the screen's framebuffer, set up for one window. Its origin is
// the window's top-left pixel and its clip is the part of the window that can be seen (with or
// without its children), narrowed to the area to repaint when it comes from BeginPaint.
//
// The painter works in device orientation (y down); ToPainter converts the window's own
// bottom-left coordinates. When the context ends, the area it could touch is reported to the
// window system as changed, so the back end shows it. Made only by the window system.
#pragma once

#include "host/raster/geometry.hpp"
#include "host/raster/painter.hpp"
#include "host/window_rect.hpp"

#include <memory>

namespace host {

class WindowSystem;

class DrawingContext {
public:
    DrawingContext(DrawingContext&& other) noexcept;
    DrawingContext& operator=(DrawingContext&&) = delete;
    DrawingContext(const DrawingContext&) = delete;
    ~DrawingContext();

    Painter& painter() { return *painter_; }
    // Whether nothing of the window can be drawn (hidden, covered, or nothing to repaint).
    bool IsEmpty() const { return clipBounds_.IsEmpty(); }
    int WindowWidth() const { return width_; }
    int WindowHeight() const { return height_; }
    // The clip's bounds in painter coordinates (relative to the window's top-left pixel).
    Rect ClipBounds() const { return clipBounds_; }
    // The same in the window's own coordinates: for a paint, the area that needs drawing.
    WindowRect UpdateRect() const { return ToWindowRect(clipBounds_, height_); }

    Point ToPainter(Point windowPoint) const { return FlipPoint(windowPoint, height_); }
    Rect ToPainter(const WindowRect& windowRect) const { return ToDeviceRect(windowRect, height_); }

private:
    friend class WindowSystem;
    DrawingContext(WindowSystem& system, Point deviceOrigin, int width, int height,
                   const Region& clip);

    WindowSystem* system_;
    std::unique_ptr<Painter> painter_;
    Rect deviceClip_; // bounds of the clip on the screen, reported as changed at the end
    Rect clipBounds_;
    int width_;
    int height_;
};

} // namespace host
