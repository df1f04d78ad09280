// The frame's layout: pure arithmetic over its size, flags and metrics.
#include "host/controls/frame.hpp"

#include <algorithm>

namespace host {

namespace {

Rect Square(int left, int top, int side) {
    return {left, top, left + side, top + side};
}

} // namespace

// Strips are cut from the top of the inner area: first the title bar, then the menu. The scroll
// bars and the client share what is left. Each height is capped by the room remaining, so a tiny
// frame gets empty parts, not inverted ones.
FrameLayout LayOutFrame(Size size, std::uint32_t flags, bool hasMenu, const FrameMetrics& metrics) {
    FrameLayout layout;
    layout.border = {0, 0, std::max(size.width, 0), std::max(size.height, 0)};
    layout.borderWidth = (flags & FF_SIZE_BORDER) != 0     ? metrics.borderWidth
                         : (flags & FF_DIALOG_BORDER) != 0 ? 2
                                                           : 1;
    int b = layout.borderWidth;
    // With a border of 4 and a width of 5, the right edge becomes max(4, 1) = 4, giving an empty
    // inner area.
    Rect inner{b, b, std::max(b, size.width - b), std::max(b, size.height - b)};
    int top = inner.top;
    if ((flags & FF_TITLE_BAR) != 0) {
        int height = std::min(metrics.titleBarHeight, inner.Height());
        layout.titleBar = {inner.left, top, inner.right, top + height};
        top += height;
        // Buttons are squares two pixels smaller than the bar, one pixel in from its edges.
        int side = std::max(0, height - 2);
        int left = inner.left + 1;
        int right = inner.right - 1;
        if ((flags & FF_SYSTEM_MENU) != 0) {
            layout.systemMenu = Square(left, layout.titleBar.top + 1, side);
            left += side + 1;
        }
        // The order matters: close is placed first and so sits rightmost. In a 200 pixel wide
        // standard frame with default metrics, side is 20 and right starts at 195: close takes 175
        // to 195, maximize 152 to 172 after the gap of 3, minimize 132 to 152, and the title gets
        // 28 to 130.
        for (auto [flag, part] : {std::pair{FF_CLOSE_BUTTON, &layout.close},
                                  std::pair{FF_MAXIMIZE_BUTTON, &layout.maximize},
                                  std::pair{FF_MINIMIZE_BUTTON, &layout.minimize}}) {
            // A button that would run into the system menu is left out and keeps its empty
            // rectangle.
            if ((flags & flag) != 0 && right - side >= left) {
                *part = Square(right - side, layout.titleBar.top + 1, side);
                right -= side + (flag == FF_CLOSE_BUTTON ? 3 : 0);
            }
        }
        layout.title = {left + 2, layout.titleBar.top, std::max(left + 2, right - 2),
                        layout.titleBar.bottom};
    }
    if (hasMenu) {
        int height = std::min(metrics.menuHeight, inner.bottom - top);
        layout.menu = {inner.left, top, inner.right, top + height};
        top += height;
    }
    Rect client{inner.left, top, inner.right, inner.bottom};
    bool vertical = (flags & FF_VERTICAL_SCROLL) != 0;
    bool horizontal = (flags & FF_HORIZONTAL_SCROLL) != 0;
    int scrollWidth = vertical ? std::min(metrics.scrollBarWidth, client.Width()) : 0;
    int scrollHeight = horizontal ? std::min(metrics.scrollBarHeight, client.Height()) : 0;
    if (vertical) {
        // The vertical bar stops above the horizontal one: the corner stays the frame's.
        layout.verticalScroll = {client.right - scrollWidth, client.top, client.right,
                                 client.bottom - scrollHeight};
    }
    if (horizontal) {
        layout.horizontalScroll = {client.left, client.bottom - scrollHeight,
                                   client.right - scrollWidth, client.bottom};
    }
    layout.client = {client.left, client.top, client.right - scrollWidth,
                     client.bottom - scrollHeight};
    return layout;
}

// The point must lie on the border ring itself; the wider corner zone only decides which edges it
// sizes. In a 200 by 100 frame with a border of 4, (2, 90) gives left and bottom, 1 + 8 = 9, while
// (6, 90) is inside and gives 0.
std::uint8_t EdgesAt(const FrameLayout& layout, Point point) {
    const Rect& outer = layout.border;
    if (!outer.Contains(point)) {
        return 0;
    }
    // The corners are wider than the border, so that they are easy to catch.
    int b = layout.borderWidth;
    int corner = std::max(b, 12);
    std::uint8_t edges = 0;
    bool nearLeft = point.x < outer.left + corner;
    bool nearRight = point.x >= outer.right - corner;
    bool nearTop = point.y < outer.top + corner;
    bool nearBottom = point.y >= outer.bottom - corner;
    bool onBorder = point.x < outer.left + b || point.x >= outer.right - b ||
                    point.y < outer.top + b || point.y >= outer.bottom - b;
    if (!onBorder) {
        return 0;
    }
    edges |= nearLeft ? EDGE_LEFT : 0;
    // In a frame so small that the zones overlap, left wins over right and top over bottom, so
    // opposite edges are never set together.
    edges |= nearRight && !nearLeft ? EDGE_RIGHT : 0;
    edges |= nearTop ? EDGE_TOP : 0;
    edges |= nearBottom && !nearTop ? EDGE_BOTTOM : 0;
    return edges;
}

} // namespace host
