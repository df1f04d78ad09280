#include "host/raster/shape.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace host {

namespace {

using i64 = std::int64_t;

constexpr double PI = 3.14159265358979323846;

// Floor and ceiling of a / b for b > 0, for numerators of either sign.
i64 FloorDiv(i64 a, i64 b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}
i64 CeilDiv(i64 a, i64 b) {
    return -FloorDiv(-a, b);
}

int Clamp(i64 v, int lo, int hi) {
    return static_cast<int>(std::clamp<i64>(v, lo, hi));
}

// Adds [left, right] (inclusive, 64-bit) cut to the window's columns.
void AddClamped(SpanSet* out, int y, i64 left, i64 right, const Rect& window) {
    const int l = Clamp(left, window.left, window.right);
    const int r = Clamp(right + 1, window.left, window.right);
    out->Add(y, l, r);
}

// The one-pixel line of LineSpans, as the run of its pixels in each row.
class LinePath {
public:
    LinePath(Point a, Point b) {
        const i64 dx = std::abs(i64{b.x} - a.x), dy = std::abs(i64{b.y} - a.y);
        xMajor_ = dx >= dy;
        // The first end point is the one with the smaller major coordinate, so the order of the
        // arguments never matters.
        const bool swap = xMajor_ ? b.x < a.x : b.y < a.y;
        const Point s = swap ? b : a, e = swap ? a : b;
        x0_ = s.x;
        y0_ = s.y;
        major_ = xMajor_ ? i64{e.x} - s.x : i64{e.y} - s.y;
        minor_ = xMajor_ ? i64{e.y} - s.y : i64{e.x} - s.x;
        yMin_ = std::min(a.y, b.y);
        yMax_ = std::max(a.y, b.y);
    }

    int YMin() const { return yMin_; }
    int YMax() const { return yMax_; }

    // Columns [first, last] of the path's pixels in row y (yMin <= y <= yMax).
    void Run(i64 y, i64* first, i64* last) const {
        const i64 m = std::abs(minor_);
        const i64 sign = minor_ < 0 ? -1 : 1;
        if (!xMajor_) {
            // One pixel per row: the minor offset rounded half away from the first end point.
            const i64 n = y - y0_;
            const i64 f = FloorDiv(2 * n * m + major_, 2 * major_);
            *first = *last = x0_ + sign * f;
            return;
        }
        if (m == 0) {
            *first = x0_;
            *last = x0_ + major_;
            return;
        }
        // Pixel n (0..major) sits in row y0 + sign * floor((2nm + major) / (2 major)); solving
        // that for the row k = |y - y0| gives the run of n.
        const i64 k = std::abs(y - y0_);
        const i64 nFirst = std::max<i64>(CeilDiv((2 * k - 1) * major_, 2 * m), 0);
        const i64 nLast = std::min<i64>(CeilDiv((2 * k + 1) * major_, 2 * m) - 1, major_);
        *first = x0_ + nFirst;
        *last = x0_ + nLast;
    }

private:
    bool xMajor_ = true;
    i64 x0_ = 0, y0_ = 0, major_ = 0, minor_ = 0;
    int yMin_ = 0, yMax_ = 0;
};

// Ellipse rows: the doubled distance u of a pixel centre from the centre column is
// u = 2x + 1 - (left + right); the pixel is inside when u^2 H^2 + v^2 W^2 <= W^2 H^2. Two
// additions keep thin ellipses whole: every row holds at least the centre pixel(s), and the middle
// row(s) run the full width, so the shape always touches all four edges of its bounds.
class EllipseRows {
public:
    explicit EllipseRows(const Rect& bounds)
        : bounds_(bounds), w_(i64{bounds.right} - bounds.left),
          h_(i64{bounds.bottom} - bounds.top) {}

    bool IsEmpty() const { return w_ <= 0 || h_ <= 0; }

    // Columns [first, last] of row y (top <= y < bottom).
    void Row(i64 y, i64* first, i64* last) const {
        const i64 v = std::abs(2 * y + 1 - (i64{bounds_.top} + bounds_.bottom));
        const i64 parity = (w_ + 1) & 1; // u has the parity of W + 1
        i64 u;
        if (v <= 1) {
            u = w_ - 1;
        } else {
            const double hd = static_cast<double>(h_), vd = static_cast<double>(v);
            const double limit = static_cast<double>(w_) * std::sqrt(hd * hd - vd * vd) / hd;
            u = static_cast<i64>(std::floor(limit));
            if (((u & 1) != parity)) {
                --u;
            }
            u = std::max(u, parity);
        }
        const i64 twiceCentre = i64{bounds_.left} + bounds_.right - 1; // 2x = u + that
        *first = (twiceCentre - u) / 2;
        *last = (twiceCentre + u) / 2;
    }

private:
    Rect bounds_;
    i64 w_, h_;
};

Rect Inset(const Rect& r, int by) {
    return Rect{r.left + by, r.top + by, r.right - by, r.bottom - by};
}

// Row range of `bounds` inside the window.
void Rows(const Rect& bounds, const Rect& window, int* first, int* end) {
    *first = std::max(bounds.top, window.top);
    *end = std::min(bounds.bottom, window.bottom);
}

// The ring's pieces of row y: the ellipse's run less the inner ellipse's run.
template <typename Emit>
void RingRow(const EllipseRows& outer, const EllipseRows& inner, const Rect& innerBounds, int y,
             Emit emit) {
    i64 first, last;
    outer.Row(y, &first, &last);
    if (inner.IsEmpty() || y < innerBounds.top || y >= innerBounds.bottom) {
        emit(first, last);
        return;
    }
    i64 innerFirst, innerLast;
    inner.Row(y, &innerFirst, &innerLast);
    emit(first, std::min(last, innerFirst - 1));
    emit(std::max(first, innerLast + 1), last);
}

// Whether the pixel whose centre is (u, v) from the ellipse's centre, in doubled pixels with v
// upwards, meets the sector from `start` through `sweep` degrees. Angles are taken on the ellipse
// seen as a circle (x / W, y / H). A pixel meets the sector when any part of it does, so even a
// sweep narrower than a pixel draws its end points; the pixel holding the centre always does.
bool PixelMeetsSector(i64 u, i64 v, double w, double h, double start, double sweep) {
    if (std::abs(u) <= 1 && std::abs(v) <= 1) {
        return true;
    }
    auto angle = [&](double du, double dv) { return std::atan2(dv / h, du / w) * 180.0 / PI; };
    const double centre = angle(static_cast<double>(u), static_cast<double>(v));
    // The pixel does not hold the centre, so it spans less than half a turn around it.
    double low = 0, high = 0;
    for (int corner = 0; corner < 4; ++corner) {
        const double a = angle(static_cast<double>(u + (corner & 1 ? 1 : -1)),
                               static_cast<double>(v + (corner & 2 ? 1 : -1)));
        const double d = std::remainder(a - centre, 360.0);
        low = std::min(low, d);
        high = std::max(high, d);
    }
    const double from = std::fmod(std::fmod(centre + low - start, 360.0) + 360.0, 360.0);
    return from <= sweep || from + (high - low) >= 360.0;
}

} // namespace

void SpanSet::Normalize() {
    std::sort(spans_.begin(), spans_.end(), [](const Span& a, const Span& b) {
        return a.y != b.y ? a.y < b.y : a.left < b.left;
    });
    std::size_t kept = 0;
    for (std::size_t i = 0; i < spans_.size(); ++i) {
        if (kept > 0 && spans_[kept - 1].y == spans_[i].y &&
            spans_[i].left <= spans_[kept - 1].right) {
            spans_[kept - 1].right = std::max(spans_[kept - 1].right, spans_[i].right);
        } else {
            spans_[kept++] = spans_[i];
        }
    }
    spans_.resize(kept);
}

// The pen square of every path pixel, united: row y is covered by the squares of the path rows
// y - width/2 .. y + (width-1)/2. The runs of the path move monotonically across the rows, so the
// union's extent in row y comes from the first and last of those path rows alone.
void LineSpans(Point a, Point b, int width, const Rect& window, SpanSet* out) {
    const i64 w = std::max(width, 1);
    const i64 before = (w - 1) / 2, after = w / 2;
    const LinePath path(a, b);
    const i64 yFirst = std::max<i64>(path.YMin() - before, window.top);
    const i64 yEnd = std::min<i64>(i64{path.YMax()} + after + 1, window.bottom);
    for (i64 y = yFirst; y < yEnd; ++y) {
        const i64 lo = std::max<i64>(y - after, path.YMin());
        const i64 hi = std::min<i64>(y + before, path.YMax());
        i64 loFirst, loLast, hiFirst, hiLast;
        path.Run(lo, &loFirst, &loLast);
        path.Run(hi, &hiFirst, &hiLast);
        AddClamped(out, static_cast<int>(y), std::min(loFirst, hiFirst) - before,
                   std::max(loLast, hiLast) + after, window);
    }
}

void FrameSpans(const Rect& rect, int width, const Rect& window, SpanSet* out) {
    if (rect.IsEmpty()) {
        return;
    }
    const int w = std::max(width, 1);
    const bool solid = 2 * i64{w} >= rect.Width() || 2 * i64{w} >= rect.Height();
    int first, end;
    Rows(rect, window, &first, &end);
    const int l = std::max(rect.left, window.left), r = std::min(rect.right, window.right);
    for (int y = first; y < end; ++y) {
        if (solid || y < rect.top + w || y >= rect.bottom - w) {
            out->Add(y, l, r);
        } else {
            out->Add(y, l, std::min(rect.left + w, r));
            out->Add(y, std::max(rect.right - w, l), r);
        }
    }
}

void EllipseSpans(const Rect& bounds, const Rect& window, SpanSet* out) {
    const EllipseRows rows(bounds);
    if (rows.IsEmpty()) {
        return;
    }
    int first, end;
    Rows(bounds, window, &first, &end);
    for (int y = first; y < end; ++y) {
        i64 l, r;
        rows.Row(y, &l, &r);
        AddClamped(out, y, l, r, window);
    }
}

void EllipseRingSpans(const Rect& bounds, int width, const Rect& window, SpanSet* out) {
    const EllipseRows outer(bounds);
    if (outer.IsEmpty()) {
        return;
    }
    const Rect innerBounds = Inset(bounds, std::max(width, 1));
    const EllipseRows inner(innerBounds);
    int first, end;
    Rows(bounds, window, &first, &end);
    for (int y = first; y < end; ++y) {
        RingRow(outer, inner, innerBounds, y,
                [&](i64 l, i64 r) { AddClamped(out, y, l, r, window); });
    }
}

void ArcSpans(const Rect& bounds, int startAngle, int endAngle, int width, bool filled,
              const Rect& window, SpanSet* out) {
    const i64 sweep = ((i64{endAngle} - startAngle) % 360 + 360) % 360;
    if (sweep == 0) {
        if (filled) {
            EllipseSpans(bounds, window, out);
        } else {
            EllipseRingSpans(bounds, width, window, out);
        }
        return;
    }
    const EllipseRows outer(bounds);
    if (outer.IsEmpty()) {
        return;
    }
    const Rect innerBounds = Inset(bounds, std::max(width, 1));
    const EllipseRows inner(innerBounds);
    const double start = static_cast<double>(((i64{startAngle} % 360) + 360) % 360);
    const double w = static_cast<double>(bounds.Width()), h = static_cast<double>(bounds.Height());
    const double sweepDegrees = static_cast<double>(sweep);
    const i64 twiceX = i64{bounds.left} + bounds.right, twiceY = i64{bounds.top} + bounds.bottom;
    int first, end;
    Rows(bounds, window, &first, &end);
    for (int y = first; y < end; ++y) {
        // Screen y grows downwards; the angle is counter-clockwise on the screen.
        const i64 v2 = twiceY - (2 * i64{y} + 1);
        auto emit = [&](i64 l, i64 r) {
            l = std::max<i64>(l, window.left);
            r = std::min<i64>(r, i64{window.right} - 1);
            i64 runStart = 0;
            bool inRun = false;
            for (i64 x = l; x <= r + 1; ++x) {
                const bool inside =
                    x <= r && PixelMeetsSector(2 * x + 1 - twiceX, v2, w, h, start, sweepDegrees);
                if (inside && !inRun) {
                    runStart = x;
                    inRun = true;
                } else if (!inside && inRun) {
                    out->Add(y, static_cast<int>(runStart), static_cast<int>(x));
                    inRun = false;
                }
            }
        };
        if (filled) {
            i64 l, r;
            outer.Row(y, &l, &r);
            emit(l, r);
        } else {
            RingRow(outer, inner, innerBounds, y, emit);
        }
    }
}

void PolygonSpans(const std::vector<Point>& points, const Rect& window, SpanSet* out) {
    const std::size_t n = points.size();
    if (n < 3) {
        return;
    }
    int yMin = points[0].y, yMax = points[0].y;
    for (const Point& p : points) {
        yMin = std::min(yMin, p.y);
        yMax = std::max(yMax, p.y);
    }
    std::vector<double> crossings;
    const int first = std::max(yMin, window.top);
    const int end = std::min<i64>(i64{yMax} + 1, window.bottom);
    for (int y = first; y < end; ++y) {
        crossings.clear();
        for (std::size_t i = 0; i < n; ++i) {
            const Point& p = points[i];
            const Point& q = points[(i + 1) % n];
            // Half-open in y, so a vertex shared by two edges is counted once.
            const bool down = p.y <= y && y < q.y;
            const bool up = q.y <= y && y < p.y;
            if (down || up) {
                const double t = static_cast<double>(y - p.y) / static_cast<double>(q.y - p.y);
                crossings.push_back(p.x + t * (static_cast<double>(q.x) - p.x));
            }
        }
        std::sort(crossings.begin(), crossings.end());
        for (std::size_t k = 0; k + 1 < crossings.size(); k += 2) {
            const i64 l = static_cast<i64>(std::ceil(crossings[k] - 1e-9));
            const i64 r = static_cast<i64>(std::floor(crossings[k + 1] + 1e-9));
            if (r >= l) {
                AddClamped(out, y, l, r, window);
            }
        }
    }
}

} // namespace host
