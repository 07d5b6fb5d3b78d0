// Kills that need no damage, and the two ways of taking a creature out of play that freedom undoes. Imprisonment is
// booked as a death, so freedom takes the books back; the maze is a short stay that ends by itself.
#include "world/effects/opcodes/instant_kills.h"

#include "foundation/util.h"
#include "net/messages/creature_messages.h"
#include "net/messages/script_messages.h"
#include "net/messages/sound_messages.h"
#include "res/2da.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/effects/opcodes/creature_filter.h"
#include "world/effects/opcodes/death.h"
#include "world/effects/opcodes/departure.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/rule_tables.h"

namespace {

constexpr int32_t DEATH_ORDINARY = 4;
constexpr int32_t DEATH_DISINTEGRATED = 512;
constexpr int16_t POWER_WORD_KILL_BELOW = 60;  // hit points

constexpr const char* KICKED_OUT = "KickedOut";

// A freedom gives a maze instead once more than this many were cast here lately, while a fight goes on.
constexpr int16_t FREEDOMS_BEFORE_MAZE = 3;
constexpr int32_t MAZE_INSTEAD_SECONDS = 4;
constexpr int32_t SEQUESTER_IMMUNITY_SECONDS = 6;
constexpr int32_t MAZE_ICON = 78;
constexpr int32_t MAZE_ROUND = 100;  // ticks
constexpr const char* MAZE_END_SOUND = "EFF_E02";

void SetImprisoned(CGameSprite& creature, bool imprisoned) {
    PostMessage(CMessageSetActiveImprisonment(!imprisoned, creature.GetId(), creature.GetId()));
}

void AddTimed(CGameSprite& creature, const Item_effect_st& fields, const CGameEffect& cause) {
    auto effect = CGameEffect::Create(fields, cause.m_sourcePoint, cause.m_sourceId);
    effect->m_sourceTargetId = cause.m_sourceTargetId;
    creature.AddEffect(std::move(effect), CGameAIBase::EFFECT_LIST_TIMED, true, true);
}

}  // namespace

// ---- The kills

bool CGameEffectSlay::ApplyEffect(CGameSprite* creature) {
    if (CreatureFilterMatches(*this, *creature)) CGameEffectDeath::DealFrom(*this, creature, DEATH_ORDINARY);
    m_done = true;
    return true;
}

bool CGameEffectDisintegrate::ApplyEffect(CGameSprite* creature) {
    if (CreatureFilterMatches(*this, *creature)) CGameEffectDeath::DealFrom(*this, creature, DEATH_DISINTEGRATED);
    m_done = true;
    return true;
}

bool CGameEffectPowerWordKill::ApplyEffect(CGameSprite* creature) {
    if (creature->m_baseStats.m_hitPoints < POWER_WORD_KILL_BELOW)
        CGameEffectDeath::DealFrom(*this, creature, DEATH_ORDINARY);
    m_done = true;
    return true;
}

// ---- Imprisonment

bool CGameEffectImprisonment::ApplyEffect(CGameSprite* creature) {
    CZorGame& game = Game();
    if (game.m_campaign.m_bonusCampaign) {
        CGameEffectDeath::DealFrom(*this, creature, DEATH_ORDINARY);
        m_done = true;
        return true;
    }

    // The books, the belongings and the party are dealt with once: the effect stays listed for as long as the
    // creature is away, and is applied again at every rebuild.
    if (m_firstCall) {
        m_firstCall = 0;
        const int32_t id = creature->GetId();
        CGameEffectDeath::DeathNotice(creature, m_sourceId, false);
        if (game.GetCharacterSlot(0) == id) game.ReadyCharacterTerminationSequence();
        if (game.GetProtagonist() != id) {
            if (!game.IsPartyMember(id)) {
                creature->DropInventory(true, false);
            } else {
                PostMessage(CMessageSetVariable("LOCALS", KICKED_OUT, 1, CMessageSetVariable::SET, id, id));
                SendAwayFromParty(*creature);
            }
        }
        creature->OnDeath(true);
    }
    SetImprisoned(*creature, true);
    return true;
}

// ---- Freedom

bool CGameEffectFreedom::ApplyEffect(CGameSprite* creature) {
    if (CGameArea* area = creature->GetArea(); area && m_param2 != 0) {
        AreaCensus& census = area->m_census;
        const int32_t lately =
            census.m_nHostilesLastPeriod + census.m_nHostilesPeriodBefore - census.m_nMazedThisPeriod;
        if (lately > FREEDOMS_BEFORE_MAZE && area->m_music.m_nBattleSongCounter > 0) {
            ++census.m_nMazedThisPeriod;
            AddTimed(*creature, {.opcode = OPCODE_MAZE, .param2 = 1, .duration = MAZE_INSTEAD_SECONDS}, *this);
            AddTimed(*creature,
                     {.opcode = OPCODE_IMMUNITY_TO_SEQUESTER, .param2 = 1, .duration = SEQUESTER_IMMUNITY_SECONDS},
                     *this);
            m_done = true;
            return true;
        }
        ++census.m_nHostilesThisPeriod;
    }

    if (creature->m_equipedEffectList.IsTypeOnList(OPCODE_IMPRISONMENT) ||
        creature->m_timedEffectList.IsTypeOnList(OPCODE_IMPRISONMENT))
        CGameEffectDeath::DeathNotice(creature, m_sourceId, true);
    for (uint16_t opcode : {OPCODE_IMPRISONMENT, OPCODE_MAZE}) {
        creature->m_equipedEffectList.RemoveAllOfType(creature, opcode);
        creature->m_timedEffectList.RemoveAllOfType(creature, opcode);
    }
    SetImprisoned(*creature, false);
    m_done = true;
    return true;
}

// ---- The maze

void CGameEffectMaze::OnAddSpecific(CGameSprite* creature) {
    if (m_param2 != 0) return;
    const CDerivedStats& stats = creature->m_tempStats;
    const C2DArray& table = Rules().Table(CRuleTables::INTELLIGENCE_MODIFIERS);
    const int row = stats.GetAtOffset(CDerivedStats::OFFSET_INT);
    const int32_t dice = table.GetAtLong(CRuleTables::INTELLIGENCE_COLUMN_MAZE_DURATION_DICE_NUM, row);
    const int32_t sides = table.GetAtLong(CRuleTables::INTELLIGENCE_COLUMN_MAZE_DURATION_DICE_SIZE, row);
    const int32_t luck = stats.GetAtOffset(CDerivedStats::OFFSET_LUCK);
    int32_t rounds = 0;
    for (int32_t die = 0; die < dice; ++die) rounds += CUtil::UtilRandInt(sides, -luck) + 1;
    m_duration = static_cast<int32_t>(Game().m_worldTime.m_gameTime + static_cast<uint32_t>(rounds * MAZE_ROUND));
    // The duration now names the tick the stay ends at, and must not be taken for seconds when it starts.
    if (m_timing == EFFECTTYPE_TIME || m_timing == EFFECTTYPE_TIMEPRECISE) m_timing = EFFECTTYPE_EXPIRE;
}

bool CGameEffectMaze::ApplyEffect(CGameSprite* creature) {
    if (m_firstCall) {
        m_firstCall = 0;
        m_timing = EFFECTTYPE_PERMANENT;
        const uint32_t stay = static_cast<uint32_t>(m_duration) - Game().m_worldTime.m_gameTime;
        AddTimed(*creature,
                 {.opcode = OPCODE_FREEDOM,
                  .param2 = m_param2,
                  .timing = EFFECTTYPE_DELAYPERMANENT,
                  .duration = static_cast<int32_t>(stay / TICKS_PER_SECOND)},
                 *this);
    }
    creature->AddPortraitIcon(m_special != 0 ? m_special : MAZE_ICON);
    SetImprisoned(*creature, true);
    return true;
}

void CGameEffectMaze::OnRemove(CGameSprite* creature) {
    PostMessage(CMessagePlaySoundRef(CResRef(MAZE_END_SOUND), true, creature->GetId(), creature->GetId()));
}
