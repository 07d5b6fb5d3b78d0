// For the scripts: the portraits, the party, the character record, the colours of the character being made, resting
// and the players' own journal entries.
//
// A party slot that holds no character makes a function do and give nothing. So does a screen that does not exist.
#include <lua.hpp>

#include "app/tavosh_mivrel.h"
#include "lua/api/game_api.h"
#include "screens/character/character_screen.h"
#include "screens/character/create_char_screen.h"
#include "screens/ingame/inventory_screen.h"
#include "screens/ingame/store_screen.h"
#include "screens/world/world_screen.h"
#include "ui/interaction.h"
#include "ui/lua_api.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/journal.h"
#include "world/rules/timer_world.h"
#include "world/rules/variable_hash.h"

namespace {

constexpr uint32_t STRREF_TIME_FORMAT = 0xF0044C;
constexpr uint8_t ANY_DREAM = 255;
// The record screen and the journal rest a period of ten hit points.
constexpr int32_t SCREEN_REST_HIT_POINTS = 10;

CGameSprite* PartyMember(int32_t slot) {
    return HasGameObject() ? FindObject<CGameSprite>(Game().GetCharacterId(slot)) : nullptr;
}

CGameSprite* SlotArgument(lua_State* L) { return PartyMember(LuaToInt(L, 1)); }

CGameSprite* EditedCharacter() { return HasGameObject() ? Game().GetEditedCharacter() : nullptr; }

bool IsActive(const CTavoshEngine* screen) { return screen && screen == g_pTavoshMivrel->GetActiveEngine(); }

// Its record in the table that the menus show, which the scripts then read into their own.
void RefreshRecord(CGameSprite& character) {
    LuaSetGlobal("id", character.GetId());
    character.UpdateLuaStats();
}

void RunAttributeUpdate() {
    const LuaStackGuard guard;
    if (luaL_loadstring(g_lua, "updateAttrTable()") == LUA_OK) lua_pcall(g_lua, 0, LUA_MULTRET, 0);
}

// What a click on a portrait means is the active screen's business; the record follows the selection.
void ClickPortrait(int32_t slot) {
    CTavoshEngine* active = g_pTavoshMivrel->GetActiveEngine();
    if (!active) return;
    active->OnPortraitLClick(static_cast<uint32_t>(slot));
    CGameSprite* selected = ApiSelectedCharacter();
    if (!selected) return;
    RefreshRecord(*selected);
    RunAttributeUpdate();
}

// An item's icon on its way somewhere takes the click itself.
bool IsDragging() { return slotDrag.handler != nullptr; }

// ---- Party and time

int Zorbelin_GetNumCharacters(lua_State* L) { return ApiResults(L, HasGameObject() ? Game().GetNumCharacters() : 0); }

// In timer updates, two to each tick of the game clock.
int Zorbelin_GetGameTicks(lua_State* L) {
    return ApiResults(
        L, static_cast<uint32_t>(2u * static_cast<uint32_t>(CMivrel::TIMER_UPDATES_PER_SECOND) * GameTime()));
}

int Zorbelin_GetTimeString(lua_State* L) {
    return ApiResults(L,
                      HasGameObject() ? CTimerWorld::GetCurrentTimeString(GameTime(), STRREF_TIME_FORMAT) : CString{});
}

int Zorbelin_GetScriptVarInt(lua_State* L) {
    return ApiResults(L, HasGameObject() ? Game().GetVariables().PeekValue(LuaToText(L, 1), 0) : 0);
}

int Zorbelin_GetMaxChapterPage(lua_State* L) {
    return ApiResults(L, HasGameObject() ? Game().GetVariables().PeekValue(CZorGame::CHAPTER_GLOBAL, -1) : -1);
}

// ---- Portraits

int Zorbelin_OnPortraitLClick(lua_State* L) {
    const int32_t slot = LuaToInt(L, 1);
    if (!IsDragging() && PartyMember(slot)) ClickPortrait(slot);
    return 0;
}

int Zorbelin_OnPortraitDblClick(lua_State* L) {
    const int32_t slot = LuaToInt(L, 1);
    if (IsDragging() || !PartyMember(slot)) return 0;
    if (IsActive(g_pTavoshMivrel->GetEngineWorld())) {
        Game().OnPortraitLDblClick(static_cast<int16_t>(slot));
    } else {
        ClickPortrait(slot);
    }
    return 0;
}

// On the world screen it opens that character's inventory; on the other screens it goes back to the world.
int Zorbelin_OnPortraitRClick(lua_State* L) {
    const int32_t slot = LuaToInt(L, 1);
    if (IsDragging() || !PartyMember(slot)) return 0;
    CTavoshMivrel& application = *g_pTavoshMivrel;
    CScreenWorld* world = application.GetEngineWorld();
    CTavoshEngine* active = application.GetActiveEngine();
    if (!active || !world) return 0;

    if (IsActive(world)) {
        CScreenInventory* inventory = application.GetEngineInventory();
        if (!inventory) return 0;
        inventory->OnPortraitLClick(static_cast<uint32_t>(slot));
        world->SelectEngine(inventory);
        inventory->UnPauseGame();
    } else if (!IsActive(application.GetEngineStore())) {
        world->OnPortraitLClick(static_cast<uint32_t>(active->GetSelectedCharacter()));
        Game().OnPortraitLClick(static_cast<int16_t>(slot));
        Game().OnPortraitLDblClick(static_cast<int16_t>(slot));
        application.SelectEngine(world);
    }
    return 0;
}

int Zorbelin_GetPortraitTooltip(lua_State* L) {
    const CGameSprite* member = SlotArgument(L);
    return member ? ApiResults(L, member->GetPortraitToolTipText()) : 0;
}

// ---- The character record

CScreenCharacter* RecordScreen() { return g_pTavoshMivrel->GetEngineCharacter(); }

int Zorbelin_LevelUp(lua_State*) {
    if (CScreenCharacter* record = RecordScreen()) record->OnLevelUpButtonClick();
    return 0;
}

int Zorbelin_CanLevelUp(lua_State* L) {
    const CGameSprite* member = SlotArgument(L);
    CScreenCharacter* record = RecordScreen();
    if (!member || !record) return 0;
    return ApiResults(L, record->IsLevelUpButtonClickable(*member) ? 1 : 0);
}

int Zorbelin_ActivateRecord(lua_State* L) {
    const int32_t slot = LuaToInt(L, 1);
    CScreenCharacter* record = RecordScreen();
    if (!PartyMember(slot) || !record) return 0;
    g_pTavoshMivrel->SelectEngine(record);
    if (CTavoshEngine* active = g_pTavoshMivrel->GetActiveEngine())
        active->OnPortraitLClick(static_cast<uint32_t>(slot));
    record->OnLevelUpButtonClick();
    return 0;
}

int Zorbelin_UpdateLuaStats(lua_State*) {
    if (CGameSprite* edited = EditedCharacter()) RefreshRecord(*edited);
    return 0;
}

template <void (CScreenCharacter::*SELECT)(int32_t)>
int SelectOnRecord(lua_State* L) {
    if (CScreenCharacter* record = RecordScreen()) (record->*SELECT)(LuaToInt(L, 1));
    return 0;
}

int Zorbelin_UpdateCharacterRecordExportPanel(lua_State*) {
    CScreenCharacter* record = RecordScreen();
    if (record && PartyMember(record->GetSelectedCharacter())) record->OnCharacterItemSelect(-1);
    return 0;
}

int Zorbelin_OnCharacterImportItemSelect(lua_State* L) {
    if (CScreenCreateChar* creation = g_pTavoshMivrel->GetEngineCreateChar()) {
        creation->OnCharacterImportItemSelect(LuaToInt(L, 1));
    }
    return 0;
}

template <CGameSprite::ColorRange RANGE>
int SetEditedColor(lua_State* L) {
    if (CGameSprite* edited = EditedCharacter()) edited->SetColor(RANGE, LuaToInt(L, 1));
    return 0;
}

// ---- Resting and the journal

int Zorbelin_OnRest(lua_State*) {
    if (HasGameObject()) Game().RestParty(ANY_DREAM, SCREEN_REST_HIT_POINTS, false, true, 0);
    return 0;
}

// The menus name a player's entry by its text reference.
int Zorbelin_OnEditUserEntry(lua_State* L) {
    if (HasGameObject()) Game().GetJournal().ChangeEntry(static_cast<uint32_t>(LuaToInt(L, 1)), LuaToText(L, 2));
    return 0;
}

// After every other entry of the chapter that is shown.
int Zorbelin_OnAddUserEntry(lua_State* L) {
    if (HasGameObject()) Game().GetJournal().InsertEntryAfter(LuaToText(L, 1), UINT32_MAX, CGameJournal::TYPE_PLAIN);
    return 0;
}

int Zorbelin_OnRemoveUserEntry(lua_State* L) {
    if (HasGameObject()) Game().GetJournal().DeleteEntry(static_cast<uint32_t>(LuaToInt(L, 1)));
    return 0;
}

// Any screen may be asked to switch: the one that is left is always the active one.
int Zorbelin_CloseEngine(lua_State*) {
    if (CScreenWorld* world = g_pTavoshMivrel->GetEngineWorld()) world->SelectEngine(world);
    return 0;
}

int Zorbelin_DisplayString(lua_State* L) {
    CScreenWorld* world = g_pTavoshMivrel->GetEngineWorld();
    const int top = lua_gettop(L);
    if (world && HasGameObject() && top > 0) world->DisplayText({}, LuaToText(L, top));
    return 0;
}

}  // namespace

void RegisterPartyFunctions() {
    ApiRegister({
        API_FUNCTION(Zorbelin_GetNumCharacters),
        API_FUNCTION(Zorbelin_GetGameTicks),
        API_FUNCTION(Zorbelin_GetTimeString),
        API_FUNCTION(Zorbelin_GetScriptVarInt),
        API_FUNCTION(Zorbelin_GetMaxChapterPage),
        API_FUNCTION(Zorbelin_OnPortraitLClick),
        API_FUNCTION(Zorbelin_OnPortraitRClick),
        API_FUNCTION(Zorbelin_OnPortraitDblClick),
        {"Zorbelin_OnPortraitItemSelect", ApiDoNothing},
        API_FUNCTION(Zorbelin_GetPortraitTooltip),
        API_FUNCTION(Zorbelin_LevelUp),
        API_FUNCTION(Zorbelin_CanLevelUp),
        API_FUNCTION(Zorbelin_ActivateRecord),
        API_FUNCTION(Zorbelin_UpdateLuaStats),
        {"Zorbelin_OnSoundItemSelect", SelectOnRecord<&CScreenCharacter::OnSoundItemSelect>},
        {"Zorbelin_OnCharacterItemSelect", SelectOnRecord<&CScreenCharacter::OnCharacterItemSelect>},
        API_FUNCTION(Zorbelin_OnCharacterImportItemSelect),
        API_FUNCTION(Zorbelin_UpdateCharacterRecordExportPanel),
        {"Zorbelin_OnScriptItemSelect", SelectOnRecord<&CScreenCharacter::OnScriptItemSelect>},
        {"Zorbelin_SetMinorColor", SetEditedColor<CGameSprite::COLOR_MINOR>},
        {"Zorbelin_SetMajorColor", SetEditedColor<CGameSprite::COLOR_MAJOR>},
        {"Zorbelin_SetSkinColor", SetEditedColor<CGameSprite::COLOR_SKIN>},
        {"Zorbelin_SetHairColor", SetEditedColor<CGameSprite::COLOR_HAIR>},
        API_FUNCTION(Zorbelin_OnRest),
        API_FUNCTION(Zorbelin_OnEditUserEntry),
        API_FUNCTION(Zorbelin_OnAddUserEntry),
        API_FUNCTION(Zorbelin_OnRemoveUserEntry),
        {"Zorbelin_HighlightJournalButton", ApiDoNothing},
        API_FUNCTION(Zorbelin_CloseEngine),
        API_FUNCTION(Zorbelin_DisplayString),
    });
}
