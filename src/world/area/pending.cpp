#include "foundation/pending.h"
#include "res/2da.h"
#include "world/area/weather/weather.h"

#include "world/area/area.h"

// clang-format off
void CGameArea::SetNewResWED(CResWED* layout) { NOT_YET_BUILT(); }
int32_t CGameArea::GetNearestDoor(int32_t searcherId, const ObjectQuery& query, uint32_t excludedFlags) const { NOT_YET_BUILT(); return NO_OBJECT; }
void CGameArea::OnActionButtonClickGround(CPoint point) { NOT_YET_BUILT(); }
void CGameArea::ClearInput() { NOT_YET_BUILT(); }
bool CGameArea::EnterSpawn() { NOT_YET_BUILT(); return {}; }
bool CGameArea::ExitSpawn() { NOT_YET_BUILT(); return {}; }
void CGameArea::UpdateScreenFlashes() { NOT_YET_BUILT(); }
bool CGameArea::UpdatePointerFeedback(CPoint pointer) { NOT_YET_BUILT(); return {}; }
void CGameArea::DetectHover(CGameObject& object, CPoint pointer) { NOT_YET_BUILT(); }
void CGameArea::ResetPointerTarget(bool pointerOverArea) { NOT_YET_BUILT(); }
void CGameArea::UpdateCreatureTooltips() { NOT_YET_BUILT(); }
void CGameArea::UpdateSpawns() { NOT_YET_BUILT(); }
void CGameArea::UpdateFloatMessages() { NOT_YET_BUILT(); }
void CGameArea::SendQueuedContainers() { NOT_YET_BUILT(); }
const C2DArray& CGameArea::ClearAirTable() { NOT_YET_BUILT(); static const C2DArray none; return none; }
bool CGameArea::IsListedAsMaster() const { NOT_YET_BUILT(); return {}; }
void CWeather::CancelCurrentWeather(CGameArea* area, uint32_t gameTime) { NOT_YET_BUILT(); }
void CWeather::ResetWeather(CGameArea* area, bool roll) { NOT_YET_BUILT(); }
void CWeather::OnAreaChange(bool leaving) { NOT_YET_BUILT(); }
uint8_t CWeather::GetWind() const { NOT_YET_BUILT(); return 100; }
void CWeather::Unmarshal(uint16_t state) { NOT_YET_BUILT(); }
void CGameArea::OnMouseMove(CPoint point) { NOT_YET_BUILT(); }
