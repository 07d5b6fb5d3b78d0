// Status services that look at the creature's items.
#include "world/creature/sprite.h"
#include "world/game/globals.h"
#include "world/rules/item.h"
#include "world/rules/rule_tables.h"

bool CGameSprite::HasItemTypeEquiped(uint16_t itemType, bool equippedOnly) const {
    const CRuleTables& rules = Rules();
    const int32_t slots = rules.GetInventorySlotTotalCountFromType(SLOT_ALL);
    // While ammunition is the selected slot, the launcher that shoots it is the weapon in hand.
    const int16_t launcher =
        GetLauncherSlot(m_equipment.m_selectedWeapon, static_cast<int16_t>(m_equipment.m_selectedAbility));
    for (int32_t slot = 0; slot < slots; ++slot) {
        const CItem* item = m_equipment.GetItem(slot);
        if (!item) continue;
        if (equippedOnly) {
            const EquipmentSlotTypes type = rules.GetInventorySlotTypeFromIndex(slot);
            if (type == SLOT_INVENTORY) continue;
            // Of the weapons, only the one in hand counts.
            const bool weapon = type == SLOT_FIST || type == SLOT_MAGIC_WEAPON || type == SLOT_WEAPON;
            if (weapon && slot != m_equipment.m_selectedWeapon && slot != launcher) continue;
        }
        if (item->GetItemType() == itemType) return true;
    }
    return false;
}

int16_t CGameSprite::SetItemFlags() {
    const CResRef name(m_curAction.m_sString1);
    const int32_t slots = Rules().GetInventorySlotTotalCountFromType(SLOT_ALL);
    for (int32_t slot = 0; slot < slots; ++slot) {
        CItem* item = m_equipment.GetItem(slot);
        if (!item || item->GetResRef() != name) continue;
        const auto bits = static_cast<uint32_t>(m_curAction.m_nParam1);
        if (m_curAction.m_nParam2 != 0) {
            item->m_dwFlags |= bits;
        } else {
            item->m_dwFlags &= ~bits;
        }
        return ACTION_DONE;
    }
    return ACTION_ERROR;
}
