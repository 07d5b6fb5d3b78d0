// The script actions that cast a spell whatever the caster's book says: forced casts at an object or a point, which
// may still show their casting time, the campaign's own forms of them, and a spell whose effects simply take hold.
#include <algorithm>

#include "foundation/engine_settings.h"
#include "net/messages/effect_messages.h"
#include "net/messages/movement_messages.h"
#include "world/actions/spell_casting.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/creature/attack/delivery.h"
#include "world/creature/sprite.h"
#include "world/effects/effect.h"
#include "world/effects/opcodes.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/ai_base.h"
#include "world/projectiles/projectile.h"
#include "world/rules/spell.h"

namespace {

using A = CAIAction;
using Effect = CGameEffect;
using enum CGameEffectBase::TargetType;

constexpr int32_t FIRING_HEIGHT = 30;
constexpr int32_t CAMPAIGN_FIRING_HEIGHT = 45;
constexpr uint32_t NO_TEXT = UINT32_MAX;
constexpr uint16_t PLAIN_PROJECTILE = 1;
constexpr uint8_t TARGET_KIND_PLAINLY_FLOWN = 3;  // of an ability: a forced cast of it flies the plain projectile
// The campaign counts its casting times in eighths of a round, and shows a conjuring a few ticks before its end.
constexpr int CAMPAIGN_TIME_SHIFT = 3;
constexpr int32_t CAMPAIGN_CONJURE_LEAD = 12;
constexpr int16_t CAMPAIGN_QUICK_CAST = 2;

// The spell of the current action, and the level it is cast at as the action gives it.
struct ActionSpell {
    CString name;
    bool byName = false;
    int32_t level = 0;
};

ActionSpell SpellOf(const CAIAction& action, bool levelFromNumberAction) {
    if (!action.m_sString1.IsEmpty()) return {action.m_sString1, true, action.m_nParam1};
    return {CGameAIBase::DecodeSpell(action.m_nParam1), false, levelFromNumberAction ? action.m_nParam2 : 0};
}

// A level of 0 is the caster's own; and at least 1.
int16_t ForcedLevel(const CGameAIBase& caster, const CSpell& spell, int32_t level) {
    if (level == 0) level = spellcast::CasterLevelOf(caster, spell);
    return static_cast<int16_t>(std::max(level, 1));
}

int32_t SpellNumberOf(const CAIAction& action, const CSpell& spell, bool campaignNumbers) {
    if (action.m_sString1.IsEmpty()) return action.m_nParam1;
    return campaignNumbers ? spellcast::NumberInName(action.m_sString1)
                           : CGameAIBase::EncodeSpell(action.m_sString1, spell.GetLevel());
}

// The differences between a forced cast at an object and one at a point.
struct ForcedRules {
    bool atPoint = false;
    bool waitsToFace = true;  // the turn is waited for
    bool casts = true;        // with a casting time, a glow and sequences, for a creature
    bool surges = true;
};

ForcedRules RulesFor(int16_t action, bool atPoint) {
    if (atPoint) {
        const bool atOnce = action == A::FORCESPELLPOINTATONCE;
        return {.atPoint = true, .waitsToFace = !atOnce, .casts = true, .surges = !atOnce};
    }
    const bool instant = action == A::REALLYFORCESPELL || action == A::REALLYFORCESPELLSURGING;
    return {.waitsToFace = !instant, .casts = !instant, .surges = action != A::REALLYFORCESPELL};
}

void ShowSequence(CGameSprite& creature, int16_t sequence) {
    PostMessage(CMessageSetSequence(sequence, creature.GetId(), creature.GetId()));
}

// The conjuring and the cast of a forced spell on the creature: ACTION_NORMAL while it lasts, else ACTION_DONE.
int16_t CastingPhase(CGameSprite& creature, CSpell& spell, const Spell_ability_st& ability, bool byName, int16_t level,
                     CGameObject* target, CPoint point, bool atPoint) {
    SpriteActionState& state = creature.m_action;
    state.castingTime = static_cast<int16_t>(ability.castingSpeed);
    if (!state.roundStarted) {
        state.roundStarted = true;
        creature.m_visuals.casting = true;
        const int16_t plain = creature.GetCasterLevel(&spell, false);
        if (!byName && plain != level)
            creature.FeedBack(CGameSprite::FEEDBACK_WILDMAGE_LEVEL, level - plain, 0, 0, NO_TEXT);
        creature.ApplyCastingEffect(&spell, &ability, point, atPoint ? nullptr : ObjectAs<CGameSprite>(target));
        if (atPoint || target != &creature || (spell.GetItemFlags() & spellcast::FLAG_HOSTILE)) {
            const CDerivedStats& stats = creature.GetActiveStats();
            if (stats.HasState(STATE_INVISIBLE)) spellcast::SendOwnEffect(creature, OPCODE_FORCE_VISIBLE);
            if (stats.GetAtOffset(CDerivedStats::OFFSET_SANCTUARY) != 0)
                spellcast::SendOwnEffect(creature, OPCODE_DISPEL_SANCTUARY);
        }
    }
    const int32_t total = creature.GetActiveStats().GetCastingTime(static_cast<int16_t>(ability.castingSpeed)) *
                          CGameAnimationType::ROUND_LENGTH / 10;
    const int32_t castFrames = creature.m_animation.Get() ? creature.m_animation->GetCastFrame() : 0;
    const int16_t shown = creature.m_pose.m_nSequence;
    if (creature.m_nActionTicks < total - castFrames) {
        if (shown != CGameSprite::SEQ_CONJURE) ShowSequence(creature, CGameSprite::SEQ_CONJURE);
        return CGameAIBase::ACTION_NORMAL;
    }
    if (shown != CGameSprite::SEQ_CAST) {
        ShowSequence(creature, CGameSprite::SEQ_CAST);
        creature.ApplyCastingEffectPost(&spell, &ability);
    }
    return creature.m_nActionTicks < total ? CGameAIBase::ACTION_NORMAL : CGameAIBase::ACTION_DONE;
}

int16_t ForcedCast(CGameAIBase& caster, CGameObject* target, CPoint point, const ForcedRules& rules) {
    const CAIAction& action = caster.m_curAction;
    auto* creature = ObjectAs<CGameSprite>(&caster);
    if (!rules.atPoint) {
        if (!target) return CGameAIBase::ACTION_ERROR;
        if (action.OfType(A::REALLYFORCESPELL) && creature && creature->GetActiveStats().HasState(STATE_DEAD))
            return CGameAIBase::ACTION_ERROR;
    }
    const ActionSpell named = SpellOf(action, !rules.atPoint);
    CSpell spell{CResRef(named.name)};
    spell.Demand();
    const int16_t level = ForcedLevel(caster, spell, named.level);
    if (!rules.atPoint && rules.casts && !CGameAIBase::CheckAppropriateTarget(spell, target, named.name))
        return CGameAIBase::ACTION_ERROR;

    if (creature) {
        if (!rules.atPoint) creature->m_action.castingSpellNumber = spellcast::NumberInName(named.name);
        if ((rules.atPoint || target != creature) && creature->m_pose.m_nDirection != creature->GetDirection(point)) {
            PostMessage(CMessageSetDirection(point, caster.GetId(), caster.GetId()));
            if (rules.waitsToFace) return CGameAIBase::ACTION_NORMAL;
        }
    }
    const Spell_ability_st* ability = spellcast::AbilityFor(spell, level);
    if (!ability) return CGameAIBase::ACTION_ERROR;

    if (creature && rules.casts) {
        const int16_t phase =
            CastingPhase(*creature, spell, *ability, named.byName, level, target, point, rules.atPoint);
        if (phase != CGameAIBase::ACTION_DONE) return phase;
    }
    if (creature && rules.surges && action.m_nParam2 == 0 && spellcast::MaySurge(*creature, spell) &&
        spellcast::SurgeTakesOver(*creature, spell, ObjectAs<CGameAIBase>(target), point)) {
        return CGameAIBase::ACTION_DONE;
    }

    // Made only now, on the tick that fires it.
    const uint16_t projectileId =
        !rules.atPoint && ability->targetType == TARGET_KIND_PLAINLY_FLOWN ? PLAIN_PROJECTILE : ability->projectile;
    std::unique_ptr<CProjectile> projectile(
        CProjectile::DecodeProjectile(projectileId, &caster, rules.atPoint ? 1 : level, nullptr));
    if (!rules.atPoint) projectile->SetSendsHitTrigger((ability->flags & spellcast::ABILITY_NO_HIT_TRIGGER) == 0);

    const EffectDelivery delivery{.user = caster,
                                  .target = target,
                                  .targetPoint = point,
                                  .flies = true,
                                  .projectile = projectile.get(),
                                  .spell = true};
    const int32_t number = SpellNumberOf(action, spell, false);
    const int abilityIndex = spell.GetAbilityForLevel(level);
    for (int index = 0;; ++index) {
        std::unique_ptr<CGameEffect> effect = spell.GetAbilityEffect(abilityIndex, index, &caster);
        if (!effect) break;
        if (IsCampaignMode())
            spellcast::ApplyLevelDurations(caster, *effect, spell.GetCasterType(), level, number, true);
        delivery.Deliver(std::move(effect));
    }

    if (creature) {
        auto* victim = rules.atPoint ? nullptr : ObjectAs<CGameSprite>(target);
        creature->FeedBack(CGameSprite::FEEDBACK_SPELL, 0, 0, 0, spell.GetGenericName(), 0,
                           victim ? victim->GetName(false) : CString());
    }
    const int32_t targetId = rules.atPoint ? NO_OBJECT : target->GetId();
    PostMessage(CMessageFireProjectile(projectile->GetProjectileType(), targetId, point,
                                       projectile->DetermineHeight(&caster), caster.GetId(), caster.GetId()));
    projectile.release()->Fire(caster.GetArea(), caster.GetId(), targetId, point, FIRING_HEIGHT,
                               CGameObject::LIST_FRONT);
    spellcast::TellScripts(caster, spell, false, rules.atPoint ? nullptr : target);
    return CGameAIBase::ACTION_DONE;
}

// ---- The campaign's forms

// What an object that is no creature casts as it begins: the spell's casting effects, at once.
void DeliverOwnCastingEffects(CGameAIBase& caster, const CSpell& spell, CGameObject* target, bool atPoint) {
    const int32_t targetId = atPoint || !target ? caster.GetId() : target->GetId();
    for (int index = 0; index < spell.GetCastingEffectNo(); ++index) {
        std::unique_ptr<CGameEffect> effect = spell.GetCastingEffect(index);
        if (!effect) continue;
        effect->m_sourceId = caster.GetId();
        effect->m_sourcePoint = effect->m_targetPoint = caster.GetPos();
        effect->m_sourceTargetId = targetId;
        CGameArea* area = caster.GetArea();
        switch (effect->m_targetType) {
            case TARGET_CREATURE:
                caster.AddEffect(std::move(effect), CGameAIBase::EFFECT_LIST_TIMED, true, true);
                break;
            case TARGET_BY_PROJECTILE:
                if (!atPoint) PostMessage(CMessageAddEffect(std::move(effect), caster.GetId(), targetId));
                break;
            case TARGET_PARTY: {
                CZorGame& game = Game();
                for (int16_t slot = 0; slot < game.GetNumCharacters(); ++slot) {
                    const int32_t member = game.GetCharacterId(slot);
                    if (member != NO_OBJECT) PostMessage(CMessageAddEffect(effect->Copy(), caster.GetId(), member));
                }
                break;
            }
            case TARGET_AREA:
            case TARGET_AREA_BUT_PARTY:
                if (area)
                    area->ApplyEffect(*effect, effect->m_targetType == TARGET_AREA_BUT_PARTY, std::nullopt, nullptr);
                break;
            default: break;
        }
    }
}

int16_t CampaignCast(CGameAIBase& caster, CGameObject* target, CPoint point, bool atPoint) {
    const CAIAction& action = caster.m_curAction;
    if (!atPoint && !target) return CGameAIBase::ACTION_ERROR;
    auto* creature = ObjectAs<CGameSprite>(&caster);
    const bool really = !atPoint && action.OfType(A::REALLYFORCESPELL);

    ActionSpell named = SpellOf(action, true);
    CSpell spell{CResRef(named.name)};
    spell.Demand();
    int32_t level = named.level;
    if (atPoint && !named.byName) {
        level = creature ? creature->GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_LEVEL1) : 1;
    } else if (!atPoint && level == 0) {
        level = spellcast::CasterLevelOf(caster, spell);
    }
    const auto casterLevel = static_cast<int16_t>(std::max(level, 1));
    if (!atPoint && !really && !CGameAIBase::CheckAppropriateTarget(spell, target, named.name))
        return CGameAIBase::ACTION_ERROR;
    const Spell_ability_st* ability = spellcast::AbilityFor(spell, casterLevel);
    if (!ability) return CGameAIBase::ACTION_ERROR;

    const int32_t ticks = caster.m_nActionTicks;
    const int32_t castingTime = static_cast<int16_t>(ability->castingSpeed);
    if (creature) {
        if (really) {
            creature->ApplyCastingEffect(&spell, ability, point, ObjectAs<CGameSprite>(target));
        } else {
            creature->m_action.castingTime = static_cast<int16_t>(castingTime);
            if (ticks == 0) {
                creature->ApplyCastingEffect(&spell, ability, point, atPoint ? nullptr : ObjectAs<CGameSprite>(target));
                if (creature->GetActiveStats().HasState(STATE_INVISIBLE) && (atPoint || target != creature))
                    spellcast::SendOwnEffect(*creature, OPCODE_FORCE_VISIBLE);
                const int16_t sequence =
                    castingTime > CAMPAIGN_QUICK_CAST ? CGameSprite::SEQ_CONJURE : CGameSprite::SEQ_CAST;
                if (creature->m_pose.m_nSequence != sequence) creature->SetSequence(sequence);
            }
            const int32_t bound = (castingTime * CGameAnimationType::ROUND_LENGTH) >> CAMPAIGN_TIME_SHIFT;
            if (ticks < bound) {
                if (creature->m_pose.m_nSequence == CGameSprite::SEQ_CONJURE &&
                    bound == ticks + CAMPAIGN_CONJURE_LEAD && creature->m_animation.Get()) {
                    creature->m_animation->IncrementFrame();
                }
                return CGameAIBase::ACTION_NORMAL;
            }
        }
    } else {
        if (ticks == 0) DeliverOwnCastingEffects(caster, spell, target, atPoint);
        if (ticks < castingTime * 100 / 8) return CGameAIBase::ACTION_NORMAL;
    }

    std::unique_ptr<CProjectile> projectile(
        CProjectile::DecodeProjectile(ability->projectile, &caster, casterLevel, &spell));
    projectile->SetSendsHitTrigger((ability->flags & spellcast::ABILITY_NO_HIT_TRIGGER) == 0);
    // The campaign's casts at a point aim their effects at the caster itself.
    const EffectDelivery delivery{.user = caster,
                                  .target = atPoint ? &caster : target,
                                  .targetPoint = point,
                                  .flies = true,
                                  .projectile = projectile.get(),
                                  .campaign = true};
    const int32_t number = SpellNumberOf(action, spell, true);
    const int abilityIndex = spell.GetAbilityForLevel(casterLevel);
    for (int index = 0;; ++index) {
        std::unique_ptr<CGameEffect> effect = spell.GetAbilityEffect(abilityIndex, index, &caster);
        if (!effect) break;
        spellcast::ApplyLevelDurations(caster, *effect, spell.GetCasterType(), casterLevel, number, true);
        delivery.Deliver(std::move(effect));
    }

    // The campaign's line names the spell alone, at a creature too.
    if (creature && !action.OfType(A::FORCESPELLQUIETLY)) {
        const int32_t prefix = spell.GetCasterType() != SpellHeader::TYPE_INNATE ? 1 : 0;
        creature->FeedBack(CGameSprite::FEEDBACK_SPELL, prefix, 0, 0, spell.GetGenericName(), 0, CString());
    }
    const int32_t targetId = atPoint ? NO_OBJECT : target->GetId();
    projectile.release()->Fire(caster.GetArea(), caster.GetId(), targetId, point, CAMPAIGN_FIRING_HEIGHT,
                               CGameObject::LIST_FRONT);
    spellcast::EndAreaScreenTint(caster);
    return CGameAIBase::ACTION_DONE;
}

}  // namespace

int16_t CGameAIBase::ForceSpell(CGameAIBase* target) {
    return ForcedCast(*this, target, target ? target->GetPos() : CPoint(), RulesFor(m_curAction.m_nActionID, false));
}

int16_t CGameAIBase::ForceSpellPoint() {
    return ForcedCast(*this, nullptr, m_curAction.m_ptDest, RulesFor(m_curAction.m_nActionID, true));
}

int16_t CGameAIBase::ForceSpellOVK(CGameAIBase* target) {
    return CampaignCast(*this, target, target ? target->GetPos() : CPoint(), false);
}

int16_t CGameAIBase::ForceSpellPointOVK() { return CampaignCast(*this, nullptr, m_curAction.m_ptDest, true); }

int16_t CGameAIBase::ApplySpell(CGameSprite* target) {
    if (!target) return ACTION_ERROR;
    const CString name = m_curAction.m_sString1.IsEmpty() ? DecodeSpell(m_curAction.m_nParam1) : m_curAction.m_sString1;
    CSpell spell{CResRef(name)};
    spell.Demand();
    if (!CheckAppropriateTarget(spell, target, name)) return ACTION_ERROR;
    const Spell_ability_st* first = spell.GetAbility(0);
    if (!first) return ACTION_ERROR;

    const EffectDelivery delivery{.user = *this, .target = target, .targetPoint = target->GetPos(), .spell = true};
    const int32_t number = SpellNumberOf(m_curAction, spell, false);
    for (int index = 0;; ++index) {
        std::unique_ptr<CGameEffect> effect = spell.GetAbilityEffect(0, index, this);
        if (!effect) break;
        if (IsCampaignMode()) {
            spellcast::ApplyLevelDurations(*this, *effect, spell.GetCasterType(),
                                           static_cast<int16_t>(first->minCasterLevel), number, true);
        }
        delivery.Deliver(std::move(effect));
    }
    return ACTION_DONE;
}
