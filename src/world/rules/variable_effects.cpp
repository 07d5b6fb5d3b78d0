// A creature's file has no place for variables, so each is kept as an effect that makes it anew.
#include <algorithm>
#include <cmath>

#include "world/creature/sprite.h"
#include "world/effects/effect_list.h"
#include "world/rules/variable_hash.h"

namespace {

constexpr int32_t KEEP_EXISTING_VALUE = 1;

int32_t Truncated(double value) {
    return std::isnan(value) ? 0 : static_cast<int32_t>(std::clamp<double>(value, INT32_MIN, INT32_MAX));
}

// Three resource names hold what they can of the text.
CResRef PieceOf(std::string_view text, size_t index) {
    constexpr size_t LENGTH = 8;
    return CResRef(text.substr(std::min(index * LENGTH, text.size()), LENGTH));
}

std::unique_ptr<CGameEffect> AsEffect(const CVariable& variable, const CGameSprite& creature) {
    auto effect = CGameEffect::DecodeEffect({.opcode = OPCODE_SET_LOCAL_VARIABLE}, creature.GetPos(), creature.GetId());
    effect->m_timing = CGameEffect::EFFECTTYPE_MORETHANPERMANENT;
    effect->m_special = KEEP_EXISTING_VALUE;
    effect->m_variableName = variable.m_szName;
    effect->m_param1 = variable.m_nValue;
    effect->m_param2 = static_cast<int32_t>(variable.m_dwValue);
    effect->m_resistFlags = static_cast<uint16_t>(variable.m_nType);
    effect->m_param3 = static_cast<uint16_t>(variable.m_nSubType);
    effect->m_param4 = Truncated(variable.m_fValue);
    effect->m_resource = PieceOf(variable.m_szText, 0);
    effect->m_resource2 = PieceOf(variable.m_szText, 1);
    effect->m_resource3 = PieceOf(variable.m_szText, 2);
    return effect;
}

}  // namespace

void CVariableHash::MarshalToCharacter(CGameSprite* creature) const {
    const std::vector<CVariable> variables = Marshal();
    creature->m_timedEffectList.RemoveAllOfType(creature, OPCODE_SET_LOCAL_VARIABLE);
    for (const CVariable& variable : variables)
        creature->AddEffect(AsEffect(variable, *creature), CGameAIBase::EFFECT_LIST_TIMED, true, false);
}
