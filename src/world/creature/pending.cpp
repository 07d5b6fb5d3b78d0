#include "foundation/pending.h"
#include "world/creature/bounce_list.h"
#include "world/creature/sprite.h"
#include "world/creature/stat_rules.h"

// clang-format off
bool IsOffHandSlot(int32_t slot) { NOT_YET_BUILT(); return false; }

void CGameSprite::UpdateLuaStats() { NOT_YET_BUILT(); }

void CBounceEntry::FreeProjectile::operator()(CProjectile* projectile) const { NOT_YET_BUILT(); }
void CBounceList::Add(std::unique_ptr<CGameEffect>, CGameSprite*, const CBounceOutcome&) { NOT_YET_BUILT(); }
void CBounceList::Process(CGameSprite* creature) { NOT_YET_BUILT(); }
void CGameSprite::SelectFist() { NOT_YET_BUILT(); }
void CGameSprite::ReequipSelectedWeapon() { NOT_YET_BUILT(); }
CGameSprite::Stowed CGameSprite::StowWornItem(const CResRef& item) { NOT_YET_BUILT(); return {}; }
void CGameSprite::SetSequence(int16_t sequence) { NOT_YET_BUILT(); }
void CGameSprite::DropPath() { NOT_YET_BUILT(); }
void CGameSprite::DropSearchRequest() { NOT_YET_BUILT(); }
void CGameSprite::FeedBack(uint32_t, int32_t, int32_t, int32_t, uint32_t, int32_t, const CString&) { NOT_YET_BUILT(); }
uint8_t CGameSprite::GetChannel() const { NOT_YET_BUILT(); return 0; }
void CGameSprite::OnLightningStrike() { NOT_YET_BUILT(); }
void CGameSprite::RenderOverheadText(const CString& text) { NOT_YET_BUILT(); }
std::vector<int32_t> CGameSprite::GetPortraitIconIds() const { NOT_YET_BUILT(); return {}; }
void CGameSprite::MoveOntoArea(CGameArea* area, CPoint point, uint8_t facing) { NOT_YET_BUILT(); }
bool CGameSprite::Orderable(bool ignoreControl) const { NOT_YET_BUILT(); return {}; }
void CGameSprite::RenderDamageArrow(CGameArea* area, CVidMode* mode) { NOT_YET_BUILT(); }
