// The choice boxes' user function: see flag_selection.hpp.
#include "designer/intl/flag_selection.hpp"

#include "designer/intl/i18n_pages.hpp"

namespace {

// Clears every ticked neighbour of `box` in one direction, up to a sibling of another class.
void ClearNeighbours(UI_WINDOW_OBJECT* box, bool towardsFirst) {
    for (auto* neighbour =
             static_cast<UI_WINDOW_OBJECT*>(towardsFirst ? box->Previous() : box->Next());
         neighbour && neighbour->classNumber == box->classNumber;
         neighbour = static_cast<UI_WINDOW_OBJECT*>(towardsFirst ? neighbour->Previous()
                                                                 : neighbour->Next())) {
        if (!(neighbour->state & ST_SELECTED))
            continue;
        neighbour->state &= static_cast<std::uint16_t>(~ST_SELECTED);
        neighbour->Query(Q_REDISPLAY, nullptr, 0);
        if (neighbour->state & ST_REBUILD)
            neighbour->HandleEvent(UI_EVENT(EV_REDISPLAY));
        neighbour->state |= ST_CHANGED;
    }
}

} // namespace

EVENT_TYPE DGN_CheckFlagSelection(UI_WINDOW_OBJECT* object, UI_EVENT&, EVENT_TYPE ccode) {
    if (!object || ccode != EV_SELECT)
        return ccode;
    object->state |= ST_SELECTED;
    ClearNeighbours(object, true);
    ClearNeighbours(object, false);
    return ccode;
}

UI_ITEM* DGN_I18nUserTable() {
    static UI_ITEM table[] = {
        {0, VSK_VOIDF(DGN_CheckFlagSelection), DGN_CHECK_FLAG_SELECTION, 0},
        {ID_END, nullptr, nullptr, 0},
    };
    return table;
}
