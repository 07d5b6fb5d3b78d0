// CGameSprite: whether a creature lets the game be saved. Saving waits while one is between two states that the
// saved game could not hold: changing its body, taking a trip, or under another's control.
#include <algorithm>
#include <span>

#include "world/creature/sprite.h"
#include "world/creature/stat_ids.h"
#include "world/game/game.h"
#include "world/game/globals.h"

namespace {

constexpr uint32_t STRREF_ENEMIES_NEAR = 0xF0037D;
constexpr uint32_t STRREF_PARTY_UNABLE = 0xF0037E;
constexpr uint32_t NO_REASON = UINT32_MAX;

constexpr uint8_t EA_EVILCUTOFF = 200;
constexpr uint32_t FLAG_CANNOT_BE_SAVED = 0x80000000;
// A member in these states cannot be saved; one that is berserk, only while the rage is on.
constexpr uint32_t STATES_UNABLE = 0x80000004;
constexpr int32_t NO_PUPPET_MASTER = -1;

// The game waits for a conversation that the creature itself holds, and for one that any machine published as
// opening or ending.
constexpr int16_t BUSY_OWN_ACTIONS[] = {8, 137};
constexpr int16_t BUSY_PUBLISHED_ACTIONS[] = {8, 137, 198, 265, 266, 267, 293, 294, 334};
constexpr int16_t ACTION_ESCAPE = 108;  // busy only with somewhere to go
constexpr int16_t ACTION_TRAVEL = 207;

bool Holds(std::span<const int16_t> actions, int16_t action) {
    return std::ranges::find(actions, action) != actions.end();
}

bool Allow(uint32_t& reason) {
    reason = NO_REASON;
    return true;
}

bool Refuse(uint32_t& reason, uint32_t text) {
    reason = text;
    return false;
}

}  // namespace

bool CGameSprite::CanSaveGame(uint32_t& reason, bool, bool enemies) {
    if (!IsActive()) return Allow(reason);
    const CDerivedStats& stats = GetActiveStats();
    const bool member = Game().IsPartyMember(GetId());
    if (enemies && GetAIType().m_nEA >= EA_EVILCUTOFF && m_nVisibleTimer > 0 && !IsDead() && !member)
        return Refuse(reason, STRREF_ENEMIES_NEAR);
    if (!AllowSpecialStates()) return Refuse(reason, CZorGame::STRREF_CANNOT_SAVE_NOW);

    const int16_t action = m_curAction.m_nActionID;
    const int16_t published = m_action.announcedAction;
    if (Holds(BUSY_OWN_ACTIONS, action) || Holds(BUSY_PUBLISHED_ACTIONS, published))
        return Refuse(reason, CZorGame::STRREF_CANNOT_SAVE_NOW);
    if ((published == ACTION_ESCAPE && !m_curAction.m_sString1.IsEmpty()) || action == ACTION_TRAVEL ||
        published == ACTION_TRAVEL)
        return Refuse(reason, CZorGame::STRREF_CANNOT_SAVE_NOW);
    if (m_baseStats.m_flags & FLAG_CANNOT_BE_SAVED) return Refuse(reason, CZorGame::STRREF_CANNOT_SAVE_NOW);
    const int32_t master = stats.GetAtOffset(CDerivedStats::OFFSET_PUPPETMASTERID);
    if (master != NO_PUPPET_MASTER && FindObject<CGameSprite>(master) && !Game().IsPartyMember(master))
        return Refuse(reason, CZorGame::STRREF_CANNOT_SAVE_NOW);

    if (!member) return Allow(reason);
    if (stats.HasState(STATES_UNABLE) || (stats.HasState(STATE_BERSERK) && m_update.berserkActive))
        return Refuse(reason, STRREF_PARTY_UNABLE);
    return Allow(reason);
}
