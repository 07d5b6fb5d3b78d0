#include "world/creature/sprite.h"

CGameSprite::CGameSprite() : CGameAIBase(TYPE_SPRITE) { m_aiType = CAIObjectType::ANYONE; }

CGameSprite::~CGameSprite() = default;
