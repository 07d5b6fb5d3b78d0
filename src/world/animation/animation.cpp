#include "world/animation/animation.h"

#include "world/animation/animation_type.h"

CGameAnimation::CGameAnimation() = default;
CGameAnimation::~CGameAnimation() = default;

void CGameAnimation::Set(std::unique_ptr<CGameAnimationType> type) { m_type = std::move(type); }

bool CGameAnimation::DetectedByInfravision() const {
    if (m_overrides & OVERRIDE_INFRAVISION) return m_detectedByInfravision != 0;
    return !m_type || m_type->DetectedByInfravision();
}

uint8_t CGameAnimation::GetColorBlood() const {
    if (m_overrides & OVERRIDE_COLOR_BLOOD) return m_colorBlood;
    return m_type ? m_type->GetColorBlood() : CGameAnimationType::DEFAULT_COLOR_BLOOD;
}

uint8_t CGameAnimation::GetPersonalSpace() const {
    if (m_overrides & OVERRIDE_PERSONAL_SPACE) return m_personalSpace;
    return m_type ? m_type->GetPersonalSpace() : CGameAnimationType::DEFAULT_PERSONAL_SPACE;
}
