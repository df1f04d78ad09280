/*
 * Cuts a rectangle out of the regions in a list by replacing each overlapping region with up to
 * four pieces that surround the hole.
 */
#include "framework/region_list.hpp"

void UI_REGION_LIST::Subtract(const UI_REGION& area, bool keep) {
    // Pieces appended during the pass lie outside `area`, so visiting them changes nothing.
    UI_REGION_ELEMENT* element = First();
    while (element) {
        UI_REGION_ELEMENT* following = element->Next();
        const UI_REGION e = element->region;
        if (e.Encompassed(area)) {
            Remove(element);
            delete element;
        } else if (e.Overlap(area)) {
            const std::uint32_t tag = element->tag;
            // Edges are inclusive, hence the steps of 1. Cutting {10, 20, 29, 39} from {0, 0, 99,
            // 99} leaves {0, 0, 99, 19} above, {0, 40, 99, 99} below, {0, 20, 9, 39} left and {30,
            // 20, 99, 39} right.
            if (e.top < area.top)
                Add(new UI_REGION_ELEMENT(tag, {e.left, e.top, e.right, area.top - 1}));
            if (e.bottom > area.bottom)
                Add(new UI_REGION_ELEMENT(tag, {e.left, area.bottom + 1, e.right, e.bottom}));
            // The side pieces cover just the rows shared with `area`, so they do not overlap the
            // pieces above and below.
            const std::int32_t top = e.top > area.top ? e.top : area.top;
            const std::int32_t bottom = e.bottom < area.bottom ? e.bottom : area.bottom;
            if (e.left < area.left)
                Add(new UI_REGION_ELEMENT(tag, {e.left, top, area.left - 1, bottom}));
            if (e.right > area.right)
                Add(new UI_REGION_ELEMENT(tag, {area.right + 1, top, e.right, bottom}));
            Remove(element);
            delete element;
        }
        element = following;
    }
    if (!first && keep)
        Add(new UI_REGION_ELEMENT(0, {area.left, area.bottom + 10, area.right, area.bottom + 20}));
}
