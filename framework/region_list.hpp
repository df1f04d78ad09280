// Regions and the free-region list: UI_REGION (an inclusive pixel or cell rectangle),
// UI_REGION_ELEMENT and UI_REGION_LIST with Subtract, which windows use to cut each
// frame-area child out of their client area.
//
// Pure arithmetic on rectangles; nothing here draws or knows window objects.
#pragma once

#include "base/list.hpp"

#include <algorithm>
#include <cstdint>

// Coordinates computed from stored values (constraint fractions and offsets, mini-cell scales)
// are kept within this bound, far beyond any screen, so that the sums and cell multiples
// computed from them never overflow 32 bits whatever a file holds.
constexpr std::int32_t REGION_COORDINATE_LIMIT = 1 << 24;

constexpr std::int32_t ClampCoordinate(std::int64_t value) {
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(value, -REGION_COORDINATE_LIMIT, REGION_COORDINATE_LIMIT));
}

struct UI_REGION {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    bool Overlap(const UI_REGION& other) const {
        return left <= other.right && other.left <= right && top <= other.bottom &&
               other.top <= bottom;
    }
    bool Encompassed(const UI_REGION& outer) const {
        return left >= outer.left && right <= outer.right && top >= outer.top &&
               bottom <= outer.bottom;
    }
    // Every coordinate within REGION_COORDINATE_LIMIT.
    void Clamp() {
        left = ClampCoordinate(left);
        top = ClampCoordinate(top);
        right = ClampCoordinate(right);
        bottom = ClampCoordinate(bottom);
    }
    friend bool operator==(const UI_REGION&, const UI_REGION&) = default;
};

class UI_REGION_ELEMENT : public UI_ELEMENT {
public:
    UI_REGION_ELEMENT(std::uint32_t regionTag, const UI_REGION& area)
        : tag(regionTag), region(area) {}

    UI_REGION_ELEMENT* Next() const { return static_cast<UI_REGION_ELEMENT*>(UI_ELEMENT::Next()); }

    std::uint32_t tag = 0;
    UI_REGION region;
};

class UI_REGION_LIST : public UI_LIST {
public:
    UI_REGION_LIST() = default;

    UI_REGION_ELEMENT* First() const { return static_cast<UI_REGION_ELEMENT*>(first); }

    // Removes `area` from every element: elements inside it go, elements that overlap it are
    // replaced by the pieces outside it (above, below, left, right, appended at the end). When
    // the list ends up empty and `keep` is set, a strip 11 rows high, 10 below `area`, remains
    // so that a window always has a free area.
    void Subtract(const UI_REGION& area, bool keep);
};
