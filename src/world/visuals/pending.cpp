#include "foundation/pending.h"
#include "world/visuals/float_message.h"
#include "world/visuals/screen_flash.h"

// clang-format off
void CFloatMessage::Update() { NOT_YET_BUILT(); }
bool CFloatMessage::CheckDestroy() const { NOT_YET_BUILT(); return {}; }
void CFloatMessage::Render() { NOT_YET_BUILT(); }
void CFloatMessage::SetText(const CString& text) { NOT_YET_BUILT(); }
void CFloatMessage::SetDuration(int32_t ticks) { NOT_YET_BUILT(); }
void CFloatMessage::SetFXFlags(uint32_t flags) { NOT_YET_BUILT(); }
bool ScreenRangeFlash::AIUpdate() { NOT_YET_BUILT(); return {}; }
