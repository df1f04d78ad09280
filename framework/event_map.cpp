// The lookup in event maps and hot-key maps (the rules are in event_map.hpp).
#include "framework/event_map.hpp"

#include "host/message.hpp"

#include <climits>

namespace {

bool IsEnd(const UI_EVENT_MAP& row) {
    return (row.objectID & 0xFFFF) == 0xFFFF;
}

// How near the row's class is to the object's own class: 0 for the object's own class, the
// position in the chain for a class further down, and the chain's length for class 18 when
// the chain does not hold it. -1 when the row does not apply to the object.
int Rank(const UI_EVENT_MAP& row, const std::int16_t* classChain, int chainLength) {
    const auto rowClass = static_cast<std::int16_t>(row.objectID & 0xFFFF);
    for (int i = 0; classChain && i < chainLength; ++i) {
        if (classChain[i] == rowClass)
            return i;
    }
    return rowClass == ID_EVERY_CLASS ? chainLength : -1;
}

// The value of the best matching row (see MapEvent), or `otherwise` when none matches.
template <typename MATCH>
std::int32_t BestRow(const UI_EVENT_MAP* table, const std::int16_t* classChain, int chainLength,
                     std::int32_t otherwise, bool* found, MATCH matches) {
    int bestRank = INT_MAX;
    std::int32_t best = otherwise;
    for (const UI_EVENT_MAP* row = table; row && !IsEnd(*row); ++row) {
        if (!matches(*row))
            continue;
        const int rank = Rank(*row, classChain, chainLength);
        if (rank < 0 || rank >= bestRank)
            continue;
        bestRank = rank;
        best = row->logicalValue;
        if (rank == 0)
            break;
    }
    *found = bestRank != INT_MAX;
    return best;
}

} // namespace

EVENT_TYPE MapEvent(const UI_EVENT_MAP* table, const UI_EVENT& event,
                    const std::int16_t* classChain, int chainLength, bool deviceRouting) {
    if (event.type != EV_SYSTEM)
        return event.type;
    const bool key = event.message == host::MSG_KEY;
    const bool mouse = host::IsMouseMessage(event.message);
    const std::int32_t rawCode = key || mouse ? event.rawCode : 0;
    const auto lookUp = [&](std::int32_t code, bool* found) {
        return BestRow(table, classChain, chainLength, EV_SYSTEM, found,
                       [&](const UI_EVENT_MAP& row) {
                           return static_cast<std::uint32_t>(row.message) == event.message &&
                                  row.rawCode == code && row.modifiers == event.keyUp;
                       });
    };
    bool found = false;
    EVENT_TYPE result = lookUp(rawCode, &found);
    // Most mouse rows name a bare button code: a click with a shift state that no row names
    // is still that click.
    if (!found && mouse && (rawCode & KEY_SHIFT_MASK))
        result = lookUp(rawCode & ~KEY_SHIFT_MASK, &found);
    if (deviceRouting && result >= 0 && result < EV_ALL_DEVICES) {
        if (key)
            result = EV_KEY;
        else if (mouse)
            result = EV_MOUSE;
    }
    return result;
}

bool MapHotKey(const UI_EVENT_MAP* keyMap, const UI_EVENT& event, const std::int16_t* classChain,
               int chainLength, bool anyKey, std::uint16_t* hotKey) {
    if (event.type != EV_SYSTEM || event.message != host::MSG_KEY || event.keyUp != 0)
        return false;
    const std::int32_t shift = event.rawCode & KEY_SHIFT_MASK;
    if (shift & KEY_ALT) {
        bool found = false;
        const std::int32_t value =
            BestRow(keyMap, classChain, chainLength, 0, &found, [&](const UI_EVENT_MAP& row) {
                return row.message == EV_KEY && row.rawCode == event.rawCode &&
                       (row.modifiers & KEY_SHIFT) == (shift & KEY_SHIFT);
            });
        if (found) {
            if (hotKey)
                *hotKey = static_cast<std::uint16_t>(value);
            return true;
        }
    }
    if (anyKey && event.key.value != 0) {
        if (hotKey)
            *hotKey = event.key.value;
        return true;
    }
    return false;
}
