// The action bar's right clicks: a quick slot configured, or what a chooser entry or a toolbar button is described.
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

constexpr int32_t DETAILS_TITLE = 16189;

}  // namespace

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
