// For the inventory's menus: the slots, the ground pages, the item use and identify buttons, and a bag opened from the
// pack. Each works on the inventory screen whether or not it is the one shown. The functions that move an item fill in
// the dragged icon, with its charges and its stack, for the menus to draw on the pointer.
#include <lua.hpp>

#include "app/tavosh_mivrel.h"
#include "foundation/engine_settings.h"
#include "lua/api/game_api.h"
#include "screens/ingame/inventory_screen.h"
#include "screens/world/world_screen.h"
#include "ui/input.h"
#include "ui/interaction.h"
#include "ui/lua_api.h"
#include "world/creature/sprite.h"
#include "world/game/globals.h"
#include "world/rules/item.h"
#include "world/rules/rule_tables.h"

namespace {

// What Zorbelin_SwapSlot answers.
constexpr int SWAP_REFUSED = 0;
constexpr int SWAP_HOLDING = 1;
constexpr int SWAP_EMPTY_HANDED = 2;
// What Zorbelin_SwapWithPortrait answers when the item was handed over.
constexpr int GIVEN = 2;

CScreenInventory* Inventory() { return HasGameObject() ? g_pTavoshMivrel->GetEngineInventory() : nullptr; }

// The held item's icon, with its charges when it is one piece that has them, and its count when it stacks.
void FillDraggedIcon(const CItem& held) {
    slotDrag = {};
    slotDrag.icon = held.GetItemIcon();
    const bool charged =
        (held.m_dwFlags & CItem::FLAG_IDENTIFIED) && held.GetMaxStackable() < 2 && held.GetMaxUsageCount(0) != 0;
    CPoint cell;
    const bool uncounted =
        IsCampaignMode() && Rules().Table(CRuleTables::NOCHARGE).Find(held.GetResRef().View(), cell, true);
    if (charged && !uncounted) slotDrag.iconUsages = held.GetUsageCount(0);
    if (held.GetMaxStackable() > 1) slotDrag.iconCount = held.GetUsageCount(0);
}

template <auto OPERATION>
int CallWithButton(lua_State* L) {
    if (CScreenInventory* inventory = Inventory()) (inventory->*OPERATION)(LuaToInt(L, 1));
    return 0;
}

template <auto QUERY>
int AnswerForButton(lua_State* L) {
    CScreenInventory* inventory = Inventory();
    return ApiResults(L, inventory ? int32_t{(inventory->*QUERY)(LuaToInt(L, 1))} : 0);
}

int Zorbelin_SwapSlot(lua_State* L) {
    CScreenInventory* inventory = Inventory();
    if (!inventory || !inventory->SwapWithSlot(LuaToInt(L, 1), true, CScreenInventory::WHOLE_STACK, false))
        return ApiResults(L, SWAP_REFUSED);
    const CItem* held = inventory->GetHeldItem();
    if (!held) return ApiResults(L, SWAP_EMPTY_HANDED);
    FillDraggedIcon(*held);
    return ApiResults(L, SWAP_HOLDING);
}

int Zorbelin_SwapWithPortrait(lua_State* L) {
    CScreenInventory* inventory = Inventory();
    if (!inventory) return ApiResults(L, 0);
    if (inventory->SwapWithPortrait(static_cast<int16_t>(LuaToInt(L, 1)), true)) return ApiResults(L, GIVEN);
    if (const CItem* held = inventory->GetHeldItem()) slotDrag.iconCount = held->GetUsageCount(0);
    return ApiResults(L, 0);
}

int Zorbelin_SwapWithAppearance(lua_State* L) {
    CScreenInventory* inventory = Inventory();
    if (!inventory) return ApiResults(L, 0);
    const int32_t button = inventory->GetSlotIdForTempItem();
    if (button != 0 && button != NO_SLOT) {
        slotDrag = {};
        return ApiResults(L, static_cast<int>(uiInventorySlotCapture(button, -1)));
    }
    inventory->SwapWithSlot(NO_SLOT, true, CScreenInventory::WHOLE_STACK, true);
    return ApiResults(L, 0);
}

int Zorbelin_SplitItemStack(lua_State* L) {
    const int32_t count = LuaToInt(L, 2);
    ApiText(L, 3);
    if (Inventory() && count > 0) uiInventorySlotCapture(LuaToInt(L, 1), count);
    return 0;
}

int Zorbelin_ActivateInventory(lua_State*) {
    if (CScreenInventory* inventory = Inventory()) {
        inventory->ResetGroundPile();
        CScreenInventory::UpdateLua();
    }
    return 0;
}

// The bag's contents are the store of its name, which opens with the selected character on both sides.
int Zorbelin_OpenInventoryContainer(lua_State* L) {
    const CResRef bag(ApiText(L, 1));
    if (!HasGameObject()) return 0;
    if (const CGameSprite* character = ApiSelectedCharacter())
        WorldScreen().StartStore(character->GetAIType(), character->GetAIType(), bag, true, false, false);
    return 0;
}

int Zorbelin_GetMaxGroundPage(lua_State* L) {
    CScreenInventory* inventory = Inventory();
    return ApiResults(L, inventory ? inventory->GetMaxGroundPage() : 0);
}

int Zorbelin_GetCurrentGroundPage(lua_State* L) {
    CScreenInventory* inventory = Inventory();
    return ApiResults(L, inventory ? inventory->GetCurrentGroundPage() : 0);
}

int Zorbelin_SelectItemAbility(lua_State* L) {
    if (CScreenInventory* inventory = Inventory())
        inventory->SelectItemAbility(LuaToInt(L, 1), LuaToInt(L, 2), LuaToInt(L, 3));
    return 0;
}

int Zorbelin_OnUseButtonClick(lua_State* L) {
    if (CScreenInventory* inventory = Inventory()) inventory->OnUseButtonClick(LuaToInt(L, 1), LuaToInt(L, 2));
    return 0;
}

int Zorbelin_GetUseButtonText(lua_State* L) {
    CScreenInventory* inventory = Inventory();
    return ApiResults(L, inventory ? inventory->GetUseButtonText(LuaToInt(L, 1), LuaToInt(L, 2)) : CString{});
}

}  // namespace

void RegisterInventoryFunctions() {
    ApiRegister({
        API_FUNCTION(Zorbelin_SwapSlot),
        API_FUNCTION(Zorbelin_SwapWithPortrait),
        API_FUNCTION(Zorbelin_SwapWithAppearance),
        API_FUNCTION(Zorbelin_SplitItemStack),
        API_FUNCTION(Zorbelin_ActivateInventory),
        API_FUNCTION(Zorbelin_OpenInventoryContainer),
        API_FUNCTION(Zorbelin_GetMaxGroundPage),
        API_FUNCTION(Zorbelin_GetCurrentGroundPage),
        {"Zorbelin_OnGroundPage", CallWithButton<&CScreenInventory::OnGroundPage>},
        API_FUNCTION(Zorbelin_SelectItemAbility),
        API_FUNCTION(Zorbelin_OnUseButtonClick),
        API_FUNCTION(Zorbelin_GetUseButtonText),
        {"Zorbelin_CheckItemIdentify", CallWithButton<&CScreenInventory::CheckItemIdentify>},
        {"Zorbelin_GetSpellIdentifyEnabled", AnswerForButton<&CScreenInventory::GetSpellIdentifyEnabled>},
        {"Zorbelin_GetScrollIdentifyEnabled", AnswerForButton<&CScreenInventory::GetScrollIdentifyEnabled>},
        {"Zorbelin_OnSpellIdentify", CallWithButton<&CScreenInventory::IdentifyWithSpell>},
        {"Zorbelin_OnScrollIdentify", CallWithButton<&CScreenInventory::IdentifyWithScroll>},
        {"Zorbelin_UpdateInventoryRequesterPanel", ApiDoNothing},
    });
}
