// Time that passes in one jump (a rest, a journey, a wait): the creature
// settles at once what the skipped ticks would have done to it.
#include <algorithm>

#include "app/tavosh_mivrel.h"
#include "foundation/engine_settings.h"
#include "net/messages/effect_messages.h"
#include "net/messages/sprite_update.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/area/search/grid.h"
#include "world/area/search/search_bitmap.h"
#include "world/creature/sprite.h"
#include "world/effects/effect.h"
#include "world/effects/opcodes.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/rule_tables.h"
#include "world/rules/timer_world.h"
#include "world/script/group.h"

namespace {

using Timer = CTimerWorld;
constexpr uint32_t TICKS_PER_MINUTE = Timer::TIMESCALE_MSEC_PER_SEC * Timer::TIMESCALE_SEC_PER_MIN;
constexpr uint8_t CALM_MORALE = 10;
constexpr uint32_t FLAG_KEEP_BODY = 0x4;
constexpr uint16_t ACTION_FLAG_KEEP = 0x1;  // the action is not dropped when time jumps
constexpr int16_t TRIGGER_RESTED = 147;
constexpr uint32_t AREA_FLAG_FORMATION_ON_REST = 0x1;
constexpr int32_t FULL_HEAL = 0x7FFFFFFF;
constexpr int16_t FORMATION_2BY3 = 6;  // the one formation of a multiplayer game

// Morale moves towards calm by whole steps, and stops there from either side.
uint8_t RecoverMorale(uint8_t morale, uint32_t steps) {
    const uint32_t distance = morale > CALM_MORALE ? morale - CALM_MORALE : CALM_MORALE - morale;
    if (steps >= distance) return CALM_MORALE;
    return static_cast<uint8_t>(morale > CALM_MORALE ? morale - steps : morale + steps);
}

CPoint CellCentre(CPoint cell) {
    return {cell.x * SearchGrid::GRID_SQUARE_SIZEX + SearchGrid::GRID_SQUARE_SIZEX / 2,
            cell.y * SearchGrid::GRID_SQUARE_SIZEY + SearchGrid::GRID_SQUARE_SIZEY / 2};
}

}  // namespace

bool CGameSprite::CompressTime(uint32_t ticks) {
    CheckTimers(ticks / Timer::TIMESCALE_MSEC_PER_SEC);
    m_update.m_nWeaponExpiryTimer -= static_cast<int32_t>(std::min<uint32_t>(ticks, INT32_MAX));
    m_update.m_nOverheadTextId = NO_OBJECT;
    if (ticks <= TICKS_PER_MINUTE) return true;

    if (!m_presence.m_bGlobal && m_placement.m_removalTime < GameTime()) {
        RemoveFromArea();
        return false;
    }

    const CDerivedStats& stats = GetActiveStats();
    const uint32_t hours = ticks / Timer::TIMESCALE_MSEC_PER_HOUR;
    const int recovery =
        Rules().GetIntoxicationInfo(static_cast<uint8_t>(stats.GetAtOffset(CDerivedStats::OFFSET_CON))).recoveryRate;
    const int64_t intoxication = int64_t{m_baseStats.m_intoxication} - int64_t{hours} * recovery;
    m_baseStats.m_intoxication = static_cast<uint8_t>(std::clamp<int64_t>(intoxication, 0, UINT8_MAX));

    HandlePersistantEffects(static_cast<int32_t>(std::min<uint32_t>(ticks, INT32_MAX)));
    m_spriteEffect.m_nSpriteEffect = 0;
    m_rebuild.m_bStatsChanged = true;

    const int32_t moraleRecovery = stats.GetAtOffset(CDerivedStats::OFFSET_MORALERECOVERYTIME);
    if (moraleRecovery == 0 || (IsCampaignMode() && m_aiType.m_nEA == CAIObjectType::EA_PC)) {
        m_baseStats.m_morale = CALM_MORALE;
    } else if (moraleRecovery > 0) {
        const uint32_t steps = ticks / 2 / (static_cast<uint32_t>(moraleRecovery) * Timer::TIMESCALE_MSEC_PER_SEC);
        m_baseStats.m_morale = RecoverMorale(m_baseStats.m_morale, steps);
    }

    if (m_nHeight < 0) {
        m_nHeight = 0;
        m_pose.m_nFallBounces = 0;
        m_pose.m_bAnimationRunning = false;
    }
    if (!GetActiveStats().HasState(STATE_STONE)) SettleSequence();
    if (!Game().m_scene.cutScene && m_update.m_nActionLock == 0 && (m_curAction.m_nFlags & ACTION_FLAG_KEEP) == 0)
        KeepOnlyRest();
    if (!GetActiveStats().HasState(STATE_DEAD | STATE_STONE)) FollowSchedule(true);

    return m_presence.m_bGlobal ? CompressGlobal() : CompressLocal(ticks);
}

// It faces where it meant to, lies still if dead or asleep, and stands ready
// otherwise.
void CGameSprite::SettleSequence() {
    m_pose.m_nDirection = m_pose.m_nDesiredDirection;
    if (m_animation) m_animation->ChangeDirection(m_pose.m_nDirection);
    switch (m_pose.m_nSequence) {
        case SEQ_DIE:
        case SEQ_TWITCH: SetSequence(SEQ_TWITCH); break;
        case SEQ_SLEEP:
            if (m_animation) {
                while (!m_animation->IsEndOfSequence()) m_animation->IncrementFrame();
            }
            break;
        default: SetSequence(SEQ_READY); break;
    }
}

// Whatever the creature was doing is dropped, but a rest, which goes on
// afterwards and is told it has happened.
void CGameSprite::KeepOnlyRest() {
    if (m_curAction.OfType(CAIAction::NO_ACTION) && !m_queuedActions.empty()) StartNextAction();
    std::vector<CAIAction> kept = {m_curAction};
    if (!m_queuedActions.empty()) kept.push_back(m_queuedActions.front());
    ClearAI(true);
    DropPath();
    DropSearchRequest();
    for (const CAIAction& action : kept) {
        if (!action.OfType(CAIAction::REST)) continue;
        AddAction(action);
        SetTrigger(CAITrigger(TRIGGER_RESTED, 0));
    }
}

// A party member is brought up to date; the others of the party, and familiars,
// gather around the leader.
bool CGameSprite::CompressGlobal() {
    CZorGame& game = Game();
    const bool fixedOrder = g_pTavoshMivrel->m_bFixedPartyOrder;
    int32_t referenceId = NO_OBJECT;
    int16_t slot = -1;
    int16_t referenceSlot = -1;
    if (fixedOrder) {
        referenceId = game.GetProtagonist();
        slot = game.GetFixedOrderCharacterPortraitNum(m_nId);
        referenceSlot = game.GetFixedOrderCharacterPortraitNum(referenceId);
    } else {
        referenceId = game.GetCharacterId(0);
        slot = game.GetCharacterPortraitNum(m_nId);
        referenceSlot = game.GetCharacterPortraitNum(referenceId);
    }

    if (slot != -1) {
        ProcessEffectList(true);
        if (CTavoshEngine* screen = g_pTavoshMivrel->GetActiveEngine()) screen->UpdateCharacterStatus(m_nId);
        if (InSession() && IsControlledHere()) PostMessage(CMessageSpriteUpdate(this, m_nId, m_nId));
    }
    if (game.IsFamiliar(m_nId)) slot = game.GetFixedOrderCharacterPortraitNum(game.GetProtagonist());

    const auto* reference = FindObject<CGameSprite>(referenceId);
    if (slot == -1 || referenceId == m_nId || !m_pArea || !Orderable(false) || !reference) return true;
    if (reference->m_pArea != m_pArea || IsCampaignMode() ||
        (m_pArea->m_header.flags & AREA_FLAG_FORMATION_ON_REST) == 0)
        return true;

    const int16_t angle = CAIGroup::AngleOfDirection(reference->m_pose.m_nDirection);
    const int16_t formation = InSession() ? FORMATION_2BY3 : game.m_party.formation;
    const std::vector<CPoint> offsets = game.GetGroup().GetOffsets(formation, angle, true);
    if (slot < 0 || referenceSlot < 0 || static_cast<size_t>(std::max(slot, referenceSlot)) >= offsets.size())
        return true;

    const CSearchBitmap& map = m_pArea->GetSearchMap();
    const CPoint referenceCell = SearchGrid::CellOf(reference->m_pos);
    const CPoint wanted =
        referenceCell +
        CPoint{offsets[slot].x / CAIGroup::OFFSET_MULTIPLIER, offsets[slot].y / CAIGroup::OFFSET_MULTIPLIER} -
        CPoint{offsets[referenceSlot].x / CAIGroup::OFFSET_MULTIPLIER,
               offsets[referenceSlot].y / CAIGroup::OFFSET_MULTIPLIER};
    const uint8_t space = GetPersonalSpace();
    CPoint target = CellCentre(map.GetNearestOpenSquare(wanted, m_terrainTable, space));
    auto walkable = [&](CPoint to) {
        return m_pArea->CheckWalkable(reference->m_pos, to, m_visibleTerrainTable, static_cast<uint8_t>(space + 2),
                                      true);
    };
    if (!walkable(target)) {
        target = CellCentre(map.GetNearestOpenSquare(referenceCell, m_terrainTable, space));
        if (!walkable(target)) return true;
    }
    JumpToPoint(target, true, false, false);
    return true;
}

// After a rest of more than eight hours a creature of the area goes home whole,
// its spells ready; a body that is not to be kept goes once an hour has passed.
bool CGameSprite::CompressLocal(uint32_t ticks) {
    if (ticks > Timer::TIMESCALE_MSEC_PER_HOUR && !Animate()) {
        if (m_baseStats.m_flags & FLAG_KEEP_BODY) return true;
        RemoveFromArea();
        return false;
    }
    if (ticks <= CRuleTables::TIME_RESTING || GetActiveStats().HasState(STATE_DEAD | STATE_STONE)) return true;

    // Only where it has a home: one made without a record of the area stays where it is.
    const CPoint home = m_placement.m_homePoint;
    if (m_pArea && home.x >= 0 && home.y >= 0 && m_pos != home) {
        m_movement.m_flightLength = 0.0;
        m_movement.m_flightProgress = 1.0;
        JumpToPoint(home, true, false, false);
        m_nVisibleTimer = 0;
        if (m_presence.m_bCountedSeen) {
            m_presence.m_bCountedSeen = false;
            --m_pArea->m_census.m_nEnemiesSeen;
        }
        CheckIfVisible();
    }
    if (m_baseStats.m_hitPoints != GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_MAXHITPOINTS)) {
        CGameEffectBase heal;
        heal.m_opcode = OPCODE_HEAL;
        heal.m_param1 = FULL_HEAL;
        heal.m_param2 = 0;
        PostMessage(CMessageAddEffect(CGameEffect::DecodeRecord(heal), m_nId, m_nId));
    }
    SetAllSpellsMemorized();
    return true;
}
