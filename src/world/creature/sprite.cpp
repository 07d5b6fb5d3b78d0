#include "world/creature/sprite.h"

#include "world/script/script.h"

CGameSprite::CGameSprite() : CGameAIBase(TYPE_SPRITE) { m_aiType = CAIObjectType::ANYONE; }

CGameSprite::~CGameSprite() = default;

std::optional<float> CGameSprite::GetPickWeight() const {
    if (IsDead()) return std::nullopt;
    return m_aiType.m_nEA == CAIObjectType::EA_ENEMY ? 10.0f : CGameAIBase::GetPickWeight();
}
