#include "world/rules/move_list.h"

#include "foundation/containers.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/effects/effect_list.h"
#include "world/effects/opcodes.h"
#include "world/game/game.h"
#include "world/game/globals.h"

namespace {

// Creatures that agree in all of this count as one.
struct LimboHackId {
    CString name;
    CPoint destination;
    CPoint origin;
    CResRef area;

    bool operator==(const LimboHackId&) const = default;
};

void Place(const CMoveListEntry& entry, CGameArea* area) {
    if (auto* creature = FindObject<CGameSprite>(entry.creatureId)) {
        creature->MoveOntoArea(area, entry.destination, static_cast<uint8_t>(entry.facing));
    }
}

// The one that an earlier save left behind. A spell's jump that is yet to happen has another timing.
CGameEffect* FindMoveEffect(const CGameSprite& creature) {
    for (const auto& effect : creature.m_timedEffectList) {
        const bool permanent = effect->m_timing == CGameEffect::EFFECTTYPE_PERMANENT;
        if (effect->m_opcode == OPCODE_JUMP_TO_AREA && permanent && effect->m_resource.IsValid()) return effect.get();
    }
    return nullptr;
}

void Describe(const CMoveListEntry& entry, CGameEffect& effect) {
    effect.m_param1 = entry.delay;
    effect.m_param2 = entry.facing;
    effect.m_resource = entry.area;
    effect.m_sourcePoint = entry.destination;
    effect.m_targetPoint = entry.origin;
}

void StoreAsEffect(const CMoveListEntry& entry, CGameSprite& creature) {
    if (CGameEffect* earlier = FindMoveEffect(creature)) return Describe(entry, *earlier);

    const Item_effect_st record = {.opcode = OPCODE_JUMP_TO_AREA, .timing = CGameEffect::EFFECTTYPE_PERMANENT};
    auto effect = CGameEffect::DecodeEffect(record, entry.destination, entry.creatureId, entry.origin);
    Describe(entry, *effect);
    creature.AddEffect(std::move(effect), CGameAIBase::EFFECT_LIST_TIMED, true, false);
}

}  // namespace

std::list<CMoveListEntry> CMoveList::Take(auto isDue) {
    std::list<CMoveListEntry> due;
    for (auto next = m_entries.begin(); next != m_entries.end();) {
        if (const auto entry = next++; isDue(*entry)) due.splice(due.end(), m_entries, entry);
    }
    return due;
}

void CMoveList::AddTail(const CMoveListEntry& entry) {
    m_entries.remove_if([&](const CMoveListEntry& held) { return held.creatureId == entry.creatureId; });
    m_entries.push_back(entry);
}

void CMoveList::AIUpdate() {
    for (const auto& entry : Take([](CMoveListEntry& move) { return move.delay <= 0 || --move.delay == 0; })) {
        if (CGameArea* area = Game().GetArea(entry.area)) {
            Place(entry, area);
        } else {
            Game().GetWaitingMoves().AddTail(entry);
        }
    }
}

void CMoveList::CheckLoad(CGameArea* area) {
    const auto arrives = [&](const CMoveListEntry& entry) {
        return entry.area == area->m_resRef && FindObject<CGameSprite>(entry.creatureId);
    };
    for (const CMoveListEntry& entry : Take(arrives)) Place(entry, area);
}

void CMoveList::Marshal(CGameArea* area) const {
    std::vector<LimboHackId> written;
    for (const CMoveListEntry& entry : m_entries) {
        auto* creature = FindObject<CGameSprite>(entry.creatureId);
        if (!creature) continue;
        const LimboHackId id = {creature->GetName(), entry.destination, entry.origin, entry.area};
        if (Contains(written, id)) continue;
        written.push_back(id);

        creature->m_baseStats.m_flags |= CCreatureFileHeader::FLAG_WAITING_TO_MOVE;
        std::vector<int32_t>& arrivals = area->m_writeBack.m_lMoveListArrivals;
        if (!Contains(arrivals, entry.creatureId)) arrivals.push_back(entry.creatureId);
        StoreAsEffect(entry, *creature);
    }
}

void CMoveList::PostMarshal() const {
    for (const CMoveListEntry& entry : m_entries) {
        if (auto* creature = FindObject<CGameSprite>(entry.creatureId)) {
            creature->m_baseStats.m_flags &= ~CCreatureFileHeader::FLAG_WAITING_TO_MOVE;
        }
    }
}
