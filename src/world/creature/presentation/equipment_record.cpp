// The equipment of a creature's record, as the inventory screen draws it: an entry for every button with the item or
// the picture of the empty slot, its tooltip, and while that screen is shown what its buttons may do. On the way the
// creature's quick weapons and quick items follow what it holds.
#include <optional>
#include <string_view>

#include "app/tavosh_mivrel.h"
#include "campaign/ostravelle.h"
#include "foundation/engine_settings.h"
#include "foundation/lua.h"
#include "screens/ingame/inventory_screen.h"
#include "world/creature/inventory/slots.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/item.h"

namespace {

// Engine strings: the name of an empty place on the ground.
constexpr uint32_t NAME_GROUND = 0xF003F4;
// The inventory screen lists no more of an item's abilities.
constexpr int32_t ABILITIES_SHOWN = 5;
constexpr int32_t NO_CHARACTER = CTavoshEngine::NO_CHARACTER;

enum class SlotName {
    Fixed,    // the row's name
    Ring,     // the row's name for the first ring, another for the rest
    LeftEar,  // by the campaign companion who wears it
    RightEar,
};

// In the order in which a button is looked for among them. `picture` is what an empty slot shows.
struct SlotKind {
    EquipmentSlotTypes type;
    const char* picture;
    uint32_t name;
    SlotName naming = SlotName::Fixed;
};
constexpr SlotKind SLOT_KINDS[] = {
    {SLOT_WEAPON, "STONWEAP", 0xF0047B},
    {SLOT_QUIVER, "STONQUIV", 0xF0047C},
    {SLOT_GAUNTLETS, "STONGLET", 0xF003ED},
    {SLOT_ARMOR, "STONARM", 0xF00338},
    {SLOT_HELMET, "STONHELM", 0xF003FA},
    {SLOT_AMULET, "STONAMUL", 0xF00333},
    {SLOT_BELT, "STONBELT", 0xF00345},
    {SLOT_RING, "STONRING", 0xF00445, SlotName::Ring},
    {SLOT_SHIELD, "STONSHIL", 0xF004A4},
    {SLOT_BOOTS, "STONBOOT", 0xF0035C},
    {SLOT_CLOAK, "STONCLOK", 0xF00391},
    {SLOT_QUICK_ITEM, "", 0xF0047A},
    {SLOT_INVENTORY, "", 0xF003F5},
    {SLOT_TATTOO, "STONRING", 0xF006F2},
    {SLOT_LENS_EAR, "STONRING", 0xF006ED, SlotName::LeftEar},
    {SLOT_EYE_EAR, "STONRING", 0xF006EE, SlotName::RightEar},
    {SLOT_HAND, "STONRING", 0xF006F6},
    {SLOT_CHEST, "STONRING", 0xF006F3},
    {SLOT_WRIST, "STONRING", 0xF006F7},
};
constexpr uint32_t NAME_OTHER_RINGS = 0xF00495;
// The ears of the companions who wear something of their own there.
constexpr uint32_t NAME_LEFT_EAR_DEDEZA = 0xF006F0;
constexpr uint32_t NAME_LEFT_EAR_VOVIDER = 0xF006F1;
constexpr uint32_t NAME_RIGHT_EAR_ZORUREZI = 0xF006EF;

bool IsNamed(const CGameSprite& creature, std::string_view name) {
    return CompareNoCase(creature.GetAIType().m_sName.View(), name) == 0;
}

uint32_t SlotNameOf(const SlotKind& kind, int32_t index, const CGameSprite& creature) {
    switch (kind.naming) {
        case SlotName::Fixed: break;
        case SlotName::Ring: return index == 0 ? kind.name : NAME_OTHER_RINGS;
        case SlotName::LeftEar:
            if (IsNamed(creature, "DEDEZA")) return NAME_LEFT_EAR_DEDEZA;
            if (IsNamed(creature, "VOVIDER")) return NAME_LEFT_EAR_VOVIDER;
            break;
        case SlotName::RightEar:
            if (IsNamed(creature, "Zorurezi")) return NAME_RIGHT_EAR_ZORUREZI;
            break;
    }
    return kind.name;
}

// The button's place among the slots of the type, or NO_SLOT.
int32_t IndexOfButton(EquipmentSlotTypes type, int32_t buttonId) {
    const auto slots = SlotsOf(type);
    for (size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].buttonId == buttonId) return static_cast<int32_t>(i);
    }
    return NO_SLOT;
}

// What a button shows.
struct ShownSlot {
    const CItem* item = nullptr;
    CResRef picture;  // of the empty slot; empty for the places that have none
    uint32_t tooltip = UINT32_MAX;
    bool launcher = false;  // a weapon slot whose item shoots what the quiver holds
    int32_t selectedAbility = 0;
};

// The inventory screen while it is the one shown.
CScreenInventory* ActiveInventory() {
    if (!g_pTavoshMivrel || !g_pTavoshMivrel->IsActive(Screen::Inventory)) return nullptr;
    return g_pTavoshMivrel->GetEngineInventory();
}

// The item's own table, as the item writes it.
void SetItemTable(LuaTable& entry, const CItem& item) {
    const LuaStackGuard guard;
    item.PushToLua();
    const LuaTable table = LuaTable::OnTop();
    entry.Set("item", table);
}

void WriteAbilities(LuaTable& entry, CScreenInventory& screen, int32_t buttonId, const ShownSlot& shown,
                    int32_t selectedWeapon) {
    const std::vector<CButtonData> abilities = screen.GetAbilitiesList(buttonId);
    LuaTable list = entry.NewTable("abilities");
    for (int32_t k = 0; k < ABILITIES_SHOWN && k < static_cast<int32_t>(abilities.size()); ++k) {
        const CAbilityId& ability = abilities[k].m_abilityId;
        const bool selected = shown.launcher ? ability.m_nSlot == selectedWeapon : shown.selectedAbility == k;
        list.NewTable(k + 1)
            .Set("icon", abilities[k].m_icon.View())
            .Set("text", CTavoshEngine::FetchString(ability.m_nToolTip))
            .Set("itemNum", ability.m_nSlot)
            .Set("selected", int32_t{selected});
    }
}

// A slot of the creature's own. Its weapon and quick-item buttons bring the quick buttons that stand for them up to
// date.
ShownSlot ShowOwnSlot(CGameSprite& creature, const SlotKind& kind, int32_t index, int32_t buttonId) {
    ShownSlot shown = {.picture = kind.picture, .tooltip = SlotNameOf(kind, index, creature)};
    shown.item = creature.m_equipment.GetItem(CScreenInventory::MapButtonIdToInventoryId(buttonId, false, &creature));
    CGameSaveCharacter& quick = creature.m_quickButtons;
    if (kind.type == SLOT_WEAPON) {
        const auto position = static_cast<uint8_t>(std::min<size_t>(index, quick.quickWeapons.size() - 1));
        shown.selectedAbility = creature.GetQuickWeapon(position).m_abilityId.m_nAbility;
        const Item_ability_st* first = shown.item ? shown.item->GetAbility(0) : nullptr;
        if (first && first->attackType == Item_ability_st::ATTACK_LAUNCHER) {
            shown.launcher = true;
            shown.selectedAbility = creature.m_equipment.m_selectedWeapon;
        }
    } else if (kind.type == SLOT_QUICK_ITEM) {
        const auto position = static_cast<uint8_t>(std::min<size_t>(index, quick.quickItems.size() - 1));
        creature.CheckToolTipItem(position);
        shown.selectedAbility = quick.quickItems[position].m_abilityId.m_nAbility;
    }
    return shown;
}

// A place of the ground pile's page, which shows only on the inventory screen, under whoever it shows.
std::optional<ShownSlot> ShowGround(CScreenInventory* inventory, int32_t buttonId) {
    const int32_t place = IndexOfButton(SLOT_GROUND, buttonId);
    const int32_t portrait = inventory ? inventory->GetSelectedCharacter() : NO_CHARACTER;
    if (place == NO_SLOT || Game().GetCharacterId(portrait) == NO_OBJECT) return std::nullopt;
    ShownSlot shown = {.tooltip = NAME_GROUND};
    const int32_t pile = inventory->FetchGroundPile(static_cast<int16_t>(portrait), false);
    if (pile == NO_OBJECT) return shown;
    CItem* item = nullptr;
    uint32_t name = UINT32_MAX;
    CResRef icon, resRef;
    uint16_t count = 0;
    Game().InventoryInfoGround(pile, static_cast<int16_t>(place + inventory->m_nGroundPageStart), item, name, icon,
                               resRef, count);
    shown.item = item;
    if (icon.IsValid()) shown.tooltip = name;
    return shown;
}

void WriteEntry(LuaTable& equipment, CGameSprite& creature, int32_t buttonId, ShownSlot shown,
                CScreenInventory* inventory) {
    // An item without a picture of its own leaves the slot looking empty.
    const bool showsItem = shown.item && shown.item->GetItemIcon().IsValid();
    if (showsItem) shown.tooltip = shown.item->GetGenericName();
    const bool empty = shown.picture.IsValid() ? !showsItem : !shown.item;

    const CString name = CScreenInventory::GetButtonString(buttonId);
    LuaTable entry = equipment.NewTable(name.View());
    if (shown.item) {
        SetItemTable(entry, *shown.item);
    } else {
        entry.NewTable("item").Set("icon", shown.picture.View());
    }
    entry.Set("slotName", name.View())
        .Set("tooltip", CTavoshEngine::FetchString(shown.tooltip))
        .Set("id", buttonId)
        .Set("empty", int32_t{empty});
    if (!inventory) return;
    entry.Set("abilityMode", inventory->IsAbilitiesButtonActive(buttonId))
        .Set("useMode", inventory->GetUseButtonMode(buttonId))
        .Set("valid", inventory->IsSlotValid(buttonId))
        .Set("highlight", inventory->GetSlotHighlight(buttonId));
    if (IsCampaignMode() && g_OVK) entry.Set("placeholder", g_OVK->GetInventoryPlaceholder(&creature, buttonId).View());
    WriteAbilities(entry, *inventory, buttonId, shown, creature.m_equipment.m_selectedWeapon);
}

}  // namespace

void CGameSprite::UpdateLuaEquipment() {
    LuaTable record = LuaTable::OnTop();
    LuaTable equipment = record.NewTable("equipment");
    CScreenInventory* inventory = ActiveInventory();
    const CRuleTables& rules = Rules();
    // The ground's last place has the highest button.
    const int32_t lastButton =
        rules.GetInventorySlotButtonIDFromType(SLOT_GROUND, rules.GetInventorySlotTotalCountFromType(SLOT_GROUND) - 1);

    for (int32_t buttonId = 0; buttonId <= lastButton; ++buttonId) {
        // The first kind of slot that has the button decides.
        std::optional<ShownSlot> shown;
        for (const SlotKind& kind : SLOT_KINDS) {
            const int32_t index = IndexOfButton(kind.type, buttonId);
            if (index == NO_SLOT) continue;
            shown = ShowOwnSlot(*this, kind, index, buttonId);
            break;
        }
        if (!shown) shown = ShowGround(inventory, buttonId);
        if (shown) WriteEntry(equipment, *this, buttonId, *shown, inventory);
    }
}
