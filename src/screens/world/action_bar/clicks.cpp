// The action bar's clicks: a left click gives the leader or the group an order, starts a target pick, toggles a mode,
// opens or works a chooser; a right click configures a quick slot or describes what a chooser entry is.
#include <algorithm>
#include <memory>

#include "app/tavosh_mivrel.h"
#include "campaign/ostravelle.h"
#include "foundation/engine_settings.h"
#include "foundation/lua.h"
#include "net/messages/action_messages.h"
#include "net/messages/effect_messages.h"
#include "net/messages/message_handler.h"
#include "screens/world/action_bar/selection.h"
#include "screens/world/button_array.h"
#include "screens/world/world_screen.h"
#include "sound/sound.h"
#include "ui/menu_stack.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/game_options.h"
#include "world/rules/item.h"
#include "world/rules/rule_tables.h"
#include "world/rules/spell.h"
#include "world/script/action_ids.h"
#include "world/script/group.h"
#include "world/script/object_ids.h"

using B = CZorButtonArray;
using action_bar::EngineString;
using action_bar::Leader;

namespace {

// The cursors of the pending picks.
constexpr uint8_t CURSOR_ATTACK = 12;
constexpr uint8_t CURSOR_TALK = 18;
constexpr uint8_t CURSOR_PICK_POCKETS = 36;
constexpr uint8_t CURSOR_PICK_POCKETS_BARD = 40;

constexpr int GUI_SOUND_CHANNEL = 6;
constexpr uint16_t OPCODE_END_STEALTH = 136;
constexpr int32_t DETAILS_TITLE = 16189;

// The classes whose spell chooser may show two groups.
constexpr uint8_t CLASS_CLERIC_MAGE = 14;
constexpr uint8_t CLASS_FIGHTER_MAGE_CLERIC = 17;

bool InRange(int32_t type, int32_t first, int32_t last) { return type >= first && type <= last; }
bool IsListEntry(int32_t type) { return InRange(type, B::BUTTON_LIST_ENTRY, 44) || type == B::BUTTON_LIST_ENTRY_LAST; }

// Where the entry of a list button lies from the first entry shown: 34 to 44 in order, and 56 the twelfth.
int EntryOffset(int32_t type) { return type == B::BUTTON_LIST_ENTRY_LAST ? 11 : type - B::BUTTON_LIST_ENTRY; }

void SetPointer(PointerMode mode) { Game().SetState(mode); }
bool PointerIsNormal() { return Game().m_pointer.mode == PointerMode::Normal; }

bool PickPending(uint8_t cursor) {
    const PointerState& pointer = Game().m_pointer;
    return pointer.mode == PointerMode::PickObject && pointer.iconIndex == cursor;
}

void StartPick(uint8_t cursor) {
    SetPointer(PointerMode::PickObject);
    Game().SetIconIndex(cursor);
}

// Starts the pick, or takes it back when it waits already; answers the type that is selected then.
int32_t TogglePick(uint8_t cursor, int32_t type) {
    if (PickPending(cursor)) {
        SetPointer(PointerMode::Normal);
        return B::BUTTON_NONE;
    }
    StartPick(cursor);
    return type;
}

int32_t ToggleGuard() {
    const bool guarding = Game().m_pointer.mode == PointerMode::PickGuard;
    if (g_pTavoshMivrel->IsTouchUI()) {
        if (CGameArea* area = Game().GetVisibleArea()) area->SetSelectionEnabled(!guarding);
    }
    SetPointer(guarding ? PointerMode::Normal : PointerMode::PickGuard);
    return guarding ? B::BUTTON_NONE : B::BUTTON_GUARD;
}

void SendAction(const CGameSprite& leader, int16_t id, int32_t first = 0) {
    const CAIAction action(id, CPoint{-1, -1}, first, 0);
    Messages().AddMessage(std::make_unique<CMessageAddAction>(action, leader.GetId(), leader.GetId()));
}

void PlayGuiSound(const char* name) {
    CSound sound;
    sound.SetResRef(name);
    sound.SetFireForget(true);
    sound.SetChannel(GUI_SOUND_CHANNEL);
    sound.Play();
}

// Multi-class casters whose two classes both cast see their spells in two groups.
bool ShowsTwoGroups(const CGameSprite& leader) {
    const CAIObjectType& type = leader.GetAIType();
    if (type.GetClass() != CLASS_CLERIC_MAGE && type.GetClass() != CLASS_FIGHTER_MAGE_CLERIC) return false;
    uint8_t active = 0;
    uint8_t inactive = 0;
    type.GetActiveInactiveClasses(active, inactive);
    const CDerivedStats& stats = leader.GetActiveStats();
    return active == inactive || stats.GetLevel(type.GetClass(), inactive) < stats.GetLevel(type.GetClass(), active);
}

int32_t WeaponOffset(int32_t slot) { return Rules().GetInventorySlotEquipmentOffsetFromType(SLOT_WEAPON, slot); }

int32_t QuickItemOffset(int32_t slot) {
    return Rules().GetInventorySlotEquipmentOffsetFromType(SLOT_QUICK_ITEM, 0) + slot;
}

void SetFormation(int16_t formation) { Game().m_party.formation = formation; }

}  // namespace

bool CZorButtonArray::OnLButtonPressed(int position) {
    if (position < 0 || position > NO_POSITION) return false;
    if (position < BUTTON_COUNT && m_buttons[position].m_bDisabled) return true;
    m_nLastButtonId = position;
    Game().m_pointer.lastClick = {};

    const bool byType = m_nState < STATE_WEAPON_CONFIGURE || m_nState > STATE_OVK_TABLET_MISC ||
                        m_nState == STATE_BLANK || m_nState == STATE_CONTROLLED || m_nState == STATE_OVK_WEAPONS ||
                        m_nState == STATE_OVK_ITEMS || m_nState == STATE_OVK_SPECIAL;
    byType ? ClickByType(position) : ClickByState(position);
    return true;
}

void CZorButtonArray::ClickByType(int position) {
    CGameSprite* leader = Leader();
    if (!leader) return;
    const int32_t type = m_buttonTypes[position];
    const auto ends = [&] {
        leader->SetModalState(MODAL_NONE, false);
        UpdateButtons();
    };
    const auto endsPlainly = [&] {
        SetPointer(PointerMode::Normal);
        UpdateButtons();
    };

    switch (type) {
        case BUTTON_SONG: {
            const bool bard = leader->GetAIType().GetClass() == CAIObjectType::C_BARD;
            const uint8_t mode = bard ? MODAL_BATTLESONG : MODAL_SHAMANDANCE;
            if (leader->m_nModalState == mode) {
                leader->SetModalState(MODAL_NONE, false);
                m_nSelectedType = BUTTON_NONE;
            } else {
                leader->SetModalState(mode, false);
                m_nSelectedType = BUTTON_SONG;
                PlayGuiSound(bard ? "ACT_01" : "ACT_15");
                SendAction(*leader, CAIAction::SMALLWAIT, 1);
            }
            return endsPlainly();
        }
        case BUTTON_SPELLS:
            SetPointer(PointerMode::Normal);
            ResetState();
            m_nSelectedType = BUTTON_SPELLS;
            leader->SetModalState(MODAL_NONE, false);
            UpdateButtons();
            SetState(ShowsTwoGroups(*leader) ? STATE_MULTI_SPELL_SELECT : STATE_SPELL_SELECT);
            return;
        case BUTTON_FIND_TRAPS:
            if (leader->m_nModalState == MODAL_DETECTTRAPS) {
                leader->SetModalState(MODAL_NONE, false);
                m_nSelectedType = BUTTON_NONE;
            } else {
                leader->FeedBack(CGameSprite::FEEDBACK_TRAPDETECTBEGIN);
                leader->SetModalState(MODAL_DETECTTRAPS, false);
                m_nSelectedType = BUTTON_FIND_TRAPS;
            }
            return endsPlainly();
        case BUTTON_TALK:
        case BUTTON_ATTACK:
            m_nSelectedType = TogglePick(type == BUTTON_TALK ? CURSOR_TALK : CURSOR_ATTACK, type);
            return ends();
        case BUTTON_GUARD: m_nSelectedType = ToggleGuard(); return ends();
        case BUTTON_ABILITIES:
            pList = GetData(m_nChooserSlot, 4, false);
            if ((!pList || pList->entries.empty()) && m_nState != STATE_CLERICTHIEF) return;
            SetPointer(PointerMode::Normal);
            m_nSelectedType = BUTTON_ABILITIES;
            leader->SetModalState(MODAL_NONE, false);
            UpdateButtons();
            SetState(STATE_ABILITY_SELECT);
            return;
        case BUTTON_STEALTH:
            if (leader->m_nModalState != MODAL_STEALTH) {
                leader->SetModalState(MODAL_STEALTH, false);
                m_nSelectedType = BUTTON_STEALTH;
                SendAction(*leader, CAIAction::HIDE);
            } else {
                Item_effect_st record;
                CGameEffect::ClearItemEffect(&record, OPCODE_END_STEALTH);
                auto effect =
                    CGameEffect::DecodeEffect(&record, leader->GetPos(), leader->GetId(), CPoint{-1, -1}, NO_OBJECT);
                Messages().AddMessage(
                    std::make_unique<CMessageAddEffect>(std::move(effect), false, leader->GetId(), leader->GetId()));
                leader->SetModalState(MODAL_NONE, false);
                m_nSelectedType = BUTTON_NONE;
            }
            return endsPlainly();
        case BUTTON_PICK_POCKETS:
            if (PickPending(CURSOR_PICK_POCKETS) || PickPending(CURSOR_PICK_POCKETS_BARD)) {
                SetPointer(PointerMode::Normal);
                m_nSelectedType = BUTTON_NONE;
            } else {
                const bool bard = leader->GetAIType().GetClass() == CAIObjectType::C_BARD;
                StartPick(bard ? CURSOR_PICK_POCKETS_BARD : CURSOR_PICK_POCKETS);
                m_nSelectedType = BUTTON_PICK_POCKETS;
            }
            return ends();
        case BUTTON_TURN_UNDEAD:
            if (leader->m_nModalState == MODAL_TURNUNDEAD) {
                leader->SetModalState(MODAL_NONE, false);
                m_nSelectedType = BUTTON_NONE;
            } else {
                leader->SetModalState(MODAL_TURNUNDEAD, false);
                m_nSelectedType = BUTTON_TURN_UNDEAD;
                PlayGuiSound("ACT_06");
                SendAction(*leader, CAIAction::SMALLWAIT, 1);
            }
            return endsPlainly();
        case BUTTON_ITEMS:
            SetPointer(PointerMode::Normal);
            m_nSelectedType = BUTTON_ITEMS;
            leader->SetModalState(MODAL_NONE, false);
            UpdateButtons();
            SetState(STATE_ITEM_SELECT);
            return;
        case BUTTON_SPECIAL:
            if (IsCampaignMode() && g_OVK) g_OVK->OnSpecialButtonClick(&m_buttons[position], position);
            return;
        default: break;
    }

    if (!InRange(type, BUTTON_QUICK_ITEM, BUTTON_QUICK_WEAPON + 4)) return;
    // A second click on the quick slot whose use waits for its target takes the order back.
    if (type == m_nSelectedType) {
        SetPointer(PointerMode::Normal);
        m_nSelectedType = BUTTON_NONE;
        UpdateButtons();
        return;
    }
    SetPointer(PointerMode::Normal);
    leader->SetModalState(MODAL_NONE, false);
    const auto keepWhilePicking = [&] {
        if (PointerIsNormal()) m_nSelectedType = BUTTON_NONE;
    };

    if (type < BUTTON_QUICK_WEAPON) {
        m_nSelectedType = type;
        if (type < BUTTON_QUICK_SPELL) {
            PickQuickSlot(type - BUTTON_QUICK_ITEM, 3);
        } else if (m_buttons[position].m_nCount > 0) {
            PickQuickSlot(type - BUTTON_QUICK_SPELL, 2);
        }
        keepWhilePicking();
        SetState(m_nState);
        return;
    }

    const int32_t slot = type - BUTTON_QUICK_WEAPON;
    const int32_t offset = WeaponOffset(slot);
    if (!leader->CanChangeWeapon() && offset != leader->m_equipment.m_selectedWeapon) {
        leader->FeedBack(CGameSprite::FEEDBACK_ITEMCURSED);
        return;
    }
    CButtonData data;
    GetQuickSlotData(std::min(slot, 3), data, 1);
    if (IsCampaignMode() && data.m_launcherIcon.IsValid()) {
        // The campaign's launchers are used from their weapon slot, as the button shows them.
        if (CItem* item = leader->m_equipment.GetItem(offset)) {
            item->Equip(leader, offset, false);
            leader->SelectWeaponAbility(static_cast<uint8_t>(offset), 0, true, true);
        }
    } else {
        m_nSelectedType = type;
        PickQuickSlot(slot, 1);
        keepWhilePicking();
    }
    SetState(m_nState);
    StartPick(CURSOR_ATTACK);
}

void CZorButtonArray::ClickByState(int position) {
    const int32_t type = m_buttonTypes[position];
    switch (m_nState) {
        case STATE_WEAPON_CONFIGURE: {
            if (!pList) {
                SetState(m_nLastState);
                m_nSelectedType = BUTTON_NONE;
                UpdateButtons();
                return;
            }
            // Only the twelve positions show entries.
            const bool found = position < BUTTON_COUNT && static_cast<size_t>(position) < pList->entries.size();
            const CButtonData entry = found ? pList->entries[position] : CButtonData{};
            if (found && action_bar::HasSelection()) {
                SetQuickSlot(&entry, m_nChooserSlot, 1);
                if (CGameSprite* leader = Leader())
                    leader->SetSelectedWeaponButton(static_cast<uint8_t>(m_nChooserSlot));
            }
            EndChoice(found);
            return;
        }
        case STATE_SPELL_CONFIGURE:
        case STATE_SPELL_SELECT:
        case STATE_ITEM_CONFIGURE:
        case STATE_ITEM_SELECT:
        case STATE_INTERNAL_LIST:
        case STATE_MULTI_SPELL_SELECT:
        case STATE_MULTI_SPELL_CONFIGURE:
        case STATE_OVK_SPELLS: return ClickListChooser(position);
        case STATE_ABILITY_SELECT: return ClickAbilityChooser(position);
        case STATE_FORMATION_CONFIGURE:
            if (position == NO_POSITION || m_nChooserSlot < 0 ||
                m_nChooserSlot >= static_cast<int32_t>(Game().m_party.quickFormations.size())) {
                return;
            }
            Game().m_party.quickFormations[m_nChooserSlot] = static_cast<int16_t>(position);
            SetFormation(static_cast<int16_t>(position));
            SetState(m_nLastState);
            return;
        case STATE_FORMATION_SELECT:
            if (position == NO_POSITION) return;
            SetFormation(static_cast<int16_t>(position));
            SetState(m_nLastState);
            return;
        case STATE_GROUP: return ClickGroup(type);
        case STATE_OVK_FORMATION:
            if (position != NO_POSITION) SetFormation(static_cast<int16_t>(position));
            return;
        case STATE_OVK_TABLET_FOOTBALL:
        case STATE_OVK_TABLET_MISC: return ClickTablet(position);
        default: return;
    }
}

void CZorButtonArray::ClickListChooser(int position) {
    if (!pList) {
        m_nSelectedType = BUTTON_NONE;
        UpdateButtons();
        return;
    }
    const int32_t type = m_buttonTypes[position];
    const bool grouped = m_nState == STATE_MULTI_SPELL_SELECT || m_nState == STATE_MULTI_SPELL_CONFIGURE;
    const int32_t count = static_cast<int32_t>(pList->entries.size());
    const int32_t step = grouped ? 9 : 10;

    if (IsListEntry(type)) {
        const int firstPosition = count <= BUTTON_COUNT ? 0 : (grouped ? 2 : 1);
        const int32_t index = m_nFirstEntry + (position - firstPosition);
        bool readied = false;
        if (index >= 0 && index < count) {
            const CButtonData entry = pList->entries[index];
            switch (m_nState) {
                case STATE_SPELL_CONFIGURE:
                case STATE_MULTI_SPELL_CONFIGURE:
                    SetQuickSlot(&entry, m_nChooserSlot, 2);
                    readied = PickSpell(&entry, true);
                    break;
                case STATE_ITEM_CONFIGURE:
                    if (entry.m_bShowCount || entry.m_nCount > 0) {
                        SetQuickSlot(&entry, m_nChooserSlot, 3);
                        readied = PickItem(&entry, true);
                    } else {
                        const CButtonData empty;
                        SetQuickSlot(&empty, m_nChooserSlot, 3);
                    }
                    break;
                case STATE_ITEM_SELECT: readied = PickItem(&entry, true); break;
                default: readied = PickSpell(&entry, true); break;
            }
        }
        EndChoice(readied);
        return;
    }

    if (TurnPage(type, count, step)) {
        UpdateButtons();
        return;
    }
    switch (type) {
        case BUTTON_SECOND_GROUP:
            m_bFirstGroup = !m_bFirstGroup;
            m_buttonTypes[1] = BUTTON_FIRST_GROUP;
            if (m_nFirstEntry < m_nGroupSplit) m_nFirstEntry = std::min(m_nGroupSplit, count - 9);
            break;
        case BUTTON_FIRST_GROUP:
            m_bFirstGroup = !m_bFirstGroup;
            m_buttonTypes[1] = BUTTON_SECOND_GROUP;
            if (m_nFirstEntry >= 0) m_nFirstEntry = 0;
            break;
        default: m_nSelectedType = BUTTON_NONE; break;
    }
    UpdateButtons();
}

void CZorButtonArray::ClickAbilityChooser(int position) {
    if (!pList) {
        m_nSelectedType = BUTTON_NONE;
        UpdateButtons();
        return;
    }
    const int32_t type = m_buttonTypes[position];
    const int32_t count = static_cast<int32_t>(pList->entries.size());
    constexpr int32_t STEP = 10;

    if (type == BUTTON_PICK_POCKETS) {
        StartPick(CURSOR_PICK_POCKETS);
        ClearList();
        SetState(m_nLastState);
        return;
    }
    if (IsListEntry(type)) {
        const int firstPosition = (count > BUTTON_COUNT ? 1 : 0) + (m_nLastState == STATE_CLERICTHIEF ? 1 : 0);
        const int32_t index = m_nFirstEntry + (position - firstPosition);
        CGameSprite* leader = Leader();
        const bool readied = leader && index >= 0 && index < count;
        if (readied) leader->ReadySpell(CButtonData(pList->entries[index]), false);
        EndChoice(readied);
        return;
    }
    if (!TurnPage(type, count, STEP)) m_nSelectedType = BUTTON_NONE;
    UpdateButtons();
}

// The chooser closes and the bar it came from returns; with nothing chosen, no button stays pressed.
void CZorButtonArray::EndChoice(bool chosen) {
    ClearList();
    SetState(m_nLastState);
    if (!chosen) {
        m_nSelectedType = BUTTON_NONE;
        UpdateButtons();
    }
}

bool CZorButtonArray::TurnPage(int32_t type, int32_t count, int32_t step) {
    if (type == BUTTON_PAGE_LEFT) {
        if (m_nFirstEntry > 0) m_nFirstEntry = std::max(0, m_nFirstEntry - step);
        return true;
    }
    if (type == BUTTON_PAGE_RIGHT) {
        if (m_nFirstEntry < count - step) m_nFirstEntry = std::min(count - step, m_nFirstEntry + step);
        return true;
    }
    return false;
}

// The group's toolbar gives its orders to the whole selection, and leaves every member's mode alone.
void CZorButtonArray::ClickGroup(int32_t type) {
    switch (type) {
        case BUTTON_TALK:
        case BUTTON_ATTACK:
            m_nSelectedType = TogglePick(type == BUTTON_TALK ? CURSOR_TALK : CURSOR_ATTACK, type);
            break;
        case BUTTON_GUARD: m_nSelectedType = ToggleGuard(); break;
        case BUTTON_STOP:
            SetPointer(PointerMode::Normal);
            m_nSelectedType = BUTTON_NONE;
            Game().GetGroup().ClearActions();
            break;
        default:
            if (InRange(type, BUTTON_FORMATION, BUTTON_FORMATION + 4)) {
                SetFormation(Game().m_party.quickFormations[type - BUTTON_FORMATION]);
            }
            break;
    }
    UpdateButtons();
}

void CZorButtonArray::ClickTablet(int position) {
    const int32_t type = m_buttonTypes[position];
    const bool football = m_nState == STATE_OVK_TABLET_FOOTBALL;
    if (position != NO_POSITION) SetState(m_nLastState);

    if (football) {
        CTavoshEngine* engine = g_pTavoshMivrel->GetActiveEngine();
        if (!engine) return;
        // The screens of the left panel by the tablet's buttons from 34, the rest button aside.
        constexpr std::pair<int32_t, uint32_t> SCREENS[] = {{34, 7}, {36, 6}, {37, 5}, {38, 4},
                                                            {39, 2}, {40, 1}, {41, 3}};
        if (type == 35) return engine->OnRestButtonClick();
        for (const auto& [button, screen] : SCREENS) {
            if (button == type) engine->OnLeftPanelButtonClick(screen);
        }
        return;
    }
    switch (type) {
        case 34: WorldScreen().OnQuickSaveButtonClick(false); break;
        case 35: WorldScreen().OnSelectionButtonClick(); break;
        case 36: WorldScreen().SetHighlightEnabled(!WorldScreen().HighlightEnabled()); break;
        case 37: Options().m_bAlwaysRun = !Options().m_bAlwaysRun; break;
        case 38: LuaSetGlobal("hadQuickLoot", LuaCallFor<int32_t>("IsQuicklootActive").value_or(0) == 0 ? 1 : 0); break;
        case 39:
            if (uiIsMenuOnStack("WORLD_COMBATLOG")) {
                uiPop("WORLD_COMBATLOG");
            } else {
                uiPush("WORLD_COMBATLOG");
            }
            break;
        default: break;
    }
}

bool CZorButtonArray::OnRButtonPressed(int position) {
    if (position < 0 || position > NO_POSITION) return false;
    const bool describing = m_nState == STATE_SPELL_SELECT || m_nState == STATE_ABILITY_SELECT;
    if (position < BUTTON_COUNT && m_buttons[position].m_bDisabled) {
        if (describing) Describe(position);
        return true;
    }
    const int32_t type = m_buttonTypes[position];
    switch (m_nState) {
        case STATE_WEAPON_CONFIGURE:
        case STATE_FORMATION_CONFIGURE: break;
        case STATE_GROUP:
            if (InRange(type, BUTTON_FORMATION, BUTTON_FORMATION + 4)) {
                m_nChooserSlot = type - BUTTON_FORMATION;
                SetState(STATE_FORMATION_CONFIGURE);
            }
            break;
        case STATE_SPELL_SELECT:
        case STATE_ABILITY_SELECT:
        case STATE_MULTI_SPELL_SELECT:
        case STATE_OVK_SPELLS:
        case STATE_OVK_SPECIAL: Describe(position); break;
        case STATE_OVK_WEAPONS:
        case STATE_OVK_ITEMS: {
            const bool weapons = m_nState == STATE_OVK_WEAPONS;
            if (weapons ? !InRange(type, BUTTON_QUICK_WEAPON, BUTTON_QUICK_WEAPON + 4)
                        : !InRange(type, BUTTON_QUICK_ITEM, BUTTON_QUICK_ITEM + 4)) {
                break;
            }
            CButtonData data;
            GetQuickSlotData(weapons ? type - BUTTON_QUICK_WEAPON : type - BUTTON_QUICK_ITEM, data, weapons ? 1 : 3);
            const CGameSprite* leader = Leader();
            if (const CItem* item = leader ? leader->m_equipment.GetItem(data.m_abilityId.m_nSlot) : nullptr) {
                if (LuaPushFunction(g_lua, "showItemDescription")) {
                    item->PushToLua();
                    LuaPush(g_lua, 1);
                    LuaProtectedCall(g_lua, 2, 0);
                }
            }
            break;
        }
        case STATE_OVK_TABLET_MISC:
            if (type == 34) WorldScreen().OnQuickSaveButtonClick(true);
            break;
        default: ConfigureQuickSlot(type); break;
    }
    return true;
}

// What a chooser's entry or a campaign toolbar's button is, in the menus' description panel.
void CZorButtonArray::Describe(int position) {
    const int32_t type = m_buttonTypes[position];
    const auto showInCampaignPanel = [](const CResRef& icon, uint32_t name, uint32_t description,
                                        const CResRef& spell) {
        {
            const LuaTable record = LuaTable::NewGlobal("currentSpell");
            pushSpell(icon, name, description, 1, 1, 0, 0, 0, spell);
        }
        LuaRun("Zorbelin_PushMenu('SPELL_DESCRIPTION')");
    };

    if (type == BUTTON_FIND_TRAPS || type == BUTTON_STEALTH || type == BUTTON_PICK_POCKETS) {
        if (!IsCampaignMode()) return;
        constexpr std::pair<uint32_t, uint32_t> TEXTS[] = {{212, 1880}, {1203, 1882}, {1883, 1881}};
        const auto& [name, description] = TEXTS[type == BUTTON_FIND_TRAPS ? 0 : type == BUTTON_STEALTH ? 1 : 2];
        showInCampaignPanel(m_buttons[position].m_icon.GetResRef(), EngineString(name), EngineString(description), {});
        return;
    }
    if (type == BUTTON_SPECIAL) {
        if (g_OVK) g_OVK->OnSpecialButtonRClick(&m_buttons[position], position);
        return;
    }
    if (!IsListEntry(type)) return;

    CGameSprite* leader = Leader();
    if (!leader) return;
    const bool spells =
        m_nState == STATE_SPELL_SELECT || m_nState == STATE_MULTI_SPELL_SELECT || m_nState == STATE_OVK_SPELLS;
    // The entry that the button shows: from the open chooser's list, else from the leader's list of that kind.
    const CGameButtonList fresh = pList ? CGameButtonList{} : leader->GetQuickButtons(spells ? 2 : 4, false);
    const CGameButtonList& list = pList ? *pList : fresh;
    const int32_t index = m_nFirstEntry + EntryOffset(type);
    if (index < 0 || static_cast<size_t>(index) >= list.entries.size()) return;
    const CSpell spell(list.entries[index].m_abilityId.m_resRef);
    if (!spell.Demand()) return;

    if (IsCampaignMode()) {
        showInCampaignPanel(spell.GetIcon(), spell.GetGenericName(), spell.GetDescription(), spell.GetResRef());
        return;
    }
    CString icon(spell.GetIcon().View());
    if (!icon.IsEmpty()) icon = CString(icon.View().substr(0, icon.GetLength() - 1)) + "B";
    LuaCall("popupDetails", DETAILS_TITLE, spell.GetGenericName(), spell.GetDescription(), icon.View());
}

// A right click on a quick slot offers what else the slot could hold.
void CZorButtonArray::ConfigureQuickSlot(int32_t type) {
    if (!InRange(type, BUTTON_QUICK_ITEM, BUTTON_QUICK_WEAPON + 4)) return;
    SetPointer(PointerMode::Normal);
    m_nSelectedType = BUTTON_NONE;
    CGameSprite* leader = Leader();
    if (!leader) return;
    leader->SetModalState(MODAL_NONE, false);

    if (type >= BUTTON_QUICK_WEAPON) {
        const int32_t slot = type - BUTTON_QUICK_WEAPON;
        if (leader->GetItemUsages(WeaponOffset(slot), Item_ability_st::USAGE_WEAPON, -1).size() > 1) {
            m_nSelectedType = type;
            m_nChooserSlot = slot;
            SetState(STATE_WEAPON_CONFIGURE);
        } else {
            UpdateButtons();
        }
    } else if (type >= BUTTON_QUICK_SPELL) {
        if (leader->GetQuickButtons(2, true).entries.empty()) return;
        m_nSelectedType = type;
        m_nChooserSlot = type - BUTTON_QUICK_SPELL;
        SetState(ShowsTwoGroups(*leader) ? STATE_MULTI_SPELL_CONFIGURE : STATE_SPELL_CONFIGURE);
    } else {
        const int32_t slot = type - BUTTON_QUICK_ITEM;
        if (leader->GetItemUsages(QuickItemOffset(slot), Item_ability_st::USAGE_ITEM, -1).size() > 1) {
            m_nSelectedType = type;
            m_nChooserSlot = slot;
            SetState(STATE_ITEM_CONFIGURE);
        } else {
            UpdateButtons();
        }
    }
}

bool CZorButtonArray::ProcessActionButton(int32_t type, int32_t refresh) {
    CGameSprite* leader = Leader();
    if (!leader) return false;
    const bool thiefType = type == BUTTON_FIND_TRAPS || type == BUTTON_STEALTH || type == BUTTON_PICK_POCKETS;
    if (thiefType && !(g_OVK && g_OVK->IsThief(leader))) return true;

    switch (type) {
        case BUTTON_STEALTH:
            if (leader->m_nModalState == MODAL_STEALTH) {
                leader->SetModalState(MODAL_NONE, true);
                m_nSelectedType = BUTTON_NONE;
            } else {
                leader->SetModalState(MODAL_STEALTH, true);
                m_nSelectedType = BUTTON_STEALTH;
                SendAction(*leader, CAIAction::HIDE);
            }
            SetPointer(PointerMode::Normal);
            break;
        case BUTTON_PICK_POCKETS:
            if (PickPending(CURSOR_PICK_POCKETS) || PickPending(CURSOR_PICK_POCKETS_BARD)) {
                SetPointer(PointerMode::Normal);
                m_nSelectedType = BUTTON_NONE;
            } else {
                StartPick(CURSOR_PICK_POCKETS);
                m_nSelectedType = BUTTON_PICK_POCKETS;
            }
            leader->SetModalState(MODAL_NONE, true);
            break;
        case BUTTON_FIND_TRAPS:
            if (leader->m_nModalState == MODAL_DETECTTRAPS) {
                leader->SetModalState(MODAL_NONE, true);
                m_nSelectedType = BUTTON_NONE;
            } else {
                leader->SetModalState(MODAL_DETECTTRAPS, true);
                m_nSelectedType = BUTTON_FIND_TRAPS;
            }
            SetPointer(PointerMode::Normal);
            break;
        default: return true;
    }
    if (refresh >= 0) UpdateButtons();
    return true;
}

bool CZorButtonArray::PickItem(const CButtonData* data, bool flag) {
    CGameSprite* leader = Leader();
    if (!leader || !data) return false;
    leader->ReadyItem(CButtonData(*data), !flag);
    return true;
}

bool CZorButtonArray::PickSpell(const CButtonData* data, bool flag) {
    CGameSprite* leader = Leader();
    if (!leader || !data) return false;
    leader->ReadySpell(CButtonData(*data), !flag);
    return true;
}

bool CZorButtonArray::PickAbility(const CButtonData* data) {
    CGameSprite* leader = Leader();
    if (!leader || !data) return false;
    leader->ReadySpell(CButtonData(*data), false);
    return true;
}

bool CZorButtonArray::PickOffInternalList(const CButtonData* data, bool flag) {
    CGameSprite* leader = Leader();
    if (!leader || !data) return false;
    leader->ReadyOffInternalList(CButtonData(*data), !flag);
    return true;
}

void CZorButtonArray::PickQuickSlot(int32_t slot, int kind) {
    CGameSprite* leader = Leader();
    if (!leader) return;
    switch (kind) {
        case 1: leader->SetSelectedWeaponButton(static_cast<uint8_t>(slot)); break;
        case 2: leader->ReadySpell(static_cast<int16_t>(slot), false); break;
        case 3: leader->ReadyItem(static_cast<uint8_t>(slot), false); break;
        default: break;
    }
}

void CZorButtonArray::SetQuickSlot(const CButtonData* data, int32_t slot, int kind) {
    CGameSprite* member = Leader();
    if (!member || !data || slot < 0) return;
    CGameSaveCharacter& quick = member->m_quickButtons;
    const auto store = [&](auto& slots) {
        if (static_cast<size_t>(slot) < slots.size()) slots[slot] = *data;
    };
    switch (kind) {
        case 1: store(quick.quickWeapons); break;
        case 2: store(quick.quickSpells); break;
        case 3: store(quick.quickItems); break;
        default: break;
    }
}
