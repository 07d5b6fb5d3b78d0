// A creature casts a spell from its book, at an object or at a point, one tick at a time: it turns, walks into range
// and sight, spends its memorized copy, conjures for the casting time while it keeps its concentration, and at the
// release fizzles, surges, or fires the ability's projectile with the ability's effects and tells the scripts around.
//
// Both handlers are this one machine. Their differences are the rules below; they are many and small, and each is
// meant.
#include <algorithm>
#include <span>
#include <string_view>

#include "foundation/engine_settings.h"
#include "foundation/random.h"
#include "net/messages/action_messages.h"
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
#include "world/projectiles/projectile.h"
#include "world/rules/spell.h"

namespace {

using A = CAIAction;
using S = CGameSprite;
using Effect = CGameEffect;
using Stats = CDerivedStats;

constexpr int32_t WHOLE = 100;
constexpr uint8_t TARGET_KIND_UNAPPROACHED = 3;  // of the first ability: cast from where the caster stands
constexpr uint16_t PLAIN_PROJECTILE = 0xFFFF;    // names nothing, so the factory makes its plain projectile
constexpr uint32_t NO_TEXT = UINT32_MAX;

// Spells that the game's content gives a meaning of its own.
// No refusal, range or sight; the name as the action gives it, letter for letter.
constexpr std::string_view SPELLS_ANYWHERE[] = {"SPIN108", "SPPR502"};
constexpr std::string_view SPELLS_UNSPENT[] = {"SPIN101", "SPIN103"};  // need no memorized copy
constexpr std::string_view POCKET_PLANE_SPELL = "SPIN649";
constexpr std::string_view POCKET_PLANES[] = {"AR4500", "AR6200"};
constexpr std::string_view WATCHED_POCKET_PLANE = "AR3020";

bool NamedAmong(const CString& name, std::span<const std::string_view> names) {
    for (std::string_view candidate : names) {
        if (EqualsNoCase(name.View(), candidate)) return true;
    }
    return false;
}

// Where the casts at an object and at a point part.
struct CastRules {
    bool atPoint = false;
    // The target is tested: present, not hidden, appropriate. Casting at oneself needs no turn.
    bool testsTarget = true;
    // The approach stops once the glow has started, and the start of the casting time is keyed to that; otherwise the
    // approach runs every tick and the casting starts on the tick the counter is 0.
    bool approachUntilGlow = true;
    // Silence refuses a spell already loaded too.
    bool silenceAlways = true;
    // Concealment breaks before the spell is even loaded, whatever its flags; otherwise once it is, when the spell
    // is aimed at another or hostile.
    bool breaksConcealmentFirst = false;
    // A few spells need no copy, and the book is sorted again after a copy is spent.
    bool exemptsAndSorts = true;
    // An ability that reaches anywhere flies the plain projectile.
    bool unlimitedFliesPlain = true;
    // The game's script hears of the cast, and the target that it was its target.
    bool tellsGameAndTarget = true;
};

constexpr CastRules AT_OBJECT{};
constexpr CastRules AT_POINT{.atPoint = true,
                             .testsTarget = false,
                             .approachUntilGlow = false,
                             .silenceAlways = false,
                             .breaksConcealmentFirst = true,
                             .exemptsAndSorts = false,
                             .unlimitedFliesPlain = false,
                             .tellsGameAndTarget = false};

class Cast {
public:
    Cast(S& caster, CGameAIBase* target, const CastRules& rules)
        : m_me(caster),
          m_target(target),
          m_point(rules.atPoint ? caster.m_curAction.m_ptDest
                  : target      ? target->GetPos()
                                : CPoint()),
          m_rules(rules),
          m_state(caster.m_action),
          m_action(caster.m_curAction) {}

    int16_t Step();

private:
    static constexpr int16_t GO_ON = INT16_MIN;  // a step that leaves the call running

    CString SpellName() const {
        return m_action.m_sString1.IsEmpty() ? CGameAIBase::DecodeSpell(m_action.m_nParam1) : m_action.m_sString1;
    }
    bool NoDecrement() const { return m_action.OfType(A::SPELLNODEC) || m_action.OfType(A::SPELLPOINTNODEC); }
    S* TargetCreature() const { return ObjectAs<S>(m_target); }

    void FirstTick();
    int16_t TestTarget(const CSpell& spell);
    bool Faces();
    int16_t Approach(const CSpell& spell);
    bool InReachAndSight(const CSpell& spell) const;
    int16_t Load();
    void BreakConcealment(bool whatever);
    bool SpendCopy(const CSpell& spell);
    int16_t CastingTime();
    int16_t Release(const Spell_ability_st& ability);
    bool Fails(const CSpell& spell);
    void Deliver(CSpell& spell, CProjectile* projectile);
    void CastAtFurtherTargets(const CSpell& spell);

    S& m_me;
    CGameAIBase* m_target;
    CPoint m_point;
    const CastRules& m_rules;
    SpriteActionState& m_state;
    const CAIAction& m_action;
    int16_t m_sequenceAtStart = 0;
};

int16_t Cast::Step() {
    m_sequenceAtStart = m_me.m_pose.m_nSequence;
    if (m_me.m_nActionTicks == 0) FirstTick();

    const CString name = SpellName();
    // Only for the tests before the spell is loaded, and gone when the call returns.
    const CSpell probe{CResRef(name)};
    if (m_rules.testsTarget) {
        if (const int16_t refused = TestTarget(probe); refused != GO_ON) return refused;
    }
    if (!Faces()) return S::ACTION_NORMAL;
    const bool silenceMatters = m_rules.silenceAlways || !m_state.spell;
    if (silenceMatters && m_me.GetActiveStats().HasState(STATE_SILENCED) &&
        !(probe.GetItemFlags() & spellcast::FLAG_WHILE_SILENCED)) {
        return S::ACTION_ERROR;
    }

    if (!m_rules.approachUntilGlow || !m_state.roundStarted) {
        if (const int16_t walking = Approach(m_state.spell ? *m_state.spell : probe); walking != GO_ON) return walking;
    }
    if (m_state.roundTicks == 0) {
        if (const int16_t loaded = Load(); loaded != GO_ON) return loaded;
    }
    return CastingTime();
}

void Cast::FirstTick() {
    m_me.m_loadedProjectile.reset();
    if (m_me.GetActiveStats().GetAtOffset(Stats::OFFSET_AURACLEANSING) != 0 &&
        m_state.roundTicks != SpriteActionState::ROUND_RESTING) {
        m_me.FeedBack(S::FEEDBACK_AURA_CLEANSED);
        m_state.roundTicks = SpriteActionState::ROUND_RESTING;
    }
}

int16_t Cast::TestTarget(const CSpell& spell) {
    if (!m_target) return S::ACTION_ERROR;
    S* creature = TargetCreature();
    if (creature) {
        const SpritePresence& presence = creature->m_presence;
        if (!presence.m_bActive || !presence.m_bActiveAI || !presence.m_bActiveImprisonment || !presence.m_bRenderable)
            return S::ACTION_ERROR;
    }
    if (!spell.GetResRef().IsValid()) return S::ACTION_ERROR;

    if (!creature || creature == &m_me || (spell.GetItemFlags() & spellcast::FLAG_AT_HIDDEN) ||
        m_me.GetCanSeeInvisible()) {
        return GO_ON;
    }
    const CDerivedStats& stats = creature->GetActiveStats();
    const bool hidden = stats.HasState(STATE_INVISIBLE) || stats.HasImprovedInvisibility() ||
                        stats.GetAtOffset(Stats::OFFSET_SANCTUARY) != 0;
    if (!hidden) return GO_ON;
    m_me.FeedBack(S::FEEDBACK_SPELLABORTED_TARGETINVISIBLEORSANCTUARY);
    if (ClickRecord& clicked = Game().m_pointer.lastClick; clicked.targetId == creature->GetId()) clicked = {};
    m_me.AutoPause(spellcast::PAUSE_TARGET_GONE);
    PostMessage(CMessageSetTrigger(CAITrigger(CAITrigger::TARGETUNREACHABLE, m_action.m_target, 0), m_me.GetId(),
                                   m_me.GetId()));
    return S::ACTION_ERROR;
}

bool Cast::Faces() {
    if (m_rules.testsTarget && m_target == &m_me) return true;
    if (m_me.m_pose.m_nDirection == m_me.GetDirection(m_point)) return true;
    PostMessage(CMessageSetDirection(m_point, m_me.GetId(), m_me.GetId()));
    return false;
}

bool Cast::InReachAndSight(const CSpell& spell) const {
    if (!m_me.CheckCastingRange(&spell, m_point)) return false;
    if (spell.GetItemFlags() & spellcast::FLAG_IGNORES_SIGHT) return true;
    const CGameArea* area = m_me.GetArea();
    return area && area->CheckLOS(m_me.GetPos(), m_point, m_me.GetVisibleTerrainTable(), false, m_me.GetVisualRange());
}

int16_t Cast::Approach(const CSpell& spell) {
    if (!spell.GetResRef().IsValid()) return S::ACTION_ERROR;
    const CString name = SpellName();
    const auto dropPath = [&] {
        if (!m_me.m_movement.path.empty()) PostMessage(CMessageDropPath(m_me.GetId(), m_me.GetId()));
    };
    const bool anywhere =
        m_rules.testsTarget && std::ranges::find(SPELLS_ANYWHERE, name.View()) != std::end(SPELLS_ANYWHERE);
    if (!anywhere) {
        const Spell_ability_st* first = spell.GetAbility(0);
        if (m_rules.testsTarget && !CGameAIBase::CheckAppropriateTarget(spell, m_target, name)) return S::ACTION_ERROR;
        if (m_rules.testsTarget && first && first->targetType == TARGET_KIND_UNAPPROACHED) {
            PostMessage(CMessageDropPath(m_me.GetId(), m_me.GetId()));
        } else if (InReachAndSight(spell)) {
            dropPath();
        } else {
            const int16_t walked = m_rules.atPoint ? m_me.MoveToPoint(m_point) : m_me.MoveToObject(m_target);
            if (walked != S::ACTION_DONE) return walked;
        }
    }
    if (m_state.roundTicks == SpriteActionState::ROUND_RESTING) {
        m_state.roundTicks = 0;
        m_state.roundInProgress = true;
    }
    return GO_ON;
}

int16_t Cast::Load() {
    if (m_rules.breaksConcealmentFirst) BreakConcealment(true);
    const CString name = SpellName();
    m_state.spell = std::make_unique<CSpell>(CResRef(name));
    m_me.m_stats.RecordSpellUse(CResRef(name));
    if (!m_state.spell->GetResRef().IsValid() || !m_state.spell->Demand()) return S::ACTION_ERROR;
    if (!m_rules.breaksConcealmentFirst) BreakConcealment(false);
    if (NoDecrement()) return GO_ON;

    const CGameArea* area = m_me.GetArea();
    const bool fighting = area && (area->m_activity.m_nCombatCounter > 0 || area->m_music.m_nBattleSongCounter > 0);
    if ((m_state.spell->GetItemFlags() & spellcast::FLAG_NOT_IN_COMBAT) && fighting) {
        m_me.FeedBack(S::FEEDBACK_SPELLFAILED_COMBAT);
        m_state.spell.reset();
        return S::ACTION_ERROR;
    }
    if (m_rules.exemptsAndSorts && NamedAmong(name, SPELLS_UNSPENT)) return GO_ON;
    if (!SpendCopy(*m_state.spell)) {
        m_state.spell.reset();
        return S::ACTION_ERROR;
    }
    return GO_ON;
}

void Cast::BreakConcealment(bool whatever) {
    const bool applies =
        whatever || m_target != &m_me || (m_state.spell && (m_state.spell->GetItemFlags() & spellcast::FLAG_HOSTILE));
    if (!applies) return;
    const CDerivedStats& stats = m_me.GetActiveStats();
    if (stats.HasState(STATE_INVISIBLE)) spellcast::SendOwnEffect(m_me, OPCODE_FORCE_VISIBLE);
    if (stats.GetAtOffset(Stats::OFFSET_SANCTUARY) != 0) spellcast::SendOwnEffect(m_me, OPCODE_DISPEL_SANCTUARY);
}

// One ready copy of the spell out of its book, or a whole level of a creature that casts without memorising.
bool Cast::SpendCopy(const CSpell& spell) {
    const SpellBook::Kind book = SpellBook::KindOf(spell.GetCasterType());
    const auto disabledType = book == SpellBook::MAGE     ? Stats::SPELLS_ARCANE
                              : book == SpellBook::PRIEST ? Stats::SPELLS_DIVINE
                                                          : Stats::SPELLS_INNATE;
    const int level = std::max<int>(spell.GetLevel(), 1);
    SpellBookLevel* entry = m_me.m_spellBook.LevelOf(spell.GetCasterType(), level);
    CCreatureFileMemorizedSpell* copy = nullptr;
    if (entry && !m_me.GetActiveStats().m_disabledSpellTypes[disabledType])
        copy = entry->FindReadyCopy(spell.GetResRef());

    const uint8_t classId = m_me.GetAIType().m_nClass;
    const int bookLevel =
        std::min(level, book == SpellBook::PRIEST ? SpellBook::PRIEST_LEVELS : SpellBook::MAGE_LEVELS);
    bool copyCleared = false;
    if (copy && book == SpellBook::PRIEST && classId == CAIObjectType::C_SHAMAN) {
        m_me.ShamanSpellDecrement(bookLevel, {}, true);
    } else if (copy && book == SpellBook::MAGE && classId == CAIObjectType::C_SORCERER) {
        m_me.SorcererSpellDecrement(bookLevel, {}, true);
    } else if (copy) {
        copy->m_flags &= ~CCreatureFileMemorizedSpell::FLAG_READY;
        copyCleared = true;
    }
    if (m_rules.exemptsAndSorts && book != SpellBook::INNATE) m_me.SortMemorizedSpells();
    if (!copy) return false;
    if (copyCleared) {
        m_me.CheckQuickLists({.m_nKind = CAbilityId::KIND_SPELL, .m_resRef = spell.GetResRef()}, -1, false);
        m_me.UpdateToolbar(255);
    }
    return true;
}

int16_t Cast::CastingTime() {
    if (!m_state.spell) {
        // The round of an earlier cast runs out first.
        return m_me.GetAIType().m_nEA > CAIObjectType::EA_GOODCUTOFF ? S::ACTION_NORMAL : S::ACTION_INTERRUPTABLE;
    }
    CSpell& spell = *m_state.spell;
    const bool starting = m_rules.approachUntilGlow ? !m_state.roundStarted : m_state.roundTicks == 0;
    if (starting) m_state.castingLevel = m_me.GetCasterLevel(&spell, true);
    const Spell_ability_st* ability = spellcast::AbilityFor(spell, m_state.castingLevel);
    if (!ability) return S::ACTION_ERROR;
    if (starting) {
        m_me.m_status.m_nCastingSpellLevel = static_cast<int16_t>(spell.GetLevel());
        m_me.m_visuals.casting = true;
        m_me.ApplyCastingEffect(&spell, ability, m_point, m_rules.atPoint ? nullptr : TargetCreature());
        if (m_rules.approachUntilGlow) m_state.roundStarted = true;
        const int16_t plain = m_me.GetCasterLevel(&spell, false);
        if (m_state.castingLevel != plain)
            m_me.FeedBack(S::FEEDBACK_WILDMAGE_LEVEL, m_state.castingLevel - plain, 0, 0, NO_TEXT);
    }

    const int32_t total = CGameAnimationType::ROUND_LENGTH *
                          m_me.GetActiveStats().GetCastingTime(static_cast<int16_t>(ability->castingSpeed)) / 10;
    if (m_state.roundTicks < total) {
        if (m_me.m_update.m_spellDisrupted && m_me.ConcentrationFailed()) {
            m_me.FeedBack(S::FEEDBACK_SPELLFAILED_CASTFAILURE);
            return S::ACTION_DONE;
        }
        const int32_t castFrames = m_me.m_animation.Get() ? m_me.m_animation->GetCastFrame() : 0;
        if (m_sequenceAtStart != S::SEQ_CONJURE && m_state.roundTicks < total - castFrames) {
            PostMessage(CMessageSetSequence(S::SEQ_CONJURE, m_me.GetId(), m_me.GetId()));
            return S::ACTION_NORMAL;
        }
        if (m_sequenceAtStart != S::SEQ_CAST && m_state.roundTicks >= total - castFrames) {
            PostMessage(CMessageSetSequence(S::SEQ_CAST, m_me.GetId(), m_me.GetId()));
            m_me.ApplyCastingEffectPost(&spell, ability);
        }
        return S::ACTION_NORMAL;
    }
    return Release(*ability);
}

// Every reason runs, so that each says so.
bool Cast::Fails(const CSpell& spell) {
    const CDerivedStats& stats = m_me.GetActiveStats();
    const uint16_t type = spell.GetCasterType();
    bool failed = false;
    if (!(spell.GetItemFlags() & spellcast::FLAG_NEVER_FAILS) && !spellcast::InCutScene(m_me)) {
        const int32_t roll = static_cast<int32_t>(((Rand() & RANDOM_MAX) * 100) >> 15);
        const int16_t failure = type == SpellHeader::TYPE_WIZARD   ? Stats::OFFSET_SPELLFAILUREMAGE
                                : type == SpellHeader::TYPE_PRIEST ? Stats::OFFSET_SPELLFAILUREPRIEST
                                                                   : Stats::OFFSET_SPELLFAILUREINNATE;
        if (stats.GetAtOffset(failure) > roll) {
            m_me.FeedBack(stats.GetAtOffset(Stats::OFFSET_DEADMAGIC) != 0 ? S::FEEDBACK_SPELLFAILED_CASTFAILUREDEAD
                                                                          : S::FEEDBACK_SPELLFAILED_CASTFAILURE);
            failed = true;
        }
    }
    const CGameArea* area = m_me.GetArea();
    const CString areaName = area ? CString(area->m_resRef.GetResRefStr()) : CString();
    if (EqualsNoCase(spell.GetResRef().GetResRefStr().View(), POCKET_PLANE_SPELL)) {
        if (NamedAmong(areaName, POCKET_PLANES)) {
            m_me.FeedBack(S::FEEDBACK_SPELLFAILED_POCKETPLANE);
            failed = true;
        } else if (EqualsNoCase(areaName.View(), WATCHED_POCKET_PLANE)) {
            m_me.FeedBack(S::FEEDBACK_SPELLFAILED_POCKETPLANE_WATCHERS);
            failed = true;
        }
    }
    if ((spell.GetItemFlags() & spellcast::FLAG_OUTDOORS_ONLY) && area &&
        !area->m_header.Is(AreaHeader::TYPE_OUTDOOR)) {
        m_me.FeedBack(S::FEEDBACK_SPELLFAILED_INDOORS);
        failed = true;
    }
    if (failed) return true;
    if (m_me.m_update.m_spellDisrupted && m_me.ConcentrationFailed()) {
        m_me.FeedBack(S::FEEDBACK_SPELLFAILED_CASTFAILURE);
        return true;
    }
    return false;
}

int16_t Cast::Release(const Spell_ability_st& ability) {
    CSpell& spell = *m_state.spell;
    if (Fails(spell)) return S::ACTION_DONE;

    const uint16_t type = spell.GetCasterType();
    S* victim = m_rules.atPoint ? nullptr : TargetCreature();
    m_me.FeedBack(S::FEEDBACK_SPELL, type == SpellHeader::TYPE_INNATE ? 0 : 1, 0, 0, spell.GetGenericName(), 0,
                  victim ? victim->GetName(false) : CString());
    if (m_sequenceAtStart != S::SEQ_CAST) {
        PostMessage(CMessageSetSequence(S::SEQ_CAST, m_me.GetId(), m_me.GetId()));
        m_me.ApplyCastingEffectPost(&spell, &ability);
    }

    if (spellcast::MaySurge(m_me, spell) &&
        spellcast::SurgeTakesOver(m_me, spell, m_rules.atPoint ? nullptr : m_target, m_point)) {
        return S::ACTION_DONE;
    }

    const uint16_t projectileId = m_rules.unlimitedFliesPlain && ability.range == spellcast::UNLIMITED_RANGE
                                      ? PLAIN_PROJECTILE
                                      : ability.projectile;
    m_me.m_loadedProjectile.reset(CProjectile::DecodeProjectile(projectileId, &m_me, m_state.castingLevel, nullptr));
    CProjectile* projectile = m_me.m_loadedProjectile.get();
    projectile->SetSendsHitTrigger((ability.flags & spellcast::ABILITY_NO_HIT_TRIGGER) == 0);
    Deliver(spell, projectile);

    const int32_t targetId = m_rules.atPoint || !m_target ? NO_OBJECT : m_target->GetId();
    const int32_t height = projectile->DetermineHeight(&m_me);
    PostMessage(
        CMessageFireProjectile(projectile->GetProjectileType(), targetId, m_point, height, m_me.GetId(), m_me.GetId()));
    // The area owns it from now on, if it is still there at all.
    m_me.m_loadedProjectile.release()->Fire(m_me.GetArea(), m_me.GetId(), targetId, m_point, height,
                                            CGameObject::LIST_FRONT);
    CastAtFurtherTargets(spell);

    spellcast::TellScripts(m_me, spell, m_rules.tellsGameAndTarget, m_rules.tellsGameAndTarget ? m_target : nullptr);
    m_me.AutoPause(spellcast::PAUSE_ACTION_DONE);
    m_me.AutoPause(spellcast::PAUSE_SPELL_CAST);
    spellcast::EndScreenTint(m_me);
    return S::ACTION_DONE;
}

void Cast::Deliver(CSpell& spell, CProjectile* projectile) {
    const uint16_t type = spell.GetCasterType();
    const int32_t percent =
        type == SpellHeader::TYPE_WIZARD || type == SpellHeader::TYPE_PRIEST || type == spellcast::CASTER_THIRD_KIND
            ? spellcast::DurationPercent(m_me, type)
            : WHOLE;
    const EffectDelivery delivery{.user = m_me,
                                  .target = m_rules.atPoint ? nullptr : m_target,
                                  .targetPoint = m_point,
                                  .flies = true,
                                  .projectile = projectile,
                                  .spell = true};
    const int abilityIndex = spell.GetAbilityForLevel(m_state.castingLevel);
    for (int index = 0;; ++index) {
        std::unique_ptr<CGameEffect> effect = spell.GetAbilityEffect(abilityIndex, index, &m_me);
        if (!effect) break;
        effect->m_sourceRes = spell.GetResRef();
        effect->m_casterLevel = m_state.castingLevel;
        if (percent != WHOLE) spellcast::ScaleDuration(*effect, percent);
        delivery.Deliver(std::move(effect));
    }
}

// The other targets that the player picked for the order take the same spell, the last one aside.
void Cast::CastAtFurtherTargets(const CSpell& spell) {
    SpriteQuickUse& use = m_me.m_quickUse;
    // Picked during this cast for the order that follows it: taken here they would get this spell in place of the
    // one the player picked them for, and the order would find none left.
    if (use.furtherTargetsAwaitOrder) return;
    if (m_rules.atPoint) {
        std::vector<CPoint> points = std::exchange(use.furtherTargetPoints, {});
        if (!points.empty()) points.pop_back();
        for (const CPoint point : points)
            m_me.FireSpellPoint(spell.GetResRef(), point, false, NO_TEXT, nullptr, true, false);
        return;
    }
    std::vector<int32_t> ids = std::exchange(use.furtherTargets, {});
    if (!ids.empty()) ids.pop_back();
    for (const int32_t id : ids) {
        if (CGameObject* other = FindObject(id))
            m_me.FireSpell(spell.GetResRef(), other, false, NO_TEXT, nullptr, true, false);
    }
}

// A spell action that ends without its release forgets its further targets: left behind, they would get whatever spell
// the creature next releases, a script's too, though they were picked for another.
int16_t ForgettingTargets(S& caster, int16_t result, bool atPoint) {
    if (result < 0 && !caster.m_quickUse.furtherTargetsAwaitOrder) {
        if (atPoint) {
            caster.m_quickUse.furtherTargetPoints.clear();
        } else {
            caster.m_quickUse.furtherTargets.clear();
        }
    }
    return result;
}

}  // namespace

int16_t CGameSprite::Spell(CGameAIBase* target) {
    return ForgettingTargets(*this, Cast(*this, target, AT_OBJECT).Step(), false);
}

int16_t CGameSprite::SpellPoint() { return ForgettingTargets(*this, Cast(*this, nullptr, AT_POINT).Step(), true); }

void CGameSprite::ForgetSpellTargets(const CAIAction& action) {
    if (m_quickUse.furtherTargetsAwaitOrder) return;
    if (action.OfType(A::SPELL) || action.OfType(A::SPELLNODEC)) m_quickUse.furtherTargets.clear();
    if (action.OfType(A::SPELLPOINT) || action.OfType(A::SPELLPOINTNODEC)) m_quickUse.furtherTargetPoints.clear();
}
