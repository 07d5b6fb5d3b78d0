#include "foundation/pending.h"
#include "screens/character/character_screen.h"
#include "screens/character/create_char_screen.h"
#include "screens/character/create_party_screen.h"

// clang-format off
void CScreenCreateChar::ImportGame(const CString& path) { NOT_YET_BUILT(); }
void CScreenCreateChar::StartCreateChar(int32_t slot, int32_t mode) { NOT_YET_BUILT(); }
void CScreenCreateChar::OnImportSaveButtonClick() { NOT_YET_BUILT(); }
void CScreenCreateParty::ImportFrom2DA(int32_t table) { NOT_YET_BUILT(); }
void CScreenCreateChar::OnCharacterImportItemSelect(int32_t index) { NOT_YET_BUILT(); }
void CScreenCharacter::OnLevelUpButtonClick() { NOT_YET_BUILT(); }
bool CScreenCharacter::IsLevelUpButtonClickable(const CGameSprite& character) const { NOT_YET_BUILT(); return false; }
void CScreenCharacter::OnSoundItemSelect(int32_t index) { NOT_YET_BUILT(); }
void CScreenCharacter::OnCharacterItemSelect(int32_t index) { NOT_YET_BUILT(); }
void CScreenCharacter::CheckDropEquipment() { NOT_YET_BUILT(); }
void CScreenCreateChar::StartEditing(int32_t objectId, int32_t step) { NOT_YET_BUILT(); }
bool CScreenCharacter::IsLevelUpButtonClickable() { NOT_YET_BUILT(); return false; }
void CScreenCharacter::ResumeSpellPicking() { NOT_YET_BUILT(); }
void CScreenCharacter::OnDualClassButtonClick() { NOT_YET_BUILT(); }
bool CScreenCharacter::IsDualClassButtonClickable() { NOT_YET_BUILT(); return false; }
void CScreenCharacter::OnSoundsButtonClick() { NOT_YET_BUILT(); }
void CScreenCharacter::OnPlayButtonClick() { NOT_YET_BUILT(); }
void CScreenCharacter::OnCusomizeBiographyButtonClick() { NOT_YET_BUILT(); }
void CScreenCharacter::OnExportButtonClick() { NOT_YET_BUILT(); }
void CScreenCharacter::ApplySoundSet(CGameSprite& creature) { NOT_YET_BUILT(); }
void CScreenCharacter::CancelSoundSet(CGameSprite& creature) { NOT_YET_BUILT(); }
void CScreenCharacter::StoreBiography(CGameSprite& creature) { NOT_YET_BUILT(); }
void CScreenCharacter::ExportFromPanel(CGameSprite& creature) { NOT_YET_BUILT(); }
void CScreenCreateChar::CancelCreateChar() { NOT_YET_BUILT(); }
void CScreenCreateChar::UpdateMainPanel(CGameSprite* sprite) { NOT_YET_BUILT(); }
void CScreenCreateChar::OnDoneButtonClick() { NOT_YET_BUILT(); }
int32_t CScreenCreateChar::RemoveItems(CGameSprite* creature) { NOT_YET_BUILT(); return 0; }
void CScreenCreateChar::ImportCharacter(const CString& name) { NOT_YET_BUILT(); }
