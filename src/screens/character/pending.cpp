#include "foundation/pending.h"
#include "screens/character/character_screen.h"
#include "screens/character/create_char_screen.h"
#include "screens/character/create_party_screen.h"

// clang-format off
void CScreenCreateChar::StartCreateChar(int32_t slot, int32_t mode) { NOT_YET_BUILT(); }
void CScreenCharacter::OnLevelUpButtonClick() { NOT_YET_BUILT(); }
bool CScreenCharacter::IsLevelUpButtonClickable(const CGameSprite& character) const { NOT_YET_BUILT(); return false; }
void CScreenCharacter::CheckDropEquipment() { NOT_YET_BUILT(); }
void CScreenCreateChar::StartEditing(int32_t objectId, int32_t step) { NOT_YET_BUILT(); }
bool CScreenCharacter::IsLevelUpButtonClickable() { NOT_YET_BUILT(); return false; }
void CScreenCharacter::ResumeSpellPicking() { NOT_YET_BUILT(); }
void CScreenCharacter::OnDualClassButtonClick() { NOT_YET_BUILT(); }
bool CScreenCharacter::IsDualClassButtonClickable() { NOT_YET_BUILT(); return false; }
void CScreenCreateChar::UpdateMainPanel(CGameSprite* creature) { NOT_YET_BUILT(); }
void CScreenCreateChar::OnDoneButtonClick() { NOT_YET_BUILT(); }
void CScreenCreateChar::AcceptCharacter(int32_t difficulty) { NOT_YET_BUILT(); }
void CScreenCreateChar::CompleteCharacterInitialise(CGameSprite* creature) { NOT_YET_BUILT(); }
void CScreenCreateChar::CompleteCharacterClass(CGameSprite* creature) { NOT_YET_BUILT(); }
void CScreenCreateChar::CompleteCharacterWrapup(CGameSprite* creature) { NOT_YET_BUILT(); }
int32_t CScreenCreateChar::RemoveItems(CGameSprite* creature) { NOT_YET_BUILT(); return 0; }
void CScreenCreateChar::OnResetSkills(CGameSprite* creature) { NOT_YET_BUILT(); }
void CScreenCreateChar::CompleteCharacterAbilities(CGameSprite* creature) { NOT_YET_BUILT(); }
void CScreenCreateChar::CompleteCharacterSkills(CGameSprite* creature) { NOT_YET_BUILT(); }
void CScreenCreateChar::ResetPrerollPanel() { NOT_YET_BUILT(); }
void CScreenCreateChar::MakeSingleClass(CGameSprite* creature) { NOT_YET_BUILT(); }
