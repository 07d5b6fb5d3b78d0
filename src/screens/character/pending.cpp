#include "foundation/pending.h"
#include "screens/character/character_screen.h"
#include "screens/character/create_char_screen.h"
#include "screens/character/create_party_screen.h"

// clang-format off
void CScreenCreateParty::ImportFrom2DA(int32_t table) { NOT_YET_BUILT(); }
void CScreenCharacter::OnLevelUpButtonClick() { NOT_YET_BUILT(); }
bool CScreenCharacter::IsLevelUpButtonClickable(const CGameSprite& character) const { NOT_YET_BUILT(); return false; }
void CScreenCharacter::OnSoundItemSelect(int32_t index) { NOT_YET_BUILT(); }
void CScreenCharacter::OnCharacterItemSelect(int32_t index) { NOT_YET_BUILT(); }
void CScreenCharacter::CheckDropEquipment() { NOT_YET_BUILT(); }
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

void CScreenCreateChar::UpdateAbilitiesPanel(CGameSprite* creature) { NOT_YET_BUILT(); }
void CScreenCreateChar::SetAbilityLimits(CGameSprite* creature, const CString& minColumn, const CString& maxColumn, const CString& modColumn, uint8_t& minimum, uint8_t& maximum) { NOT_YET_BUILT(); }
void CScreenCreateChar::ResetAbilities(CGameSprite* creature, int32_t roll) { NOT_YET_BUILT(); }
void CScreenCreateChar::CompleteCharacterAbilities(CGameSprite* creature) { NOT_YET_BUILT(); }
void CScreenCreateChar::OnAbilityReRollButtonClick() { NOT_YET_BUILT(); }
void CScreenCreateChar::OnAbilityStoreButtonClick() { NOT_YET_BUILT(); }
void CScreenCreateChar::OnAbilityRecallButtonClick() { NOT_YET_BUILT(); }
bool CScreenCreateChar::IsAbilityRecallButtonClickable() { NOT_YET_BUILT(); return false; }
void CScreenCreateChar::OnAbilityPlusMinusButtonClick(int32_t ability, bool plus) { NOT_YET_BUILT(); }
void CScreenCreateChar::SetAbilityHelpInfo(int32_t ability) { NOT_YET_BUILT(); }
void CScreenCreateChar::OnPrerollCharacterPick(int32_t row) { NOT_YET_BUILT(); }
void CScreenCreateChar::OnPrerollCancelButtonClick() { NOT_YET_BUILT(); }

void CScreenCreateChar::ResetProficienciesPanel(CGameSprite* creature) { NOT_YET_BUILT(); }
void CScreenCreateChar::UpdateProficienciesPanel(CGameSprite* creature) { NOT_YET_BUILT(); }
void CScreenCreateChar::ResetDualClassProficienciesPanel(CGameSprite* creature) { NOT_YET_BUILT(); }
void CScreenCreateChar::OnResetSkills(CGameSprite* creature) { NOT_YET_BUILT(); }
void CScreenCreateChar::CompleteCharacterSkills(CGameSprite* creature) { NOT_YET_BUILT(); }
void CScreenCreateChar::OnProficiencyPlusMinusButtonClick(int32_t proficiency, bool plus) { NOT_YET_BUILT(); }
bool CScreenCreateChar::IsThiefSkillPlusMinusButtonClickable() { NOT_YET_BUILT(); return false; }
void CScreenCreateChar::OnThiefSkillPlusMinusButtonClick(int32_t skill, bool plus) { NOT_YET_BUILT(); }

void CScreenCreateChar::ResetSpellTables(CGameSprite* creature) { NOT_YET_BUILT(); }
void CScreenCreateChar::ResetChooseMagePanel(CGameSprite* creature) { NOT_YET_BUILT(); }
void CScreenCreateChar::UpdateChooseMagePanel(CGameSprite* creature) { NOT_YET_BUILT(); }
void CScreenCreateChar::AddChosenSpellsToKnown(CGameSprite* creature) { NOT_YET_BUILT(); }
void CScreenCreateChar::ResetMemorizeMagePanel(CGameSprite* creature) { NOT_YET_BUILT(); }
void CScreenCreateChar::UpdateMemorizeMagePanel(CGameSprite* creature) { NOT_YET_BUILT(); }
void CScreenCreateChar::ResetMemorizePriestPanel(CGameSprite* creature) { NOT_YET_BUILT(); }
void CScreenCreateChar::UpdateMemorizePriestPanel(CGameSprite* creature) { NOT_YET_BUILT(); }
void CScreenCreateChar::ShowNextSpellScreen(CGameSprite* creature) { NOT_YET_BUILT(); }
void CScreenCreateChar::CancelMemorizeSpells(CGameSprite* creature) { NOT_YET_BUILT(); }
int32_t CScreenCreateChar::GetShamanExtraSpells(CGameSprite* creature, int32_t level) { NOT_YET_BUILT(); return 0; }
void CScreenCreateChar::OnLearnMageSpellButtonClick(int32_t row) { NOT_YET_BUILT(); }
void CScreenCreateChar::OnMemorizeMageSpellButtonClick(int32_t row, int32_t change) { NOT_YET_BUILT(); }
void CScreenCreateChar::OnMemorizePriestSpellButtonClick(int32_t row, int32_t change) { NOT_YET_BUILT(); }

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

void CScreenCreateChar::ShowPortraitPanel() { NOT_YET_BUILT(); }
CString CScreenCreateChar::GetCurrentPortrait(CGameSprite* creature, char size) { NOT_YET_BUILT(); return {}; }
void CScreenCreateChar::IncCurrentPortrait(CGameSprite* creature) { NOT_YET_BUILT(); }
void CScreenCreateChar::DecCurrentPortrait(CGameSprite* creature) { NOT_YET_BUILT(); }
void CScreenCreateChar::ResetCustomSoundsPanel(CGameSprite* creature) { NOT_YET_BUILT(); }
void CScreenCreateChar::CompleteCharacterSounds(CGameSprite* creature) { NOT_YET_BUILT(); }
void CScreenCreateChar::ResetNamePanel(CGameSprite* creature) { NOT_YET_BUILT(); }
void CScreenCreateChar::OnSoundItemSelect(int32_t row) { NOT_YET_BUILT(); }
void CScreenCreateChar::OnPlayButtonClick() { NOT_YET_BUILT(); }
void CScreenCreateChar::OnBiographyButtonClick() { NOT_YET_BUILT(); }
void CScreenCreateChar::ImportGame(const CString& path) { NOT_YET_BUILT(); }
void CScreenCreateChar::ImportCharacter(const CString& name) { NOT_YET_BUILT(); }
void CScreenCreateChar::OnImportCharacterButtonClick() { NOT_YET_BUILT(); }
void CScreenCreateChar::OnImportSaveButtonClick() { NOT_YET_BUILT(); }
void CScreenCreateChar::OnImportCharacterFileButtonClick() { NOT_YET_BUILT(); }
void CScreenCreateChar::OnCharacterImportItemSelect(int32_t index) { NOT_YET_BUILT(); }
void CScreenCreateChar::OnCharacterExportItemSelect(int32_t index) { NOT_YET_BUILT(); }

void CScreenCreateParty::OnDoneButtonClick() { NOT_YET_BUILT(); }
void CScreenCreateParty::OnBackButtonClick() { NOT_YET_BUILT(); }
void CScreenCreateParty::OnCreateDeleteButtonClick(int32_t slot) { NOT_YET_BUILT(); }
void CScreenCreateParty::OnPortraitButtonClick(int32_t slot) { NOT_YET_BUILT(); }
