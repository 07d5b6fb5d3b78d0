// Using an item straight from its slot: drinking, items that work in the pack, items that talk, bags, copying a scroll
// into the mage's book or its text into the journal, and identifying by lore, by a spell or by a scroll.
#include <algorithm>

#include "app/tavosh_mivrel.h"
#include "foundation/engine_settings.h"
#include "net/messages/action_messages.h"
#include "net/messages/effect_messages.h"
#include "screens/ingame/inventory_screen.h"
#include "screens/ingame/wiz_spell_screen.h"
#include "screens/world/button_array.h"
#include "screens/world/world_screen.h"
#include "world/creature/sprite.h"
#include "world/effects/effect.h"
#include "world/effects/opcodes.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/game_options.h"
#include "world/rules/item.h"
#include "world/rules/rule_keys.h"
#include "world/rules/rule_tables.h"
#include "world/rules/spell.h"
#include "world/script/action.h"
#include "world/script/object_ids.h"

namespace {

using Ids = CAIObjectIds;

// The uses of the use button, and their texts.
enum UseMode : int32_t {
    USE_NONE = -1,
    USE_DRINK,
    USE_COPY_SPELL,
    USE_EAT_BERRY,
    USE_OPEN_BAG,
    USE_FAMILIAR,
    USE_TALK,
    USE_COPY_NOTE,
    USE_IN_PACK,
    USE_MODES,
};
constexpr uint32_t USE_TEXTS[] = {
    0xF00000 + 571, 0xF00000 + 552, 0xF00000 + 577, 0xF00000 + 719,
    0xF00000 + 744, UINT32_MAX,     0xF00000 + 551, 0xF00000 + 1826,
};
constexpr const char* BERRY = "gberry";
constexpr const char* SOUND_DRINK = "GAM_07";
constexpr const char* SOUND_FAMILIAR = "EFF_P86";

constexpr uint32_t STRREF_NO_CHARGES = 0xF00000 + 133;
constexpr uint32_t STRREF_SPELL_KNOWN = 0xF00000 + 1088;
constexpr uint32_t STRREF_SPELL_FORBIDDEN = 0xF00000 + 1089;
constexpr uint32_t STRREF_SPELL_NO_ROOM = 0xF00000 + 1090;
constexpr uint32_t STRREF_SPELL_TOO_HIGH = 0xF00000 + 1879;

constexpr const char* IDENTIFY_SPELL = "SPWI110";
constexpr const char* IDENTIFY_SPELL_CAMPAIGN = "SPWI105";
constexpr const char* SOUND_IDENTIFIED = "CAS_P04";
constexpr const char* SOUND_IDENTIFIED_CAMPAIGN = "IDENT03";

// The ability's target types that an item used in the pack works on: the user, by two names.
constexpr uint8_t ABILITY_TARGET_CREATURE = 1;
constexpr uint8_t ABILITY_TARGET_SELF = 5;
constexpr int MAGE_LEVELS = 9;

struct SlotItem {
    CItem* item = nullptr;
    int32_t slot = NO_SLOT;
};

bool IsScrollLike(const CItem& item) { return item.GetItemType() == ITEM_SCROLL || item.GetItemType() == ITEM_MISC; }

// The opcode of an ability's first effect; 0 when it has none.
int32_t FirstOpcode(const CItem& item, int ability) {
    const std::unique_ptr<CGameEffect> first = item.GetAbilityEffect(ability, 0, nullptr);
    return first ? first->m_opcode : 0;
}

bool HasNoEffect(const CItem& item, int ability) { return item.GetAbilityEffect(ability, 0, nullptr) == nullptr; }

bool IsGroundButton(int32_t buttonId) {
    return std::ranges::any_of(Rules().GetInventorySlots(SLOT_GROUND),
                               [&](const InventorySlot& slot) { return slot.buttonId == buttonId; });
}

void RefreshActiveSelected() {
    CTavoshEngine* active = g_pTavoshMivrel->GetActiveEngine();
    auto* character = active ? FindObject<CGameSprite>(Game().GetCharacterId(active->GetSelectedCharacter())) : nullptr;
    if (!character) return;
    character->UpdatePortraitOVK();
    character->UpdateLuaStats();
}

void LoseOneUse(CGameSprite& character, int32_t slot) {
    CAbilityId used;
    used.m_nKind = CAbilityId::KIND_ITEM;
    used.m_nSlot = static_cast<int16_t>(slot);
    used.m_nAbility = 0;
    character.CheckQuickLists(used, -1, false);
    character.UpdateToolbar(255);
}

}  // namespace

// ---- Which use applies

namespace {

SlotItem ItemOnButton(CScreenInventory& screen, int32_t buttonId) {
    CItem* item = nullptr;
    uint32_t name = UINT32_MAX;
    CResRef icon, resRef;
    uint16_t count = 0;
    screen.MapButtonIdToItemInfo(buttonId, item, name, icon, resRef, count);
    return {item, screen.MapButtonIdToInventoryId(buttonId, false)};
}

int32_t ModeOf(const CItem& item) {
    const uint32_t flags = item.GetFlagsFile();
    if (flags & ItemHeader::FLAG_USED_IN_INVENTORY) return USE_IN_PACK;
    if (flags & ItemHeader::FLAG_CONVERSABLE) return USE_TALK;
    switch (item.GetItemType()) {
        case ITEM_POTION: return item.GetResRef() == BERRY ? USE_EAT_BERRY : USE_DRINK;
        case ITEM_BAG: return USE_OPEN_BAG;
        case ITEM_FAMILIAR: return USE_FAMILIAR;
        default: break;
    }
    if (!IsScrollLike(item)) return USE_NONE;
    if (FirstOpcode(item, 0) == OPCODE_LEARN_SPELL || FirstOpcode(item, 1) == OPCODE_LEARN_SPELL) return USE_COPY_SPELL;
    if (!IsCampaignMode() && FirstOpcode(item, 0) == OPCODE_USABILITY) return USE_COPY_NOTE;
    return USE_NONE;
}

}  // namespace

int32_t CScreenInventory::GetUseButtonMode(int32_t buttonId) {
    const SlotItem shown = ItemOnButton(*this, buttonId);
    if (!shown.item) return USE_NONE;
    const int32_t mode = ModeOf(*shown.item);
    return mode != USE_NONE && IsUseButtonActive(buttonId, mode) ? mode : USE_NONE;
}

bool CScreenInventory::IsUseButtonActive(int32_t buttonId, int32_t mode) {
    if (IsGroundButton(buttonId)) return false;
    const SlotItem shown = ItemOnButton(*this, buttonId);
    if (!shown.item || shown.item->m_dwFlags == 0 || mode < 0 || mode >= USE_MODES) return false;
    const CItem& item = *shown.item;
    CGameSprite* character = GetShownCharacter();
    if (!character) return false;
    uint32_t reason = 0;
    const auto usable = [&] { return Game().CheckItemUsable(*character, item, reason, true); };

    switch (mode) {
        case USE_COPY_SPELL: {
            if (!IsScrollLike(item)) return false;
            if (FirstOpcode(item, 1) != OPCODE_LEARN_SPELL) return HasNoEffect(item, 0);
            const CAIObjectType& type = character->m_liveTypeAI;
            if (!type.IsUsableSubClass(Ids::C_MAGE) && !type.IsUsableSubClass(Ids::C_BARD)) return false;
            if (Options().m_bAllLearnSpellInfo) return !IsCampaignMode() || usable();
            // Foretells what the copy would say.
            const std::unique_ptr<CGameEffect> learning = item.GetAbilityEffect(1, 0, character);
            return character->CanWriteSpellScroll(learning.get()) != 0;
        }
        case USE_TALK: return usable();
        case USE_COPY_NOTE: return item.GetItemType() == ITEM_SCROLL && FirstOpcode(item, 0) != OPCODE_LEARN_SPELL;
        default: return usable() && !IsDrained(item);
    }
}

CString CScreenInventory::GetUseButtonText(int32_t buttonId, int32_t mode) {
    const SlotItem shown = ItemOnButton(*this, buttonId);
    if (!shown.item || mode < 0 || mode >= USE_MODES) return {};
    if (mode != USE_TALK) return FetchString(USE_TEXTS[mode]);
    const C2DArray& table = Rules().Table(CRuleTables::ITEM_DIALOG);
    return FetchString(
        static_cast<uint32_t>(table.GetAtLong(CRuleKeys::ITEM_DIALOG_LABEL, shown.item->GetResRef().View())));
}

bool CScreenInventory::IsAbilitiesButtonActive(int32_t buttonId) {
    const SlotItem shown = ItemOnButton(*this, buttonId);
    const CGameSprite* character = GetShownCharacter();
    if (!shown.item || shown.item->GetItemType() == ITEM_SCROLL || !character) return false;
    const int32_t slot = Rules().GetInventorySlotEquipmentOffsetFromButtonID(buttonId);
    const auto has = [&](EquipmentSlotTypes type) {
        return std::ranges::any_of(Rules().GetInventorySlots(type),
                                   [&](const InventorySlot& each) { return each.buttonId == buttonId; });
    };
    if (has(SLOT_WEAPON)) return character->GetItemUsages(slot, 1, -1).size() > 1;
    if (has(SLOT_QUICK_ITEM)) return character->GetItemUsages(slot, 3, -1).size() > 1;
    return false;
}

// ---- The click

void CScreenInventory::OnUseButtonClick(int32_t buttonId, int32_t mode) {
    const SlotItem shown = ItemOnButton(*this, buttonId);
    if (!shown.item) return;
    if (IsUseButtonActive(buttonId, mode)) {
        CGameSprite* character = GetShownCharacter();
        switch (mode) {
            case USE_DRINK:
            case USE_EAT_BERRY:
                DrinkPotion(buttonId);
                PlayGUISound(SOUND_DRINK);
                break;
            case USE_FAMILIAR:
                DrinkPotion(buttonId);
                PlayGUISound(SOUND_FAMILIAR);
                break;
            case USE_IN_PACK: DrinkPotion(buttonId); break;
            case USE_COPY_SPELL: CopySpell(buttonId); break;
            case USE_OPEN_BAG:
                // The bag shows as a store of its own name, with its owner on both sides of the counter.
                if (character) {
                    WorldScreen().StartStore(character->GetAIType(), character->GetAIType(), shown.item->GetResRef(),
                                             true, false, false);
                }
                break;
            case USE_TALK: {
                DrinkPotion(buttonId);
                OnLeftPanelButtonClick(LeftPanelButton::World);
                CScreenWorld& world = WorldScreen();
                if (world.CheckIfPaused() && (!InSession() || IsSessionHost()))
                    world.TogglePauseGame(false, true, 0, true, false);
                break;
            }
            case USE_COPY_NOTE:
                PlayGUISound(RESREF_SOUND_EQUIP_DROP_SCROLL);
                CopyNote(buttonId);
                break;
            default: break;
        }
    }
    RefreshActiveSelected();
}

void CScreenInventory::DrinkPotion(int32_t buttonId) {
    const SlotItem shown = ItemOnButton(*this, buttonId);
    CGameSprite* character = GetShownCharacter();
    if (!shown.item || !character) return;
    CItem& item = *shown.item;
    const Item_ability_st* ability = item.GetAbility(0);
    const int32_t id = character->GetId();

    if ((item.GetFlagsFile() & ItemHeader::FLAG_USED_IN_INVENTORY) && ability &&
        (ability->targetType == ABILITY_TARGET_CREATURE || ability->targetType == ABILITY_TARGET_SELF)) {
        if (IsDrained(item)) {
            SetErrorString(STRREF_NO_CHARGES, 0xFFFFFF);
            return;
        }
        const bool charged = ability->maxCharges != 0;
        DeliverAbilityEffects(*character, item, 0, 0);
        SpendCharge(item);
        // The item may be gone after this.
        character->CheckIfUsedUp(static_cast<int16_t>(shown.slot), 0);
        character->ProcessEffectList(true);
        DelayStatChange();
        if (charged) LoseOneUse(*character, shown.slot);
        RefreshActiveSelected();
        return;
    }

    if (item.GetFlagsFile() & ItemHeader::FLAG_CONVERSABLE) {
        const C2DArray& table = Rules().Table(CRuleTables::ITEM_DIALOG);
        CAIAction talk(CAIAction::STARTDIALOGONCE);
        talk.m_target = character->GetAIType();
        talk.m_sString1 = table.GetAt(CRuleKeys::ITEM_DIALOG_FILE, item.GetResRef().View());
        talk.m_sString2 = item.GetResRef().GetResRefStr();
        talk.m_nParam2 = 0;
        talk.m_nParam3 = 1;
        PostMessage(CMessageAddAction(std::move(talk), id, id));
        return;
    }

    if (item.GetItemType() == ITEM_POTION || item.GetItemType() == ITEM_FAMILIAR) {
        CAIAction drink(CAIAction::USEITEM);
        drink.m_target = character->GetAIType();
        drink.m_nParam1 = shown.slot;
        drink.m_nParam2 = 0;
        drink.m_sString2 = item.GetResRef().GetResRefStr();
        PostMessage(CMessageAddAction(std::move(drink), id, id));
        // Whatever was being aimed is forgotten.
        Game().m_pointer.targetsLeft = -1;
        Game().m_pointer.pickedObjects.clear();
        Game().m_pointer.pickedPoints.clear();
    }
}

// ---- Copying a spell into the book

void CScreenInventory::CopySpell(int32_t buttonId) {
    const SlotItem shown = ItemOnButton(*this, buttonId);
    CGameSprite* character = GetShownCharacter();
    if (!shown.item || !character || !IsScrollLike(*shown.item) || FirstOpcode(*shown.item, 1) != OPCODE_LEARN_SPELL)
        return;
    CItem& item = *shown.item;
    const std::unique_ptr<CGameEffect> learning = item.GetAbilityEffect(1, 0, character);
    const CResRef learned = learning->m_resource;
    const uint16_t chargesBefore = item.GetUsageCount(0);
    SpendCharge(item);
    // A spell that cannot be loaded has no level: its scroll is read like one of a level beyond the book's.
    const CSpell spell(learned);
    const int level = spell.Demand() ? spell.GetLevel() - 1 : -1;
    m_bCopyFailed = false;

    uint32_t refusal = UINT32_MAX;
    if ((spell.GetNotUsableBy() & character->GetKitMask()) != 0) {
        refusal = STRREF_SPELL_FORBIDDEN;
    } else if (level >= 0 && level < MAGE_LEVELS) {
        const CRuleTables& rules = Rules();
        int known = 0;
        bool already = false;
        for (; const CCreatureFileKnownSpell* entry = character->GetKnownSpellMage(level, known); ++known)
            already = already || entry->m_spell == learned;
        if (level >= rules.GetMaxSpellLevel(character->GetActiveStats())) {
            refusal = STRREF_SPELL_TOO_HIGH;
        } else if (already) {
            refusal = STRREF_SPELL_KNOWN;
        } else if (known >= rules.GetMaxSpellsPerLevel(character->GetActiveStats())) {
            refusal = STRREF_SPELL_NO_ROOM;
        }
    }

    if (refusal == UINT32_MAX) {
        m_nCopyFailedMessage = UINT32_MAX;
        const int32_t id = character->GetId();
        for (int index = 0; std::unique_ptr<CGameEffect> effect = item.GetAbilityEffect(1, index, character); ++index)
            PostMessage(CMessageAddEffect(std::move(effect), id, id));
        character->CheckIfUsedUp(static_cast<int16_t>(shown.slot), 0);
        LoseOneUse(*character, shown.slot);
    } else {
        m_bCopyFailed = true;
        m_nCopyFailedMessage = refusal;
        item.SetUsageCount(0, chargesBefore);
    }
    // A statistics-only check still armed by a drink a moment ago would swallow this copy's report.
    m_bStatsOnly = false;
    DelayLearnSpellCheck(learned);
}

// ---- Identifying

void CScreenInventory::CheckItemIdentify(int32_t buttonId) {
    const SlotItem shown = ItemOnButton(*this, buttonId);
    CGameSprite* character = GetShownCharacter();
    if (!shown.item || !character || shown.item->IsIdentified()) return;
    if (character->GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_LORE) < shown.item->GetLoreValue()) return;
    shown.item->m_dwFlags |= CItem::FLAG_IDENTIFIED;
    character->UpdateQuickItemData(buttonId);
    Game().GetButtonArray().UpdateButtons();
    RefreshActiveSelected();
}

bool CScreenInventory::GetScrollIdentifyEnabled(int32_t buttonId) {
    const SlotItem shown = ItemOnButton(*this, buttonId);
    const CGameSprite* character = GetShownCharacter();
    return shown.item && !shown.item->IsIdentified() && character && character->FindIdentifyItem() >= 0;
}

bool CScreenInventory::GetSpellIdentifyEnabled(int32_t buttonId) {
    const SlotItem shown = ItemOnButton(*this, buttonId);
    CGameSprite* character = GetShownCharacter();
    if (!shown.item || shown.item->IsIdentified() || !character) return false;
    if (!IsCampaignMode()) return character->HaveSpell(IDENTIFY_SPELL);
    return CScreenWizSpell::CanCastMageSpells(character) && character->HaveSpell(IDENTIFY_SPELL_CAMPAIGN);
}

// The menus offer these only where the queries above allow them. Engine mode 3 spends a copy of the common spell too,
// where its mage has one.
void CScreenInventory::IdentifyWithSpell(int32_t buttonId) {
    const SlotItem shown = ItemOnButton(*this, buttonId);
    CGameSprite* character = GetShownCharacter();
    if (character && shown.item) {
        if (IsCampaignMode()) character->RemoveSpell(IDENTIFY_SPELL_CAMPAIGN);
        character->RemoveSpell(IDENTIFY_SPELL);
        shown.item->m_dwFlags |= CItem::FLAG_IDENTIFIED;
        Game().GetButtonArray().UpdateButtons();
        character->UpdateQuickItemData(buttonId);
        PlayGUISound(IsCampaignMode() ? SOUND_IDENTIFIED_CAMPAIGN : SOUND_IDENTIFIED);
    }
    RefreshActiveSelected();
}

void CScreenInventory::IdentifyWithScroll(int32_t buttonId) {
    const SlotItem shown = ItemOnButton(*this, buttonId);
    CGameSprite* character = GetShownCharacter();
    if (character && shown.item) {
        // Named first: spending the scroll may take it from its slot.
        shown.item->m_dwFlags |= CItem::FLAG_IDENTIFIED;
        const int16_t scrollSlot = character->FindIdentifyItem();
        if (CItem* scroll = character->m_equipment.GetItem(scrollSlot)) {
            SpendCharge(*scroll);
            character->CheckIfUsedUp(scrollSlot, 0);
        }
        Game().GetButtonArray().UpdateButtons();
        character->UpdateQuickItemData(buttonId);
        PlayGUISound(IsCampaignMode() ? SOUND_IDENTIFIED_CAMPAIGN : SOUND_IDENTIFIED);
    }
    RefreshActiveSelected();
}
