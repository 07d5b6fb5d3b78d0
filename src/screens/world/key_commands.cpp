// What the world screen's key bindings do: screens, action-bar buttons, portraits, the view, and the quick spells that
// scripts name by key.
#include "app/tavosh_mivrel.h"
#include "campaign/ostravelle.h"
#include "foundation/engine_settings.h"
#include "foundation/lua.h"
#include "screens/view/zorbelin.h"
#include "screens/world/button_array.h"
#include "screens/world/keys.h"
#include "screens/world/world_screen.h"
#include "ui/input.h"
#include "ui/menu_stack.h"
#include "world/area/area.h"
#include "world/creature/equipment/slots.h"
#include "world/creature/sprite.h"
#include "world/effects/effect_list.h"
#include "world/effects/opcodes.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/game_options.h"
#include "world/rules/item.h"
#include "world/script/group.h"

namespace {

constexpr int32_t MENU_ITEMS = 115;
constexpr int32_t MENU_SPELLS = 116;
constexpr int32_t MENU_QUICK_ITEMS = 117;
constexpr int32_t MENU_ABILITIES = 118;
constexpr int32_t TARGET_TALK = 18;
constexpr int32_t TARGET_WEAPON = 12;
constexpr float ZOOM_STEP = 0.05f;
constexpr int QUICK_SLOT_WEAPON = 1;
constexpr int QUICK_SLOT_ITEM = 3;
constexpr int QUICK_WEAPON_LAST_SLOT = 3;

CGameSprite* Leader() { return FindObject<CGameSprite>(Game().GetGroup().GetGroupLeader()); }

void ShowContextMenu(int32_t menu) {
    LuaCall("actionbarResetState");
    LuaCall("showContextMenu", menu);
}

void SetPickState(PointerMode mode, int32_t kind) {
    CZorGame& game = Game();
    game.SetState(mode, kind);
    game.m_pointer.iconResRef = {};
    game.m_pointer.targetsLeft = -1;
}

// The menu that a key shows or hides, with the global that tells the menus.
void ToggleMenu(const char* menu, const char* global) {
    if (uiIsMenuOnStack(menu)) {
        LuaSetGlobal(global, 0);
        uiPop(menu);
    } else {
        LuaSetGlobal(global, 1);
        uiPush(menu);
    }
}

// The portraits of a group key, those that exist, in order.
std::vector<int16_t> PortraitsOf(int first, int count) {
    std::vector<int16_t> portraits;
    for (int portrait = first; portrait < first + count && portrait < Game().GetNumCharacters(); ++portrait)
        portraits.push_back(static_cast<int16_t>(portrait));
    return portraits;
}

bool HasReadySpell(CGameSprite& leader, SpellBook::Kind book, const CResRef& spell, std::initializer_list<int> levels) {
    for (int level : levels) {
        for (int index = 0;; ++index) {
            const CCreatureFileMemorizedSpell* memorized = leader.GetMemorizedSpell(book, level, index);
            if (!memorized) break;
            if (memorized->m_spell == spell && (memorized->m_flags & CCreatureFileMemorizedSpell::FLAG_READY))
                return true;
        }
    }
    return false;
}

}  // namespace

bool CScreenWorld::PressActionBarType(int32_t type, bool rightWithShift) {
    CZorButtonArray& bar = Game().GetButtonArray();
    const int position = bar.GetButtonId(type);
    if (position < 0) return false;
    if (rightWithShift && m_input.m_bShiftKey) return bar.OnRButtonPressed(position), true;
    return bar.OnLButtonPressed(position), true;
}

void CScreenWorld::PressActionBarPosition(int position) {
    CZorButtonArray& bar = Game().GetButtonArray();
    if (m_input.m_bShiftKey) {
        bar.OnRButtonPressed(position);
    } else {
        bar.OnLButtonPressed(position);
    }
}

// A thief's button: from the bar when it shows one, through the abilities when they hold it, else as if pressed.
void CScreenWorld::PressThiefButton(int32_t type, bool viaAbilities) {
    CZorButtonArray& bar = Game().GetButtonArray();
    if (PressActionBarType(type, false)) {
        LuaSetGlobal("lastShownContextMenu", MENU_ABILITIES);
        return;
    }
    if (viaAbilities && PressActionBarType(CZorButtonArray::BUTTON_ABILITIES, false)) {
        if (PressActionBarType(type, false)) {
            LuaSetGlobal("lastShownContextMenu", MENU_ABILITIES);
        } else {
            Game().SelectToolbar();
        }
        return;
    }
    bar.ProcessActionButton(type, 0);
}

void CScreenWorld::RunKeyCommand(int binding, bool actionBarShown) {
    CZorGame& game = Game();
    CZorButtonArray& bar = game.GetButtonArray();
    const bool campaign = IsCampaignMode();
    CGameArea* area = game.GetVisibleArea();
    static constexpr std::pair<int, uint32_t> SCREENS[] = {
        {KEY_INVENTORY, 3}, {KEY_RECORD, 4},    {KEY_RETURN_TO_GAME, 0}, {KEY_JOURNAL, 2},
        {KEY_MAP, 1},       {KEY_MAGE_BOOK, 5}, {KEY_PRIEST_BOOK, 6},    {KEY_OPTIONS, 7},
    };
    for (auto [key, button] : SCREENS)
        if (key == binding) return OnLeftPanelButtonClick(LeftPanelButton{button});

    if (binding >= KEY_QUICK_SPELL_FIRST && binding <= KEY_QUICK_SPELL_LAST) {
        if (actionBarShown) PressActionBarType(binding - 7, true);
        return;
    }
    if (binding >= KEY_QUICK_WEAPON_FIRST && binding <= KEY_QUICK_WEAPON_LAST) {
        if (campaign) return QuickWeaponInCampaign(binding - KEY_QUICK_WEAPON_FIRST);
        if (actionBarShown) PressActionBarType(binding - 7, true);
        return;
    }
    if (binding >= KEY_QUICK_ITEM_FIRST && binding <= KEY_QUICK_ITEM_LAST) {
        if (!actionBarShown) return;
        if (!campaign) return void(PressActionBarType(binding - 19, true));
        CZorButtonArray::PickQuickSlot(binding - KEY_QUICK_ITEM_FIRST, QUICK_SLOT_ITEM);
        LuaSetGlobal("lastShownContextMenu", MENU_QUICK_ITEMS);
        return;
    }
    if (binding >= KEY_FORMATION_FIRST && binding <= KEY_FORMATION_LAST) {
        if (actionBarShown) PressActionBarType(binding - 29, true);
        return;
    }
    if (binding >= KEY_PORTRAIT_FIRST && binding <= KEY_PORTRAIT_LAST) return SelectPortraitByKey(binding - 175);
    if (binding >= KEY_PORTRAIT_PAIR_FIRST && binding <= KEY_PORTRAIT_PAIR_LAST) {
        const int first = 2 * (binding - KEY_PORTRAIT_PAIR_FIRST);
        if (first < game.GetNumCharacters()) SelectPortraitGroup(PortraitsOf(first, 2));
        return;
    }

    switch (binding) {
        case KEY_MULTIPLAYER:
            if (InSession()) OnLeftPanelButtonClick(LeftPanelButton::MultiPlayer);
            return;
        case KEY_GUARD: {
            CGameSprite* leader = Leader();
            if (!actionBarShown || !leader) return;
            if (game.m_pointer.mode == PointerMode::PickGuard) {
                game.SetState(PointerMode::Normal, 0);
            } else {
                game.SetState(PointerMode::PickGuard, 0);
                LuaSetGlobal("lastShownContextMenu", MENU_ITEMS);
            }
            leader->SetModalState(0, false);
            return;
        }
        case KEY_TURN_UNDEAD:
            if (actionBarShown) PressActionBarType(CZorButtonArray::BUTTON_TURN_UNDEAD, false);
            return;
        case KEY_SONG:
            if (actionBarShown) PressActionBarType(CZorButtonArray::BUTTON_SONG, false);
            return;
        case KEY_SPELL_MENU:
            if (g_OVK && g_OVK->SpellContextClickable()) ShowContextMenu(MENU_SPELLS);
            return;
        case KEY_ITEM_MENU: return ShowContextMenu(MENU_QUICK_ITEMS);
        case KEY_TALK: {
            LuaCall("Zorbelin_PopMenu", "WORLD_CONTEXT_BAR");
            const bool talking =
                game.m_pointer.modeParameter == TARGET_TALK && game.m_pointer.mode == PointerMode::PickObject;
            if (talking) {
                SetPickState(PointerMode::Normal, 0);
            } else {
                SetPickState(PointerMode::PickObject, TARGET_TALK);
            }
            return;
        }
        case KEY_PICK_POCKETS:
        case KEY_STEALTH:
        case KEY_FIND_TRAPS: {
            if (!campaign && !actionBarShown) return;
            static constexpr std::pair<int, int32_t> THIEVING[] = {
                {KEY_PICK_POCKETS, CZorButtonArray::BUTTON_PICK_POCKETS},
                {KEY_STEALTH, CZorButtonArray::BUTTON_STEALTH},
                {KEY_FIND_TRAPS, CZorButtonArray::BUTTON_FIND_TRAPS}};
            for (auto [key, type] : THIEVING)
                if (key == binding) PressThiefButton(type, binding == KEY_PICK_POCKETS);
            return;
        }
        case KEY_STOP:
            if (!actionBarShown) return;
            bar.SetState(CZorButtonArray::STATE_GROUP);
            PressActionBarType(CZorButtonArray::BUTTON_STOP, false);
            return;
        case KEY_ATTACK:
            if (!actionBarShown) return;
            uiPop("WORLD_CONTEXT_BAR");
            bar.SetState(CZorButtonArray::STATE_GROUP);
            PressActionBarType(CZorButtonArray::BUTTON_ATTACK, false);
            return;
        case KEY_ABILITY_MENU:
            if (g_OVK && g_OVK->SpecialAbilitiesContextClickable()) ShowContextMenu(MENU_ABILITIES);
            return;
        case KEY_EQUIP_MELEE:
        case KEY_EQUIP_RANGED: {
            CGameSprite* leader = Leader();
            if (!actionBarShown || bar.GetButtonId(CZorButtonArray::BUTTON_QUICK_WEAPON) < 0 || !leader) return;
            if (binding == KEY_EQUIP_MELEE) {
                leader->EquipMostDamagingMelee();
            } else {
                leader->EquipRanged();
            }
            return;
        }
        case KEY_CHAT: return FocusChatEditBox();
        case KEY_LOCATION: {
            if (!area) return;
            const CPoint world = area->GetView().ScreenToWorld(g_pTavoshMivrel->m_ptPointer);
            return GenerateLocationMessage(world.x, world.y);
        }
        case KEY_REST: return OnRestButtonClick();
        case KEY_PAUSE:
            // Only ever pauses: the clock must be running.
            if (game.m_worldTime.m_bActive) TogglePauseGame(true, true, 0, true, false);
            return;
        case KEY_FRONT_THREE: return SelectPortraitGroup(PortraitsOf(0, 3));
        case KEY_BACK_THREE:
            if (game.GetNumCharacters() >= 4) SelectPortraitGroup(PortraitsOf(3, 3));
            return;
        case KEY_SELECT_ALL:
            if (!game.SelectAll(true)) game.CenterOnGroupLeader();
            return;
        case KEY_ZOOM_IN:
        case KEY_ZOOM_OUT: {
            if (!area || !area->GetView().m_bZoomEnabled) return;
            CZorbelin& view = area->GetView();
            view.AdjustZoom(binding == KEY_ZOOM_IN ? -ZOOM_STEP : ZOOM_STEP);
            if (view.m_fZoom < CZorbelin::MAXZOOM_IN) view.SetZoom(CZorbelin::MAXZOOM_IN, false);
            if (view.m_fZoom > CZorbelin::MAXZOOM_OUT) view.SetZoom(CZorbelin::MAXZOOM_OUT, false);
            view.AdjustViewportForZoom();
            return;
        }
        case KEY_SCROLL_UP: return ScrollByKey(true, ScrollKey::Up);
        case KEY_SCROLL_RIGHT: return ScrollByKey(true, ScrollKey::Right);
        case KEY_SCROLL_DOWN: return ScrollByKey(true, ScrollKey::Down);
        case KEY_SCROLL_LEFT: return ScrollByKey(true, ScrollKey::Left);
        case KEY_ALWAYS_RUN: Options().m_bAlwaysRun = !Options().m_bAlwaysRun; return;
        case KEY_LOCK_VIEW: LockScrollSelected(); return;
        case KEY_FORMATIONS_MENU: LuaCall("toggleFormationsMenu"); return;
        case KEY_DIALOG_HISTORY: return ShowDialogHistory();
        case KEY_QUICK_LOOT:
            if (!uiIsMenuOnStack("WORLD_QUICKLOOT")) UpdateGroundItems();
            return ToggleMenu("WORLD_QUICKLOOT", "quickLootToggle");
        case KEY_COMBAT_LOG: return ToggleMenu("WORLD_COMBATLOG", "combatLogToggle");
        case KEY_CONTEXT_MENU: return ShowContextMenu(MENU_ITEMS);
        default: return QuickSpellByKey(binding);
    }
}

void CScreenWorld::RunKeyRelease(int binding) {
    CZorGame& game = Game();
    switch (binding) {
        case KEY_QUICK_LOAD:
            QuickLoad();
            // The clock takes a step in any case.
            game.m_worldTime.m_gameTime += 1;
            game.m_worldTime.CheckForTriggerEventPast();
            return;
        case KEY_HIDE_INTERFACE:
            m_panels.m_nUnhideCount = 0;
            m_panels.m_nCutsceneHideCount = 0;
            if (g_pTavoshMivrel->m_bInterfaceHideAllowed) uiSetHidden(!uiIsHidden());
            return;
        case KEY_RIGHT_SIDEBAR: LuaCall("toggleSidebar", "RIGHT"); return;
        case KEY_QUICK_SAVE: return OnQuickSaveButtonClick(false);
        case KEY_PARTY_AI: game.ToggleAI(); return;
        case KEY_LEFT_SIDEBAR: LuaCall("toggleSidebar", "LEFT"); return;
        case KEY_SCROLL_UP: return ScrollByKey(false, ScrollKey::Up);
        case KEY_SCROLL_RIGHT: return ScrollByKey(false, ScrollKey::Right);
        case KEY_SCROLL_DOWN: return ScrollByKey(false, ScrollKey::Down);
        case KEY_SCROLL_LEFT: return ScrollByKey(false, ScrollKey::Left);
        default: return;
    }
}

// The save is checked whole before the running game gives way to it, so a damaged one leaves the game as it was.
void CScreenWorld::QuickLoad() {
    if (InSession()) return;
    CZorGame& game = Game();
    const int slot = game.m_campaign.m_bExpansionPack ? CZorGame::SAVESLOT_QUICK_MHX : CZorGame::SAVESLOT_QUICK;
    const CString name = game.GetSaveGameName(slot, 2);
    if (name.IsEmpty() || !game.SaveGameExists(name, 0)) return;
    const CString previous = game.m_lifecycle.saveName;
    game.m_lifecycle.saveName = name;
    if (!game.LoadGame(true, false)) {
        game.m_lifecycle.saveName = previous;
        return;
    }
    if (CTavoshEngine* active = g_pTavoshMivrel->GetActiveEngine()) active->SelectEngine(this);
}

// The history is the panel that the menus open by their own button, in its viewing mode.
void CScreenWorld::ShowDialogHistory() {
    LuaRun("dialogViewMode = 1");
    StartDialogHistory();
}

void CScreenWorld::EndSpecialMode() {
    CZorGame& game = Game();
    game.m_pointer.iconIndex = CZorButtonArray::NO_BUTTON;
    game.GetButtonArray().ResetState();
    if (CGameSprite* leader = Leader()) {
        leader->m_timedEffectList.RemoveOneOfType(leader, OPCODE_FORCE_SURGE);
        leader->m_equipedEffectList.RemoveOneOfType(leader, OPCODE_FORCE_SURGE);
        leader->m_rebuild.m_bEffectsChanged = true;
    }
}

// ---- Portraits

void CScreenWorld::SelectPortraitByKey(int portrait) {
    CZorGame& game = Game();
    const int32_t id = portrait < game.GetNumCharacters() ? game.GetCharacterId(portrait) : NO_OBJECT;
    if (game.m_pointer.mode != PointerMode::Normal) {
        CGameSprite* member = FindObject<CGameSprite>(id);
        if (!member || member->GetArea() != game.GetVisibleArea()) return;
        if (game.m_pointer.mode == PointerMode::PickPoint) {
            member->GetArea()->OnActionButtonClickGround(member->GetPos());
        } else {
            member->OnActionButton(member->GetPos());
        }
        return;
    }
    const std::vector<int32_t> selected = game.GetGroup().GetGroupList();
    if (selected.size() == 1 && selected.front() == game.GetGroup().GetGroupLeader() && selected.front() == id)
        return game.OnPortraitLDblClick(static_cast<int16_t>(portrait));
    if (!m_input.m_bCtrlKey && !m_input.m_bShiftKey) game.UnselectAll();
    game.SelectCharacter(id, true);
    game.SelectToolbar();
}

void CScreenWorld::SelectPortraitGroup(const std::vector<int16_t>& portraits) {
    CZorGame& game = Game();
    if (portraits.empty()) return;
    const std::vector<int32_t> selected = game.GetGroup().GetGroupList();
    bool same = selected.size() == portraits.size();
    for (size_t i = 0; same && i < portraits.size(); ++i) same = selected[i] == game.GetCharacterId(portraits[i]);
    if (same) return game.OnPortraitLDblClick(portraits.front());
    if (!m_input.m_bCtrlKey && !m_input.m_bShiftKey) game.UnselectAll();
    for (size_t i = 0; i < portraits.size(); ++i) game.SelectCharacter(game.GetCharacterId(portraits[i]), i == 0);
    game.SelectToolbar();
}

// ---- Quick weapons and quick spells

void CScreenWorld::QuickWeaponInCampaign(int slot) {
    CGameSprite* leader = Leader();
    if (!leader) return;
    if (!leader->CanChangeWeapon() && leader->m_equipment.m_selectedWeapon != SlotOf(SLOT_WEAPON, slot)) {
        leader->FeedBack(CGameSprite::FEEDBACK_ITEMCURSED);
        return;
    }
    CButtonData data;
    CZorButtonArray::GetQuickSlotData(std::min(slot, QUICK_WEAPON_LAST_SLOT), data, QUICK_SLOT_WEAPON);
    const CAbilityId& weapon = data.m_abilityId;
    if (weapon.m_resRef.IsValid()) {
        if (CItem* item = leader->m_equipment.GetItem(weapon.m_nSlot)) item->Equip(leader, weapon.m_nSlot, false);
        leader->SelectWeaponAbility(static_cast<uint8_t>(weapon.m_nSlot), 0, true, true);
    } else {
        CZorButtonArray::PickQuickSlot(slot, QUICK_SLOT_WEAPON);
    }
    SetPickState(PointerMode::PickObject, TARGET_WEAPON);
    LuaSetGlobal("lastShownContextMenu", MENU_ITEMS);
}

void CScreenWorld::QuickSpellByKey(int binding) {
    CGameSprite* leader = Leader();
    if (!leader) return;
    CGameButtonList spells = leader->GetQuickButtons(2, false);
    const bool specials = IsCampaignMode() && g_OVK;
    if (spells.entries.empty() && !specials) return;
    // The scripts name the key by a string reference; without one nothing answers to it.
    const LuaStackGuard guard;
    if (!LuaLoad(g_lua, FormatString("return findKeyNameById(%d)", binding + 1), "=engine") ||
        !LuaProtectedCall(g_lua, 0, 1) || LuaIsNil(g_lua, -1)) {
        return;
    }
    const CString keyText = FetchString(static_cast<uint32_t>(LuaToInt(g_lua, -1)));
    const auto ready = [leader](const CButtonData& button, int32_t menu) {
        leader->SetModalState(0, true);
        leader->ReadySpell(button, false);
        LuaSetGlobal("lastShownContextMenu", menu);
    };

    for (const CButtonData& spell : spells.entries) {
        if (FetchString(spell.m_nName) != keyText) continue;
        const CResRef& resRef = spell.m_abilityId.m_resRef;
        const std::string_view name = resRef.View();
        const bool mage =
            name.find("SPWI") != std::string_view::npos && HasReadySpell(*leader, SpellBook::MAGE, resRef, {1, 0});
        const bool priest =
            name.find("SPPR") != std::string_view::npos && HasReadySpell(*leader, SpellBook::PRIEST, resRef, {1, 0});
        const bool innate =
            name.find("SPIN") != std::string_view::npos && HasReadySpell(*leader, SpellBook::INNATE, resRef, {0});
        if (!mage && !priest && !innate) continue;
        ready(spell, MENU_SPELLS);
        break;
    }
    if (!specials) return;

    // The campaign's special abilities answer to their key as well, all that bear its name.
    std::array<int32_t, COstravelle::SPECIAL_BUTTONS> types{};
    const int filled = std::clamp(g_OVK->SetButtonArraySpecials(types.data()), 0, COstravelle::SPECIAL_BUTTONS);
    for (int slot = 0; slot < filled; ++slot) {
        const CButtonData& ability = g_OVK->m_specialButtons[slot];
        if (types[slot] == CZorButtonArray::BUTTON_SPECIAL && FetchString(ability.m_nName) == keyText)
            ready(ability, MENU_ABILITIES);
    }
}
