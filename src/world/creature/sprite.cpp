#include "world/creature/sprite.h"

#include "world/animation/animation_type.h"
#include "world/rules/spell.h"
#include "world/script/script.h"
#include "world/visuals/blood.h"

CGameSprite::CGameSprite() : CGameAIBase(TYPE_SPRITE) { m_aiType = CAIObjectType::ANYONE; }

CGameSprite::~CGameSprite() = default;

std::optional<float> CGameSprite::GetPickWeight() const {
    if (IsDead()) return std::nullopt;
    return m_aiType.m_nEA == CAIObjectType::EA_ENEMY ? 10.0f : CGameAIBase::GetPickWeight();
}

uint8_t CGameSprite::GetStartingList() const {
    if (!m_animation) return LIST_FRONT;
    return (m_baseStats.m_generalState & STATE_DEAD) != 0 && m_animation->CanLieDown() ? LIST_BACK
                                                                                       : m_animation->GetListType();
}
