// Picking an item up, putting it down, exchanging, stacking and splitting between the hand and a slot, and dropping it
// on a portrait. Who may wear what is the game's; this decides which of its swaps to call, and brings the quick
// buttons, the portraits and the error line up to date around the call.
#include <algorithm>
#include <ranges>

#include <lua.hpp>

#include "app/tavosh_mivrel.h"
#include "campaign/ostravelle.h"
#include "foundation/engine_settings.h"
#include "foundation/lua.h"
#include "foundation/random.h"
#include "net/messages/item_messages.h"
#include "screens/ingame/inventory_screen.h"
#include "screens/world/button_array.h"
#include "world/creature/inventory/slots.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/item.h"
#include "world/rules/rule_tables.h"

namespace {

constexpr uint32_t STRREF_PACK_FULL = 0xF00000 + 58;
constexpr uint32_t STRREF_TARGET_DEAD = 0xF00000 + 898;
constexpr uint32_t STRREF_OUT_OF_RANGE = 0xF00000 + 899;
constexpr uint32_t STRREF_NO_WEAPON = 0xF00000 + 1816;
// The remarks of the campaign's member who will hold no weapon.
constexpr uint32_t STRREF_REFUSES_BLADE = 0xF00000 + 1807;
constexpr uint32_t STRREF_REFUSES_WEAPON = 0xF00000 + 1805;
constexpr uint32_t STRREF_REFUSES_WEAPON_TOO = 0xF00000 + 1806;
constexpr uint16_t BLADES[] = {ITEM_DAGGER, ITEM_MACE, ITEM_SHORT_SWORD, ITEM_LONG_SWORD, ITEM_HAMMER, ITEM_AXE};
constexpr int RANDOM_REMARK_BIT = 1 << 14;

constexpr int16_t NEW_SLOT = 0x7FFF;
constexpr uint32_t NO_ERROR = UINT32_MAX;

// The portrait of a member who could use the carried item best, and of one who cannot use it.
constexpr uint32_t COLOR_BEST_USER = 0x5500FFFF;
constexpr uint32_t COLOR_CANNOT_USE = 0xAA000000;
// Item kinds that no one is rated with: keys, coins, gems, bags and books.
constexpr uint16_t UNRATED_TYPES[] = {ITEM_KEY, ITEM_COIN, ITEM_GEM, ITEM_BAG, ITEM_BOOK};

// The kinds of body slot that SwapWithSlot swaps in the same way, in the order in which a button is looked for.
constexpr EquipmentSlotTypes BODY_TYPES[] = {SLOT_ARMOR,   SLOT_GAUNTLETS, SLOT_HELMET, SLOT_AMULET, SLOT_BELT,
                                             SLOT_RING,    SLOT_CLOAK,     SLOT_BOOTS,  SLOT_SHIELD, SLOT_LENS_EAR,
                                             SLOT_EYE_EAR, SLOT_TATTOO,    SLOT_HAND,   SLOT_CHEST,  SLOT_WRIST};

int32_t IndexOf(EquipmentSlotTypes type, int32_t buttonId) {
    const auto slots = Rules().GetInventorySlots(type);
    const auto found = std::ranges::find(slots, buttonId, &InventorySlot::buttonId);
    return found == slots.end() ? NO_SLOT : static_cast<int32_t>(found - slots.begin());
}

CGameSprite* PartyMember(int32_t portrait) { return FindObject<CGameSprite>(Game().GetCharacterId(portrait)); }

void RefreshActionBar() { Game().GetButtonArray().UpdateState(); }

// The menus' own refresh, when they have one; what goes wrong in it is theirs.
void RunResetStatsDisplay() {
    const LuaStackGuard guard;
    if (luaL_loadstring(g_lua, "resetStatsDisplay()") == LUA_OK) lua_pcall(g_lua, 0, 0, 0);
}

bool Holds(const CGameSprite& character, int32_t slot) { return character.m_equipment.GetItem(slot) != nullptr; }

void EmptyQuickWeapon(CGameSprite& character, int32_t index) {
    auto& buttons = character.m_quickButtons.quickWeapons;
    if (index >= 0 && index < static_cast<int32_t>(buttons.size())) buttons[index] = CButtonData{};
}

void EmptyQuickItem(CGameSprite& character, int32_t index) {
    auto& buttons = character.m_quickButtons.quickItems;
    if (index >= 0 && index < static_cast<int32_t>(buttons.size())) buttons[index] = CButtonData{};
}

void SelectFist(CGameSprite& character, int32_t fist) {
    character.SelectWeaponAbility(static_cast<uint8_t>(fist), 0, true, true);
}

// The launcher that shot from the quiver before the swap lets go of it: its button empties when the quiver was what
// it shot, or when the button still shows what is now in hand.
void ForgetQuiver(CGameSprite& character, int32_t slot, int32_t notedIndex, int32_t notedSelected, const CItem* held) {
    const auto& buttons = character.m_quickButtons.quickWeapons;
    if (notedIndex == NO_SLOT || notedIndex >= static_cast<int32_t>(buttons.size())) return;
    const CButtonData& button = buttons[static_cast<size_t>(notedIndex)];
    const bool showsHeld = held && button.m_nCount == held->GetUsageCount(0) && button.m_icon == held->GetItemIcon();
    if (notedSelected == slot || showsHeld) EmptyQuickWeapon(character, notedIndex);
}

}  // namespace

bool CScreenInventory::SwapWithSlot(int32_t buttonId, bool feedback, uint16_t count, bool stack) {
    // The menus only grey what may not be changed; unasked here, a player could change another player's character,
    // or one that an effect bars, since permissions and effects change while the screen is shown.
    if (!CheckMultiPlayerViewable()) return false;
    return SwapSlot(buttonId, feedback, count, stack);
}

bool CScreenInventory::SwapSlot(int32_t buttonId, bool feedback, uint16_t count, bool stack) {
    const int16_t portrait = GetShownPortrait();
    const CRuleTables& rules = Rules();
    if (!IsSlotValid(buttonId)) {
        if (IsCampaignMode()) COstravelle::LetZodezBeCreepy(portrait, m_pTempItem.get());
        return false;
    }
    CGameSprite* character = GetShownCharacter();
    const int32_t firstWeaponButton = rules.GetInventorySlotButtonIDFromType(SLOT_WEAPON, 0);
    if (IsCampaignMode() && buttonId == firstWeaponButton && !m_pTempItem && character &&
        !Holds(*character, rules.GetInventorySlotEquipmentOffsetFromType(SLOT_WEAPON, 0))) {
        const int32_t usable = Game().GetNumQuickWeaponSlots(portrait);
        const auto weapons = rules.GetInventorySlots(SLOT_WEAPON);
        const auto shown = weapons.first(std::min(weapons.size(), static_cast<size_t>(std::max(usable, 0))));
        const bool anyWeapon =
            std::ranges::any_of(shown, [&](const InventorySlot& slot) { return Holds(*character, slot.offset); });
        if (!anyWeapon) {
            if (feedback) {
                const auto id = COstravelle::OVGetCharacterIDFromScriptName(character->GetAIType().m_sName.View());
                SetErrorString2(STRREF_NO_WEAPON, COstravelle::GetInventoryVOSoundResRef(id).GetResRefStr(), 0xFFFFFF);
            }
            return false;
        }
    }
    if (!IsCharacterInRange(portrait)) {
        if (feedback) SetErrorString(STRREF_OUT_OF_RANGE);
        return false;
    }

    const std::unique_ptr<CItem> before = m_pTempItem ? std::make_unique<CItem>(*m_pTempItem) : nullptr;
    const bool carried = m_pTempItem != nullptr;
    uint32_t error = NO_ERROR;
    bool changed = false;
    bool equipped = false;
    bool ground = false;
    const int32_t slot = rules.GetInventorySlotEquipmentOffsetFromButtonID(buttonId);

    if (IndexOf(SLOT_INVENTORY, buttonId) != NO_SLOT) {
        changed =
            Game().SwapItemPersonalInventory(portrait, m_pTempItem, static_cast<int16_t>(slot), error, count, 0, stack);
        if (changed) UpdateCursorShape(0);
    } else if (const int32_t quiver = IndexOf(SLOT_QUIVER, buttonId); quiver != NO_SLOT) {
        // A full stack of the same ammunition takes no more, and says nothing.
        const CItem* there = character ? character->m_equipment.GetItem(slot) : nullptr;
        if (there && m_pTempItem && there->GetResRef() == m_pTempItem->GetResRef() &&
            there->GetUsageCount(0) == there->GetMaxStackable())
            return false;
        changed = equipped = SwapQuiver(character, buttonId, quiver, count, carried, error);
    } else if (const int32_t weapon = IndexOf(SLOT_WEAPON, buttonId); weapon != NO_SLOT) {
        changed = equipped = SwapWeapon(buttonId, weapon, count, carried, error);
    } else if (const int32_t quick = IndexOf(SLOT_QUICK_ITEM, buttonId); quick != NO_SLOT) {
        changed = equipped = SwapQuickItem(buttonId, quick, count, carried, error);
    } else if (std::ranges::any_of(BODY_TYPES,
                                   [&](EquipmentSlotTypes type) { return IndexOf(type, buttonId) != NO_SLOT; })) {
        changed = Game().SwapItemPersonal(portrait, slot, m_pTempItem, error, count, 0, nullptr);
        if (changed && GetShownCharacter()) RefreshActionBar();
        equipped = changed;
    } else if (const int32_t place = IndexOf(SLOT_GROUND, buttonId); place != NO_SLOT) {
        ground = true;
        const int32_t pile = FetchGroundPile(portrait, false);
        if (pile != NO_OBJECT) {
            changed = Game().SwapItemGround(pile, static_cast<int16_t>(m_nGroundPageStart + place), m_pTempItem, error,
                                            count, 0);
            if (changed) PostMessage(CMessageContainerAddItem({}, NEW_SLOT, true, pile, pile));
        }
    }

    BankCarriedGold();
    if (changed) {
        ClearPortraitHighlighting();
        if (feedback) PlaySwapSound(before.get(), m_pTempItem.get());
    }
    RunResetStatsDisplay();
    HighlightPortraits();

    if (changed) {
        if (feedback && m_nPendingMessage != 0) error = std::exchange(m_nPendingMessage, 0u);
        SetErrorString(equipped && error != NO_ERROR ? error : NO_ERROR);
        m_nTempItemOriginalCharacter = m_pTempItem ? portrait : NO_CHARACTER;
        m_nTempItemOriginalButton = m_pTempItem ? buttonId : NO_SLOT;
    } else {
        SetErrorString(feedback ? error : NO_ERROR);
    }
    if (!ground) RefreshShown();
    if (IsCampaignMode() && !changed && m_pTempItem) {
        const uint16_t type = m_pTempItem->GetItemType();
        if ((type < ITEM_BOW || type > ITEM_POLEARM) && type != ITEM_TEETH)
            COstravelle::LetZodezBeCreepy(portrait, m_pTempItem.get());
    }
    return changed;
}

bool CScreenInventory::SwapQuiver(CGameSprite* character, int32_t buttonId, int32_t index, uint16_t count, bool carried,
                                  uint32_t& error) {
    const CRuleTables& rules = Rules();
    const int16_t portrait = GetShownPortrait();
    const int32_t slot = rules.GetInventorySlotEquipmentOffsetFromButtonID(buttonId);

    // The launcher that shot from this quiver, and what was in hand, before the swap.
    int32_t notedIndex = NO_SLOT;
    int32_t notedSelected = NO_SLOT;
    if (character) {
        const int16_t launcher = character->GetLauncherSlot(static_cast<int16_t>(slot), 0);
        if (IsQuiverLauncher(launcher)) {
            notedIndex = rules.GetInventorySlotIndexFromOffset(SLOT_WEAPON, launcher);
            notedSelected = character->m_equipment.m_selectedWeapon;
        }
    }

    const bool swapped = Game().SwapItemPersonal(portrait, slot, m_pTempItem, error, count, 0, nullptr);
    character = GetShownCharacter();
    const COstravelle::CharacterId campaignId =
        character && IsCampaignMode()
            ? COstravelle::OVGetCharacterIDFromScriptName(character->GetAIType().m_sName.View())
            : COstravelle::CHARACTER_NONE;
    const int32_t fist = rules.GetInventorySlotEquipmentOffsetFromType(SLOT_FIST, 0);
    if (swapped && character) {
        const int16_t launcher = character->GetLauncherSlot(static_cast<int16_t>(slot), 0);
        const int32_t position = IsQuiverLauncher(launcher) ? rules.GetInventorySlotIndexFromOffset(
                                                                  IsCampaignMode() ? SLOT_FIST : SLOT_WEAPON, launcher)
                                                            : NO_SLOT;
        // The launcher that uses the quiver shoots what it now holds, and that ends it: the fists below would take the
        // launcher itself out of hand.
        const bool loaded = position != NO_SLOT && (Holds(*character, slot) || carried);
        if (loaded) {
            character->SelectWeaponAbility(static_cast<uint8_t>(slot), 0, true, true);
            LoadQuickWeapon(*character, position, slot, 0);
        } else {
            if (position != NO_SLOT) EmptyQuickWeapon(*character, position);
            ForgetQuiver(*character, slot, notedIndex, notedSelected, m_pTempItem.get());
            if (campaignId == COstravelle::CHARACTER_DEDEZA) SelectFist(*character, fist);
            for (const InventorySlot& each : rules.GetInventorySlots(SLOT_FIST)) {
                const int32_t selected = character->m_equipment.m_selectedWeapon;
                if (each.offset == selected || slot == selected) SelectFist(*character, each.offset);
            }
        }
    } else if (!swapped && IsCampaignMode() && index == 0 && !m_pTempItem && character &&
               campaignId == COstravelle::CHARACTER_DEDEZA) {
        SelectFist(*character, fist);
    }
    RefreshActionBar();
    return swapped;
}

bool CScreenInventory::SwapWeapon(int32_t buttonId, int32_t index, uint16_t count, bool carried, uint32_t& error) {
    const CRuleTables& rules = Rules();
    const int16_t portrait = GetShownPortrait();
    // The slot itself, never the fist that the empty button shows.
    const int32_t slot = MapButtonIdToInventoryId(buttonId, true);
    const bool swapped = Game().SwapItemPersonal(portrait, slot, m_pTempItem, error, count, 0, nullptr);
    CGameSprite* character = GetShownCharacter();
    if (swapped && character) {
        if ((Holds(*character, slot) || carried) &&
            character->SelectWeaponAbility(static_cast<uint8_t>(slot), 0, true, true)) {
            LoadQuickWeapon(*character, index, slot, 0);
        } else {
            EmptyQuickWeapon(*character, index);
            const int32_t selected = character->m_equipment.m_selectedWeapon;
            for (const InventorySlot& fist : rules.GetInventorySlots(SLOT_FIST)) {
                if (fist.offset != selected && slot != selected) continue;
                SelectFist(*character, fist.offset);
                break;
            }
            character->ProcessEffectList(true);
        }
        RefreshActionBar();
    } else if (!swapped && m_pTempItem && character && IsCampaignMode() &&
               COstravelle::OVGetCharacterIDFromScriptName(character->GetAIType().m_sName.View()) ==
                   COstravelle::CHARACTER_ZODEZ) {
        if (std::ranges::find(BLADES, m_pTempItem->GetItemType()) != std::end(BLADES)) {
            error = STRREF_REFUSES_BLADE;
        } else {
            error = (Rand() & RANDOM_REMARK_BIT) == 0 ? STRREF_REFUSES_WEAPON : STRREF_REFUSES_WEAPON_TOO;
        }
    }
    return swapped;
}

bool CScreenInventory::SwapQuickItem(int32_t buttonId, int32_t index, uint16_t count, bool carried, uint32_t& error) {
    const int16_t portrait = GetShownPortrait();
    const int32_t slot = Rules().GetInventorySlotEquipmentOffsetFromButtonID(buttonId);
    const bool swapped = Game().SwapItemPersonal(portrait, slot, m_pTempItem, error, count, 0, nullptr);
    CGameSprite* character = GetShownCharacter();
    if (swapped && character) {
        if (Holds(*character, slot) || carried) {
            LoadQuickItem(*character, index, slot, 0);
        } else {
            EmptyQuickItem(*character, index);
        }
        RefreshActionBar();
    }
    return swapped;
}

void CScreenInventory::BankCarriedGold() {
    if (!m_pTempItem || m_pTempItem->GetResRef() != CITEM_RANDOM_GOLD_RESREF) return;
    Game().AddPartyGold(m_pTempItem->GetUsageCount(0));
    const CItem* gold = m_pTempItem.get();
    PlaySwapSound(nullptr, gold);
    Game().AddDisposableItem(std::move(m_pTempItem));
}

void CScreenInventory::HighlightPortraits() {
    const CItem* held = m_pTempItem.get();
    if (!held || IsCampaignMode() || !held->IsIdentified()) return;
    const uint16_t type = held->GetItemType();
    if (std::ranges::find(UNRATED_TYPES, type) != std::end(UNRATED_TYPES)) return;
    const int32_t slot = held->GetInventorySlotType();
    if (slot == NO_SLOT) return;
    if (Rules().IsSlotOfType(slot, SLOT_QUICK_ITEM) && held->GetAbilityCount() == 0) return;

    struct Rating {
        CGameSprite* member;
        float value;
    };
    std::vector<Rating> users;
    for (int16_t portrait = 0; portrait < Game().GetNumCharacters(); ++portrait) {
        CGameSprite* member = PartyMember(portrait);
        if (!member) continue;
        float rating = 0;
        CString text;
        if (member->GetRatingWithItem(rating, text, slot)) {
            users.push_back({member, rating});
            continue;
        }
        member->m_portrait.m_bHighlight = true;
        member->m_portrait.m_highlightColor = COLOR_CANNOT_USE;
    }
    float best = 0;
    for (const Rating& user : users) best = std::max(best, user.value);
    if (best <= 0) return;
    for (const Rating& user : users) {
        if (user.value != best) continue;
        user.member->m_portrait.m_bHighlight = true;
        user.member->m_portrait.m_highlightColor = COLOR_BEST_USER;
    }
}

bool CScreenInventory::SwapWithPortrait(int16_t portrait, bool feedback) {
    // As for a slot: the hand belongs to a character that this player may change.
    if (!CheckMultiPlayerViewable()) return false;
    int16_t slot = NEW_SLOT;
    uint32_t error = NO_ERROR;
    bool swapped = false;
    const std::unique_ptr<CItem> before = m_pTempItem ? std::make_unique<CItem>(*m_pTempItem) : nullptr;
    if (portrait == m_nTempItemOriginalCharacter) {
        slot = Game().FindEmptyItemPersonalInventory(portrait);
        if (slot < 0) error = STRREF_PACK_FULL;
    } else if (!IsCharacterInRange(portrait)) {
        error = IsCharacterDead(portrait) ? STRREF_TARGET_DEAD : STRREF_OUT_OF_RANGE;
    }
    if (error == NO_ERROR) {
        swapped = Game().SwapItemPersonalInventory(portrait, m_pTempItem, slot, error, WHOLE_STACK, 0, true);
    }
    if (!swapped) {
        if (feedback) SetErrorString(error);
        return false;
    }
    UpdateCursorShape(0);
    RunResetStatsDisplay();
    RefreshShown();
    ClearPortraitHighlighting();
    if (feedback) {
        SetErrorString(NO_ERROR);
        PlaySwapSound(before.get(), m_pTempItem.get());
    }
    m_nTempItemOriginalCharacter = NO_CHARACTER;
    m_nTempItemOriginalButton = NO_SLOT;
    return true;
}
