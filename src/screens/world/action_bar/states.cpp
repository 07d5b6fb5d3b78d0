// The action bar's toolbar states: which button type each of them places in the twelve positions, and the choosers'
// lists that some of them build.
#include <algorithm>
#include <span>

#include "campaign/ostravelle.h"
#include "foundation/engine_settings.h"
#include "screens/world/action_bar/selection.h"
#include "screens/world/button_array.h"
#include "ui/menu_stack.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/game_options.h"
#include "world/rules/item_file.h"
#include "world/rules/rule_tables.h"
#include "world/script/group.h"

using B = CZorButtonArray;
using Buttons = std::array<int32_t, B::BUTTON_COUNT>;

namespace {

constexpr int32_t X = B::BUTTON_NONE;
constexpr Buttons ENTRIES = {34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, B::BUTTON_LIST_ENTRY_LAST};

// How a state fills the positions.
enum class Layout {
    Unchanged,     // nothing is rewritten
    Fixed,         // the row's buttons
    List,          // the chooser's entries, with page arrows when they are more than twelve
    GroupedList,   // the same, with the group toggle beside the left arrow
    AbilityList,   // as List, with the pick-pockets button in front after the cleric-thief's toolbar
    QuickWeapons,  // as many quick weapons as the leader has, then guard
    Campaign,      // the campaign's rules fill them
};

// What the state's chooser lists.
enum class Source { None, Weapons, Spells, Items, UsableItems, Abilities, Internal, CampaignSpells };

struct ToolbarState {
    int32_t state;
    Layout layout;
    bool returnsToItself;  // else a chooser returns to the state it was opened from
    Source source = Source::None;
    Buttons buttons = {X, X, X, X, X, X, X, X, X, X, X, X};
};

constexpr ToolbarState TOOLBAR_STATES[] = {
    {B::STATE_NONE, Layout::Unchanged, false},
    {B::STATE_MAGE, Layout::Fixed, true, {}, {5, 29, 30, 26, 27, 28, 3, 14, 21, 22, 23, 10}},
    {B::STATE_FIGHTER, Layout::Fixed, true, {}, {5, 29, 30, 31, 32, 7, X, 14, 21, 22, 23, 10}},
    {B::STATE_CLERIC, Layout::Fixed, true, {}, {5, 29, 30, 13, 26, 27, 3, 14, 21, 22, 23, 10}},
    {B::STATE_THIEF, Layout::Fixed, true, {}, {5, 29, 30, 4, 12, 11, X, 14, 21, 22, 23, 10}},
    {B::STATE_BARD, Layout::Fixed, true, {}, {5, 29, 30, 2, 12, 26, 3, 14, 21, 22, 23, 10}},
    {B::STATE_PALADIN, Layout::Fixed, true, {}, {5, 29, 30, 31, 7, 13, 3, 14, 21, 22, 23, 10}},
    {B::STATE_FIGHTERMAGE, Layout::Fixed, true, {}, {5, 29, 30, 26, 27, 28, 3, 14, 21, 22, 23, 10}},
    {B::STATE_FIGHTERCLERIC, Layout::Fixed, true, {}, {5, 29, 30, 13, 26, 27, 3, 14, 21, 22, 23, 10}},
    {B::STATE_FIGHTERTHIEF, Layout::Fixed, true, {}, {5, 29, 30, 4, 12, 11, X, 14, 21, 22, 23, 10}},
    {B::STATE_FIGHTERMAGETHIEF, Layout::Fixed, true, {}, {5, 29, 30, 4, 12, 11, 3, 14, 21, 22, 23, 10}},
    {B::STATE_DRUID, Layout::Fixed, true, {}, {5, 29, 30, 26, 27, 28, 3, 14, 21, 22, 23, 10}},
    {B::STATE_RANGER, Layout::Fixed, true, {}, {5, 29, 30, 31, 7, 11, 3, 14, 21, 22, 23, 10}},
    {B::STATE_MAGETHIEF, Layout::Fixed, true, {}, {5, 29, 30, 4, 12, 11, 3, 14, 21, 22, 23, 10}},
    {B::STATE_CLERICMAGE, Layout::Fixed, true, {}, {5, 29, 30, 13, 26, 27, 3, 14, 21, 22, 23, 10}},
    {B::STATE_CLERICTHIEF, Layout::Fixed, true, {}, {5, 29, 30, 4, 13, 11, 3, 14, 21, 22, 23, 10}},
    {B::STATE_FIGHTERDRUID, Layout::Fixed, true, {}, {5, 29, 30, 26, 27, 28, 3, 14, 21, 22, 23, 10}},
    {B::STATE_FIGHTERMAGECLERIC, Layout::Fixed, true, {}, {5, 29, 30, 13, 26, 27, 3, 14, 21, 22, 23, 10}},
    {B::STATE_CLERICRANGER, Layout::Fixed, true, {}, {5, 29, 30, 13, 11, 26, 3, 14, 21, 22, 23, 10}},
    {B::STATE_MONK, Layout::Fixed, true, {}, {5, 29, 30, 31, 7, 4, 11, 14, 21, 22, 23, 10}},
    {B::STATE_SHAMAN, Layout::Fixed, true, {}, {5, 29, 30, 2, 4, 26, 3, 14, 21, 22, 23, 10}},
    {B::STATE_WEAPON_CONFIGURE, Layout::Fixed, false, Source::Weapons, ENTRIES},
    {B::STATE_SPELL_CONFIGURE, Layout::List, false, Source::Spells},
    {B::STATE_SPELL_SELECT, Layout::List, false, Source::Spells},
    {B::STATE_ITEM_CONFIGURE, Layout::List, false, Source::Items},
    {B::STATE_ITEM_SELECT, Layout::List, false, Source::UsableItems},
    {B::STATE_ABILITY_SELECT, Layout::AbilityList, false, Source::Abilities},
    {B::STATE_FORMATION_CONFIGURE, Layout::Fixed, false, {}, ENTRIES},
    {B::STATE_FORMATION_SELECT, Layout::Fixed, false, {}, ENTRIES},
    {B::STATE_GROUP, Layout::Fixed, true, {}, {5, 8, 15, X, X, X, X, 16, 17, 18, 19, 20}},
    {B::STATE_BLANK, Layout::Fixed, false},
    {B::STATE_INTERNAL_LIST, Layout::List, false, Source::Internal},
    {B::STATE_CONTROLLED, Layout::Fixed, true, {}, {5, 8, X, 26, 27, 28, 3, 14, 21, 22, 23, 10}},
    {B::STATE_MULTI_SPELL_SELECT, Layout::GroupedList, false, Source::Spells},
    {B::STATE_MULTI_SPELL_CONFIGURE, Layout::GroupedList, false, Source::Spells},
    {B::STATE_OVK_WEAPONS, Layout::QuickWeapons, true},
    {B::STATE_OVK_SPELLS, Layout::List, true, Source::CampaignSpells},
    {B::STATE_OVK_ITEMS, Layout::Fixed, true, {}, {21, 22, 23, 24, 25, X, X, X, X, X, X, X}},
    {B::STATE_OVK_SPECIAL, Layout::Campaign, true},
    {B::STATE_OVK_FORMATION, Layout::Fixed, true, {}, ENTRIES},
    {B::STATE_OVK_TABLET_FOOTBALL, Layout::Fixed, true, {}, {34, 35, 36, 37, 38, 39, 40, 41, X, X, X, X}},
    {B::STATE_OVK_TABLET_MISC, Layout::Fixed, true, {}, {34, 35, 36, 37, 38, 39, X, X, X, X, X, X}},
};

const ToolbarState* FindState(int32_t state) {
    const auto found = std::ranges::find(TOOLBAR_STATES, state, &ToolbarState::state);
    return found == std::end(TOOLBAR_STATES) ? nullptr : &*found;
}

int32_t QuickWeaponOffset(int32_t slot) { return Rules().GetInventorySlotEquipmentOffsetFromType(SLOT_WEAPON, slot); }

// Page arrows round ten entries, or twelve entries when they all fit.
Buttons ListLayout(const CGameButtonList* list) {
    if (!list || list->entries.size() <= B::BUTTON_COUNT) return ENTRIES;
    return {B::BUTTON_PAGE_LEFT, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, B::BUTTON_PAGE_RIGHT};
}

Buttons GroupedListLayout(const CGameButtonList* list, bool firstGroup) {
    if (!list || list->entries.size() <= B::BUTTON_COUNT) return ENTRIES;
    return {B::BUTTON_PAGE_LEFT,
            firstGroup ? B::BUTTON_SECOND_GROUP : B::BUTTON_FIRST_GROUP,
            34,
            35,
            36,
            37,
            38,
            39,
            40,
            41,
            42,
            B::BUTTON_PAGE_RIGHT};
}

Buttons AbilityListLayout(const CGameButtonList* list, bool afterClericThief) {
    if (!afterClericThief) return ListLayout(list);
    if (list && list->entries.size() > B::BUTTON_COUNT) {
        return {B::BUTTON_PICK_POCKETS, B::BUTTON_PAGE_LEFT, 34, 35, 36, 37, 38, 39, 40, 41, 42, B::BUTTON_PAGE_RIGHT};
    }
    return {B::BUTTON_PICK_POCKETS, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44};
}

// The leader's quick weapons, then guard. The campaign's fourth companion always has five.
Buttons QuickWeaponLayout(const CGameSprite& leader) {
    int count = leader.GetNumQuickWeaponSlots();
    if (COstravelle::OVGetCharacterIDFromScriptName(leader.m_szScriptName.View()) == COstravelle::CHARACTER_DEDEZA) {
        count = 5;
    }
    Buttons buttons = {X, X, X, X, X, X, X, X, X, X, X, X};
    count = std::clamp(count, 0, B::BUTTON_COUNT - 1);
    for (int i = 0; i < count; ++i) buttons[i] = B::BUTTON_QUICK_WEAPON + i;
    buttons[count] = B::BUTTON_GUARD;
    return buttons;
}

}  // namespace

namespace action_bar {

// The bar is made with the game, before the game can be asked for its selection.
CGameSprite* Leader() {
    const CZorGame* game = CZorGame::Instance();
    if (!game || game->GetGroup().GetCount() == 0) return nullptr;
    return FindObject<CGameSprite>(game->GetGroup().GetGroupLeader());
}

bool HasSelection() {
    const CZorGame* game = CZorGame::Instance();
    return game && game->GetGroup().GetCount() > 0;
}

}  // namespace action_bar

CZorButtonArray::CZorButtonArray() {
    m_buttonTypes.fill(BUTTON_NONE);
    m_buttonTypes[NO_POSITION] = -1;
    SetState(STATE_NONE);
}

CZorButtonArray::~CZorButtonArray() { ClearList(); }

bool CZorButtonArray::SetState(int32_t state) {
    m_highlightCell.SetResRef("GUIWDBUT");
    m_frameCell.SetResRef("GUIBTACT");
    ClearList();

    const ToolbarState* row = FindState(state);
    if (!row) return UpdateButtons();
    const int32_t previous = m_nState;
    const auto place = [&](const Buttons& buttons) {
        std::copy(buttons.begin(), buttons.end(), m_buttonTypes.begin());
    };

    switch (row->source) {
        case Source::None: break;
        case Source::Weapons: pList = GetData(QuickWeaponOffset(m_nChooserSlot), 1, false); break;
        case Source::Spells: pList = GetData(m_nChooserSlot, 2, false); break;
        case Source::Items: pList = GetData(m_nChooserSlot, 3, false); break;
        case Source::UsableItems: pList = GetData(m_nChooserSlot, 3, true); break;
        case Source::Abilities: pList = GetData(m_nChooserSlot, 4, false); break;
        case Source::Internal: pList = GetData(m_nChooserSlot, 5, false); break;
        case Source::CampaignSpells:
            if (g_OVK && !g_OVK->SpellContextClickable()) {
                uiPop("WORLD_CONTEXT_BAR");
            } else {
                pList = GetData(m_nChooserSlot, 2, false);
            }
            break;
    }

    switch (row->layout) {
        case Layout::Unchanged:
            // Nothing selected: the buttons stay as they were, shown without a leader, and a chooser still knows
            // its way back.
            m_nState = state;
            return UpdateButtons();
        case Layout::Fixed: place(row->buttons); break;
        case Layout::List: place(ListLayout(pList.get())); break;
        case Layout::GroupedList:
            if (pList) m_nGroupSplit = pList->firstGroupCount;
            place(GroupedListLayout(pList.get(), m_bFirstGroup));
            m_bFirstGroup = true;
            break;
        case Layout::AbilityList: place(AbilityListLayout(pList.get(), previous == STATE_CLERICTHIEF)); break;
        case Layout::QuickWeapons:
            if (const CGameSprite* leader = action_bar::Leader()) {
                place(QuickWeaponLayout(*leader));
            } else {
                return UpdateButtons();
            }
            break;
        case Layout::Campaign:
            if (IsCampaignMode() && g_OVK) g_OVK->SetButtonArraySpecials(m_buttonTypes.data());
            break;
    }
    if (row->source != Source::None && row->source != Source::Weapons) m_nFirstEntry = 0;

    m_nState = state;
    m_nLastState = row->returnsToItself ? state : previous;
    return UpdateButtons();
}

void CZorButtonArray::UpdateState() {
    const int32_t lastState = m_nLastState;
    SetState(m_nState);
    m_nLastState = lastState;
}

bool CZorButtonArray::ResetState() {
    SetState(m_nLastState != STATE_NONE ? m_nLastState : m_nState);
    m_bFirstGroup = true;
    return true;
}

int CZorButtonArray::GetButtonId(int32_t type) const {
    for (int i = 0; i < BUTTON_COUNT; ++i) {
        if (m_buttonTypes[i] == type && !m_buttons[i].m_bDisabled) return i;
    }
    return -1;
}

int CZorButtonArray::GetNumberOccupiedSlots() const {
    for (int i = BUTTON_COUNT - 1; i >= 0; --i) {
        if (m_buttonTypes[i] != BUTTON_NONE && m_buttons[i].m_bEnabled) return i + 1;
    }
    return 0;
}

std::unique_ptr<CGameButtonList> CZorButtonArray::GetData(int32_t slot, int kind, bool flag) {
    if (kind < 1 || kind > 5 || !action_bar::HasSelection()) return nullptr;
    CGameSprite* member = action_bar::Leader();
    if (!member) return nullptr;

    auto list = std::make_unique<CGameButtonList>();
    switch (kind) {
        case 1: list->entries = member->GetItemUsages(slot, Item_ability_st::USAGE_WEAPON, -1); break;
        case 3:
            if (Options().m_bStupidQuickItemStuff && !flag) {
                const int32_t offset = Rules().GetInventorySlotEquipmentOffsetFromType(SLOT_QUICK_ITEM, slot);
                list->entries = member->GetItemUsages(offset, Item_ability_st::USAGE_ITEM, -1);
            } else {
                *list = member->GetQuickButtons(3, false);
            }
            break;
        case 5: list->entries = member->GetInternalButtonList(); break;
        default: *list = member->GetQuickButtons(static_cast<uint16_t>(kind), false); break;
    }
    return list;
}

void CZorButtonArray::ClearList() { pList.reset(); }

uint8_t CZorButtonArray::GetSelectedModalMode() {
    const CGameSprite* leader = action_bar::Leader();
    return leader ? leader->m_nModalState : MODAL_NONE;
}
