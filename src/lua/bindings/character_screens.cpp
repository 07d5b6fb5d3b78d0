// The character record, character creation and party creation, as their menus call them through `characterScreen`,
// `createCharScreen` and `createPartyScreen`.
#include "lua/binder.h"
#include "lua/module.h"
#include "screens/character/character_screen.h"
#include "screens/character/create_char_screen.h"
#include "screens/character/create_party_screen.h"

namespace {

void BindRecordScreen(lua_State* L) {
    using C = CScreenCharacter;
    LuaClass<C, CTavoshEngine>(L)
        .Method("OnCustomizeButtonClick", &C::OnCustomizeButtonClick)
        .Method("OnExportButtonClick", &C::OnExportButtonClick)
        .Method("OnReformPartyButtonClick", &C::OnReformPartyButtonClick)
        .Method("OnDualClassButtonClick", &C::OnDualClassButtonClick)
        .Method("OnLevelUpButtonClick", &C::OnLevelUpButtonClick)
        .Method("IsReformPartyButtonClickable", &C::IsReformPartyButtonClickable)
        .Method("IsDoneButtonClickable", &C::IsDoneButtonClickable)
        .Method("IsLevelUpButtonClickable", [](C& record) { return record.IsLevelUpButtonClickable(); })
        .Method("IsDualClassButtonClickable", &C::IsDualClassButtonClickable)
        .Method("IsAppearanceButtonClickable", &C::IsAppearanceButtonClickable)
        .Method("OnAppearanceButtonClick", &C::OnAppearanceButtonClick)
        .Method("OnSoundsButtonClick", &C::OnSoundsButtonClick)
        .Method("OnHairSkinButtonClick", &C::OnHairSkinButtonClick)
        .Method("OnScriptButtonClick", &C::OnScriptButtonClick)
        .Method("OnCusomizeBiographyButtonClick", &C::OnCusomizeBiographyButtonClick)
        .Method("OnCancelButtonClick", &C::OnCancelButtonClick)
        .Method("OnDoneButtonClick", &C::OnDoneButtonClick)
        .Method("OnPlayButtonClick", &C::OnPlayButtonClick)
        .Method("OnErrorButtonClick", &C::OnErrorButtonClick)
        .Method("IsInGame", &C::IsInGame)
        .Method("SetTempSmartScriptLocal",
                [](C& record, int32_t option, bool on) { record.SetTempSmartScriptLocal(option, on ? 1 : 0); })
        .Method("GetTempSmartScriptLocal",
                [](C& record, int32_t option) { return record.GetTempSmartScriptLocal(option) != 0; });
}

// The creature arguments that Lua does not see are null: the character being made.
void BindCreationScreen(lua_State* L) {
    using C = CScreenCreateChar;
    LuaClass<C, CTavoshEngine>(L)
        .Method("OnMenuButtonClick", &C::OnMenuButtonClick)
        .Method("OnDoneButtonClick", &C::OnDoneButtonClick)
        .Method("OnMainBackButtonClick", &C::OnMainBackButtonClick)
        .Method("OnMainCancelButtonClick", &C::OnMainCancelButtonClick)
        .Method("OnCancelButtonClick", &C::OnCancelButtonClick)
        .Method("GetEngineState", &C::GetEngineState)
        .Method("IsDoneButtonClickable", [](C& creation) { return creation.IsDoneButtonClickable(nullptr); })
        .Method("IsChargenComplete", &C::IsChargenComplete)
        .Method("IsMainBackButtonClickable", &C::IsMainBackButtonClickable)
        .Method("AcceptCharacter", &C::AcceptCharacter)
        .Method("GetCurrentStep", &C::GetCurrentStep)
        .Method("SetCurrentStep", &C::SetCurrentStep)
        .Method("OnGenderSelectButtonClick", &C::OnGenderSelectButtonClick)
        .Method("OnRaceSelectButtonClick", &C::OnRaceSelectButtonClick)
        .Method("OnClassSelectButtonClick", &C::OnClassSelectButtonClick)
        .Method("OnKitSelectButtonClick", &C::OnKitSelectButtonClick)
        .Method("OnAlignmentSelectButtonClick", &C::OnAlignmentSelectButtonClick)
        .Method("OnRacialEnemySelectButtonClick", &C::OnRacialEnemySelectButtonClick)
        .Method("OnMemorizeMageSpellButtonClick", &C::OnMemorizeMageSpellButtonClick)
        .Method("OnLearnMageSpellButtonClick", &C::OnLearnMageSpellButtonClick)
        .Method("OnMemorizePriestSpellButtonClick", &C::OnMemorizePriestSpellButtonClick)
        .Method("OnPrerollCharacterPick", &C::OnPrerollCharacterPick)
        .Method("OnPrerollCancelButtonClick", &C::OnPrerollCancelButtonClick)
        .Method("OnPlayButtonClick", &C::OnPlayButtonClick)
        .Method("OnAdvancedButtonClick", &C::OnAdvancedButtonClick)
        .Method("IsAdvancedButtonClickable", &C::IsAdvancedButtonClickable)
        .Method("OnBiographyButtonClick", &C::OnBiographyButtonClick)
        .Method("OnImportCharacterButtonClick", &C::OnImportCharacterButtonClick)
        .Method("OnImportSaveButtonClick", &C::OnImportSaveButtonClick)
        .Method("OnImportCharacterFileButtonClick", &C::OnImportCharacterFileButtonClick)
        .Method("OnCharacterExportItemSelect", &C::OnCharacterExportItemSelect)
        .Method("OnCheatyMcCheaterson", &C::OnCheatyMcCheaterson)
        .Method("OnHLAButtonClick", &C::OnHLAButtonClick)
        .Method("OnSoundItemSelect", &C::OnSoundItemSelect)
        .Method("IncCurrentPortrait", [](C& creation) { creation.IncCurrentPortrait(nullptr); })
        .Method("DecCurrentPortrait", [](C& creation) { creation.DecCurrentPortrait(nullptr); })
        .Method("GetCurrentPortrait", [](C& creation) { return creation.GetCurrentPortrait(nullptr, 'L'); })
        .Method("OnAbilityReRollButtonClick", &C::OnAbilityReRollButtonClick)
        .Method("OnAbilityStoreButtonClick", &C::OnAbilityStoreButtonClick)
        .Method("OnAbilityRecallButtonClick", &C::OnAbilityRecallButtonClick)
        .Method("IsAbilityRecallButtonClickable", &C::IsAbilityRecallButtonClickable)
        .Method("OnAbilityPlusMinusButtonClick", &C::OnAbilityPlusMinusButtonClick)
        .Method("SetAbilityHelpInfo", &C::SetAbilityHelpInfo)
        .Method("OnProficiencyPlusMinusButtonClick", &C::OnProficiencyPlusMinusButtonClick)
        .Method("IsThiefSkillPlusMinusButtonClickable", &C::IsThiefSkillPlusMinusButtonClickable)
        .Method("OnThiefSkillPlusMinusButtonClick", &C::OnThiefSkillPlusMinusButtonClick)
        .Method("HasMoreMageLevels", &C::HasMoreMageLevels)
        .Method("IsHighLevelAbilitiesButtonClickable", &C::IsHighLevelAbilitiesButtonClickable)
        .Method("OnHighLevelAbilitiesButtonClick", &C::OnHighLevelAbilitiesButtonClick)
        .Method("GetImportState", &C::GetImportState);
}

void BindPartyCreationScreen(lua_State* L) {
    using C = CScreenCreateParty;
    LuaClass<C, CTavoshEngine>(L)
        .Method("OnDoneButtonClick", &C::OnDoneButtonClick)
        .Method("OnBackButtonClick", &C::OnBackButtonClick)
        .Method("OnCreateDeleteButtonClick", &C::OnCreateDeleteButtonClick)
        .Method("OnPortraitButtonClick", &C::OnPortraitButtonClick);
}

}  // namespace

void BindCharacterScreens(lua_State* L) {
    BindRecordScreen(L);
    BindCreationScreen(L);
    BindPartyCreationScreen(L);
}
