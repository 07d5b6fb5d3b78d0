#include "foundation/pending.h"
#include "world/objects/ai_base.h"
#include "world/objects/game_object.h"
#include "world/script/script.h"

// clang-format off
void CGameObject::SetCursor(int32_t hoverTicks) { NOT_YET_BUILT(); }
void CGameObject::OnActionButton(CPoint point) { NOT_YET_BUILT(); }
void CGameObject::OnFormationButton(CPoint point) { NOT_YET_BUILT(); }
bool CGameAIBase::CompressTime(uint32_t ticks) { NOT_YET_BUILT(); return {}; }
void CGameAIBase::ClearAI(bool setSequence) { NOT_YET_BUILT(); }
void CGameAIBase::SetScript(int16_t level, std::unique_ptr<CAIScript> script) { NOT_YET_BUILT(); }
void CGameAIBase::ProcessAI() { NOT_YET_BUILT(); }
void CGameAIBase::CheckTimers(uint32_t seconds) { NOT_YET_BUILT(); }
void CGameAIBase::AddAction(const CAIAction& action) { NOT_YET_BUILT(); }
void CGameAIBase::InsertAction(const CAIAction& action) { NOT_YET_BUILT(); }
void CGameAIBase::ClearActions(bool keepFlagged) { NOT_YET_BUILT(); }
void CGameAIBase::SetCurrAction(const CAIAction& action) { NOT_YET_BUILT(); }
void CGameAIBase::DoAction() { NOT_YET_BUILT(); }
int16_t CGameAIBase::ExecuteAction() { NOT_YET_BUILT(); return {}; }
void CGameAIBase::SetTrigger(const CAITrigger& trigger) { NOT_YET_BUILT(); }
void CGameAIBase::ApplyTriggers() { NOT_YET_BUILT(); }
bool CGameAIBase::EvaluateStatusTrigger(const CAITrigger& trigger) { NOT_YET_BUILT(); return {}; }
int32_t CGameAIBase::GetVisualRange() const { NOT_YET_BUILT(); return {}; }
int32_t CGameAIBase::GetAttackRange() const { NOT_YET_BUILT(); return {}; }
int32_t CGameAIBase::GetHelpRange() const { NOT_YET_BUILT(); return {}; }
