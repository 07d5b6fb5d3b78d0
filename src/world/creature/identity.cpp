#include "foundation/engine_settings.h"
#include "foundation/options.h"
#include "world/animation/animation_type.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/rule_tables.h"

namespace {

constexpr int32_t FOG_CELL_SIZE = 32;

// 1 for lawful or good, 2 for neutral, 3 for chaotic or evil: by the global variable that keeps the score.
int AlignmentDigit(std::string_view variable) {
    constexpr int32_t LOWEST_NEUTRAL = -20;
    constexpr int32_t HIGHEST_NEUTRAL = 14;
    const int32_t score = Game().GetVariables().PeekValue(variable);
    return score > HIGHEST_NEUTRAL ? 1 : score >= LOWEST_NEUTRAL ? 2 : 3;
}

}  // namespace

void CGameSprite::SetAIType(const CAIObjectType& type, bool setStart, bool setLive) {
    CGameObject::SetAIType(type);
    if (setStart) m_startTypeAI = m_aiType;
    if (setLive) m_liveTypeAI = m_aiType;
}

// Every rebuild starts from the type the creature returns to; the effects that change its side write it again.
void CGameSprite::ResetAIType() {
    const uint8_t general = m_liveTypeAI.m_nGeneral;
    m_liveTypeAI = m_startTypeAI;
    m_liveTypeAI.m_nGeneral = general;
    CGameObject::SetAIType(m_liveTypeAI);
}

void CGameSprite::ResetAITypeLive() { m_aiType.m_nGeneral = m_liveTypeAI.m_nGeneral = m_startTypeAI.m_nGeneral; }

uint32_t CGameSprite::GetKitMask() const {
    if (IsCampaignMode()) return 0;
    const uint32_t kit = m_baseStats.GetKit();
    const int row = KitListRow(kit);
    if (row == 0) return kit;
    return ParseInt(Rules().Table(CRuleTables::KIT_LIST).GetAt(CRuleTables::KITLIST_UNUSABLE, row), 16);
}

uint8_t CGameSprite::GetAlignment(const CAIObjectType& identity) const {
    if (!IsCampaignMode() || !m_baseStats.KeepsPerClassXP()) return identity.m_nAlignment;
    return static_cast<uint8_t>(AlignmentDigit("Law") << 4 | AlignmentDigit("Good"));
}

bool CGameSprite::IsAboveGround() const { return !m_animation || m_animation->GetAboveGround(); }

int32_t CGameSprite::GetVisualRange() const { return m_visualRange * FOG_CELL_SIZE; }

int32_t CGameSprite::GetAttackRange() const {
    return m_visualRange * TQGetPrivateProfileInt("Game Options", "Visual Range", FOG_CELL_SIZE);
}
