// What a store does beside trade: it identifies the backpack's items for its fee, a thief may rob it, and a temple
// casts its healing on the selected character at once.
#include <algorithm>

#include "app/tavosh_mivrel.h"
#include "foundation/lua.h"
#include "foundation/random.h"
#include "net/messages/action_messages.h"
#include "net/messages/message_handler.h"
#include "net/messages/store_messages.h"
#include "res/tlk_table.h"
#include "screens/ingame/store_screen.h"
#include "screens/world/world_screen.h"
#include "world/creature/sprite.h"
#include "world/effects/effect.h"
#include "world/effects/opcodes.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/item.h"
#include "world/rules/rule_tables.h"
#include "world/rules/spell.h"
#include "world/rules/store.h"
#include "world/script/action_ids.h"
#include "world/script/trigger_ids.h"

namespace {

constexpr uint32_t ENGINE_STRING = 0xF00000;
constexpr uint32_t STRREF_IDENTIFY_GOLD = ENGINE_STRING + 866;
constexpr uint32_t STRREF_HEALING_GOLD = ENGINE_STRING + 869;
constexpr const char* SOUND_IDENTIFIED = "IDENT03";
constexpr const char* SOUND_STEALING = "GAM_36";
constexpr const char* SOUND_STOLEN_CAMPAIGN = "SPE_01A";
constexpr const char* IDENTIFY_RULE = "\n-----------------------------------\n";

constexpr uint16_t UNROBBABLE = 100;
constexpr int32_t FEEDBACK_CAUGHT_STEALING = 50;

// Class ids that pick pockets: the thief, the bard and the thieves of mixed classes.
constexpr uint32_t THIEF_CLASS_MASK = 0xA630;
constexpr uint8_t CLASS_THIEF = 4;
constexpr uint8_t CLASS_BARD = 5;

constexpr uint32_t ITEM_FLAG_WARD = 0x10;  // what a remove-curse spell lifts, when it is worn

int32_t PartyGold() { return static_cast<int32_t>(std::min<uint32_t>(Game().m_party.gold, INT32_MAX)); }

bool HasOpcode(const CGameEffectList& list, int32_t opcode) {
    return std::any_of(list.begin(), list.end(), [&](const auto& effect) { return effect->m_opcode == opcode; });
}

// The sound a bought healing spell makes as it is cast.
CResRef HealingSound(const CResRef& spell) {
    if (IsCampaignMode()) return CResRef(Rules().GetSpellSoundEffect(spell).View());
    const std::string_view name = spell.View();
    for (const char* each : {"SPPR303", "SPPR307", "SPPR417", "SPPR713"})
        if (name == each) return "EFF_M10";
    for (const char* each : {"SPPR212", "SPPR404"})
        if (name == each) return "EFF_P17";
    for (const char* each : {"SPPR504", "SPPR712"})
        if (name == each) return "EFF_P18";
    return "EFF_P26";
}

int32_t SpellPrice(const CResRef& spell, int32_t listed, const CGameSprite* character) {
    if (!character) return listed;
    const int raiseDead = Rules().GetRaiseDeadCost(character->GetAIType(), character->GetActiveStats());
    if (spell == CResRef("SPPR504")) return raiseDead;
    if (spell == CResRef("SPPR712")) return raiseDead * 150 / 100;
    return listed;
}

}  // namespace

// ---- Identification

void CScreenStore::UpdateIdentifyItems() {
    CGameSprite* character = SelectedCharacter();
    if (!m_pStore || !character) return;
    std::vector<CScreenStoreItem> kept = m_lIdentifyItems.TakeSelected();
    const CRuleTables& rules = Rules();
    const int total = rules.GetInventorySlotTotalCountFromType(SLOT_INVENTORY);
    for (int index = 0; index < total; ++index) {
        const int32_t slot = rules.GetInventorySlotEquipmentOffsetFromType(SLOT_INVENTORY, index);
        CItem* item = character->m_equipment.GetItem(slot);
        if (!item) continue;
        CScreenStoreItem& row = m_lIdentifyItems.m_rows.emplace_back();
        row.Borrow(item);
        row.m_nSlot = slot;
        row.m_nValue = static_cast<int32_t>(std::min<uint32_t>(m_pStore->GetHeader().identifyPrice, INT32_MAX));
        row.m_bEnabled = m_pStore->IsValidIdentifyType(*item);
        row.m_bSelected = std::ranges::any_of(kept, [&](const auto& old) { return old.m_pItem == item; });
    }
}

void CScreenStore::UpdateIdentifyCost() {
    m_nIdentifyCost = 0;
    for (const CScreenStoreItem& row : m_lIdentifyItems.m_rows)
        if (row.m_bSelected) m_nIdentifyCost += row.m_nValue;
}

void CScreenStore::UpdateIdentifyPanel() {
    if (!m_pStore) return;
    const bool usable = IsSelectedUsable();
    UpdateIdentifyItems();
    UpdateIdentifyCost();

    const LuaStackGuard guard;
    LuaTable store = LuaTable::OpenGlobal("store");
    UpdateEncumbranceDisplay();
    LuaTable items = store.NewTable("identifyItems");
    const int32_t gold = PartyGold();
    for (const CScreenStoreItem& row : m_lIdentifyItems.m_rows) {
        LuaTable entry = items.AppendTable();
        if (!usable) continue;
        {
            const LuaStackGuard inner;
            row.m_pItem->PushToLua();
            const LuaTable record = LuaTable::OnTop();
            entry.Set("item", record);
        }
        const CString name = FetchString(row.m_pItem->GetGenericName());
        entry.Set("value", row.m_nValue);
        entry.Set("label", FormatString("%s (%d)", name.c_str(), row.m_nStoreCount).View());
        entry.Set("highlight", row.m_bSelected);
        const bool affordable = gold >= m_nIdentifyCost && gold - m_nIdentifyCost >= row.m_nValue;
        entry.Set("valid", row.m_bEnabled && affordable ? 1 : 0);
    }
}

void CScreenStore::SelectIdentifyItem(int32_t index, int32_t selected) {
    if (CScreenStoreItem* row = m_lIdentifyItems.At(index)) row->m_bSelected = selected;
    UpdateIdentifyCost();
    UpdateIdentifyPanel();
}

bool CScreenStore::IsIdentifyItemButtonClickable() const { return m_lIdentifyItems.CountSelected() > 0; }

void CScreenStore::OnIdentifyItemButtonClick() {
    if (!IsIdentifyItemButtonClickable() || !IsSelectedUsable()) return;
    const int32_t gold = PartyGold();
    if (gold < m_nIdentifyCost) {
        LuaCall("popupInfo", STRREF_IDENTIFY_GOLD);
        return;
    }

    CString text = LuaGetGlobal<CString>("store.identifyText");
    int32_t remaining = gold;
    for (CScreenStoreItem& row : m_lIdentifyItems.m_rows) {
        if (!row.m_bSelected || row.m_nValue > remaining) continue;
        CItem& item = *row.m_pItem;
        item.m_dwFlags |= CItem::FLAG_IDENTIFIED;
        row.m_bSelected = 0;
        text += FetchDialogString(item.GetDescription());
        if (!IsCampaignMode()) text += "\n" + item.GetUsabilityText();
        text += IDENTIFY_RULE;
        remaining -= row.m_nValue;
    }
    LuaTable::OpenGlobal("store").Set("identifyText", text.View());

    PlayGUISound(SOUND_IDENTIFIED);
    Game().AddPartyGold(remaining - gold);
    UpdateIdentifyPanel();
}

// ---- Stealing

bool CScreenStore::IsThiefSelected() {
    const CGameSprite* character = SelectedCharacter();
    if (!character) return false;
    const uint8_t classId = character->GetAIType().GetClass();
    if (classId >= 16 || !((THIEF_CLASS_MASK >> classId) & 1)) return false;
    return character->m_liveTypeAI.IsUsableSubClass(CLASS_THIEF) ||
           character->m_liveTypeAI.IsUsableSubClass(CLASS_BARD);
}

bool CScreenStore::IsStealItemButtonClickable() {
    if (!m_pStore || !IsThiefSelected() || !IsCharacterInRange(static_cast<int16_t>(m_nSelectedCharacter)))
        return false;
    if (m_lStoreItems.m_rows.empty() || m_lStoreItems.CountSelected() != 1) return false;

    const auto row = std::ranges::find_if(m_lStoreItems.m_rows, [](const auto& each) { return each.m_bSelected; });
    const CItem& item = *row->m_pItem;
    int32_t needed = row->m_nCount;
    if (m_pBag && item.IsStackable()) needed = row->m_nCount * item.GetUsageCount(0);
    if (!m_pBag && item.IsStackable())
        needed = (row->m_nCount + item.GetMaxStackable() - 1) / std::max<int32_t>(item.GetMaxStackable(), 1);
    if (m_pBag) {
        const uint16_t capacity = m_pBag->GetHeader().capacity;
        return capacity == 0 || int64_t{m_pBag->GetNumItems()} + needed <= capacity;
    }
    return BackpackSlotCount() >= needed + m_lGroupItems.Size() + m_nSkippedContainers;
}

void CScreenStore::OnStealItemButtonClick() {
    if (!IsSelectedUsable() || !IsStealItemButtonClickable()) return;
    if (!IsCampaignMode()) PlayGUISound(SOUND_STEALING);
    CGameSprite* thief = SelectedCharacter();
    if (!thief) return;

    const int32_t skill = thief->GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_PICKPOCKET);
    const int32_t difficulty = m_pStore->GetHeader().stealDifficulty;
    const int32_t chance = skill >= difficulty && difficulty != UNROBBABLE ? skill - difficulty : 0;

    const auto portrait = static_cast<int16_t>(m_nSelectedCharacter);
    bool stole = false;
    for (CScreenStoreItem& row : m_lStoreItems.m_rows) {
        if (!row.m_bSelected) continue;
        const int32_t roll = Rand() % 100 + 1;
        if (chance < roll) {
            OnStealFailed(thief);
            return;
        }
        const int16_t slot = Game().FindEmptyItemPersonalInventory(portrait);
        if (slot < 0) continue;
        auto item = std::make_unique<CItem>();
        if (!m_pStore->GetItem(row.m_nSlot, *item) || !m_pStore->RemoveItem(row.m_nSlot, false)) {
            Game().AddDisposableItem(std::move(item));
            continue;
        }
        CItem* placed = item.get();
        uint32_t reason = 0;
        if (!Game().SwapItemPersonalInventory(portrait, item, slot, reason, CZorGame::WHOLE_STACK, 0, true)) {
            m_pStore->AddItem(*item);
            Game().AddDisposableItem(std::move(item));
            continue;
        }
        placed->m_dwFlags |= ITEM_FLAG_STOLEN;
        SendStoreRemove(*m_pStore, row.m_nSlot, false);
        row.m_bSelected = 0;
        stole = true;
    }
    if (stole && IsCampaignMode()) {
        PlayGUISound(SOUND_STOLEN_CAMPAIGN);
        LuaSetGlobal("showSuccessfulStealFeedback", 1);
    }
    UpdateBuySellPanel();
}

void CScreenStore::OnStealFailed(CGameSprite* thief) {
    const int32_t proprietorId = m_cAIProprietor.m_nInstance;
    const int32_t thiefId = thief->GetId();
    if (IsCampaignMode()) {
        const uint32_t line = Game().GetFeedback(CString(thief->m_szScriptName.View()), FEEDBACK_CAUGHT_STEALING);
        STR_RES said;
        if (TalkTable().Fetch(line, said) && said.sound.IsValid()) thief->PlaySound(said.sound, true);
        PostMessage(
            CMessageSetTrigger(CAITrigger(CAITrigger::ATTACKEDBY, thief->GetAIType(), 0), thiefId, proprietorId));
    }
    PostMessage(
        CMessageSetTrigger(CAITrigger(CAITrigger::STEALFAILED, thief->GetAIType(), 0), proprietorId, proprietorId));
    // The store is shut to the party for good: it is written back so.
    m_pStore->SetFlags(0);
    if (auto* proprietor = FindObject<CGameSprite>(proprietorId)) proprietor->m_talk.m_bAllowDialogInterrupt = false;
    SelectEngine(g_pTavoshMivrel->GetEngineWorld());
    g_pTavoshMivrel->GetEngineWorld()->StopStore();
}

// ---- Healing

void CScreenStore::UpdateSpellItems() {
    if (!m_pStore) return;
    std::vector<CScreenStoreItem> kept = m_lSpellItems.TakeSelected();
    const CGameSprite* character = SelectedCharacter();
    for (int32_t index = 0; const StoreCure* cure = m_pStore->GetSpell(index); ++index) {
        CScreenStoreItem& row = m_lSpellItems.m_rows.emplace_back();
        row.m_cResRef = cure->spell;
        row.m_nSlot = index;
        row.m_nValue =
            SpellPrice(cure->spell, static_cast<int32_t>(std::min<uint32_t>(cure->price, INT32_MAX)), character);
        row.m_bEnabled = 1;
        row.m_bSelected = std::ranges::any_of(kept, [&](const auto& old) { return old.m_cResRef == cure->spell; });
    }
}

void CScreenStore::UpdateSpellCost() {
    m_nSpellCost = 0;
    for (const CScreenStoreItem& row : m_lSpellItems.m_rows)
        if (row.m_bSelected) m_nSpellCost += row.m_nValue;
}

void CScreenStore::UpdateBuySpellPanel() {
    if (!m_pStore) return;
    UpdateSpellItems();
    UpdateSpellCost();

    const LuaStackGuard guard;
    LuaTable store = LuaTable::OpenGlobal("store");
    UpdateEncumbranceDisplay();
    LuaTable spells = store.NewTable("healingSpells");
    const auto portrait = static_cast<int16_t>(m_nSelectedCharacter);
    for (const CScreenStoreItem& row : m_lSpellItems.m_rows) {
        LuaTable entry = spells.AppendTable();
        if (row.m_cResRef.IsValid()) {
            const CSpell spell(row.m_cResRef);
            CString icon(spell.GetIcon().View());
            if (!IsCampaignMode() && !icon.IsEmpty()) icon.SetAt(icon.GetLength() - 1, 'B');
            entry.Set("icon", icon.View());
            entry.Set("label", FormatString("%s", FetchString(spell.GetGenericName()).c_str()).View());
            entry.Set("highlight", row.m_bSelected);
            entry.Set("tint", Game().GetItemTint(nullptr).View());
            entry.Set("value", row.m_nValue);
            entry.Set("name", spell.GetGenericName());
            entry.Set("description", spell.GetDescription());
            if (row.m_bSelected) store.Set("spellText", Rules().GetSpellDescription(row.m_cResRef).View());
        }
        const bool valid = row.m_cResRef.IsValid() && SelectedCharacter() && CheckSpellUsable(portrait, row.m_cResRef);
        entry.Set("valid", valid ? 1 : 0);
    }
}

void CScreenStore::SelectSpellItem(int32_t index, int32_t selected) {
    m_lSpellItems.SelectAll(0);
    if (CScreenStoreItem* row = m_lSpellItems.At(index)) row->m_bSelected = selected;
    UpdateBuySpellPanel();
}

bool CScreenStore::IsBuySpellButtonClickable() {
    return m_lSpellItems.CountSelected() > 0 && IsCharacterInRange(static_cast<int16_t>(m_nSelectedCharacter));
}

bool CScreenStore::CheckSpellUsable(int16_t portrait, const CResRef& spell) {
    const CGameSprite* character = Character(portrait);
    if (!spell.IsValid() || !character) return false;
    const CDerivedStats& stats = character->GetActiveStats();
    const int32_t missing = stats.GetAtOffset(CDerivedStats::OFFSET_MAXHITPOINTS) - character->m_baseStats.m_hitPoints;
    const bool alive = !stats.HasState(STATE_DEAD);
    const bool campaign = IsCampaignMode();

    if (!campaign) {
        const CSpell file(spell);
        if (const std::unique_ptr<CGameEffect> first = file.GetAbilityEffect(0, 0, nullptr)) {
            const int32_t opcode = first->m_opcode;
            if ((opcode == 324 || opcode == 206) &&
                Rules().IsProtectedFromSpell(first->m_param2, character, character, first->m_param1))
                return false;
        }
    }

    const std::string_view name = spell.View();
    const auto is = [&](std::string_view other) { return name == other; };
    if (is("SPPR102") && campaign) return alive && missing >= 1;
    if (is("SPPR103") && !campaign) return alive && missing >= 1;
    if (is("SPPR202") && campaign) return alive && missing > 8;
    if (is("SPPR401")) return alive && missing > (campaign ? 11 : 8);
    if (is("SPPR501") && campaign) return alive && missing > 17;
    if (is("SPPR502")) return campaign ? !alive : alive && missing > 17;
    if (is("SPPR607") && !campaign) return alive && (missing > 27 || stats.HasState(0x144000));
    if (is("SPPR303") && !campaign) {
        const bool timed = std::any_of(character->m_timedEffectList.begin(), character->m_timedEffectList.end(),
                                       [](const auto& effect) {
                                           const CResRef& source = effect->m_resource;
                                           return (effect->m_resistFlags & 0x1) && source != CResRef("SPDISPMA") &&
                                                  source != CResRef("SPHEALIN") && source != CResRef("SPRMCURS");
                                       });
        const bool equipped = std::any_of(
            character->m_equipedEffectList.begin(), character->m_equipedEffectList.end(), [](const auto& effect) {
                return (effect->m_resistFlags & 0x1) && effect->m_timing != CGameEffect::EFFECTTYPE_EQUIPED;
            });
        return alive && (timed || equipped);
    }
    if (is("SPPR307")) {
        const CRuleTables& rules = Rules();
        bool warded = false;
        const int slots = rules.GetInventorySlotTotalCountFromType(SLOT_ALL);
        for (int index = 0; index < slots && !warded; ++index) {
            const int32_t slot = rules.GetInventorySlotEquipmentOffsetFromType(SLOT_ALL, index);
            if (rules.IsSlotOfType(slot, SLOT_INVENTORY)) continue;
            const CItem* item = character->m_equipment.GetItem(slot);
            warded = item && (item->GetFlagsFile() & ITEM_FLAG_WARD);
        }
        return alive && (warded || HasOpcode(character->m_timedEffectList, 283));
    }
    if (is("SPPR212") && !campaign) return (stats.m_generalState & 0x4800) == 0x4000;
    if ((is("SPPR504") || is("SPPR712")) && !campaign) return !alive;
    if (is("SPPR713") && !campaign)
        return alive && (HasOpcode(character->m_timedEffectList, 216) || missing >= 1 || stats.HasState(0x80104002));
    return alive;
}

void CScreenStore::OnBuySpellButtonClick() {
    const auto portrait = static_cast<int16_t>(m_nSelectedCharacter);
    if (m_lSpellItems.CountSelected() == 0 || !IsCharacterInRange(portrait)) return;
    const int32_t gold = PartyGold();
    if (gold < m_nSpellCost) {
        LuaCall("popupInfo", STRREF_HEALING_GOLD);
        return;
    }
    auto* proprietor = FindObject<CGameAIBase>(m_cAIProprietor.m_nInstance);
    CGameSprite* character = SelectedCharacter();
    if (!proprietor || !character) return;

    int32_t remaining = gold;
    std::vector<CAIAction> casts;
    for (CScreenStoreItem& row : m_lSpellItems.m_rows) {
        if (!row.m_bSelected || row.m_nValue > remaining) continue;
        row.m_bSelected = 0;
        remaining -= row.m_nValue;
        CAIAction cast(CAIAction::APPLYSPELL);
        cast.m_sString1 = CString(row.m_cResRef.View());
        cast.m_target = character->GetAIType();
        casts.push_back(std::move(cast));
        PlayGUISound(HealingSound(row.m_cResRef));
    }
    for (CAIAction& cast : casts)
        PostMessage(CMessageAddAction(std::move(cast), proprietor->GetId(), character->GetId()));
    g_pTavoshMivrel->GetMessageHandler()->AsynchronousUpdate();
    character->m_rebuild.m_bEffectsChanged = true;
    character->ProcessEffectList(true);

    Game().AddPartyGold(remaining - gold);
    UpdateBuySpellPanel();
}
