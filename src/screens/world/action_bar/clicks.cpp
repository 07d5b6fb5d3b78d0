// The action bar's left clicks: an order for the leader or the group, a target pick, a mode toggled, a chooser
// opened, and the campaign's tablet.
#include <algorithm>
#include <memory>

#include "app/tavosh_mivrel.h"
#include "campaign/ostravelle.h"
#include "foundation/engine_settings.h"
#include "foundation/lua.h"
#include "net/messages/action_messages.h"
#include "net/messages/effect_messages.h"
#include "net/messages/message_handler.h"
#include "screens/world/action_bar/click_steps.h"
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

using B = CZorButtonArray;
using action_bar::EngineString;
using namespace action_bar;

namespace {

// The cursors of the pending picks.
constexpr uint8_t CURSOR_ATTACK = 12;
constexpr uint8_t CURSOR_TALK = 18;
constexpr uint16_t OPCODE_END_STEALTH = 136;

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
        // The campaign's launchers are used from the quiver of their place, as the button shows them.
        const int32_t quiver = Rules().GetInventorySlotEquipmentOffsetFromType(SLOT_QUIVER, slot);
        if (CItem* item = leader->m_equipment.GetItem(quiver)) {
            item->Equip(leader, quiver, false);
            leader->SelectWeaponAbility(static_cast<uint8_t>(quiver), 0, true, true);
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
