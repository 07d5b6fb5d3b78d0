#include "world/effects/opcodes/usability.h"

#include "world/creature/sprite.h"

namespace {

bool Matches(const CGameEffectUsability& effect, const CGameSprite& creature) {
    const CAIObjectType& type = creature.GetAIType();
    const auto value = static_cast<uint32_t>(effect.m_param1);
    switch (effect.m_param2) {
        case CGameEffectUsability::PROPERTY_ALLEGIANCE: return type.m_nEA == value;
        case CGameEffectUsability::PROPERTY_GENERAL: return type.m_nGeneral == value;
        case CGameEffectUsability::PROPERTY_RACE: return type.m_nRace == value;
        case CGameEffectUsability::PROPERTY_CLASS: return type.GetClass() == value;
        case CGameEffectUsability::PROPERTY_SPECIFIC: return type.m_nSpecific == value;
        case CGameEffectUsability::PROPERTY_GENDER: return type.m_nGender == value;
        case CGameEffectUsability::PROPERTY_ALIGNMENT: return creature.GetAlignment(type) == value;
        case CGameEffectUsability::PROPERTY_KIT: return creature.m_baseStats.GetKit() == value;
        case CGameEffectUsability::PROPERTY_NAME: return creature.m_baseStats.m_name == value;
        case CGameEffectUsability::PROPERTY_SCRIPT_NAME:
            return CompareNoCase(creature.m_szScriptName.View(), effect.m_resource.View()) == 0;
        case CGameEffectUsability::PROPERTY_FACTION: return creature.m_baseStats.m_faction == value;
        default: return false;
    }
}

}  // namespace

bool CGameEffectUsability::CheckUsability(const CGameSprite& creature) const {
    return Matches(*this, creature) == (m_power == POWER_ONLY_THESE);
}
