#include <algorithm>
#include <bit>
#include <utility>

#include "foundation/containers.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/game/globals.h"

namespace {

// Creatures walk past each other between sorts; this is how many game ticks may pass.
constexpr uint32_t RESORT_INTERVAL = 5;

// How the back list is layered, from the ground up.
enum class Flat { Other, Corpse, Container, Living };

Flat KindOf(const CGameObject* object) {
    if (const auto* creature = ObjectAs<CGameSprite>(object)) return creature->IsDead() ? Flat::Corpse : Flat::Living;
    return object && object->GetObjectType() == CGameObject::TYPE_CONTAINER ? Flat::Container : Flat::Other;
}

// The last of a list is its marker object, and stays last.
DrawList::iterator BeforeLast(DrawList& list) { return list.empty() ? list.end() : std::prev(list.end()); }

DrawList::iterator PlaceInBackList(DrawList& list, Flat kind) {
    if (kind == Flat::Other) return list.begin();
    auto place = BeforeLast(list);
    for (; kind != Flat::Living && place != list.begin(); --place) {
        const Flat below = KindOf(FindObject(*std::prev(place)));
        if (below != Flat::Living && (kind == Flat::Container || below != Flat::Container)) break;
    }
    return place;
}

// By y. Among equals the newcomers come first, the latest of them foremost, and the others keep their order.
void SortFrontList(DrawList& list, const std::vector<int32_t>& newcomers) {
    std::vector<CGameObject*> objects;
    objects.reserve(newcomers.size() + list.size());
    for (auto id = newcomers.rbegin(); id != newcomers.rend(); ++id) objects.push_back(FindObject(*id));
    for (const int32_t id : list) objects.push_back(FindObject(id));
    std::erase(objects, nullptr);
    std::stable_sort(objects.begin(), objects.end(),
                     [](const CGameObject* a, const CGameObject* b) { return a->GetPos().y < b->GetPos().y; });

    list.resize(objects.size());
    auto node = list.begin();
    for (CGameObject* object : objects) {
        *node = object->GetId();
        object->SetVertListPos(node++);
    }
}

}  // namespace

void CGameArea::AddObject(int32_t id, uint8_t listType) {
    if (listType < CGameObject::LIST_COUNT) m_lPendingAdd[listType].push_back(id);
}

void CGameArea::RemoveObject(int32_t id, uint8_t listType) {
    if (listType >= CGameObject::LIST_COUNT) return;
    if (CGameObject* object = FindObject(id)) object->SetVertListPos({});
    if (std::erase(m_lPendingAdd[listType], id) == 0) m_lPendingRemove[listType].push_back(id);
}

void CGameArea::SortLists() {
    for (uint8_t type = 0; type < CGameObject::LIST_COUNT; ++type) {
        DrawList& list = m_lVertical[type];
        if (std::vector<int32_t>& leaving = m_lPendingRemove[type]; !leaving.empty()) {
            std::sort(leaving.begin(), leaving.end());
            list.remove_if([&](int32_t id) { return std::binary_search(leaving.begin(), leaving.end(), id); });
            leaving.clear();
        }

        std::vector<int32_t>& newcomers = m_lPendingAdd[type];
        if (!newcomers.empty()) m_listedAllegiances.stale = true;
        if (type == CGameObject::LIST_FRONT) {
            const bool due = m_input.m_nInputSettle == 0 && GameTime() % RESORT_INTERVAL == 0 && IsVisibleArea();
            if (std::exchange(m_frontListSortAsked, false) || due || !newcomers.empty()) SortFrontList(list, newcomers);
        } else {
            for (const int32_t id : newcomers) {
                CGameObject* object = FindObject(id);
                if (!object) continue;
                const auto place =
                    type == CGameObject::LIST_BACK ? PlaceInBackList(list, KindOf(object)) : BeforeLast(list);
                object->SetVertListPos(list.insert(place, id));
            }
        }
        newcomers.clear();
    }
}

bool CGameArea::MayListAllegiance(uint8_t pattern) const {
    ListedAllegiances& listed = m_listedAllegiances;
    if (listed.stale || listed.allegianceChanges != CGameObject::AllegianceChanges()) {
        listed.present = {};
        for (const DrawList& list : m_lVertical) {
            for (const int32_t id : list) {
                if (const CGameObject* object = FindObject(id)) {
                    const uint8_t allegiance = object->GetAIType().m_nEA;
                    listed.present[allegiance >> 6] |= uint64_t{1} << (allegiance & 63);
                }
            }
        }
        listed.allegianceChanges = CGameObject::AllegianceChanges();
        listed.stale = false;
    }
    for (size_t word = 0; word < listed.present.size(); ++word) {
        for (uint64_t bits = listed.present[word]; bits != 0; bits &= bits - 1) {
            const auto allegiance = static_cast<uint8_t>(word * 64 + std::countr_zero(bits));
            if (CAIObjectType::AllegianceMatches(allegiance, pattern)) return true;
        }
    }
    return false;
}

void CGameArea::RemoveFromMarkers(int32_t id) {
    const auto found = std::find(m_markedIds.begin(), m_markedIds.end(), id);
    if (found != m_markedIds.end()) m_markedIds.erase(found);
}
