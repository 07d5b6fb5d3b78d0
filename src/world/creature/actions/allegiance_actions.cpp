// Whose side the creature is on, the fights it draws others into, and what the events it has lived through do to its
// morale, to the party's standing and to a charm that holds it.
#include <algorithm>

#include "foundation/engine_settings.h"
#include "net/messages/action_messages.h"
#include "net/messages/message.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/creature/stat_ids.h"
#include "world/effects/effect.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/object_array.h"

namespace {

using A = CAIAction;
using T = CAIObjectType;

constexpr uint16_t OPCODE_CHARM = 5;
constexpr int32_t MORALE_LOWEST = 0;
constexpr int32_t MORALE_HIGHEST = 20;
// A trigger of this id hands its first integer to the creature, for its scripts to compare.
constexpr int16_t TRIGGER_STORE_VALUE = 204;
// Falling to these shares of its most hit points costs it heart.
constexpr int32_t HURT_PERCENT = 49;
constexpr int32_t BADLY_HURT_PERCENT = 24;

struct KillKind {
    uint8_t victimClass;
    int16_t kind;
};

constexpr KillKind KILL_KINDS[] = {
    {T::C_INNOCENT, CZorGame::KILL_INNOCENT}, {T::C_IRON_FIST, CZorGame::KILL_FIST},
    {T::C_WATCHER, CZorGame::KILL_WATCHER},   {T::C_SOLDIER, CZorGame::KILL_SOLDIER},
    {T::C_GUARD, CZorGame::KILL_GUARD},
};

int16_t KillKindOf(const CAIObjectType& victim) {
    const auto* kind = std::ranges::find(KILL_KINDS, victim.GetClass(), &KillKind::victimClass);
    return kind == std::end(KILL_KINDS) ? int16_t{-1} : kind->kind;
}

void ChangeMorale(CGameSprite& creature, int32_t amount) {
    uint8_t& morale = creature.m_baseStats.m_morale;
    morale = static_cast<uint8_t>(std::clamp(morale + amount, MORALE_LOWEST, MORALE_HIGHEST));
}

void RemoveCharms(CGameSprite& creature) {
    creature.m_equipedEffectList.RemoveAllOfType(&creature, OPCODE_CHARM);
    creature.m_timedEffectList.RemoveAllOfType(&creature, OPCODE_CHARM);
}

// Only the side changes in each of the three selectors: what effects have made of the one in use, and the general that
// the first stored one keeps from before a death, stay as they are.
void SetAllegiance(CGameSprite& creature, uint8_t allegiance) {
    CAIObjectType type = creature.GetAIType();
    type.m_nEA = allegiance;
    creature.SetAIType(type, false, false);
    creature.m_startTypeAI.m_nEA = allegiance;
    creature.m_liveTypeAI.m_nEA = allegiance;
    if (!InSession() || creature.IsControlledHere()) creature.m_network.m_bSendSpriteUpdate = true;
}

void CancelDialogWait(CGameSprite& creature) {
    creature.m_talk.m_nDialogWait = 0;
    creature.m_talk.m_nDialogWaitId = NO_OBJECT;
}

bool IsPC(const CAIObjectType& type) { return type.m_nEA == T::EA_PC; }

int32_t HitPointPercent(int32_t hitPoints, int32_t most) { return hitPoints * 100 / std::max(1, most); }

// A charmed creature that a friend turns on is free of the charm, and no friend any more.
void ReactToAttack(CGameSprite& creature, const CAITrigger& trigger) {
    CancelDialogWait(creature);
    if (!creature.GetActiveStats().HasState(STATE_CHARMED)) return;
    const auto* attacker =
        ObjectAs<CGameSprite>(creature.GetTargetShareType(trigger.m_object, CGameObject::TYPE_SPRITE));
    if (!attacker || attacker->GetAIType().m_nEA > T::EA_GOODCUTOFF || creature.GetAIType().m_nEA > T::EA_GOODCUTOFF ||
        Game().IsPartyMember(creature.GetId())) {
        return;
    }
    creature.Enemy();
    RemoveCharms(creature);
}

void ReactToHit(CGameSprite& creature) {
    CancelDialogWait(creature);
    int32_t& before = creature.m_reactions.previousHitPoints;
    const int32_t current = creature.m_baseStats.m_hitPoints;
    if (IsCampaignMode() && IsPC(creature.GetAIType())) {
        before = current;
        return;
    }
    const int32_t most = creature.GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_MAXHITPOINTS);
    const int32_t now = HitPointPercent(current, most);
    const int32_t then = HitPointPercent(before, most);
    const bool badly = now <= BADLY_HURT_PERCENT && then > BADLY_HURT_PERCENT;
    if (now <= HURT_PERCENT && then > HURT_PERCENT) {
        ChangeMorale(creature, CGameSprite::MORALE_HITPOINT_THRESHOLD);
        if (badly) ChangeMorale(creature, CGameSprite::MORALE_HITPOINT_THRESHOLD);
        before = current;
    } else if (badly) {
        ChangeMorale(creature, CGameSprite::MORALE_HITPOINT_THRESHOLD);
        before = current;
    }
}

void ReactToDeath(CGameSprite& creature, const CAITrigger& trigger) {
    CAIObjectType dead = trigger.m_object;
    dead.m_nInstance = T::INSTANCE_NONE;
    dead.m_sName = {};
    const CAIObjectType& self = creature.GetAIType();
    if (IsCampaignMode() && IsPC(self)) return;
    if (self.OfType(dead, false, false, false) || (IsPC(self) && IsPC(dead))) {
        ChangeMorale(creature, CGameSprite::MORALE_COMRADE_KILLED);
    } else if (self.IsEnemyOf(dead)) {
        ChangeMorale(creature, CGameSprite::MORALE_ENEMY_KILLED);
    }
}

void ReactToKill(CGameSprite& creature, const CAITrigger& trigger) {
    ChangeMorale(creature, CGameSprite::MORALE_ENEMY_KILLED_BY_ME);
    PostMessage(CMessageSetLastObject(trigger.m_object, CAITrigger::KILLED, creature.GetId(), creature.GetId()));
    if (creature.GetAIType().m_nEA > T::EA_CONTROLCUTOFF) return;

    CZorGame& game = Game();
    const int16_t kind = KillKindOf(trigger.m_object);
    const int32_t victimId = trigger.m_object.m_nInstance;
    CGameObject* found = nullptr;
    // A victim that is gone already leaves the experience that the trigger carries.
    if (game.GetObjectArray().GetShare(victimId, &found) == CGameObjectArray::STALE && !game.IsPartyMember(victimId))
        game.AddPartyXP(trigger.m_nParam1);
    const auto* victim = ObjectAs<CGameSprite>(found);
    if (!victim) {
        game.ChangeReputation(kind);
        return;
    }
    if (const auto change = static_cast<int8_t>(victim->m_baseStats.m_reputation); change != 0) {
        game.ReputationAdjustment(change, false);
    } else {
        game.ChangeReputation(kind);
    }
    creature.m_stats.RecordKill(*victim);
    if (!game.IsPartyMember(victimId)) game.AddPartyXP(static_cast<int32_t>(victim->m_baseStats.m_xpValue));
}

}  // namespace

// ---- Sides

int16_t CGameSprite::Enemy() {
    SetAllegiance(*this, T::EA_ENEMY);
    RemoveCharms(*this);
    Game().RemoveCharacterFromAllies(m_nId);
    Game().RemoveCharacterFromFamiliars(m_nId);
    return ACTION_DONE;
}

int16_t CGameSprite::Ally() {
    CZorGame& game = Game();
    if (game.IsAlly(m_nId) || game.IsFamiliar(m_nId) || game.IsPartyMember(m_nId)) return ACTION_DONE;
    SetAllegiance(*this, T::EA_ALLY);
    RemoveCharms(*this);
    game.AddCharacterToAllies(m_nId);
    return ACTION_DONE;
}

int16_t CGameSprite::Help() {
    if (!m_pArea) return ACTION_DONE;
    const ObjectQuery query = {.type = T::ANYONE, .range = GetHelpRange(), .terrain = GetTerrainTable()};
    for (const int32_t id : m_pArea->GetAllInRange(m_pos, query))
        PostMessage(CMessageSetTrigger(CAITrigger(CAITrigger::HELP, GetAIType(), 0), m_nId, id));
    return ACTION_DONE;
}

// The attack runs first, then this action again, for the next creature of the kind.
int16_t CGameSprite::GroupAttack(CGameSprite* target) {
    if (!target || !target->IsFullyActive()) return ACTION_DONE;
    if (m_bInterruptRequested) return ACTION_INTERRUPTABLE;
    CAIObjectType& kind = m_curAction.m_target;
    kind.m_sName = {};
    kind.m_nInstance = T::INSTANCE_NONE;
    const CAIAction again = m_curAction;
    CAIAction attack(A::ATTACKNOSOUND);
    attack.m_target = kind;
    AddAction(again);
    AddAction(attack);
    return ACTION_DONE;
}

// The one ahead in line lets it go once it has its path.
int16_t CGameSprite::WaitInLine() {
    if (!m_movement.following) return ACTION_INTERRUPTABLE;
    m_movement.following = false;
    return ACTION_DONE;
}

// ---- What the events it has lived through do to it

void CGameSprite::ApplyTriggers() {
    CGameAIBase::ApplyTriggers();
    // From a copy: what a reaction sets off may add to the list, whose nodes stay where they are.
    for (CAITrigger& pending : m_pendingTriggers) {
        if (pending.m_nFlags & CAITrigger::FLAG_CREATURE_APPLIED) continue;
        pending.m_nFlags |= CAITrigger::FLAG_CREATURE_APPLIED;
        const CAITrigger trigger = pending;
        switch (trigger.m_nTriggerID) {
            case CAITrigger::ATTACKEDBY:
            case CAITrigger::PICKPOCKEDFAILED: ReactToAttack(*this, trigger); break;
            case CAITrigger::HITBY: ReactToHit(*this); break;
            case CAITrigger::DIED: ReactToDeath(*this, trigger); break;
            case CAITrigger::KILLED: ReactToKill(*this, trigger); break;
            case TRIGGER_STORE_VALUE: m_reactions.storedTriggerValue = trigger.m_nParam1; break;
            default: break;
        }
    }
}
