// The creature's effect pass: once a second, or at once when something forces it, it heals by its Constitution, rolls
// its dice anew and, when an effect has run out or something changed, rebuilds its statistics. Then its persistent
// effects run.
#include <algorithm>

#include "app/tavosh_engine.h"
#include "foundation/engine_settings.h"
#include "net/messages/effect_messages.h"
#include "net/messages/message.h"
#include "world/animation/animation_type.h"
#include "world/creature/rebuild/rebuild_steps.h"
#include "world/creature/sprite.h"
#include "world/effects/opcodes.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/rule_tables.h"

namespace {

// Re-runs that effects ask for in the middle of a rebuild are folded into at most this many extra passes of one call.
constexpr int16_t MAX_EXTRA_PASSES = 5;
constexpr int PERIODIC_STEPS = 15;

// In a session each creature is rebuilt on its owner's machine; one without an owner by the host, while a game loads.
bool ProcessedHere(const CGameSprite& creature) {
    if (!InSession()) return true;
    const int32_t owner = creature.m_nOwnerPlayerId;
    if (owner == 0 || owner == -1) return IsSessionHost() && Game().m_lifecycle.loading;
    return owner == LocalPlayerId();
}

bool IsPeriodicStep(const CGameSprite& creature) {
    const auto id = static_cast<uint32_t>(creature.GetId());
    return creature.m_nAITick % PERIODIC_STEPS == id % PERIODIC_STEPS;
}

void NoteTimeStop(CGameSprite& creature) {
    const TimeStopState& timeStop = Game().m_timeStop;
    SpriteRebuild& rebuild = creature.m_rebuild;
    if (timeStop.IsActive()) {
        if (timeStop.casterId != creature.GetId() &&
            creature.GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_IMMUNETOTIMESTOP) == 0) {
            rebuild.heldByTimeStop = true;
        }
    } else if (rebuild.heldByTimeStop) {
        rebuild.heldByTimeStop = false;
        rebuild.m_bEffectsChanged = true;
    }
}

// Heals what the time since the last regeneration is worth; what is left over waits for the next time.
void Regenerate(CGameSprite& creature) {
    SpriteRebuild& rebuild = creature.m_rebuild;
    const uint32_t now = GameTime();
    const bool protagonist = creature.m_baseStats.KeepsPerClassXP();
    const int column =
        protagonist ? CRuleTables::CON_COLUMN_REGENERATION_ZORUREZI : CRuleTables::CON_COLUMN_REGENERATION;
    const auto interval = static_cast<uint32_t>(
        Rules()
            .Table(CRuleTables::HP_CON_BONUS)
            .GetAtLong(column, creature.m_derivedStats.GetAtOffset(CDerivedStats::OFFSET_CON) - 1));
    if (interval == 0) {
        rebuild.lastRegenerationTime = now;
        return;
    }
    uint32_t amount = (now - rebuild.lastRegenerationTime) / interval;
    if (!protagonist) amount /= TICKS_PER_SECOND;  // the table gives seconds, the campaign's column ticks
    if (amount == 0) return;
    auto heal = CGameEffect::Create({.opcode = OPCODE_HEAL, .param1 = static_cast<int32_t>(amount)});
    creature.AddEffect(std::move(heal), CGameAIBase::EFFECT_LIST_TIMED, true, true);
    rebuild.lastRegenerationTime = now;
}

// The encumbrance of a party member needs a new look when its pace no longer fits its load.
bool EncumbranceChanged(CGameSprite& creature) {
    const auto load = CarriedLoad::Of(creature);
    const CGameAnimationType* animation = creature.m_animation.Get();
    if (!animation) return false;
    bool changed = false;
    if (load.weight > load.allowance * CGameSprite::WEIGHT_SLOWED / 100) {
        changed = animation->GetMoveScale() != 0;
    } else if (load.weight > load.allowance) {
        changed = animation->GetMoveScale() != animation->GetMoveScaleDefault() / 2;
    } else {
        changed = animation->GetMoveScale() < animation->GetMoveScaleDefault();
    }
    if (load.weight == creature.m_rebuild.lastCarriedWeight) changed = false;
    creature.m_rebuild.lastCarriedWeight = load.weight;
    return changed;
}

// Answers the result of the rebuild, or 1 when none ran.
int RunPeriodicBlock(CGameSprite& creature, bool& aiTypeImmunitiesChanged) {
    SpriteRebuild& rebuild = creature.m_rebuild;
    Regenerate(creature);
    creature.RollSaves();

    bool encumbrance = false;
    const bool partyMember = Game().IsPartyMember(creature.GetId());
    if (partyMember) {
        if (!IsCampaignMode()) {
            creature.m_baseStats.m_lore =
                static_cast<uint8_t>(Rules().GetBaseLore(creature.GetAIType(), creature.m_derivedStats));
        }
        encumbrance = EncumbranceChanged(creature);
    }

    int result = 1;
    const bool expired = creature.m_timedEffectList.CheckEffects() || creature.m_equipedEffectList.CheckEffects();
    if (expired || encumbrance || rebuild.m_bEffectsChanged || rebuild.underConstruction ||
        creature.m_derivedStats.GetAtOffset(CDerivedStats::OFFSET_INTOXICATION) > 0 || rebuild.m_bRestoreAnimation) {
        result = RunFullRebuild(creature, aiTypeImmunitiesChanged);
    }

    if (CTavoshEngine* engine = ActiveEngine()) engine->UpdateCharacterStatus(creature.GetId());
    creature.TakeRebuildSnapshot();
    return result;
}

}  // namespace

void CGameSprite::TakeRebuildSnapshot() {
    SpriteRebuild::Snapshot& snapshot = m_rebuild.snapshot;
    snapshot.moveScale = m_animation ? m_animation->GetMoveScale() : 0;
    snapshot.generalState = m_derivedStats.m_generalState;
    snapshot.mageLevels = m_derivedStats.m_mageSpellLevels;
    snapshot.priestLevels = m_derivedStats.m_priestSpellLevels;
}

int CGameSprite::ProcessEffectList(bool checkSpellLoss) {
    if (!ProcessedHere(*this)) return 0;
    NoteTimeStop(*this);

    if (!m_bAllowEffectListCall) {
        if (!Game().m_lifecycle.loading) ++m_rebuild.pendingReruns;
        return 1;
    }

    int result = 1;
    bool aiTypeImmunitiesChanged = false;
    for (int16_t extraPasses = 0;; ++extraPasses) {
        m_bAllowEffectListCall = false;
        m_rebuild.pendingReruns = std::min(m_rebuild.pendingReruns, MAX_EXTRA_PASSES);
        if (IsPeriodicStep(*this) || m_rebuild.m_bEffectsChanged || m_rebuild.underConstruction) {
            result = RunPeriodicBlock(*this, aiTypeImmunitiesChanged);
        }
        // An effect that asks for a re-run on every pass must not hold the creature here; what is left waits.
        if (m_rebuild.pendingReruns < 1 || extraPasses == MAX_EXTRA_PASSES) break;
        --m_rebuild.pendingReruns;
    }
    m_rebuild.pendingReruns = std::min(m_rebuild.pendingReruns, MAX_EXTRA_PASSES);
    m_bAllowEffectListCall = true;

    if (aiTypeImmunitiesChanged) {
        PostMessage(CMessageUpdateImmunities(m_derivedStats.m_immunityAIType, GetId(), GetId()));
    }
    // Once a tick, however many rebuilds the tick asks for, and in step with the game clock: neither a rebuild nor a
    // reload moves the beat of a poison's seconds.
    if (const uint32_t now = GameTime(); Game().m_worldTime.m_bActive && m_update.lastingEffectsTick != now) {
        m_update.lastingEffectsTick = now;
        m_derivedStats.m_persistantEffects.m_tickCount = static_cast<int32_t>(now & INT32_MAX);
        HandlePersistantEffects(1);
    }
    if (checkSpellLoss && !m_rebuild.m_bUnmarshalling) CheckSpellLoss();
    return result;
}

void CGameSprite::AddEffect(std::unique_ptr<CGameEffect> effect, uint8_t list, bool noSave, bool resolveNow) {
    if (!effect || GetAIType().IsNotSprite()) return;
    CheckSevenEyes(effect);
    if (!effect) return;

    const bool landed = effect->CheckAdd(this, m_saveRolls, noSave);
    if (!landed && !noSave) {
        if (resolveNow && !Game().m_worldTime.m_bActive) ProcessEffectList(false);
        return;
    }
    if (!landed) {
        // Filed all the same: it announces itself as if it had landed.
        effect->OnAdd(this);
        effect->DisplayString(this);
    }

    m_rebuild.m_bEffectsChanged = true;
    if (resolveNow) {
        // Inside a rebuild the statistics are half made: the copy that everyone reads must stay the finished one.
        if (!m_rebuild.handlingEffects) m_tempStats = m_derivedStats;
        effect->ResolveEffect(this);
        if (effect->m_done) return;
        if (!(m_derivedStats.m_immunityAIType == m_tempStats.m_immunityAIType)) {
            PostMessage(CMessageUpdateImmunities(m_derivedStats.m_immunityAIType, GetId(), GetId()));
        }
    }

    if (list == EFFECT_LIST_TIMED && effect->m_timing != CGameEffect::EFFECTTYPE_EQUIPED) {
        // A dead creature keeps only its variables.
        if ((m_baseStats.m_generalState & STATE_DEAD) == 0 || effect->m_opcode == OPCODE_SET_LOCAL_VARIABLE) {
            m_timedEffectList.AddTail(std::move(effect));
        }
    } else {
        m_equipedEffectList.AddTail(std::move(effect));
    }

    if (resolveNow && !Game().m_worldTime.m_bActive) ProcessEffectList(false);
}
