#include "world/effects/opcodes/proficiency.h"

#include "world/creature/sprite.h"

bool CGameEffectProficiency::IsProficiency(int32_t statId) {
    return statId >= CDerivedStats::OFFSET_PROFICIENCYBASTARDSWORD &&
           statId <= CDerivedStats::OFFSET_EXTRAPROFICIENCY20;
}

std::unique_ptr<CGameEffectProficiency> CGameEffectProficiency::MakeStored(int16_t statId, int32_t packed) {
    auto effect = std::make_unique<CGameEffectProficiency>();
    effect->m_opcode = OPCODE_PROFICIENCY;
    effect->m_param1 = packed;
    effect->m_param2 = statId;
    effect->m_timing = EFFECTTYPE_MORETHANPERMANENT;
    return effect;
}

bool CGameEffectProficiency::ApplyEffect(CGameSprite* creature) {
    const auto statId = static_cast<int16_t>(m_param2 & 0xFFFF);
    const bool increment = (m_param2 & INCREMENT_MODES) != 0;
    // A bad id changes nothing; an increment of one also stops the list for this pass.
    if (!IsProficiency(statId)) return !increment;
    if (!increment) {
        creature->m_derivedStats.SetAtOffset(statId, m_param1);
        return true;
    }
    if (m_firstCall) {
        m_firstCall = 0;
        // A special amount is a level to reach: what the creature already has in that weapon comes off.
        m_param3 = m_special == 0 ? m_param1 : m_param1 - creature->m_tempStats.GetAtOffset(statId);
    }
    creature->m_bonusStats.AddAtOffset(statId, m_param3);
    return true;
}
