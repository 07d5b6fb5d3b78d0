// The action bar's refresh: what each button shows, read from the group leader at the moment of the call. It queues no
// action and changes nothing outside the bar but the tooltip table.
#include <algorithm>
#include <optional>

#include "app/tavosh_mivrel.h"
#include "campaign/ostravelle.h"
#include "foundation/engine_settings.h"
#include "foundation/lua.h"
#include "screens/world/action_bar/selection.h"
#include "screens/world/button_array.h"
#include "screens/world/world_screen.h"
#include "ui/menu_stack.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/game_options.h"
#include "world/rules/item.h"
#include "world/rules/rule_tables.h"
#include "world/rules/spell.h"

using B = CZorButtonArray;
using action_bar::EngineString;
using action_bar::NO_TEXT;

namespace {

constexpr int32_t NO_KEY = -1;

// A button whose look and tooltip depend on its type alone. An icon of null means a face of the action-button art.
struct Face {
    int32_t type;
    const char* icon;
    int32_t frame;
    int32_t frameSelected;
    int32_t key;
    uint32_t text;
};

constexpr Face FACES[] = {
    {B::BUTTON_SONG, nullptr, 22, 24, 11, EngineString(210)},
    {B::BUTTON_SPELLS, nullptr, 12, 52, 12, EngineString(211)},
    {B::BUTTON_FIND_TRAPS, "TACTRP", -1, -1, 17, EngineString(212)},
    {B::BUTTON_TALK, nullptr, 4, 6, 14, EngineString(213)},
    {B::BUTTON_GUARD, "TACGRD", -1, -1, NO_KEY, EngineString(214)},
    {B::BUTTON_ATTACK, nullptr, 14, 16, 19, EngineString(209)},
    {B::BUTTON_ABILITIES, nullptr, 38, 54, NO_KEY, EngineString(217)},
    {B::BUTTON_STEALTH, "TACSTLTH", -1, -1, 16, EngineString(224)},
    {B::BUTTON_PICK_POCKETS, "TACPICK", -1, -1, 15, EngineString(226)},
    {B::BUTTON_TURN_UNDEAD, nullptr, 8, 10, 10, EngineString(227)},
    {B::BUTTON_ITEMS, nullptr, 18, 56, 13, EngineString(228)},
    {B::BUTTON_STOP, nullptr, 58, 58, 18, EngineString(225)},
    {B::BUTTON_PAGE_LEFT, nullptr, 64, 64, NO_KEY, NO_TEXT},
    {B::BUTTON_PAGE_RIGHT, nullptr, 66, 66, NO_KEY, NO_TEXT},
    {B::BUTTON_SECOND_GROUP, nullptr, 68, 68, NO_KEY, EngineString(216)},
    {B::BUTTON_FIRST_GROUP, nullptr, 70, 70, NO_KEY, EngineString(215)},
};

// The shaman dances where others sing.
constexpr Face SHAMAN_DANCE = {B::BUTTON_SONG, nullptr, 72, 74, 11, EngineString(222)};

// Which entry of the leader's table of disabled buttons switches a type off.
constexpr std::pair<int32_t, int> DISABLING[] = {
    {B::BUTTON_SONG, 10},        {B::BUTTON_SPELLS, 2},          {B::BUTTON_FIND_TRAPS, 14},
    {B::BUTTON_TALK, 7},         {B::BUTTON_ABILITIES, 13},      {B::BUTTON_STEALTH, 0},
    {B::BUTTON_PICK_POCKETS, 1}, {B::BUTTON_TURN_UNDEAD, 6},     {B::BUTTON_ITEMS, 8},
    {B::BUTTON_QUICK_ITEM, 9},   {B::BUTTON_QUICK_ITEM + 1, 11}, {B::BUTTON_QUICK_ITEM + 2, 12},
    {B::BUTTON_QUICK_SPELL, 3},  {B::BUTTON_QUICK_SPELL + 1, 4}, {B::BUTTON_QUICK_SPELL + 2, 5},
};

// Weapons that stand for an empty hand: a second of them on the bar shows as an empty slot.
constexpr const char* BARE_HANDS[] = {"FIST",  "II234", "II479", "II480", "II346",
                                      "II196", "II166", "II231", "II232", "II233"};

constexpr const char* EMPTY_WEAPON = "STONWEAP";
constexpr const char* EMPTY_SPELL = "STONSPEL";
constexpr const char* EMPTY_ITEM = "STONITEM";
constexpr const char* EMPTY_FORMATION = "STONFORM";

bool InRange(int32_t type, int32_t first, int32_t last) { return type >= first && type <= last; }

bool IsListEntry(int32_t type) { return InRange(type, B::BUTTON_LIST_ENTRY, 44) || type == B::BUTTON_LIST_ENTRY_LAST; }

bool IsBareHand(const CResRef& icon) {
    return std::ranges::any_of(BARE_HANDS, [&](const char* name) { return icon == CResRef(name); });
}

CResRef OrPlaceholder(const CResRef& icon, const CResRef& placeholder) { return icon.IsValid() ? icon : placeholder; }

uint32_t OrText(uint32_t text, uint32_t fallback) { return text != NO_TEXT ? text : fallback; }

uint16_t ShownCount(const CButtonData& data) { return data.m_bShowCount ? static_cast<uint16_t>(data.m_nCount) : 0; }

// Ends empty: not live, no face, no marks.
void MakeEmpty(CZorButtonSettings& button) {
    button.m_bEnabled = button.m_bShowIcon = button.m_bUseFrame = false;
    button.m_nFrame = button.m_nFrameSelected = -1;
    button.m_icon.SetResRef({});
    button.m_launcherIcon.SetResRef({});
    button.m_bSelected = button.m_bHighlighted = false;
    button.m_nCount = button.m_nCount2 = 0;
}

void MakeFrame(CZorButtonSettings& button, int32_t frame, int32_t frameSelected) {
    button.m_bEnabled = button.m_bUseFrame = true;
    button.m_bShowIcon = false;
    button.m_nFrame = frame;
    button.m_nFrameSelected = frameSelected;
    button.m_icon.SetResRef({});
    button.m_launcherIcon.SetResRef({});
    button.m_bHighlighted = false;
    button.m_nCount = button.m_nCount2 = 0;
}

void MakeIcon(CZorButtonSettings& button, const CResRef& icon) {
    button.m_bEnabled = button.m_bShowIcon = true;
    button.m_bUseFrame = false;
    button.m_nFrame = button.m_nFrameSelected = -1;
    button.m_icon.SetResRef(icon);
    button.m_launcherIcon.SetResRef({});
    button.m_bHighlighted = false;
    button.m_nCount = button.m_nCount2 = 0;
}

// The charges an item ability shows beside its count on a quick item button.
void ShowQuickItemCharges(CZorButtonSettings& button, const CButtonData& data, const CGameSprite& leader) {
    button.m_nCount2 = 0;
    const CAbilityId& use = data.m_abilityId;
    const CItem* item = use.m_nKind == CAbilityId::KIND_ITEM ? leader.m_equipment.GetItem(use.m_nSlot) : nullptr;
    if (!item) return;
    const uint16_t charges = item->GetUsageCount(use.m_nAbility);
    if (IsCampaignMode()) {
        CPoint cell;
        const bool noCharges = Rules().Table(CRuleTables::NOCHARGE).Find(item->GetResRef().View(), cell, true);
        if ((item->GetFlagsFile() & 1) != 0 && item->GetMaxStackable() < 2 &&
            item->GetMaxUsageCount(use.m_nAbility) != 0 && !noCharges) {
            button.m_nCount2 = charges;
        }
        if (item->GetMaxStackable() < 2) button.m_nCount = 0;
        return;
    }
    const uint16_t type = item->GetItemType();
    if ((type != 35 && type != 0) || (type == 9 && item->GetMaxStackable() == 1 && charges > 1)) {
        button.m_nCount2 = charges;
    }
    if (item->GetMaxStackable() == 1) button.m_nCount = 0;
}

CString KeyLabel(int position) { return FormatString("F%d", position + 1); }

int16_t SelectedPortrait() {
    const CTavoshEngine* engine = g_pTavoshMivrel->GetActiveEngine();
    return static_cast<int16_t>(engine ? const_cast<CTavoshEngine*>(engine)->GetSelectedCharacter() : 0);
}

CResRef FormationIcon(int16_t formation) {
    if (formation == -1) return EMPTY_FORMATION;
    if (formation < 10) return FormatString("FORM%c", '0' + formation).View();
    return FormatString("FORM%c", 'A' + (formation - 10)).View();
}

}  // namespace

// One refresh's view of the leader.
struct CZorButtonArray::Refresh {
    CGameSprite* leader = action_bar::Leader();
    bool selection = action_bar::HasSelection();
    bool earlierBareHand = false;

    uint8_t Modal() const { return selection && leader ? leader->m_nModalState : MODAL_NONE; }
    bool HasSpells() const { return leader && !leader->GetQuickButtons(2, true).entries.empty(); }
};

bool CZorButtonArray::UpdateButtons() {
    Refresh refresh;
    for (int i = 0; i < BUTTON_COUNT; ++i) {
        const int32_t type = m_buttonTypes[i];
        CZorButtonSettings& button = m_buttons[i];
        const CString label = KeyLabel(i);
        button.m_bDisabled = false;
        button.m_bSelected = type == m_nSelectedType;

        const Face* face = std::ranges::find(FACES, type, &Face::type);
        if (face == std::end(FACES)) face = nullptr;
        if (type == BUTTON_SONG && m_nState == STATE_SHAMAN) face = &SHAMAN_DANCE;

        if (face) {
            face->icon ? MakeIcon(button, face->icon) : MakeFrame(button, face->frame, face->frameSelected);
            SetTooltip(label, face->text, face->key, NO_KEY, i);
            switch (type) {
                case BUTTON_SONG:
                    button.m_bSelected = refresh.Modal() == MODAL_BATTLESONG || refresh.Modal() == MODAL_SHAMANDANCE;
                    break;
                case BUTTON_SPELLS: button.m_bDisabled = !refresh.HasSpells(); break;
                case BUTTON_FIND_TRAPS:
                    button.m_bSelected = false;
                    button.m_bHighlighted = refresh.Modal() == MODAL_DETECTTRAPS;
                    break;
                case BUTTON_ABILITIES:
                    if (m_nState != STATE_CLERICTHIEF) {
                        const auto abilities = GetData(m_nChooserSlot, 4, false);
                        button.m_bDisabled = !abilities || abilities->entries.empty();
                    }
                    break;
                case BUTTON_STEALTH:
                    button.m_bSelected = false;
                    button.m_bDisabled = refresh.leader && refresh.leader->m_feedback.m_nHideCooldown > 0;
                    button.m_bHighlighted = refresh.Modal() == MODAL_STEALTH;
                    break;
                case BUTTON_TURN_UNDEAD:
                    button.m_bDisabled = refresh.leader && refresh.leader->GetTurnUndeadLevel() < 1;
                    button.m_bSelected = refresh.Modal() == MODAL_TURNUNDEAD;
                    break;
                case BUTTON_ITEMS: {
                    const size_t count = refresh.leader ? refresh.leader->GetQuickButtons(3, true).entries.size() : 0;
                    button.m_nCount = static_cast<uint16_t>(count);
                    button.m_bDisabled = count == 0;
                    break;
                }
                case BUTTON_PAGE_LEFT:
                case BUTTON_PAGE_RIGHT: button.m_bSelected = false; break;
                case BUTTON_SECOND_GROUP:
                    button.m_bDisabled = m_nGroupSplit == (pList ? static_cast<int32_t>(pList->entries.size()) : 0);
                    break;
                case BUTTON_FIRST_GROUP: button.m_bDisabled = m_nGroupSplit == 0; break;
                default: break;
            }
        } else if (InRange(type, BUTTON_FORMATION, BUTTON_FORMATION + 4)) {
            const PartyState& party = Game().m_party;
            const int16_t formation = party.quickFormations[type - BUTTON_FORMATION];
            MakeIcon(button, FormationIcon(formation));
            button.m_bSelected = formation == party.formation;
            SetTooltip(label, EngineString(218), type + 29, NO_KEY, i);
        } else if (InRange(type, BUTTON_QUICK_ITEM, BUTTON_QUICK_ITEM + 4)) {
            CButtonData data;
            if (refresh.selection) GetQuickSlotData(type - BUTTON_QUICK_ITEM, data, 3);
            MakeIcon(button, OrPlaceholder(data.m_icon, EMPTY_ITEM));
            button.m_nCount = ShownCount(data);
            // Without a leader the positions after this one keep what they showed.
            if (!refresh.leader) return false;
            ShowQuickItemCharges(button, data, *refresh.leader);
            SetTooltip(label, OrText(data.m_nName, EngineString(219)), type + 19, NO_KEY, i);
        } else if (InRange(type, BUTTON_QUICK_SPELL, BUTTON_QUICK_SPELL + 2)) {
            CButtonData data;
            if (refresh.selection) GetQuickSlotData(type - BUTTON_QUICK_SPELL, data, 2);
            MakeIcon(button, OrPlaceholder(data.m_icon, EMPTY_SPELL));
            button.m_nCount = ShownCount(data);
            button.m_bDisabled = !refresh.HasSpells();
            if (data.m_nName != NO_TEXT && refresh.leader)
                button.m_bDisabled = CannotCast(data.m_abilityId.m_resRef, *refresh.leader);
            const bool ownKey = LuaCallFor<int32_t>("keyExists", data.m_abilityId.m_resRef.View(), 3).value_or(0) != 0;
            SetTooltip(label, OrText(data.m_nName, EngineString(220)), ownKey ? NO_KEY : 0, ownKey ? NO_KEY : type + 7,
                       i);
        } else if (InRange(type, BUTTON_QUICK_WEAPON, BUTTON_QUICK_WEAPON + 4)) {
            RefreshQuickWeapon(refresh, i);
        } else if (IsListEntry(type)) {
            MakeIcon(button, {});
        } else if (type == BUTTON_SPECIAL) {
            if (IsCampaignMode() && g_OVK) g_OVK->UpdateSpecialButton(&button, i, label);
        } else {
            MakeEmpty(button);
            SetTooltip(label, NO_TEXT, NO_KEY, NO_KEY, i);
        }

        if (button.m_bEnabled && !button.m_bDisabled && !CheckActivation(type)) button.m_bDisabled = true;
    }
    ApplyStateRefresh();
    return true;
}

void CZorButtonArray::RefreshQuickWeapon(Refresh& refresh, int position) {
    const int32_t type = m_buttonTypes[position];
    CZorButtonSettings& button = m_buttons[position];
    const int32_t slot = type - BUTTON_QUICK_WEAPON;
    CButtonData current;
    CButtonData data;
    if (refresh.selection) {
        GetSelectedQuickWeaponData(current);
        GetQuickSlotData(std::min(slot, 3), data, 1);
    }
    const bool bareHand = IsBareHand(data.m_icon);
    MakeIcon(button, OrPlaceholder(data.m_icon, EMPTY_WEAPON));
    button.m_bEnabled = type - 28 <= Game().GetNumQuickWeaponSlots(SelectedPortrait());
    button.m_bSelected = false;
    uint32_t text = OrText(data.m_nName, EngineString(221));

    if (!IsCampaignMode() || !data.m_launcherIcon.IsValid()) {
        button.m_launcherIcon.SetResRef(data.m_launcherIcon);
        button.m_nCount = ShownCount(data);
        // Without a leader both records are empty, and alike.
        const bool isCurrent = refresh.leader && data.m_abilityId.m_nAbility == current.m_abilityId.m_nAbility &&
                               data.m_abilityId.m_nSlot == current.m_abilityId.m_nSlot;
        if (bareHand && refresh.earlierBareHand) {
            button.m_icon.SetResRef(EMPTY_WEAPON);
        } else if (isCurrent) {
            button.m_bHighlighted = true;
            button.m_bSelected =
                !IsCampaignMode() && InRange(m_nSelectedType, BUTTON_QUICK_WEAPON, BUTTON_QUICK_WEAPON + 4);
        }
        if (bareHand) refresh.earlierBareHand = true;
    } else if (refresh.leader) {
        // The campaign shows a launcher's quick weapon as what the quiver of that place holds, with its count.
        button.m_bEnabled = true;
        const int32_t offset = Rules().GetInventorySlotEquipmentOffsetFromType(SLOT_QUIVER, slot);
        CItem* item = nullptr;
        uint32_t name = NO_TEXT;
        CResRef icon, resRef;
        uint16_t count = 0;
        const int16_t portrait = Game().GetCharacterPortraitNum(refresh.leader->GetId());
        Game().InventoryInfoPersonal(portrait, static_cast<int16_t>(offset), item, name, icon, resRef, count);
        button.m_icon.SetResRef(icon);
        button.m_nCount = count;
        text = OrText(name, EngineString(1148));
        button.m_bHighlighted = refresh.leader->m_equipment.GetItem(refresh.leader->m_equipment.m_selectedWeapon) &&
                                refresh.leader->m_equipment.m_selectedWeapon == offset;
    }
    SetTooltip(KeyLabel(position), text, type + 7, NO_KEY, position);
}

void CZorButtonArray::RefreshListEntries(int first, int last, const CResRef& placeholder, bool entryDisabled,
                                         bool charges, bool byName, uint32_t fallbackText) {
    if (!pList) return;
    const CGameSprite* leader = action_bar::Leader();
    size_t index = static_cast<size_t>(std::max(m_nFirstEntry, 0));
    for (int position = first; position <= last; ++position, ++index) {
        CZorButtonSettings& button = m_buttons[position];
        if (index >= pList->entries.size()) {
            button.m_bEnabled = false;
            continue;
        }
        const CButtonData& entry = pList->entries[index];
        button.m_bEnabled = true;
        button.m_icon.SetResRef(OrPlaceholder(entry.m_icon, placeholder));
        button.m_nCount = ShownCount(entry);
        button.m_nCount2 = 0;
        if (entryDisabled) button.m_bDisabled = entry.m_bDisabled;
        const CAbilityId& use = entry.m_abilityId;
        const CItem* item = charges && leader && use.m_nKind == CAbilityId::KIND_ITEM
                                ? leader->m_equipment.GetItem(use.m_nSlot)
                                : nullptr;
        if (item) {
            button.m_nCount2 = item->GetUsageCount(use.m_nAbility);
            if (item->GetMaxStackable() == 1) button.m_nCount = 0;
        }
        SetTooltip(KeyLabel(position), OrText(byName ? entry.m_nName : use.m_nToolTip, fallbackText), NO_KEY, NO_KEY,
                   position);
    }
}

void CZorButtonArray::ApplyStateRefresh() {
    const bool paged = pList && pList->entries.size() > BUTTON_COUNT;
    const int last = paged ? 10 : 11;
    const bool afterClericThief = m_nLastState == STATE_CLERICTHIEF;
    const auto icons = [&](const char* format, int count) {
        for (int i = 0; i < count; ++i) {
            const char digit = static_cast<char>(i < 10 ? '0' + i : 'A' + (i - 10));
            m_buttons[i].m_icon.SetResRef(FormatString(format, digit).View());
        }
    };

    switch (m_nState) {
        case STATE_WEAPON_CONFIGURE: {
            if (!pList) break;
            for (int position = 0; position < BUTTON_COUNT; ++position) {
                CZorButtonSettings& button = m_buttons[position];
                if (static_cast<size_t>(position) >= pList->entries.size()) {
                    button.m_bEnabled = false;
                    continue;
                }
                const CButtonData& entry = pList->entries[position];
                button.m_bEnabled = true;
                button.m_icon.SetResRef(OrPlaceholder(entry.m_icon, EMPTY_WEAPON));
                button.m_nCount = ShownCount(entry);
                button.m_nCount2 = 0;
                SetTooltip(KeyLabel(position), OrText(entry.m_abilityId.m_nToolTip, EngineString(221)), NO_KEY, NO_KEY,
                           position);
            }
            break;
        }
        case STATE_SPELL_CONFIGURE:
        case STATE_SPELL_SELECT:
        case STATE_OVK_SPELLS:
            RefreshListEntries(paged ? 1 : 0, last, EMPTY_SPELL, true, false, true, EngineString(220));
            break;
        case STATE_MULTI_SPELL_SELECT:
        case STATE_MULTI_SPELL_CONFIGURE:
            RefreshListEntries(paged ? 2 : 0, last, EMPTY_SPELL, true, false, true, EngineString(220));
            break;
        case STATE_ITEM_CONFIGURE:
        case STATE_ITEM_SELECT:
            RefreshListEntries(paged ? 1 : 0, last, EMPTY_ITEM, false, true, false, EngineString(221));
            break;
        case STATE_ABILITY_SELECT:
            RefreshListEntries((paged ? 1 : 0) + (afterClericThief ? 1 : 0), last, EMPTY_ITEM, false, false, false,
                               EngineString(221));
            break;
        case STATE_INTERNAL_LIST:
            RefreshListEntries(paged ? 1 : 0, last, EMPTY_SPELL, true, false, false, EngineString(220));
            break;
        case STATE_FORMATION_CONFIGURE:
        case STATE_FORMATION_SELECT:
        case STATE_OVK_FORMATION: icons("FORM%c", BUTTON_COUNT); break;
        case STATE_OVK_TABLET_FOOTBALL: icons("FOOT%c", 8); break;
        case STATE_OVK_TABLET_MISC: {
            icons("TAB%c", 6);
            const CGameArea* area = Game().GetVisibleArea();
            m_buttons[1].m_bHighlighted = area && area->m_input.m_bDragSelectMode;
            m_buttons[2].m_bHighlighted = WorldScreen().HighlightEnabled();
            m_buttons[3].m_bHighlighted = Options().m_bAlwaysRun;
            m_buttons[4].m_bHighlighted = LuaCallFor<int32_t>("IsQuicklootActive").value_or(0) != 0;
            m_buttons[5].m_bHighlighted = uiIsMenuOnStack("WORLD_COMBATLOG");
            break;
        }
        default: break;
    }
}

bool CZorButtonArray::CheckActivation(int32_t type) {
    const auto found = std::ranges::find(DISABLING, type, &std::pair<int32_t, int>::first);
    if (found == std::end(DISABLING)) return true;
    const CGameSprite* leader = action_bar::Leader();
    return !leader || !leader->GetActiveStats().m_disabledButtons[found->second];
}

bool CZorButtonArray::CannotCast(const CResRef& resRef, const CGameSprite& caster) {
    const CSpell spell(resRef);
    if (!spell.Demand()) return false;
    const auto& banned = caster.GetActiveStats().m_disabledSpellTypes;
    switch (spell.GetCasterType()) {
        case 1: return banned[CDerivedStats::SPELLS_ARCANE];
        case 2: return banned[CDerivedStats::SPELLS_DIVINE];
        case 4: return banned[CDerivedStats::SPELLS_INNATE];
        default: return false;
    }
}

void CZorButtonArray::GetQuickSlotData(int32_t slot, CButtonData& out, int kind) {
    if (!action_bar::HasSelection()) return;
    CGameSprite* member = action_bar::Leader();
    if (!member || slot < 0) return;
    CGameSaveCharacter& quick = member->m_quickButtons;
    switch (kind) {
        case 1: out = member->GetQuickWeapon(static_cast<uint8_t>(slot)); break;
        case 2:
            if (static_cast<size_t>(slot) < quick.quickSpells.size()) out = quick.quickSpells[slot];
            break;
        case 3:
            if (static_cast<size_t>(slot) < quick.quickItems.size()) {
                member->CheckToolTipItem(static_cast<uint8_t>(slot));
                out = quick.quickItems[slot];
            }
            break;
        default: break;
    }
}

void CZorButtonArray::GetSelectedQuickWeaponData(CButtonData& out) {
    if (const CGameSprite* member = action_bar::Leader()) out = member->GetSelectedWeaponButton();
}
