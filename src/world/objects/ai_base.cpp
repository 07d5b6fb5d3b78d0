#include "world/objects/ai_base.h"

#include "foundation/util.h"
#include "world/effects/effect.h"
#include "world/script/script.h"

CGameAIBase::CGameAIBase(uint8_t type) : CGameObject(type) {
    m_nSkippedPasses = static_cast<int16_t>(CUtil::UtilRandInt(MAX_NONALERT_PERIOD));
    m_nRandom = CUtil::UtilRandInt(INT16_MAX);
    SetTrigger(CAITrigger(CAITrigger::ONCREATION, 0));
}

CGameAIBase::~CGameAIBase() = default;

void CGameAIBase::RemoveFromArea() {
    CGameObject::RemoveFromArea();
    if (m_nObjectType != TYPE_GAME_AI) Destroy();
}

void CGameAIBase::AddEffect(std::unique_ptr<CGameEffect>, uint8_t, bool, bool) {}
