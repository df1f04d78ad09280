/*
 * Set arithmetic on rectangles and regions, the latter as bands of horizontal spans. Add, Subtract
 * and Intersect hand their rectangles to Combine, which cuts both operands into elementary bands,
 * has BandSpans fetch the spans of each, lets CombineSpans apply the operation along x, and
 * rebuilds the list in canonical form. The helpers keep forward-only indices, so they rely on
 * operands already being canonical and on coordinates that ascend. Where asserts are enabled, the
 * form is rechecked after these operations.
 */
#include "host/raster/geometry.hpp"

#include <algorithm>
#include <cassert>
#include <climits>
#include <utility>

namespace host {

namespace {

using Spans = std::vector<std::pair<int, int>>; // sorted, disjoint, non-touching [left, right)

// The horizontal spans of the band of `rects` (canonical form) that covers row y0, or none.
// `index` walks forward through the bands as y0 grows, so a whole sweep is linear.
void BandSpans(const std::vector<Rect>& rects, std::size_t& index, int y0, Spans& out) {
    out.clear();
    // A band's rectangles share one bottom, so this skips whole bands and index stops at the first
    // rectangle of a band.
    while (index < rects.size() && rects[index].bottom <= y0) {
        ++index;
    }
    // y0 lies below the last band or in a gap above the next one; index stays, as that band may
    // cover a later y0.
    if (index >= rects.size() || rects[index].top > y0) {
        return;
    }
    const int top = rects[index].top;
    for (std::size_t j = index; j < rects.size() && rects[j].top == top; ++j) {
        out.emplace_back(rects[j].left, rects[j].right);
    }
}

// Tells whether x lies in a span. The index only moves forward, so calls that share it must pass x
// in ascending order; right ends are exclusive, so [0, 4) is passed over at x = 4.
bool Covers(const Spans& spans, std::size_t& index, int x) {
    while (index < spans.size() && spans[index].second <= x) {
        ++index;
    }
    return index < spans.size() && spans[index].first <= x;
}

// Cuts the row at every span end of both lists, asks keep about each elementary interval and joins
// the kept neighbours. Testing x0 alone is enough, since coverage cannot change inside an
// interval. For a = [0, 10) and b = [4, 6) the cuts are 0, 4, 6, 10: Subtract yields [0, 4) and
// [6, 10), Union one span [0, 10).
template <typename Keep>
void CombineSpans(const Spans& a, const Spans& b, Keep keep, Spans& out, std::vector<int>& xs) {
    out.clear();
    xs.clear();
    for (const auto& s : a) {
        xs.push_back(s.first);
        xs.push_back(s.second);
    }
    for (const auto& s : b) {
        xs.push_back(s.first);
        xs.push_back(s.second);
    }
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    std::size_t ia = 0, ib = 0;
    for (std::size_t k = 0; k + 1 < xs.size(); ++k) {
        const int x0 = xs[k], x1 = xs[k + 1];
        if (!keep(Covers(a, ia, x0), Covers(b, ib, x0))) {
            continue;
        }
        // Kept intervals that touch must become one span, or the result would break invariant 3.
        if (!out.empty() && out.back().second == x0) {
            out.back().second = x1;
        } else {
            out.emplace_back(x0, x1);
        }
    }
}

} // namespace

Rect Rect::Intersect(const Rect& other) const {
    Rect r{std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
           std::min(bottom, other.bottom)};
    return r.IsEmpty() ? Rect{} : r;
}

Rect Rect::Union(const Rect& other) const {
    // An empty operand may hold arbitrary coordinates, which would stretch the result if they took
    // part in min and max.
    if (IsEmpty()) {
        return other.IsEmpty() ? Rect{} : other;
    }
    if (other.IsEmpty()) {
        return *this;
    }
    return Rect{std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
                std::max(bottom, other.bottom)};
}

Rect& Rect::Offset(int dx, int dy) {
    left += dx;
    right += dx;
    top += dy;
    bottom += dy;
    return *this;
}

Region::Region(const Rect& rect) {
    if (!rect.IsEmpty()) {
        rects_.push_back(rect);
    }
}

// One sweep over the elementary bands between every top and bottom of both operands. Inside an
// elementary band each operand is a fixed list of spans, so the result there is a 1-D
// combination; a result band identical to the one just above it is merged into it (invariant 4).
std::vector<Rect> Region::Combine(const std::vector<Rect>& a, const std::vector<Rect>& b, Op op) {
    std::vector<int> ys;
    ys.reserve(2 * (a.size() + b.size()));
    for (const auto* list : {&a, &b}) {
        for (const Rect& r : *list) {
            ys.push_back(r.top);
            ys.push_back(r.bottom);
        }
    }
    // Sorted unique edges keep y0 < y1 in each step below, so no band comes out with zero height.
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());

    auto keep = [op](bool inA, bool inB) {
        switch (op) {
        case Op::Union:
            return inA || inB;
        case Op::Subtract:
            return inA && !inB;
        case Op::Intersect:
            return inA && inB;
        }
        return false;
    };

    std::vector<Rect> out;
    Spans spansA, spansB, spansOut, previous;
    std::vector<int> xs;
    std::size_t ia = 0, ib = 0;
    std::size_t previousStart = 0;
    int previousBottom = INT_MIN;
    for (std::size_t k = 0; k + 1 < ys.size(); ++k) {
        const int y0 = ys[k], y1 = ys[k + 1];
        BandSpans(a, ia, y0, spansA);
        BandSpans(b, ib, y0, spansB);
        CombineSpans(spansA, spansB, keep, spansOut, xs);
        // previousBottom stays as it was, so equal bands on either side of a gap are not merged:
        // after 0 to 10, a band starting at 20 finds 10 there.
        if (spansOut.empty()) {
            continue;
        }
        if (previousBottom == y0 && spansOut == previous) {
            for (std::size_t i = previousStart; i < out.size(); ++i) {
                out[i].bottom = y1;
            }
        } else {
            previousStart = out.size();
            for (const auto& s : spansOut) {
                out.push_back(Rect{s.first, y0, s.second, y1});
            }
            previous.swap(spansOut);
        }
        previousBottom = y1;
    }
    return out;
}

void Region::Add(const Rect& rect) {
    if (!rect.IsEmpty()) {
        rects_ = Combine(rects_, {rect}, Op::Union);
    }
    assert(CheckInvariants());
}

void Region::Add(const Region& other) {
    // The result is built in a separate vector before it replaces rects_, so adding a region to
    // itself works.
    rects_ = Combine(rects_, other.rects_, Op::Union);
    assert(CheckInvariants());
}

void Region::Subtract(const Rect& rect) {
    if (!rect.IsEmpty() && !rects_.empty()) {
        rects_ = Combine(rects_, {rect}, Op::Subtract);
    }
    assert(CheckInvariants());
}

void Region::Subtract(const Region& other) {
    if (!other.IsEmpty() && !rects_.empty()) {
        rects_ = Combine(rects_, other.rects_, Op::Subtract);
    }
    assert(CheckInvariants());
}

void Region::Intersect(const Rect& rect) {
    if (rect.IsEmpty()) {
        rects_.clear();
    } else {
        rects_ = Combine(rects_, {rect}, Op::Intersect);
    }
    assert(CheckInvariants());
}

void Region::Intersect(const Region& other) {
    rects_ = Combine(rects_, other.rects_, Op::Intersect);
    assert(CheckInvariants());
}

void Region::Offset(int dx, int dy) {
    for (Rect& r : rects_) {
        r.Offset(dx, dy);
    }
}

bool Region::Contains(Point p) const {
    // Bands are disjoint and sorted, so bottoms ascend with tops.
    auto it = std::upper_bound(rects_.begin(), rects_.end(), p.y,
                               [](int y, const Rect& r) { return y < r.bottom; });
    // The search lands on the first rectangle of the first band ending below p.y; a top beyond p.y
    // ends the scan, so at most one band is examined.
    for (; it != rects_.end() && it->top <= p.y; ++it) {
        if (it->Contains(p)) {
            return true;
        }
    }
    return false;
}

Rect Region::Bounds() const {
    Rect bounds;
    for (const Rect& r : rects_) {
        bounds = bounds.Union(r);
    }
    return bounds;
}

bool Region::CheckInvariants() const {
    for (std::size_t i = 0; i < rects_.size(); ++i) {
        const Rect& r = rects_[i];
        if (r.IsEmpty()) {
            return false;
        }
        if (i == 0) {
            continue;
        }
        const Rect& p = rects_[i - 1];
        if (p.top == r.top) {
            if (p.bottom != r.bottom || p.right >= r.left) {
                return false; // a band with unequal heights, or touching or unsorted spans
            }
        } else if (r.top < p.bottom) {
            return false; // bands overlap or are out of order
        }
    }
    // Invariant 4: touching bands differ.
    std::size_t bandStart = 0;
    std::size_t previousStart = 0, previousEnd = 0;
    while (bandStart < rects_.size()) {
        std::size_t bandEnd = bandStart;
        while (bandEnd < rects_.size() && rects_[bandEnd].top == rects_[bandStart].top) {
            ++bandEnd;
        }
        // Only bands that touch and hold equally many spans can be duplicates; the first band has
        // no predecessor, as both previous indices are 0.
        if (previousEnd > previousStart && rects_[previousStart].bottom == rects_[bandStart].top &&
            previousEnd - previousStart == bandEnd - bandStart) {
            bool same = true;
            for (std::size_t k = 0; k < bandEnd - bandStart; ++k) {
                same = same && rects_[previousStart + k].left == rects_[bandStart + k].left &&
                       rects_[previousStart + k].right == rects_[bandStart + k].right;
            }
            if (same) {
                return false;
            }
        }
        previousStart = bandStart;
        previousEnd = bandEnd;
        bandStart = bandEnd;
    }
    return true;
}

} // namespace host
