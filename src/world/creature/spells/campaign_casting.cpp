// Casting in the campaign of engine mode 3: the same machine of ticks as the ordinary cast, with simpler rules. The
// casting time is the ability's alone, any blow disrupts the spell, a failed spell fizzles where all can see it, and
// there are no surges, no script triggers and no spell-flag exemptions. What it reads of a creature's statistics it
// reads from the derived ones.
#include <algorithm>
#include <string_view>

#include "campaign/ostravelle.h"
#include "foundation/random.h"
#include "net/messages/action_messages.h"
#include "net/messages/effect_messages.h"
#include "net/messages/movement_messages.h"
#include "screens/view/zorbelin.h"
#include "world/actions/spell_casting.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/effects/effect.h"
#include "world/effects/opcodes.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/projectiles/animating_object.h"
#include "world/projectiles/projectile.h"
#include "world/rules/spell.h"
#include "world/visuals/screen_flash.h"

namespace {

using A = CAIAction;
using S = CGameSprite;
using Effect = CGameEffect;
using Stats = CDerivedStats;

constexpr int32_t WHOLE = 100;
constexpr std::string_view SPELLS_ANYWHERE[] = {"SPIN108", "SPPR502"};  // no refusal, range or sight
constexpr std::string_view SPELLS_UNSPENT[] = {"SPIN101", "SPIN103"};
// The casting sequence takes a longer casting time, and its picture is pushed on a frame this long before the end.
constexpr int16_t CONJURING_CASTING_TIME = 2;
constexpr int32_t CONJURING_NUDGE = 12;

constexpr const char* FIZZLE_ANIMATION = "SE10FIZZ";
constexpr const char* FIZZLE_SOUND = "MAGIC01";
constexpr int32_t FIZZLE_CHANNEL = 2;

bool Among(const CResRef& name, std::span<const std::string_view> names) {
    return std::ranges::any_of(names, [&](std::string_view candidate) { return name == CResRef(candidate); });
}

class CampaignCast {
public:
    CampaignCast(S& caster, CGameAIBase* target, bool atPoint)
        : m_me(caster),
          m_target(target),
          m_atPoint(atPoint),
          m_point(atPoint  ? caster.m_curAction.m_ptDest
                  : target ? target->GetPos()
                           : CPoint()),
          m_state(caster.m_action),
          m_action(caster.m_curAction) {}

    int16_t Step();

private:
    static constexpr int16_t GO_ON = INT16_MIN;

    CString SpellName() const {
        return m_action.m_sString1.IsEmpty() ? CGameAIBase::DecodeSpell(m_action.m_nParam1) : m_action.m_sString1;
    }
    S* TargetCreature() const { return m_atPoint ? nullptr : ObjectAs<S>(m_target); }

    int16_t Approach();
    int16_t Load();
    bool SpendCopy(const CSpell& spell);
    int16_t CastingTime();
    int16_t Release(CSpell& spell, const Spell_ability_st& ability, int16_t level);
    int16_t Fizzle();
    void Deliver(CSpell& spell, int16_t level, CProjectile* projectile);
    int32_t SpellNumber() const;

    S& m_me;
    CGameAIBase* m_target;
    bool m_atPoint;
    CPoint m_point;
    SpriteActionState& m_state;
    const CAIAction& m_action;
    int16_t m_sequenceAtStart = 0;
};

int16_t CampaignCast::Step() {
    m_sequenceAtStart = m_me.m_pose.m_nSequence;
    if (!m_atPoint) m_me.m_quickUse.current.m_abilityId.m_resRef = CResRef();
    if (m_me.m_nActionTicks == 0) m_me.m_loadedProjectile.reset();

    if (!m_atPoint) {
        if (!m_target) return S::ACTION_ERROR;
        S* creature = TargetCreature();
        if (creature && creature != &m_me && creature->m_derivedStats.HasState(STATE_INVISIBLE)) {
            m_me.AutoPause(spellcast::PAUSE_TARGET_GONE);
            PostMessage(CMessageSetTrigger(CAITrigger(CAITrigger::TARGETUNREACHABLE, m_action.m_target, 0),
                                           m_me.GetId(), m_me.GetId()));
            return S::ACTION_ERROR;
        }
    }
    if (m_me.m_pose.m_nDirection != m_me.GetDirection(m_point)) {
        PostMessage(CMessageSetDirection(m_point, m_me.GetId(), m_me.GetId()));
        return S::ACTION_NORMAL;
    }
    if (m_atPoint) {
        if (m_me.m_derivedStats.HasState(STATE_SILENCED)) return S::ACTION_ERROR;
    } else if (COstravelle::OVGetCharacterIDFromScriptName(m_me.m_szScriptName.View()) ==
                   COstravelle::CHARACTER_ZORUREZI &&
               Game().GetZorureziDisguise() == 1) {
        Game().SetZorureziDisguise(0, false);
    }

    // At a point the approach runs on every tick, at an object until the casting has begun.
    if (m_atPoint || !m_state.roundStarted) {
        if (const int16_t walking = Approach(); walking != GO_ON) return walking;
    }
    if (m_state.roundTicks == 0) {
        if (const int16_t loaded = Load(); loaded != GO_ON) return loaded;
    }
    return CastingTime();
}

int16_t CampaignCast::Approach() {
    const CSpell probe{CResRef(SpellName())};
    const CSpell& spell = m_state.spell ? *m_state.spell : probe;
    if (m_atPoint || !Among(spell.GetResRef(), SPELLS_ANYWHERE)) {
        if (!m_atPoint && !CGameAIBase::CheckAppropriateTarget(spell, m_target, SpellName())) return S::ACTION_ERROR;
        const CGameArea* area = m_me.GetArea();
        // A range of 0 is the area's own sight range.
        const bool inReach = m_me.CheckCastingRange(&spell, m_point) && area &&
                             area->CheckLOS(m_me.GetPos(), m_point, m_me.GetVisibleTerrainTable(), false, 0);
        if (inReach) {
            PostMessage(CMessageDropPath(m_me.GetId(), m_me.GetId()));
        } else {
            const int16_t walked = m_atPoint ? m_me.MoveToPoint(m_point) : m_me.MoveToObject(m_target);
            if (walked != S::ACTION_DONE) return walked;
        }
    }
    if (m_state.roundTicks == SpriteActionState::ROUND_RESTING) {
        m_state.roundTicks = 0;
        m_state.roundInProgress = true;
    }
    return GO_ON;
}

int16_t CampaignCast::Load() {
    const bool invisible = m_me.m_derivedStats.HasState(STATE_INVISIBLE);
    if (invisible && (m_atPoint || m_target != &m_me)) spellcast::SendOwnEffect(m_me, OPCODE_FORCE_VISIBLE);
    const CResRef name(SpellName());
    m_state.spell = std::make_unique<CSpell>(name);
    m_me.m_stats.RecordSpellUse(name);
    if (!m_state.spell->GetResRef().IsValid() || !m_state.spell->Demand()) {
        m_state.spell.reset();
        return S::ACTION_ERROR;
    }
    if (m_action.OfType(A::SPELLNODEC) || m_action.OfType(A::SPELLPOINTNODEC)) return GO_ON;
    if (!m_atPoint && Among(name, SPELLS_UNSPENT)) return GO_ON;
    if (!SpendCopy(*m_state.spell)) {
        m_state.spell.reset();
        return S::ACTION_ERROR;
    }
    return GO_ON;
}

// The copy answers to the name as the action writes it, letter case and all: "spwi304" finds no copy of SPWI304.
bool CampaignCast::SpendCopy(const CSpell& spell) {
    const SpellBook::Kind book = SpellBook::KindOf(spell.GetCasterType());
    const auto disabled = book == SpellBook::MAGE     ? Stats::SPELLS_ARCANE
                          : book == SpellBook::PRIEST ? Stats::SPELLS_DIVINE
                                                      : Stats::SPELLS_INNATE;
    if (m_me.m_derivedStats.m_disabledSpellTypes[disabled]) return false;
    SpellBookLevel* level = m_me.m_spellBook.LevelOf(spell.GetCasterType(), std::max<int>(spell.GetLevel(), 1));
    if (!level) return false;
    const CString written = SpellName().Left(static_cast<int>(CResRef::SIZE));
    const auto answers = [&](const CCreatureFileMemorizedSpell& candidate) {
        return (candidate.m_flags & CCreatureFileMemorizedSpell::FLAG_READY) != 0 &&
               candidate.m_spell.View() == written.View();
    };
    const auto found = std::ranges::find_if(level->memorized, answers);
    if (found == level->memorized.end()) return false;
    CCreatureFileMemorizedSpell* copy = &*found;
    copy->m_flags &= ~CCreatureFileMemorizedSpell::FLAG_READY;
    m_me.CheckQuickLists({.m_nKind = CAbilityId::KIND_SPELL, .m_resRef = spell.GetResRef()}, -1, false);
    return true;
}

int16_t CampaignCast::CastingTime() {
    if (!m_state.spell) return S::ACTION_INTERRUPTABLE;
    CSpell& spell = *m_state.spell;
    const int16_t level = m_me.GetCasterLevel(&spell, true);
    const Spell_ability_st* ability = spellcast::AbilityFor(spell, level);
    if (!ability) return S::ACTION_ERROR;
    const auto castingTime = static_cast<int16_t>(ability->castingSpeed);
    m_state.castingTime = castingTime;

    const bool starting = m_atPoint ? m_state.roundTicks == 0 : !m_state.roundStarted;
    if (starting) {
        m_me.ApplyCastingEffect(&spell, ability, m_point, TargetCreature());
        if (!m_atPoint) m_state.roundStarted = true;
        const int16_t wanted = castingTime > CONJURING_CASTING_TIME ? S::SEQ_CONJURE : S::SEQ_CAST;
        if (m_sequenceAtStart != wanted) m_me.SetSequence(wanted);
    }

    const int32_t total = (castingTime * CGameAnimationType::ROUND_LENGTH) >> 3;
    if (m_state.roundTicks < total) {
        if (m_me.m_update.m_spellDisrupted) {
            if (!m_atPoint) m_me.FeedBack(S::FEEDBACK_SPELLDISRUPTED);
            return S::ACTION_DONE;
        }
        if (m_me.m_pose.m_nSequence == S::SEQ_CONJURE && m_state.roundTicks == total - CONJURING_NUDGE &&
            m_me.m_animation.Get()) {
            m_me.m_animation->IncrementFrame();
        }
        return S::ACTION_NORMAL;
    }
    return Release(spell, *ability, level);
}

int16_t CampaignCast::Fizzle() {
    auto fizzle = std::make_unique<CProjectileOVKGameAnimatingObject>(CResRef(FIZZLE_ANIMATION), false, 64, 0, 0,
                                                                      PLAY_ONCE_REMOVE);
    fizzle.release()->AddToArea(m_me.GetArea(), m_me.GetPos(), m_me.m_nHeight, CGameObject::LIST_FLIGHT,
                                CResRef(FIZZLE_SOUND), FIZZLE_CHANNEL, false, 1);
    if (CGameArea* area = m_me.GetArea(); area && area->GetView().m_pFlashTint)
        area->GetView().m_pFlashTint->RestoreTint();
    return S::ACTION_ERROR;
}

int16_t CampaignCast::Release(CSpell& spell, const Spell_ability_st& ability, int16_t level) {
    const int32_t roll = static_cast<int32_t>(((Rand() & RANDOM_MAX) * 100) >> 15);
    const CDerivedStats& stats = m_me.m_derivedStats;
    const uint16_t type = spell.GetCasterType();
    const bool failed =
        (type == SpellHeader::TYPE_WIZARD && stats.GetAtOffset(Stats::OFFSET_SPELLFAILUREMAGE) > roll) ||
        (type == SpellHeader::TYPE_PRIEST && stats.GetAtOffset(Stats::OFFSET_SPELLFAILUREPRIEST) > roll);
    if (m_me.m_update.m_spellDisrupted) {
        if (!m_atPoint) m_me.FeedBack(S::FEEDBACK_SPELLDISRUPTED);
        return Fizzle();
    }
    if (failed) return Fizzle();

    m_me.ApplyCastingEffectPost(&spell, &ability);
    m_me.m_loadedProjectile.reset(CProjectile::DecodeProjectile(ability.projectile, &m_me, level, nullptr));
    CProjectile* projectile = m_me.m_loadedProjectile.get();
    if (projectile) projectile->SetSendsHitTrigger((ability.flags & spellcast::ABILITY_NO_HIT_TRIGGER) == 0);
    Deliver(spell, level, projectile);

    S* victim = TargetCreature();
    m_me.FeedBack(S::FEEDBACK_SPELL, type == SpellHeader::TYPE_INNATE ? 0 : 1, 0, 0, spell.GetGenericName(), 0,
                  victim ? victim->GetName(false) : CString());
    const int32_t targetId = m_atPoint || !m_target ? NO_OBJECT : m_target->GetId();
    if (projectile) {
        m_me.m_loadedProjectile.release()->Fire(m_me.GetArea(), m_me.GetId(), targetId, m_point,
                                                projectile->DetermineHeight(&m_me), 0);
    }

    // The tint of whoever's spell it was ends with this one.
    if (CGameArea* area = m_me.GetArea(); area && area->GetView().m_pFlashTint) {
        if (auto* owner = FindObject<S>(area->GetView().m_pFlashTint->GetObjectId())) owner->m_visuals.casting = false;
        m_me.m_visuals.casting = false;
    }
    if (m_atPoint) {
        m_me.AutoPause(spellcast::PAUSE_ACTION_DONE);
        m_me.AutoPause(spellcast::PAUSE_SPELL_CAST);
    } else {
        m_me.AutoPause(spellcast::PAUSE_SPELL_CAST);
        m_me.AutoPause(spellcast::PAUSE_ACTION_DONE);
    }
    return S::ACTION_DONE;
}

// The number by which the campaign's durations know the spell. A name too short for its digits counts them as 0.
int32_t CampaignCast::SpellNumber() const {
    if (m_action.m_sString1.IsEmpty()) return m_action.m_nParam1;
    return spellcast::NumberInName(m_action.m_sString1);
}

void CampaignCast::Deliver(CSpell& spell, int16_t level, CProjectile* projectile) {
    const uint16_t type = spell.GetCasterType();
    constexpr int16_t UNSCALED = -1;
    const int16_t durationStat = type == SpellHeader::TYPE_WIZARD   ? int16_t{Stats::OFFSET_SPELLDURATIONMODMAGE}
                                 : type == SpellHeader::TYPE_PRIEST ? int16_t{Stats::OFFSET_SPELLDURATIONMODPRIEST}
                                                                    : UNSCALED;
    const int32_t self = m_me.GetId();
    const int32_t targetId = m_atPoint ? self : m_target ? m_target->GetId() : NO_OBJECT;
    CGameArea* area = m_me.GetArea();
    const int abilityIndex = spell.GetAbilityForLevel(level);
    for (int index = 0;; ++index) {
        std::unique_ptr<CGameEffect> effect = spell.GetAbilityEffect(abilityIndex, index, &m_me);
        if (!effect) break;
        effect->m_sourcePoint = m_me.GetPos();
        effect->m_sourceId = self;
        effect->m_sourceTargetId = targetId;
        effect->m_targetPoint = m_point;
        effect->m_sourceRes = spell.GetResRef();
        if (effect->m_timing == Effect::EFFECTTYPE_TIME && durationStat != UNSCALED) {
            effect->m_duration = static_cast<int32_t>(int64_t{effect->m_duration} *
                                                      m_me.m_derivedStats.GetAtOffset(durationStat) / WHOLE);
        }
        if (effect->m_timing == Effect::EFFECTTYPE_TIME || effect->m_timing == Effect::EFFECTTYPE_DELAYTIME)
            m_me.ApplyLevelBasedDurationMods(effect.get(), level, SpellNumber());

        switch (effect->m_targetType) {
            case Effect::TARGET_CREATURE:
                effect->m_sourceId = effect->m_sourceTargetId = self;
                if (m_atPoint) {
                    PostMessage(CMessageAddEffect(std::move(effect), false, self, self));
                } else {
                    m_me.AddEffect(std::move(effect), CGameAIBase::EFFECT_LIST_TIMED, false, true);
                }
                break;
            case Effect::TARGET_BY_PROJECTILE:
                if (projectile) projectile->AddEffect(std::move(effect));
                break;
            case Effect::TARGET_PARTY: {
                const CZorGame& game = Game();
                for (int16_t slot = 0; slot < game.GetNumCharacters(); ++slot) {
                    const int32_t member = game.GetCharacterId(slot);
                    PostMessage(CMessageAddEffect(effect->Copy(), false, self, member));
                }
                break;
            }
            case Effect::TARGET_AREA:
                if (area) area->ApplyEffect(*effect, false, std::nullopt, nullptr);
                break;
            case Effect::TARGET_AREA_BUT_PARTY:
                if (area) area->ApplyEffect(*effect, true, std::nullopt, nullptr);
                break;
            default: break;
        }
    }
}

}  // namespace

int16_t CGameSprite::SpellOVK(CGameAIBase* target) { return CampaignCast(*this, target, false).Step(); }

int16_t CGameSprite::SpellPointOVK() { return CampaignCast(*this, nullptr, true).Step(); }
