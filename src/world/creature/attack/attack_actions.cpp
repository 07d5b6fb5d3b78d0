// The attack actions: fight one creature until it is gone, the weapon fails or it cannot be reached; chase it into
// reach and sight, then hand each step to the swing. The re-evaluating form follows a selector and chooses anew.
#include <algorithm>

#include "foundation/random.h"
#include "net/messages/action_messages.h"
#include "net/messages/movement_messages.h"
#include "net/messages/sound_messages.h"
#include "sound/sound_mixer.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/area/search/path_search.h"
#include "world/creature/attack/strike.h"
#include "world/creature/inventory/slots.h"
#include "world/creature/sprite.h"
#include "world/creature/stat_ids.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/game_options.h"
#include "world/rules/item.h"
#include "world/script/ai_util.h"

namespace {

using A = CAIAction;
using Stats = CDerivedStats;

constexpr int32_t MAX_STEPS_WITHOUT_AREA = 150;
constexpr int16_t WALKING_TO_TARGET = 22;  // the last-action record while the creature closes in
constexpr int16_t REEVALUATING_ATTACK = A::ATTACK;
constexpr int32_t MIN_REEVALUATION_PERIOD = 5;
constexpr int32_t GIVE_UP_PERIODS = 4;
constexpr uint16_t DEPLETED_UNUSABLE = 3;  // a drained ability stays, and cannot be used

// Auto-pause reasons.
constexpr uint32_t PAUSE_WEAPON_UNUSABLE = 0x1;
constexpr uint32_t PAUSE_TARGET_GONE = 0x20;
constexpr uint32_t PAUSE_ROUND_ENDED = 0x40;

// The battle cry's share of a party member's orders at the middle frequency: 5462 of 32768.
constexpr int32_t PARTY_CRY_CHANCE = 5461;
constexpr uint32_t CRY_NEVER = 1;
constexpr uint32_t CRY_SOMETIMES = 2;
constexpr uint32_t CRY_ALWAYS = 3;

// The area flag under which creatures made unselectable cannot be chosen as targets either.
constexpr uint32_t AREA_HIDES_UNSELECTABLE = 0x10;

bool InParty(const CGameSprite& creature) { return Game().IsPartyMember(creature.GetId()); }

// Present by the hour, with its AI on, shown and free, in an area and not in flight.
bool Present(const CGameSprite& creature) {
    const bool flying = creature.m_animation && creature.m_animation->GetListType() == CGameObject::LIST_FLIGHT;
    return !flying && creature.IsFullyActive() && creature.GetArea() != nullptr;
}

void ForgetClickedTarget(const CGameSprite& target) {
    ClickRecord& clicked = Game().m_pointer.lastClick;
    if (clicked.targetId == target.GetId()) clicked = {};
}

bool FistAgainstSleeper(const CGameSprite& attacker, const CGameSprite& target) {
    return attacker.m_equipment.m_selectedWeapon == FistSlot() && target.GetActiveStats().HasState(STATE_SLEEPING) &&
           attacker.GetAIType().m_nClass != CAIObjectType::C_MONK;
}

void SelfTrigger(const CGameSprite& creature, const CAITrigger& trigger) {
    PostMessage(CMessageSetTrigger(trigger, creature.GetId(), creature.GetId()));
}

void TellUnusable(const CGameSprite& creature, const CItem& item) {
    CAITrigger trigger(CAITrigger::UNUSABLE, 0);
    trigger.m_sString1 = item.GetResRef().GetResRefStr();
    SelfTrigger(creature, trigger);
}

// A weapon that cannot strike now: a launcher alone, or an ability that is drained and stays so.
bool Unusable(const CItem& item, const Item_ability_st& ability, int abilityIndex) {
    return ability.attackType == Item_ability_st::ATTACK_LAUNCHER ||
           (ability.depletion == DEPLETED_UNUSABLE && ability.maxCharges != 0 && item.GetUsageCount(abilityIndex) == 0);
}

void BattleCry(CGameSprite& creature) {
    uint32_t frequency = Options().m_nCommandSoundsFrequency;
    if (frequency < CRY_NEVER || frequency > CRY_ALWAYS) frequency = CRY_SOMETIMES;
    if (frequency == CRY_NEVER) return;
    if (frequency == CRY_SOMETIMES && InParty(creature) && (Rand() & RANDOM_MAX) > PARTY_CRY_CHANCE) return;
    PostMessage(
        CMessagePlaySound(CGameSprite::SOUND_BATTLE_CRY, true, true, false, creature.GetId(), creature.GetId()));
}

void BattleMusic(CGameSprite& attacker, const CGameSprite& target) {
    if (InParty(attacker) || InParty(target))
        attacker.GetArea()->PlaySong(CGameArea::SONG_BATTLE, SONG_TRANSITION_FADE, true);
}

CPoint Cell(CPoint point) {
    return {point.x / CPathSearch::GRID_SQUARE_SIZEX, point.y / CPathSearch::GRID_SQUARE_SIZEY};
}

bool InSight(const CGameSprite& attacker, const CGameSprite& target, int32_t range) {
    return attacker.GetArea()->CheckLOS(target.GetPos(), attacker.GetPos(), attacker.GetVisibleTerrainTable(), false,
                                        range);
}

void DropPathIfWalking(const CGameSprite& creature) {
    if (!creature.m_movement.path.empty()) PostMessage(CMessageDropPath(creature.GetId(), creature.GetId()));
}

bool AttackInReach(const CGameSprite& attacker, const CGameSprite& target, const CItem& weapon, int abilityIndex) {
    const Item_ability_st& ability = StrikingAbility(&weapon, abilityIndex);
    int32_t reach = ability.range + 1;
    int64_t distance = 0;
    if (ability.attackType == Item_ability_st::ATTACK_RANGED) {
        const CPoint from = Cell(attacker.GetPos());
        const CPoint to = Cell(target.GetPos());
        distance = int64_t{from.x - to.x} * (from.x - to.x) + int64_t{from.y - to.y} * (from.y - to.y);
        int16_t launcherSlot = NO_SLOT;
        if (const CItem* launcher = attacker.GetLauncher(&ability, launcherSlot)) {
            if (const Item_ability_st* shooting = launcher->GetAbility(0)) reach = std::max(reach, shooting->range + 1);
        }
    } else {
        const int64_t squares = CAIUtil::CountSquares(Cell(attacker.GetPos()), Cell(target.GetPos()));
        distance = squares * squares;
    }
    const int64_t g = reach + SizeAllowance(attacker.GetPersonalSpace(), target.GetPersonalSpace());
    const int64_t fudged = g + CGameSprite::RANGE_FUDGE;
    return g * g >= distance || (attacker.m_swing.busy && fudged * fudged >= distance);
}

// A creature in no area counts its steps; too long, and the attack fails.
bool OutOfAreaTooLong(CGameSprite& attacker) {
    return !attacker.GetArea() && ++attacker.m_action.noAreaTicks > MAX_STEPS_WITHOUT_AREA;
}

bool StaysAttackable(const CGameSprite& attacker, const CGameSprite& target) {
    if (!Present(target) || target.GetId() == attacker.GetId()) return false;
    const CGameArea* viewed = Game().GetVisibleArea();
    if (target.m_update.m_unselectableFlags != 0 && viewed && (viewed->m_header.flags & AREA_HIDES_UNSELECTABLE))
        return false;
    const Stats& stats = target.GetActiveStats();
    if (!attacker.GetCanSeeInvisible() &&
        (stats.HasState(STATE_INVISIBLE) || stats.GetAtOffset(Stats::OFFSET_SANCTUARY) != 0))
        return false;
    return !stats.HasState(STATE_DEAD) && !FistAgainstSleeper(attacker, target);
}

// The nearest that the selector names, among those the creature can see.
int16_t ChooseAttackTarget(CGameSprite& attacker) {
    CAIAction& action = attacker.m_curAction;
    CAIObjectType chosen = action.m_target;
    chosen.Decode(&attacker);
    const int32_t found =
        attacker.GetArea()->GetNearest(attacker.GetId(), {.type = chosen,
                                                          .range = attacker.GetVisualRange(),
                                                          .terrain = attacker.GetVisibleTerrainTable(),
                                                          .checkSight = true,
                                                          .seeInvisible = attacker.GetCanSeeInvisible(),
                                                          .skipAsleep = true});
    if (found == NO_OBJECT) return CGameAIBase::ACTION_DONE;
    chosen.m_nInstance = found;
    action.m_target2 = chosen;
    return FindObject<CGameSprite>(found) ? CGameAIBase::ACTION_INTERRUPTABLE : CGameAIBase::ACTION_ERROR;
}

}  // namespace

int16_t CGameSprite::Attack(CGameSprite* target) {
    if (OutOfAreaTooLong(*this)) return ACTION_ERROR;
    const int16_t id = m_curAction.m_nActionID;
    if (!target || !Present(*target)) {
        AutoPause(PAUSE_TARGET_GONE);
        SelfTrigger(*this, CAITrigger(CAITrigger::TARGETUNREACHABLE, m_curAction.m_target, 0));
        return ACTION_ERROR;
    }
    if (target->GetId() == GetId()) return ACTION_ERROR;
    if (target->GetActiveStats().HasState(STATE_DEAD)) {
        ForgetClickedTarget(*target);
        AutoPause(PAUSE_TARGET_GONE);
        PostMessage(CMessageDropPath(GetId(), GetId()));
        return ACTION_DONE;
    }
    if (FistAgainstSleeper(*this, *target)) {
        ForgetClickedTarget(*target);
        AutoPause(PAUSE_TARGET_GONE);
        return ACTION_DONE;
    }
    target->m_talk.m_nDialogWait = 0;
    target->m_talk.m_nDialogWaitId = NO_OBJECT;

    CItem* weapon = m_equipment.GetItem(m_equipment.m_selectedWeapon);
    if (!weapon) {
        EquipMostDamagingMelee();
        AutoPause(PAUSE_WEAPON_UNUSABLE);
        return ACTION_ERROR;
    }
    const int abilityIndex = m_equipment.m_selectedAbility;
    const Item_ability_st* ability = weapon->GetAbility(abilityIndex);
    if (!ability) {
        AutoPause(PAUSE_WEAPON_UNUSABLE);
        return ACTION_ERROR;
    }
    if (Unusable(*weapon, *ability, abilityIndex)) {
        TellUnusable(*this, *weapon);
        return ACTION_ERROR;
    }

    const bool firstStep = m_nActionTicks == 0;
    if (firstStep) {
        if (id == A::RUNNINGATTACKSILENT) {
            if (m_animation) m_animation->SetRunning(true, false);
        } else if (id != A::ATTACKNOSOUND) {
            FeedBack(FEEDBACK_ATTACKS, 0, 0, 0, target->GetNameRef());
        }
    }
    if ((id == A::RUNNINGATTACK || id == A::RUNNINGATTACKSILENT) && m_animation) m_animation->SetRunning(true, false);
    if (GetArea()) BattleMusic(*this, *target);
    if (firstStep && (id == A::ATTACK || id == A::RUNNINGATTACK)) BattleCry(*this);
    // The music, the sight and the walk are all the creature's own area's: going on without one would read an area
    // that is not there, so it waits here.
    if (!GetArea()) return ACTION_INTERRUPTABLE;

    if (AttackInReach(*this, *target, *weapon, abilityIndex) && InSight(*this, *target, GetAttackRange())) {
        m_action.chaseTicks = 0;
        DropPathIfWalking(*this);
        if (m_swing.frame == SpriteSwing::NO_ROUND) m_swing.frame = SpriteSwing::ROUND_STARTS;
        const int16_t result = Swing(target);
        if (m_swing.frame <= 0 && !firstStep) {
            AutoPause(PAUSE_ROUND_ENDED);
            if (id == A::ATTACKONEROUND) return ACTION_DONE;
        }
        m_action.lastNonAttackAction = id;
        return result;
    }

    const int16_t walk = MoveToObject(target);
    m_action.lastNonAttackAction = WALKING_TO_TARGET;
    if (!InSight(*this, *target, GetVisualRange())) ++m_action.chaseTicks;
    if (m_action.chaseTicks > MAX_ATTACK_CHASE) return ACTION_ERROR;
    return walk == ACTION_DONE ? ACTION_INTERRUPTABLE : walk;
}

int16_t CGameSprite::AttackReevaluate() {
    if (OutOfAreaTooLong(*this)) return ACTION_ERROR;
    const bool firstStep = m_nActionTicks == 0;
    if (firstStep) {
        CAIObjectType chosen = m_curAction.m_target;
        chosen.Decode(this);
        m_curAction.m_target2 = chosen;
    }
    auto* target = ObjectAs<CGameSprite>(GetTargetShareType(m_curAction.m_target2, CGameObject::TYPE_SPRITE));
    // Choosing anew, the music, the sight and the walk all read the creature's own area: without one it waits.
    if (!target || !StaysAttackable(*this, *target))
        return GetArea() ? ChooseAttackTarget(*this) : ACTION_INTERRUPTABLE;

    if (firstStep) {
        BattleCry(*this);
        FeedBack(FEEDBACK_ATTACKS, 0, 0, 0, target->GetNameRef());
    }

    CItem* weapon = m_equipment.GetItem(m_equipment.m_selectedWeapon);
    if (!weapon) {
        EquipMostDamagingMelee();
        return ACTION_ERROR;
    }
    const int abilityIndex = m_equipment.m_selectedAbility;
    const Item_ability_st* ability = weapon->GetAbility(abilityIndex);
    if (!ability || Unusable(*weapon, *ability, abilityIndex)) {
        TellUnusable(*this, *weapon);
        return ACTION_ERROR;
    }

    if (!GetArea()) return ACTION_INTERRUPTABLE;
    BattleMusic(*this, *target);
    if (AttackInReach(*this, *target, *weapon, abilityIndex) && InSight(*this, *target, GetVisualRange())) {
        DropPathIfWalking(*this);
        if (m_swing.frame == SpriteSwing::NO_ROUND) m_swing.frame = SpriteSwing::ROUND_STARTS;
        int16_t result = Swing(target);
        m_action.lastNonAttackAction = REEVALUATING_ATTACK;
        m_action.chaseTicks = 0;
        if (m_swing.frame == 0 && !firstStep) {
            AutoPause(PAUSE_ROUND_ENDED);
            if (m_curAction.OfType(A::ATTACKONEROUND)) result = ACTION_DONE;
        }
        return result;
    }

    ++m_action.chaseTicks;
    const int32_t period = std::max(m_curAction.m_nParam1, MIN_REEVALUATION_PERIOD);
    if (m_action.chaseTicks % period == 0) {
        CAIObjectType chosen = m_curAction.m_target;
        chosen.Decode(this);
        if (!chosen.IsNoone()) {
            m_action.chaseTicks = 0;
            m_curAction.m_target2 = chosen;
        } else if (m_action.chaseTicks > int64_t{GIVE_UP_PERIODS} * m_curAction.m_nParam1) {
            return ACTION_ERROR;
        }
    }
    const int16_t walk = MoveToObject(target);
    m_action.lastNonAttackAction = WALKING_TO_TARGET;
    return walk == ACTION_DONE ? ACTION_INTERRUPTABLE : walk;
}
