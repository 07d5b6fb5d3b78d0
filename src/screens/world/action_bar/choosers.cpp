// The action bar's choosers: a click on an entry, the pages turned, and the item, spell or ability picked from
// one, into a quick slot or as the order it gives.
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
