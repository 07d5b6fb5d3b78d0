// The character record, as its menus call it through `characterScreen`.
#include "lua/binder.h"
#include "lua/module.h"
#include "screens/character/character_screen.h"

void BindCharacterScreens(lua_State* L) {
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
        .Method("SetTempSmartScriptLocal", &C::SetTempSmartScriptLocal)
        .Method("GetTempSmartScriptLocal", &C::GetTempSmartScriptLocal);
}
