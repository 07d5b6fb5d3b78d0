#include "foundation/pending.h"
#include "world/visuals/blood.h"
#include "world/visuals/float_message.h"
#include "world/visuals/portal_effects.h"
#include "world/visuals/screen_flash.h"
#include "world/visuals/visual_effect.h"

// clang-format off
void CFloatMessage::Update() { NOT_YET_BUILT(); }
bool CFloatMessage::CheckDestroy() const { NOT_YET_BUILT(); return {}; }
void CFloatMessage::Render() { NOT_YET_BUILT(); }
void CFloatMessage::SetText(const CString& text) { NOT_YET_BUILT(); }
void CFloatMessage::SetDuration(int32_t ticks) { NOT_YET_BUILT(); }
void CFloatMessage::SetFXFlags(uint32_t flags) { NOT_YET_BUILT(); }
bool ScreenRangeFlash::AIUpdate() { NOT_YET_BUILT(); return {}; }
CFloatMessage::CFloatMessage(const CString& text, CPoint point, int32_t ownerId, uint32_t color, uint32_t flags, FloatType type) { NOT_YET_BUILT(); }
void ShowTravelSparkle(CGameArea& area, CPoint point) { NOT_YET_BUILT(); }
void ShowPortalEffect(CGameArea& area, const CResRef& animation, CPoint point, int32_t height) { NOT_YET_BUILT(); }
CBlood::CBlood(CGameArea*, CPoint, int32_t, int16_t, int16_t, int32_t) { NOT_YET_BUILT(); }
bool CBlood::AsynchronousUpdate() { NOT_YET_BUILT(); return {}; }
void CBlood::Render(CVidMode* mode) { NOT_YET_BUILT(); }
bool CBlood::HasParticles() const { NOT_YET_BUILT(); return {}; }
int16_t CBlood::GetDirection() const { NOT_YET_BUILT(); return {}; }
