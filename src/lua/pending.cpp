#include "foundation/pending.h"

#include "foundation/lua.h"
#include "lua/api/game_api.h"
#include "lua/bindings/items.h"

// clang-format off
CString GetProjectedMovieName() { NOT_YET_BUILT(); return {}; }
void LuaPush(lua_State* L, LuaItem item) { NOT_YET_BUILT(); LuaPush(L, nullptr); }  // one value, as callers count on

#define PENDING_FUNCTION(name) \
    struct name { static int Call(lua_State*) { NOT_YET_BUILT(); return 0; } }; LuaSetGlobal(#name, &name::Call)

void RegisterPendingFunctions() {
    // The party, portraits, character record and journal
    PENDING_FUNCTION(Zorbelin_GetNumCharacters);
    PENDING_FUNCTION(Zorbelin_GetGameTicks);
    PENDING_FUNCTION(Zorbelin_GetTimeString);
    PENDING_FUNCTION(Zorbelin_GetScriptVarInt);
    PENDING_FUNCTION(Zorbelin_GetMaxChapterPage);
    PENDING_FUNCTION(Zorbelin_OnPortraitLClick);
    PENDING_FUNCTION(Zorbelin_OnPortraitRClick);
    PENDING_FUNCTION(Zorbelin_OnPortraitDblClick);
    PENDING_FUNCTION(Zorbelin_OnPortraitItemSelect);
    PENDING_FUNCTION(Zorbelin_GetPortraitTooltip);
    PENDING_FUNCTION(Zorbelin_LevelUp);
    PENDING_FUNCTION(Zorbelin_CanLevelUp);
    PENDING_FUNCTION(Zorbelin_ActivateRecord);
    PENDING_FUNCTION(Zorbelin_UpdateLuaStats);
    PENDING_FUNCTION(Zorbelin_OnSoundItemSelect);
    PENDING_FUNCTION(Zorbelin_OnCharacterItemSelect);
    PENDING_FUNCTION(Zorbelin_OnCharacterImportItemSelect);
    PENDING_FUNCTION(Zorbelin_UpdateCharacterRecordExportPanel);
    PENDING_FUNCTION(Zorbelin_OnScriptItemSelect);
    PENDING_FUNCTION(Zorbelin_SetMinorColor);
    PENDING_FUNCTION(Zorbelin_SetMajorColor);
    PENDING_FUNCTION(Zorbelin_SetSkinColor);
    PENDING_FUNCTION(Zorbelin_SetHairColor);
    PENDING_FUNCTION(Zorbelin_OnRest);
    PENDING_FUNCTION(Zorbelin_OnEditUserEntry);
    PENDING_FUNCTION(Zorbelin_OnAddUserEntry);
    PENDING_FUNCTION(Zorbelin_OnRemoveUserEntry);
    PENDING_FUNCTION(Zorbelin_HighlightJournalButton);
    PENDING_FUNCTION(Zorbelin_CloseEngine);
    PENDING_FUNCTION(Zorbelin_DisplayString);

    // Multiplayer, cloud saves and the platform
    PENDING_FUNCTION(Zorbelin_SendChatMessage);
    PENDING_FUNCTION(Zorbelin_JoinMultiplayerGame);
    PENDING_FUNCTION(Zorbelin_RequestMultiplayerGameDetails);
    PENDING_FUNCTION(Zorbelin_GetPasswordRequired);
    PENDING_FUNCTION(Zorbelin_UpdateCloudSaveState);
    PENDING_FUNCTION(Zorbelin_SetCloudEnabled);
    PENDING_FUNCTION(Zorbelin_GooglePlaySignedIn);
    PENDING_FUNCTION(Zorbelin_SetGooglePlaySigninState);
    PENDING_FUNCTION(Zorbelin_SignInOutButtonEnabled);
    PENDING_FUNCTION(Zorbelin_LaunchURL);

    // The inventory and store screens
    PENDING_FUNCTION(Zorbelin_SwapSlot);
    PENDING_FUNCTION(Zorbelin_SwapWithPortrait);
    PENDING_FUNCTION(Zorbelin_SwapWithAppearance);
    PENDING_FUNCTION(Zorbelin_SplitItemStack);
    PENDING_FUNCTION(Zorbelin_ActivateInventory);
    PENDING_FUNCTION(Zorbelin_OpenInventoryContainer);
    PENDING_FUNCTION(Zorbelin_GetMaxGroundPage);
    PENDING_FUNCTION(Zorbelin_GetCurrentGroundPage);
    PENDING_FUNCTION(Zorbelin_OnGroundPage);
    PENDING_FUNCTION(Zorbelin_SelectItemAbility);
    PENDING_FUNCTION(Zorbelin_OnSpellIdentify);
    PENDING_FUNCTION(Zorbelin_OnScrollIdentify);
    PENDING_FUNCTION(Zorbelin_GetSpellIdentifyEnabled);
    PENDING_FUNCTION(Zorbelin_GetScrollIdentifyEnabled);
    PENDING_FUNCTION(Zorbelin_OnUseButtonClick);
    PENDING_FUNCTION(Zorbelin_GetUseButtonText);
    PENDING_FUNCTION(Zorbelin_CheckItemIdentify);
    PENDING_FUNCTION(Zorbelin_UpdateInventoryRequesterPanel);
    PENDING_FUNCTION(Zorbelin_UpdateStoreMainPanel);
    PENDING_FUNCTION(Zorbelin_UpdateStoreRequesterPanel);
}
