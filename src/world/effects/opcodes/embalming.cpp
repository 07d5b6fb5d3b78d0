// The embalming: more hit points and a better armour class while it lasts, once however many are cast. On some of the
// campaign's planes the spells that give it are resisted, halved or brought down to a point.
#include "world/effects/opcodes/embalming.h"

#include "campaign/ostravelle.h"
#include "foundation/util.h"
#include "net/messages/sound_messages.h"
#include "world/creature/sprite.h"
#include "world/effects/opcodes/fresh_spell_save.h"
#include "world/game/globals.h"
#include "world/rules/spell.h"

namespace {

using Stats = CDerivedStats;

constexpr uint32_t SPELL_STATE_EMBALMED = 135;
constexpr int32_t BONUS_WITHOUT_CASTER = 6;

}  // namespace

bool CGameEffectNon_CumulativeEmbalming::ApplyEffect(CGameSprite* creature) {
    CDerivedStats& stats = creature->m_derivedStats;
    // Another embalming has given its bonus in this rebuild.
    if (stats.GetSpellState(SPELL_STATE_EMBALMED)) return true;

    CGameObject* source = FindObject(m_sourceId);
    const bool planeSpell = m_parentSpell == CResRef("SPWI103") || m_parentSpell == CResRef("SPWI205");
    if (!m_planeTested) {
        m_planeTested = true;
        if (planeSpell && source && g_OVK && g_OVK->IsInVizado(source) && !Saves(*creature)) {
            m_cancelled = true;
            Warp(source);
        }
    }
    if (m_cancelled) {
        m_done = true;
        return true;
    }

    stats.SetSpellState(SPELL_STATE_EMBALMED);
    if (m_firstCall) {
        m_firstCall = 0;
        RollBonus(*creature, source);
        if (planeSpell && source && g_OVK) {
            if (g_OVK->IsInZevezuz(source)) {
                m_special /= 2;
                Warp(source);
            } else if (g_OVK->IsInNegativeMaterialPlane(source)) {
                m_special = 1;
                Warp(source);
            }
        }
        int16_t& hitPoints = creature->m_baseStats.m_hitPoints;
        if (hitPoints < static_cast<int16_t>(stats.GetAtOffset(Stats::OFFSET_MAXHITPOINTS)))
            hitPoints = static_cast<int16_t>(hitPoints + m_special);
    }
    stats.SetAtOffset(Stats::OFFSET_MAXHITPOINTS, stats.GetAtOffset(Stats::OFFSET_MAXHITPOINTS) + m_special);
    stats.SetAtOffset(Stats::OFFSET_ARMORCLASS, stats.GetAtOffset(Stats::OFFSET_ARMORCLASS) - (m_param2 == 0 ? 1 : 2));
    return true;
}

void CGameEffectNon_CumulativeEmbalming::RollBonus(const CGameSprite& creature, const CGameObject* source) {
    if (m_param2 == 0) {
        const int32_t luck = creature.m_tempStats.GetAtOffset(Stats::OFFSET_LUCK);
        m_special = (CUtil::UtilRandInt(4, luck) + 1) + (CUtil::UtilRandInt(4, luck) + 1);
        return;
    }
    // Only a creature has a caster level; any other source gives what a missing one does.
    const auto* caster = ObjectAs<CGameSprite>(source);
    const CSpell spell{CResRef("SPWI205")};
    m_special = caster ? 2 * caster->GetCasterLevel(&spell, true) : BONUS_WITHOUT_CASTER;
}

bool CGameEffectNon_CumulativeEmbalming::Saves(CGameSprite& creature) {
    return SavesAgainstSpellOnFreshRolls(*this, creature);
}

// The plane bends the spell: a sound here, and a word from a caster that is a creature.
void CGameEffectNon_CumulativeEmbalming::Warp(CGameObject* source) const {
    PostMessage(CMessagePlaySoundRef(CResRef("MAGIC02"), true, m_sourceId, m_sourceTargetId), true);
    if (auto* caster = ObjectAs<CGameSprite>(source)) caster->FeedBack(CGameSprite::FEEDBACK_SPELLWARPED);
}
