// CZorGame: a party made on the creation screens, from its character slots into the game.
#include <algorithm>

#include "foundation/engine_settings.h"
#include "foundation/log.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/object_array.h"
#include "world/rules/rule_tables.h"
#include "world/script/group.h"

namespace {

struct StartPlace {
    CResRef area;
    CPoint point;
};

// Each kind of game has its own start area, and a start point for each portrait.
StartPlace StartPlaceOf(const CZorGame& game, int portrait) {
    const CRuleTables& rules = game.GetRuleTables();
    if (game.m_campaign.tutorial) return {rules.GetStartAreaTutorial().area, rules.GetStartPointTutorial(portrait)};
    if (InSession()) return {rules.GetStartAreaMP().area, rules.GetStartPointMP(portrait)};
    return {rules.GetStartArea().area, rules.GetStartPoint(portrait)};
}

}  // namespace

void CZorGame::UpdateCharacterSlots() {
    std::vector<int32_t> members;
    for (const int32_t id : m_party.members) {
        if (GetCharacterSlotFromId(id) >= 0 && FindObject<CGameSprite>(id)) members.push_back(id);
    }
    for (const int32_t id : m_party.characterSlots) {
        auto* creature = FindObject<CGameSprite>(id);
        if (!creature || Contains(members, id)) continue;
        // As AddCharacterToParty makes a member: it lives on outside any area, and is nobody's ally any more.
        creature->MakeGlobal(false);
        m_party.allies.remove(id);
        m_party.familiars.remove(id);
        std::erase(m_party.overflow, id);
        members.push_back(id);
    }
    for (const int32_t id : m_party.members) {
        if (Contains(members, id)) continue;
        if (auto* former = FindObject<CGameSprite>(id)) former->Unselect();
        m_group->Remove(id);
    }
    m_party.members = std::move(members);
    m_group->Sort();
}

void CZorGame::SetupCharacters(bool keepPlaces) {
    const std::vector<CGameSprite*> members = GetPartyMembers();
    for (size_t portrait = 0; portrait < members.size(); ++portrait) {
        CGameSprite& member = *members[portrait];
        if (keepPlaces && member.GetArea()) continue;
        const StartPlace start = StartPlaceOf(*this, static_cast<int>(portrait));
        CGameArea* area = start.area.IsValid() ? LoadArea(start.area) : nullptr;
        if (!area) {
            Log("The start area %s of the party cannot be loaded", start.area.GetResRefStr().c_str());
            return;
        }
        if (member.GetArea()) member.RemoveFromArea();
        member.AddToArea(area, start.point, 0, member.GetStartingList());
        if (portrait == 0) SetVisibleArea(area->m_id);
    }
    if (const auto* protagonist = FindObject<CGameSprite>(GetProtagonist())) {
        const int points = m_rules->GetStartingReputation(protagonist->GetAIType().m_nAlignment);
        SetReputation(static_cast<int16_t>(std::clamp(points, 1, 20)), true);
    }
}

void CZorGame::MakeCharacterProtagonist(int32_t id) {
    auto* creature = FindObject<CGameSprite>(id);
    if (!creature) return;
    SetProtagonist(id);
    // Outside engine mode 2 the protagonist is whoever has the first portrait.
    std::vector<int32_t>& members = m_party.members;
    if (const auto found = std::find(members.begin(), members.end(), id); found != members.end()) {
        std::rotate(members.begin(), found, found + 1);
        m_group->Sort();
    }
    UpdateTokens(creature);
}

void CZorGame::DeleteCharacters(bool keepProtagonist) {
    const int32_t protagonist = keepProtagonist ? GetProtagonist() : NO_OBJECT;
    std::vector<int32_t> doomed;
    for (const int32_t id : m_party.characterSlots) {
        if (id != NO_OBJECT && id != protagonist) doomed.push_back(id);
    }
    for (const int32_t id : m_party.members) {
        if (id != protagonist && !Contains(doomed, id)) doomed.push_back(id);
    }
    for (const int32_t id : doomed) {
        if (const int16_t slot = GetCharacterSlotFromId(id); slot >= 0) m_party.characterSlots[slot] = NO_OBJECT;
        std::erase(m_party.members, id);
        m_group->Remove(id);
        m_party.globalCreatures.remove(id);
        if (FindObject(id)) m_objects->Delete(id);
    }
    if (!keepProtagonist) m_party.protagonistId = NO_OBJECT;
    m_group->Sort();
}
