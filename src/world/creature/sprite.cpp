#include "world/creature/sprite.h"

#include "world/script/script.h"

CGameSprite::CGameSprite() : CGameAIBase(TYPE_SPRITE) { m_aiType = CAIObjectType::ANYONE; }

CGameSprite::~CGameSprite() = default;
