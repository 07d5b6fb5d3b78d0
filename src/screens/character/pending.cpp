#include "foundation/pending.h"
#include "screens/character/character_screen.h"
#include "screens/character/create_char_screen.h"
#include "screens/character/create_party_screen.h"

// clang-format off
void CScreenCharacter::OnLevelUpButtonClick() { NOT_YET_BUILT(); }
bool CScreenCharacter::IsLevelUpButtonClickable(const CGameSprite& character) const { NOT_YET_BUILT(); return false; }
void CScreenCharacter::CheckDropEquipment() { NOT_YET_BUILT(); }
bool CScreenCharacter::IsLevelUpButtonClickable() { NOT_YET_BUILT(); return false; }
void CScreenCharacter::ResumeSpellPicking() { NOT_YET_BUILT(); }
void CScreenCharacter::OnDualClassButtonClick() { NOT_YET_BUILT(); }
bool CScreenCharacter::IsDualClassButtonClickable() { NOT_YET_BUILT(); return false; }

void CScreenCreateChar::OnLevelUp(CGameSprite* creature, uint32_t startingExperience) { NOT_YET_BUILT(); }
void CScreenCreateChar::ResetLevelUpPanel(CGameSprite* creature) { NOT_YET_BUILT(); }
void CScreenCreateChar::LevelUp(CGameSprite* creature) { NOT_YET_BUILT(); }
void CScreenCreateChar::CancelLevelUp() { NOT_YET_BUILT(); }
void CScreenCreateChar::CompleteCharacterHighLevelAbilities(CGameSprite* creature) { NOT_YET_BUILT(); }
void CScreenCreateChar::OnHLAButtonClick(int32_t row, int32_t change) { NOT_YET_BUILT(); }
void CScreenCreateChar::OnHighLevelAbilitiesButtonClick() { NOT_YET_BUILT(); }
void CScreenCreateChar::OnAdvancedButtonClick() { NOT_YET_BUILT(); }
bool CScreenCreateChar::IsAdvancedButtonClickable() { NOT_YET_BUILT(); return false; }
void CScreenCreateChar::UpdateChooseDualClassPanel(CGameSprite* creature) { NOT_YET_BUILT(); }
int32_t CScreenCreateChar::CheckCompatibleEquipment(uint8_t classId, uint8_t active, uint8_t inactive, int32_t formerUsable, uint32_t creatureFlags, uint32_t kit) { NOT_YET_BUILT(); return 0; }
void CScreenCreateChar::RemoveAbilities(CGameSprite* creature, int32_t newClass, int32_t reAddAbilities) { NOT_YET_BUILT(); }
void CScreenCreateChar::MakeDualClass(CGameSprite* creature, uint8_t newClass) { NOT_YET_BUILT(); }
void CScreenCreateChar::MakeSingleClass(CGameSprite* creature) { NOT_YET_BUILT(); }
