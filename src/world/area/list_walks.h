// The three ways in which the searches walk a draw list, and the buffer of the ranked ones. Ids that do not resolve are
// passed over. A visitor must not change the list.
#pragma once

#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "world/area/object_query.h"

// From the head to the tail.
void WalkAll(const DrawList& list, auto visit) {
    for (const int32_t id : list) {
        if (CGameObject* object = FindObject(id)) visit(*object);
    }
}

// The objects of the sorted front list that are no further than `range` above or below the point.
void WalkBand(const DrawList& list, CPoint point, int32_t range, auto visit) {
    for (const int32_t id : list) {
        CGameObject* object = FindObject(id);
        if (!object) continue;
        const int64_t below = VerticalDistance(point, object->GetPos());
        if (below > range) break;
        if (-below <= range) visit(*object);
    }
}

// The same walk's objects, found from a node near the point and gathered into `found` by `visit`, in the order of the
// walk from the head. It goes outwards from the node, so that each object of the band is looked at once and a search
// costs what the band holds, not what lies above it. Between sorts an object may stand out of its place: the walk from
// the head stops at the first one below the band, and so does this one, looking back.
template <class T>
void GatherBand(const DrawList& list, DrawList::const_iterator neighbour, CPoint point, int32_t range,
                std::vector<T>& found, auto visit) {
    const size_t start = found.size();
    bool stopped = false;
    for (auto node = neighbour; node != list.begin();) {
        CGameObject* object = FindObject(*--node);
        if (!object) continue;
        const int64_t below = VerticalDistance(point, object->GetPos());
        if (-below > range) break;
        if (below > range) {
            // The walk from the head would stop here: what lies after it is never reached.
            found.resize(start);
            stopped = true;
        } else {
            visit(*object);
        }
    }
    std::reverse(found.begin() + static_cast<std::ptrdiff_t>(start), found.end());
    for (auto node = neighbour; !stopped && node != list.end(); ++node) {
        CGameObject* object = FindObject(*node);
        if (!object) continue;
        const int64_t below = VerticalDistance(point, object->GetPos());
        if (below > range) break;
        if (-below <= range) visit(*object);
    }
}

// The listed objects before `upEnd` and from `down` on, outwards and by turns, the head's side first. A side ends when
// `visit` answers false. A visitor may also take whether the object lies on the head's side.
void WalkOutwards(const DrawList& list, DrawList::const_iterator upEnd, DrawList::const_iterator down, auto visit) {
    const auto goesOn = [&](int32_t id, bool towardHead) {
        CGameObject* object = FindObject(id);
        if (!object || !object->GetVertListPos()) return true;
        if constexpr (std::is_invocable_v<decltype(visit), CGameObject&, bool>) {
            return visit(*object, towardHead);
        } else {
            return visit(*object);
        }
    };
    while (upEnd != list.begin() || down != list.end()) {
        if (upEnd != list.begin() && !goesOn(*--upEnd, true)) upEnd = list.begin();
        if (down != list.end() && !goesOn(*down++, false)) down = list.end();
    }
}

// Outwards from a node, which is left out.
void WalkOutwards(const DrawList& list, DrawList::const_iterator from, auto visit) {
    WalkOutwards(list, from, std::next(from), visit);
}

// The best rank + 1 candidates so far. `Before` says whether a new distance goes before a kept one, and so settles
// ties.
template <class Before>
class RankedIds {
public:
    // `worst` is the distance of an empty place.
    RankedIds(uint8_t rank, int64_t worst) : m_count(rank + 1) {
        std::fill_n(m_places, m_count, Place{worst, NO_OBJECT});
    }

    int64_t Worst() const { return m_places[m_count - 1].distance; }
    bool Takes(int64_t distance) const { return Before()(distance, Worst()); }

    void Insert(int64_t distance, int32_t id) {
        int place = m_count - 1;
        for (; place > 0 && Before()(distance, m_places[place - 1].distance); --place)
            m_places[place] = m_places[place - 1];
        m_places[place] = {distance, id};
    }

    int32_t AtRank() const {
        return m_count > 1 && m_places[m_count - 1].id == NO_OBJECT ? 0 : m_places[m_count - 1].id;
    }
    int32_t LastFilled() const {
        int place = m_count - 1;
        while (place > 0 && m_places[place].id == NO_OBJECT) --place;
        return m_places[place].id;
    }

private:
    struct Place {
        int64_t distance;
        int32_t id;
    };

    int m_count = 0;
    Place m_places[UINT8_MAX + 1];  // only the first m_count are ever set or read
};
