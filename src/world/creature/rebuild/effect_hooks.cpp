// What the effect lists ask of the creature: one rebuild of its statistics, its persistent effects (once a tick, or
// once for all the time skipped), whether an effect may be added, and the spells that new limits take away.
#include "world/creature/rebuild/rebuild_steps.h"
#include "world/creature/spells/spell_book.h"
#include "world/creature/sprite.h"
#include "world/effects/opcodes.h"
#include "world/script/object_type.h"
#include "world/visuals/visual_effect.h"

namespace {

template <size_t COUNT>
std::array<const CCreatureFileMemorizedSpellLevel*, COUNT> Memorization(const std::array<SpellBookLevel, COUNT>& book) {
    std::array<const CCreatureFileMemorizedSpellLevel*, COUNT> levels{};
    for (size_t i = 0; i < COUNT; ++i) levels[i] = book[i].memorization ? &*book[i].memorization : nullptr;
    return levels;
}

// One level: a spontaneous caster loses a cast, any other creature the memorised spells beyond the limit. The
// spontaneous casters' operations count levels from 1.
void LoseSpellsBeyond(CGameSprite& creature, SpellBookLevel& level, uint16_t limit, uint8_t spontaneousClass,
                      int levelNumber, bool mage) {
    if (creature.GetAIType().GetClass() == spontaneousClass) {
        const int count =
            mage ? creature.SorcererSpellCount(levelNumber, {}) : creature.ShamanSpellCount(levelNumber, {});
        if (count <= limit) return;
        if (mage) {
            creature.SorcererSpellDecrement(levelNumber, {}, true);
        } else {
            creature.ShamanSpellDecrement(levelNumber, {}, true);
        }
        return;
    }
    size_t kept = 0;
    for (CCreatureFileMemorizedSpell& spell : level.memorized) {
        if (++kept > limit) spell.m_flags &= ~CCreatureFileMemorizedSpell::FLAG_READY;
    }
}

}  // namespace

bool CGameSprite::HandleEffects() {
    m_rebuild.handlingEffects = true;
    const auto mage = Memorization(m_spellBook.mage);
    const auto priest = Memorization(m_spellBook.priest);

    bool equippedRan = true;
    bool timedRan = true;
    bool again = false;
    do {
        m_derivedStats.Reload(m_baseStats, mage, priest);
        m_derivedStats.SetAtOffset(CDerivedStats::OFFSET_TURNUNDEADLEVEL, GetTurnUndeadLevel());
        m_derivedStats.SetAtOffset(CDerivedStats::OFFSET_BACKSTABDAMAGEMULTIPLIER, GetBackstabDamageMultiplier());
        m_derivedStats.SetAtOffset(CDerivedStats::OFFSET_LAYONHANDSAMOUNT, GetLayOnHandsAmount());
        ResetAIType();
        if (auto* visual = dynamic_cast<CVisualEffect*>(FindObject(m_highlight.m_nVisualEffectId))) {
            visual->SetAllDelete();
        }
        m_bonusStats.BonusInit();

        equippedRan = m_equipedEffectList.HandleList(this);
        const bool equippedAgain = m_equipedEffectList.m_repass;
        timedRan = m_timedEffectList.HandleList(this);
        m_derivedStats += m_bonusStats;
        again = m_timedEffectList.m_repass || equippedAgain;
    } while (again);

    CheckCutSceneStateOverride();
    m_rebuild.handlingEffects = false;
    m_rebuiltSinceLoad = true;
    return equippedRan && timedRan;
}

bool CGameSprite::HandlePersistantEffects(int32_t ticks) {
    const bool ready = m_bAllowEffectListCall;
    m_bAllowEffectListCall = false;
    m_standingPersistantEffects.AIUpdate(this, ticks);
    m_derivedStats.m_persistantEffects.AIUpdate(this, ticks);
    m_bAllowEffectListCall = ready;
    return true;
}

bool CGameSprite::CheckEffect(const CGameEffect* effect) const {
    if (effect->m_opcode == OPCODE_DEATH && GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_MINHITPOINTS) > 0) {
        return false;
    }
    return m_presence.m_bActiveImprisonment || effect->m_opcode == OPCODE_FREEDOM;
}

bool CGameSprite::CheckEffects() { return m_timedEffectList.CheckEffects() || m_equipedEffectList.CheckEffects(); }

bool CGameSprite::CheckSpellLoss() {
    const CDerivedStats& stats = GetActiveStats();
    for (size_t i = 0; i < m_spellBook.mage.size(); ++i) {
        LoseSpellsBeyond(*this, m_spellBook.mage[i], stats.m_mageSpellLevels[i].m_count, CAIObjectType::C_SORCERER,
                         static_cast<int>(i) + 1, true);
    }
    for (size_t i = 0; i < m_spellBook.priest.size(); ++i) {
        LoseSpellsBeyond(*this, m_spellBook.priest[i], stats.m_priestSpellLevels[i].m_count, CAIObjectType::C_SHAMAN,
                         static_cast<int>(i) + 1, false);
    }
    return true;
}
