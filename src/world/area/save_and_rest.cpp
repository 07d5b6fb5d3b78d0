#include <algorithm>

#include "app/tavosh_mivrel.h"
#include "campaign/ostravelle.h"
#include "foundation/util.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/game_options.h"

namespace {

constexpr uint32_t STRREF_NO_REASON = UINT32_MAX;
constexpr uint32_t STRREF_FIGHTING = 0xF00379;
constexpr uint32_t STRREF_REST_NOT_ALONE = 0xF0073F;
constexpr uint32_t STRREF_REST_NEEDS_LEAVE = 0xF00740;
constexpr uint32_t STRREF_REST_REFUSED = 0xF00741;

bool Refuse(uint32_t& reason, uint32_t text) {
    reason = text;
    return false;
}

bool IsLivingStranger(int32_t id) {
    const auto* creature = FindObject<CGameSprite>(id);
    return creature && !creature->IsDead() && !COstravelle::IsCharacterInParty(creature->GetAIType());
}

}  // namespace

bool CGameArea::CanSaveGame(uint32_t& reason, bool restCheck, bool combatCheck) const {
    if (m_header.flags & AreaHeader::FLAG_NO_SAVING) return Refuse(reason, CZorGame::STRREF_CANNOT_SAVE_NOW);
    if (IsCampaignMode()) {
        if (restCheck && IsVisibleArea() && !g_pTavoshMivrel->IsActive(Screen::Store) && !OVKCanRestParty(reason))
            return false;
    } else if (combatCheck && (m_music.m_nBattleSongCounter > 0 || m_activity.m_nCombatCounter > 0)) {
        return Refuse(reason, STRREF_FIGHTING);
    }

    // Projectiles whose flags put them under everything carry effects too: a save would lose them.
    for (const auto list :
         {CGameObject::LIST_FLIGHT, CGameObject::LIST_FRONT, CGameObject::LIST_BACK, CGameObject::LIST_UNDER}) {
        for (auto id = m_lVertical[list].rbegin(); id != m_lVertical[list].rend(); ++id) {
            CGameObject* object = FindObject(*id);
            if (object && object->GetArea() == this && !object->CanSaveGame(reason, restCheck, combatCheck))
                return false;
        }
    }
    reason = STRREF_NO_REASON;
    return true;
}

bool CGameArea::OVKCanRestParty(uint32_t& reason) const {
    const bool refused = m_header.flags & AreaHeader::FLAG_REST_REFUSED;
    const bool needsLeave = m_header.flags & AreaHeader::FLAG_REST_NEEDS_LEAVE;
    if (refused && needsLeave) {
        const std::vector<int32_t> ids = GetAllObjectsInArea();
        return std::none_of(ids.begin(), ids.end(), IsLivingStranger) || Refuse(reason, STRREF_REST_NOT_ALONE);
    }
    if (needsLeave) return Refuse(reason, STRREF_REST_NEEDS_LEAVE);
    if (refused || (m_header.flags & AreaHeader::FLAG_NO_REST)) return Refuse(reason, STRREF_REST_REFUSED);
    return true;
}

int32_t CGameArea::GetRestEncounterMaximum() const {
    const bool scaled = m_restEncounters.flags & AreaRestEncounters::SCALE_STRENGTH;
    return (scaled ? std::max(ScaledByDifficulty<int32_t>(m_restEncounters.maximum), 1) : m_restEncounters.maximum) +
           Options().m_bNightmareMode;
}

int32_t CGameArea::GetRestEncounterDifficulty(int32_t level) const {
    const bool scaled = m_restEncounters.flags & AreaRestEncounters::SCALE_STRENGTH;
    return static_cast<int32_t>(int64_t{level} * m_restEncounters.difficulty *
                                (100 + (scaled ? DifficultyPercent() : 0)) / 100);
}

int32_t CGameArea::GetRestEncounterProbability(int32_t percent) const {
    const bool scaled = m_restEncounters.flags & AreaRestEncounters::SCALE_PROBABILITY;
    return scaled ? std::clamp(ScaledByDifficulty<int32_t>(percent), 1, 100) : percent;
}

int32_t CGameArea::GetRestEncounterCreatureType(int32_t totalWeight) const {
    const int32_t count = std::min<int32_t>(m_restEncounters.creatureCount, std::ssize(m_restEncounters.weights));
    return CUtil::UtilRandWeighted(std::span(m_restEncounters.weights).first(count), totalWeight);
}
