#include "foundation/pending.h"
#include "video/ranged_palette.h"
#include "world/creature/bounce_list.h"
#include "world/creature/object_marker.h"
#include "world/creature/sprite.h"
#include "world/creature/stat_rules.h"

// clang-format off

void CGameSprite::UpdateLuaStats() { NOT_YET_BUILT(); }

void CBounceEntry::FreeProjectile::operator()(CProjectile* projectile) const { NOT_YET_BUILT(); }
void CBounceList::Add(std::unique_ptr<CGameEffect>, CGameSprite*, const CBounceOutcome&) { NOT_YET_BUILT(); }
void CBounceList::Process(CGameSprite* creature) { NOT_YET_BUILT(); }
void CGameSprite::ProcessEffectList(bool force) { NOT_YET_BUILT(); }
int16_t CGameSprite::GetCasterLevel(const CSpell* spell, bool withKitBonus) const { NOT_YET_BUILT(); return {}; }
bool CGameSprite::DisableOffhand(uint16_t itemType) const { NOT_YET_BUILT(); return {}; }
bool CGameSprite::SelectWeaponAbility(uint8_t slot, uint8_t ability, bool, bool) { NOT_YET_BUILT(); return {}; }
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
void CGameSprite::UpdateToolbar(uint8_t part) { NOT_YET_BUILT(); }
void CGameSprite::SetFacing(int16_t direction) { NOT_YET_BUILT(); }
CGameSprite* CGameSprite::Create(const CResRef& file, const SpritePlacement& placement, int16_t facing) { NOT_YET_BUILT(); return {}; }
void CGameSprite::UnequipAll(bool noEffects) { NOT_YET_BUILT(); }
void CGameSprite::EquipAll(bool noEffects) { NOT_YET_BUILT(); }
void CGameSprite::AddObjectSearch(CPoint cell, bool restoreOnly) { NOT_YET_BUILT(); }
void CGameSprite::RemoveObjectSearch(CPoint cell) { NOT_YET_BUILT(); }
int16_t CGameSprite::JumpToPoint(CPoint point, bool sendUpdate, bool keepPath, bool clearBump) { NOT_YET_BUILT(); return {}; }
void CGameSprite::SetDirection(int16_t direction) { NOT_YET_BUILT(); }
int16_t CGameSprite::GetDirection(CPoint from, CPoint to) { NOT_YET_BUILT(); return {}; }
int16_t CGameSprite::FakeWalkToArea(const CResRef& area) { NOT_YET_BUILT(); return {}; }
int16_t CGameSprite::LeaveAreaLUA(const CResRef& area, CPoint point, int16_t facing, const CResRef& parchment, bool local) { NOT_YET_BUILT(); return {}; }
int16_t CGameSprite::JumpToArea(const CResRef& area, CPoint point, int16_t facing, int16_t delay, bool force, CPoint source) { NOT_YET_BUILT(); return {}; }
void CGameSprite::Select() { NOT_YET_BUILT(); }
AnimColorData CGameSprite::ExtractColorData() const { NOT_YET_BUILT(); return {}; }
void CObjectMarker::Render(CGameArea* area, CVidMode* mode) { NOT_YET_BUILT(); }
CItem* CGameSprite::GetLauncher(const Item_ability_st* ability, int16_t& launcherSlot) const { NOT_YET_BUILT(); return {}; }
int16_t CGameSprite::GetLauncherSlot(int16_t slot, int16_t ability) const { NOT_YET_BUILT(); return -1; }
bool CGameSprite::CheckLauncherType(const Item_ability_st* ability, const CItem* launcher) const { NOT_YET_BUILT(); return {}; }
void CGameSprite::Equip(int16_t slot) { NOT_YET_BUILT(); }
void CGameSprite::Unequip(int16_t slot, bool alsoFist) { NOT_YET_BUILT(); }
bool CGameSprite::AddKnownSpell(const CResRef& spell, int level, uint8_t bookType) { NOT_YET_BUILT(); return {}; }
int CGameSprite::MemorizeSpell(uint8_t bookType, int level, int known) { NOT_YET_BUILT(); return -1; }
void adjustQuickButtonCounts(CGameSprite&, const CButtonData&, int32_t, bool, bool) { NOT_YET_BUILT(); }
