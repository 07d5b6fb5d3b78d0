#include "world/animation/animation_type.h"

#include <algorithm>

#include "app/tavosh_mivrel.h"
#include "foundation/engine_settings.h"
#include "world/game/globals.h"
#include "world/rules/game_options.h"

namespace {

constexpr CGameAnimationType::NeckOffsets UPRIGHT_NECK = {
    {{0, 10}, {-10, 10}, {-10, 0}, {-10, -10}, {0, -10}, {10, -10}, {10, 0}, {10, 10}}};

constexpr int32_t USUAL_CAST_HEIGHT = 35;
constexpr uint8_t MAX_SPEED_FACTOR = 10;
constexpr uint8_t FRAME_TYPE_ROUND_OVER = 15;

constexpr int PIXELS_PER_SPACE = 8;
constexpr int32_t MAX_ELLIPSE = 0x7FFF;

}  // namespace

CGameAnimationType::CGameAnimationType(uint16_t id, const char* section)
    : m_animationID(id), m_bSpriteOutline(Options().m_bSpriteOutlines), m_section(section) {
    for (int i = 0; i < MAX_ATTACKS_PER_ROUND; ++i) m_combatRounds[i].SetResRef(CString(ROUND_BASE) + char('1' + i));
    // Every type but the effects stands upright; those have no neck.
    SetNeckOffsets(UPRIGHT_NECK);
}

CGameAnimationType::~CGameAnimationType() = default;

CPoint CGameAnimationType::GetNeckOffsets(int16_t direction) const {
    return m_neckOffsets[size_t(direction & DIR_MASK) / 2];
}

int32_t CGameAnimationType::GetCastHeight() const { return USUAL_CAST_HEIGHT; }

uint8_t CGameAnimationType::GetAttackFrameType(uint8_t attacksPerRound, uint8_t speedFactor, uint8_t roundTime) const {
    if (speedFactor > MAX_SPEED_FACTOR || attacksPerRound < 1 || attacksPerRound > MAX_ATTACKS_PER_ROUND) return 0;
    if (roundTime > ROUND_LENGTH) return FRAME_TYPE_ROUND_OVER;
    return m_combatRounds[attacksPerRound - 1].GetPixelValue(roundTime, speedFactor);
}

void CGameAnimationType::CalculateEllipseRect() {
    const int32_t halfWidth = m_ellipse ? std::clamp(m_ellipse, -MAX_ELLIPSE, MAX_ELLIPSE)
                                        : std::max(1, (m_personalSpace - 1) * PIXELS_PER_SPACE);
    const int32_t halfHeight = IsCampaignMode() ? halfWidth * 3 / 4 : halfWidth * 3 / 5;
    // A finger needs a larger target than the pointer does.
    const int tenths = g_pTavoshMivrel->IsTouchUI() && !IsCampaignMode() ? 14 : 11;
    const CPoint corner{halfWidth * tenths / 10, halfHeight * tenths / 10};
    m_ellipseRect = {-corner.x, -corner.y, corner.x, corner.y};
}

void CGameAnimationType::SetNewPalette(const CResRef& name) {
    m_bNewPalette = true;
    m_newPalette.SetResRef(name);
}
