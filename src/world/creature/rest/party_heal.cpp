// While the party rests, its members cure each other with the healing spells they hold: a caster's ready copies are
// cast on the wounded without a casting action, and spent, until it is healed enough. And the estimate of how much a
// creature could heal that way, which decides whether the rest tries.
#include <algorithm>
#include <array>

#include "world/creature/sprite.h"
#include "world/effects/opcodes.h"
#include "world/effects/opcodes/heal.h"
#include "world/game/globals.h"
#include "world/rules/spell.h"

namespace {

constexpr uint16_t READY = CCreatureFileMemorizedSpell::FLAG_READY;
// Spell failure at this or above is certain, and no roll is made below it.
constexpr int32_t CERTAIN_FAILURE = 100;

// An instant or lasting heal that reaches the wounded: one aimed, or one on the caster when it heals itself.
bool IsHealing(const CGameEffect& effect, bool onItself) {
    if (effect.m_opcode != OPCODE_HEAL || effect.m_timing == CGameEffect::EFFECTTYPE_TIME) return false;
    return effect.m_targetType == CGameEffect::TARGET_BY_PROJECTILE ||
           (onItself && effect.m_targetType == CGameEffect::TARGET_CREATURE);
}

// The last ability that the caster is of the level for; -1 when even the first asks for more.
int ChosenAbility(const CGameSprite& caster, const CSpell& spell) {
    return spell.GetAbilityForLevel(caster.GetCasterLevel(&spell, true));
}

bool HasHealingEffect(CGameSprite& caster, const CSpell& spell, bool onItself) {
    const int ability = ChosenAbility(caster, spell);
    if (ability < 0) return false;
    for (int i = 0; auto effect = spell.GetAbilityEffect(ability, i, &caster); ++i) {
        if (IsHealing(*effect, onItself)) return true;
    }
    return false;
}

// The first known spell of the level, in the order of their names, that heals; empty when none does.
CResRef HealingSpellOf(CGameSprite& caster, const SpellBookLevel& level, bool onItself) {
    for (const CCreatureFileKnownSpell& known : level.known) {
        const CSpell spell(known.m_spell);
        if (spell.Demand() && HasHealingEffect(caster, spell, onItself)) return known.m_spell;
    }
    return {};
}

int64_t HealedBy(CGameSprite& caster, const CSpell& spell, int32_t hitPointBase) {
    const int ability = ChosenAbility(caster, spell);
    if (ability < 0) return 0;
    int64_t healed = 0;
    for (int i = 0; auto effect = spell.GetAbilityEffect(ability, i, &caster); ++i) {
        if (!IsHealing(*effect, true)) continue;
        if (const auto* heal = dynamic_cast<const CGameEffectHeal*>(effect.get()))
            healed += heal->CalculateHPHealed(hitPointBase);
    }
    return healed;
}

// One caster's spells on one wounded creature, pass by pass.
class PartyHealing {
public:
    PartyHealing(CGameSprite& wounded, CGameSprite& caster, int32_t threshold, bool castMemorized)
        : m_wounded(wounded), m_caster(caster), m_threshold(threshold), m_castMemorized(castMemorized) {}

    bool Run() {
        if (InnatePass()) return Finish(m_result);
        if (BookPass(m_caster.m_spellBook.mage, CDerivedStats::OFFSET_SPELLFAILUREMAGE)) return Finish(true);
        if (BookPass(m_caster.m_spellBook.priest, CDerivedStats::OFFSET_SPELLFAILUREPRIEST)) return Finish(true);
        return Finish(m_result && m_healingApplied);
    }

private:
    bool HealedEnough() const {
        const int32_t most = m_wounded.GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_MAXHITPOINTS);
        return int64_t{m_wounded.m_baseStats.m_hitPoints} + m_threshold >= most;
    }

    bool Finish(bool result) {
        if (m_toolbarChanged) m_caster.UpdateToolbar(255);
        return result;
    }

    void HandOver(std::unique_ptr<CGameEffect> effect) {
        effect->m_sourcePoint = m_caster.GetPos();
        effect->m_sourceId = m_caster.GetId();
        effect->m_targetPoint = m_wounded.GetPos();
        m_wounded.AddEffect(std::move(effect), CGameAIBase::EFFECT_LIST_TIMED, false, true);
        m_healingApplied = true;
    }

    // The use is counted under the copy's own name, whatever spell it was cast as.
    void Spend(CCreatureFileMemorizedSpell& copy) {
        m_caster.m_stats.RecordSpellUse(copy.m_spell);
        copy.m_flags &= ~READY;
        m_caster.CheckQuickLists({.m_nKind = CAbilityId::KIND_SPELL, .m_resRef = copy.m_spell}, -1, false);
        m_toolbarChanged = true;
    }

    bool OnItself() const { return &m_wounded == &m_caster; }

    // True when the wounded is healed enough; the result is then the one noted.
    bool InnatePass() {
        for (CCreatureFileMemorizedSpell& copy : m_caster.m_spellBook.innate[0].memorized) {
            const CSpell spell(copy.m_spell);
            if (spell.Demand()) {
                const int ability = ChosenAbility(m_caster, spell);
                if (ability < 0) continue;
                bool handedOver = false;
                for (int i = 0; auto effect = spell.GetAbilityEffect(ability, i, &m_caster); ++i) {
                    if (!IsHealing(*effect, OnItself())) continue;
                    // A spent ability heals nothing, but it was there to heal with.
                    m_result = true;
                    if ((copy.m_flags & READY) == 0) break;
                    HandOver(std::move(effect));
                    handedOver = true;
                }
                if (handedOver) Spend(copy);
            }
            if (HealedEnough()) return true;
        }
        return false;
    }

    // Levels from the highest down. True when the wounded is healed enough.
    template <size_t LEVELS>
    bool BookPass(std::array<SpellBookLevel, LEVELS>& levels, int16_t failureStat) {
        for (size_t n = LEVELS; n-- > 0;) {
            SpellBookLevel& level = levels[n];
            if (level.memorized.empty()) continue;
            const CResRef healingSpell = HealingSpellOf(m_caster, level, OnItself());
            if (!healingSpell.IsValid()) continue;
            for (CCreatureFileMemorizedSpell& copy : level.memorized) {
                if ((copy.m_flags & READY) == 0) continue;
                CastCopy(copy, m_castMemorized ? copy.m_spell : healingSpell, failureStat);
                if (HealedEnough()) return true;
            }
            m_result = true;
        }
        return false;
    }

    void CastCopy(CCreatureFileMemorizedSpell& copy, const CResRef& castAs, int16_t failureStat) {
        const CSpell spell(castAs);
        const int ability = spell.Demand() ? ChosenAbility(m_caster, spell) : -1;
        if (ability < 0) return;
        bool spent = false;
        for (int i = 0; auto effect = spell.GetAbilityEffect(ability, i, &m_caster); ++i) {
            if (!IsHealing(*effect, OnItself())) continue;
            spent = true;
            // The copy is gone without a heal.
            if (m_caster.GetActiveStats().GetAtOffset(failureStat) >= CERTAIN_FAILURE) break;
            HandOver(std::move(effect));
        }
        if (spent) Spend(copy);
    }

    CGameSprite& m_wounded;
    CGameSprite& m_caster;
    const int32_t m_threshold;
    const bool m_castMemorized;
    bool m_result = false;
    bool m_healingApplied = false;
    bool m_toolbarChanged = false;
};

}  // namespace

bool CGameSprite::PartyHeal(int32_t casterId, int32_t threshold, bool castMemorized) {
    auto* caster = FindObject<CGameSprite>(casterId);
    if (!caster || !caster->Orderable(false)) return false;
    return PartyHealing(*this, *caster, threshold, castMemorized).Run();
}

int32_t CGameSprite::CalculateHealingPotential(int32_t hitPointBase) {
    int64_t potential = 0;
    for (const CCreatureFileMemorizedSpell& copy : m_spellBook.innate[0].memorized) {
        const CSpell spell(copy.m_spell);
        if (spell.Demand()) potential += HealedBy(*this, spell, hitPointBase);
    }
    // Every copy of a level counts as one more cast of the level's healing spell, whatever it is and however spent.
    const auto levels = [&](auto& book) {
        for (size_t n = book.size(); n-- > 0;) {
            const SpellBookLevel& level = book[n];
            if (level.memorized.empty()) continue;
            const CResRef healingSpell = HealingSpellOf(*this, level, true);
            if (!healingSpell.IsValid()) continue;
            potential +=
                HealedBy(*this, CSpell(healingSpell), hitPointBase) * static_cast<int64_t>(level.memorized.size());
        }
    };
    levels(m_spellBook.mage);
    levels(m_spellBook.priest);
    return static_cast<int32_t>(std::clamp<int64_t>(potential, INT32_MIN, INT32_MAX));
}
