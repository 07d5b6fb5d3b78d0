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
std::vector<CButtonData> CGameSprite::GetItemUsages(int32_t, uint8_t, int32_t) const { NOT_YET_BUILT(); return {}; }
void CGameSprite::SelectFist() { NOT_YET_BUILT(); }
void CGameSprite::ReequipSelectedWeapon() { NOT_YET_BUILT(); }
CGameSprite::Stowed CGameSprite::StowWornItem(const CResRef& item) { NOT_YET_BUILT(); return {}; }
void CGameSprite::SetSequence(int16_t sequence) { NOT_YET_BUILT(); }
void CGameSprite::DropPath() { NOT_YET_BUILT(); }
void CGameSprite::DropSearchRequest() { NOT_YET_BUILT(); }
void CGameSprite::FeedBack(uint32_t, int32_t, int32_t, int32_t, uint32_t, int32_t, const CString&) { NOT_YET_BUILT(); }
void CGameSprite::OnLightningStrike() { NOT_YET_BUILT(); }
void CGameSprite::RenderOverheadText(const CString& text) { NOT_YET_BUILT(); }
void CGameSprite::MoveOntoArea(CGameArea* area, CPoint point, uint8_t facing) { NOT_YET_BUILT(); }
bool CGameSprite::Orderable(bool ignoreControl) const { NOT_YET_BUILT(); return {}; }
void CGameSprite::RenderDamageArrow(CGameArea* area, CVidMode* mode) { NOT_YET_BUILT(); }
std::vector<CGameSprite::CarriedItem> CGameSprite::GetCarriedItems() const { NOT_YET_BUILT(); return {}; }
int16_t CGameSprite::FindItemPersonal(const CResRef& item) const { NOT_YET_BUILT(); return {}; }
int16_t CGameSprite::FindItemBags(const CResRef& item) const { NOT_YET_BUILT(); return {}; }
int16_t CGameSprite::FindDialogItemPersonal(const CResRef& dialog) const { NOT_YET_BUILT(); return {}; }
void CGameSprite::ResetQuickButton(int16_t slot) { NOT_YET_BUILT(); }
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
AnimColorData CGameSprite::ExtractColorData() const { NOT_YET_BUILT(); return {}; }
