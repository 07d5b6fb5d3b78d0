#include "world/objects/ai_base.h"

#include "foundation/options.h"
#include "foundation/util.h"
#include "net/messages/script_messages.h"
#include "world/area/area.h"
#include "world/area/fog_of_war/visibility_map.h"
#include "world/effects/effect.h"
#include "world/game/globals.h"
#include "world/script/script.h"

namespace {

constexpr int16_t UNUSED_SCRIPT_LEVEL = 3;

// How far the area lets one see, in fog cells, times a length in pixels.
int32_t ScaledRange(const CGameArea* area, int32_t cellSize) {
    const int64_t cells = area ? area->GetVisibility().m_nExploreRange : CVisibilityMap::EXPLORED_RANGE_3;
    return static_cast<int32_t>(cells * cellSize);
}

int32_t RangeOption(const char* key) {
    return TQGetPrivateProfileInt("Game Options", key, CVisibilityMap::SQUARE_SIZEX);
}

}  // namespace

CGameAIBase::CGameAIBase(uint8_t type) : CGameObject(type) {
    m_nSkippedPasses = static_cast<int16_t>(CUtil::UtilRandInt(MAX_NONALERT_PERIOD));
    m_nRandom = CUtil::UtilRandInt(INT16_MAX);

    // It names nobody, so there is nothing to take note of.
    m_pendingTriggers.emplace_back(CAITrigger::ONCREATION, 0).m_nFlags = CAITrigger::FLAG_APPLIED;
    m_bNewTrigger = true;
}

CGameAIBase::~CGameAIBase() = default;

void CGameAIBase::RemoveFromArea() {
    CGameObject::RemoveFromArea();
    if (m_nObjectType != TYPE_GAME_AI) Destroy();
}

bool CGameAIBase::CompressTime(uint32_t ticks) {
    CheckTimers(ticks / TICKS_PER_SECOND);
    m_nFloatTextId = NO_OBJECT;
    return true;
}

void CGameAIBase::ClearAI(bool) {
    ClearActions(false);
    ClearTriggers();
    SetCurrAction(CAIAction::NULL_ACTION);
}

void CGameAIBase::SetScript(int16_t level, std::unique_ptr<CAIScript> script) {
    if (level < SCRIPT_LEVEL_OVERRIDE || level > SCRIPT_LEVEL_DEFAULT || level == UNUSED_SCRIPT_LEVEL) return;
    const CResRef name = script ? script->m_cResRef : CResRef();
    m_pScripts[level] = std::move(script);
    if (IsControlledHere()) PostMessage(CMessageUpdateScript(name, level, m_nId, m_nId));
}

int32_t CGameAIBase::GetVisualRange() const { return ScaledRange(m_pArea, CVisibilityMap::SQUARE_SIZEX); }

int32_t CGameAIBase::GetAttackRange() const { return ScaledRange(m_pArea, RangeOption("Visual Range")); }

int32_t CGameAIBase::GetHelpRange() const { return ScaledRange(m_pArea, RangeOption("Audible Range")); }

void CGameAIBase::AddEffect(std::unique_ptr<CGameEffect>, uint8_t, bool, bool) {}
