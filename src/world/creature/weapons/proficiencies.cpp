// Weapon proficiencies and fighting styles.
//
// The points are no field of the creature file: they live in proficiency effects that never expire, which set the
// statistic at every rebuild. Writing the points rewrites those effects, and counts from the next rebuild.
#include <algorithm>

#include "foundation/engine_settings.h"
#include "net/messages/effect_messages.h"
#include "world/creature/inventory/slots.h"
#include "world/creature/sprite.h"
#include "world/effects/opcodes/proficiency.h"
#include "world/game/game.h"
#include "world/rules/item.h"

namespace {

constexpr int32_t ACTIVE_BITS = 0x07;
constexpr int32_t INACTIVE_SHIFT = 3;
constexpr int32_t INACTIVE_BITS = ACTIVE_BITS << INACTIVE_SHIFT;

bool IsLegacyGroup(int32_t id) {
    return id >= CGameSprite::PROFICIENCIES_LARGE_SWORD && id <= CGameSprite::PROFICIENCIES_MISSILE;
}

// The legacy group that an item type falls in. FIST_GROUP for the types that a fist counts for.
constexpr int16_t NO_GROUP = -1;
constexpr int16_t FIST_GROUP = -2;
int16_t LegacyGroupOf(uint16_t itemType) {
    switch (itemType) {
        case ITEM_BOW: return CGameSprite::PROFICIENCIES_BOW;
        case ITEM_DAGGER:
        case ITEM_SHORT_SWORD: return CGameSprite::PROFICIENCIES_SMALL_SWORD;
        case ITEM_MACE:
        case ITEM_HAMMER:
        case ITEM_STAFF: return CGameSprite::PROFICIENCIES_BLUNT;
        case ITEM_SLING:
        case ITEM_DART:
        case ITEM_CROSSBOW: return CGameSprite::PROFICIENCIES_MISSILE;
        case ITEM_LONG_SWORD: return CGameSprite::PROFICIENCIES_LARGE_SWORD;
        case ITEM_MORNING_STAR:
        case ITEM_FLAIL: return CGameSprite::PROFICIENCIES_SPIKED;
        case ITEM_AXE: return CGameSprite::PROFICIENCIES_AXE;
        case ITEM_SPEAR:
        case ITEM_POLEARM: return CGameSprite::PROFICIENCIES_SPEAR;
        case ITEM_FIST:
        case ITEM_TEETH: return FIST_GROUP;
        default: return NO_GROUP;
    }
}

// Ammunition names no proficiency of its own, and is not given the one point that other items are.
bool IsAmmunition(uint16_t itemType) {
    return itemType == ITEM_ARROW || itemType == ITEM_BULLET || itemType == ITEM_BOLT;
}

}  // namespace

int32_t CGameSprite::GetActiveProficiency(int32_t statId) const {
    if (IsLegacyGroup(statId)) return m_baseStats.m_weaponGroupProficiencies[statId];
    if (!CGameEffectProficiency::IsProficiency(statId)) return -1;
    int32_t points = GetActiveStats().GetAtOffset(static_cast<int16_t>(statId)) & ACTIVE_BITS;
    if (!m_armament.levelUpPanel) return points;

    // During a level-up the effects may hold more than the statistics show yet: an effect that sets the whole value
    // gives its active points, one that adds gives its amount.
    for (const auto& effect : m_timedEffectList) {
        if (effect->m_opcode != OPCODE_PROFICIENCY || (effect->m_param2 & 0xFFFF) != statId) continue;
        const bool adds = (effect->m_param2 & CGameEffectProficiency::INCREMENT_MODES) != 0;
        points = std::max(points, adds ? std::clamp(effect->m_param1, 0, ACTIVE_BITS) : effect->m_param1 & ACTIVE_BITS);
    }
    return points;
}

int32_t CGameSprite::GetInactiveProficiency(int32_t statId) const {
    if (!CGameEffectProficiency::IsProficiency(statId)) return -1;
    return (GetActiveStats().GetAtOffset(static_cast<int16_t>(statId)) & INACTIVE_BITS) >> INACTIVE_SHIFT;
}

// Rewrites the creature's own proficiency effects for the statistic, or gives it one if it has points and none.
static void StoreProficiency(CGameSprite& creature, int16_t statId, int32_t packed, bool applyNow) {
    constexpr bool REPLACE = false;
    if (creature.m_timedEffectList.ModifyAllOfType(OPCODE_PROFICIENCY, packed, REPLACE, statId, true, true)) {
        // The rebuild works the combat statistics out anew; doing that again here would add the bonuses twice.
        if (applyNow) {
            creature.m_rebuild.m_bEffectsChanged = true;
            creature.ProcessEffectList(true);
        }
        return;
    }
    if ((packed & (ACTIVE_BITS | INACTIVE_BITS)) == 0) return;

    auto effect = CGameEffectProficiency::MakeStored(statId, packed);
    if (applyNow) {
        creature.AddEffect(std::move(effect), CGameAIBase::EFFECT_LIST_TIMED, false, true);
    } else {
        PostMessage(CMessageAddEffect(std::move(effect), creature.GetId(), creature.GetId()));
    }
}

void CGameSprite::SetActiveProficiency(int32_t statId, int32_t points, bool applyNow) {
    if (!CGameEffectProficiency::IsProficiency(statId)) return;
    const auto id = static_cast<int16_t>(statId);
    const int32_t packed = (GetActiveStats().GetAtOffset(id) & ~ACTIVE_BITS) | (points & ACTIVE_BITS);
    StoreProficiency(*this, id, packed, applyNow);
}

void CGameSprite::SetInactiveProficiency(int32_t statId, int32_t points, bool applyNow) {
    if (!CGameEffectProficiency::IsProficiency(statId)) return;
    const auto id = static_cast<int16_t>(statId);
    const int32_t packed =
        (GetActiveStats().GetAtOffset(id) & ~INACTIVE_BITS) | ((points & ACTIVE_BITS) << INACTIVE_SHIFT);
    StoreProficiency(*this, id, packed, applyNow);
}

void CGameSprite::SwapActiveInactiveProficiency(int32_t statId) {
    const int32_t active = GetActiveProficiency(statId);
    const int32_t inactive = GetInactiveProficiency(statId);
    // Each write rebuilds, so the second starts from what the first made.
    SetActiveProficiency(statId, inactive, true);
    SetInactiveProficiency(statId, active, true);
}

void CGameSprite::SwapAllActiveInactiveProficiencies() {
    for (int32_t id = CDerivedStats::OFFSET_PROFICIENCYBASTARDSWORD; id <= CDerivedStats::OFFSET_EXTRAPROFICIENCY20;
         ++id)
        SwapActiveInactiveProficiency(id);
}

void CGameSprite::CombineActiveInactiveProficiency(int32_t statId) {
    if (!CGameEffectProficiency::IsProficiency(statId)) return;
    const auto id = static_cast<int16_t>(statId);
    const int32_t value = GetActiveStats().GetAtOffset(id);
    const int32_t merged = std::max(value & ACTIVE_BITS, (value & INACTIVE_BITS) >> INACTIVE_SHIFT);
    // One write: the statistic stays as it was until the next rebuild, so a second would undo the first.
    StoreProficiency(*this, id, (value & ~(ACTIVE_BITS | INACTIVE_BITS)) | merged, false);
}

void CGameSprite::CombineAllActiveInactiveProficiencies() {
    for (int32_t id = CDerivedStats::OFFSET_PROFICIENCYBASTARDSWORD; id <= CDerivedStats::OFFSET_EXTRAPROFICIENCY20;
         ++id)
        CombineActiveInactiveProficiency(id);
}

int16_t CGameSprite::Proficiencies(const CItem* item) const {
    const uint16_t type = item->GetItemType();
    int16_t legacy = 0;
    if (const int16_t group = LegacyGroupOf(type); group == FIST_GROUP) {
        legacy = IsCampaignMode() ? static_cast<int16_t>(GetActiveProficiency(OVK_PROFICIENCIES_FIST)) : 1;
    } else if (group != NO_GROUP) {
        legacy = static_cast<int16_t>(GetActiveProficiency(group));
    }

    int16_t result = legacy;
    const uint8_t named = item->GetProficiencyType();
    const int32_t points = CGameEffectProficiency::IsProficiency(named) ? GetActiveProficiency(named) : 0;
    if (points > 0) {
        result = static_cast<int16_t>(std::max<int32_t>(legacy, points));
    } else if (named == 0 && !IsAmmunition(type)) {
        result = std::max<int16_t>(legacy, 1);
    }
    if (result < 0 && !Game().IsPartyMember(GetId())) return 0;
    return result;
}

int32_t CGameSprite::GetActiveWeaponStyleAndLevel(int32_t& level) {
    const CItem* offHand = nullptr;
    bool offHandFilled = false;
    for (const InventorySlot& slot : SlotsOf(SLOT_SHIELD)) {
        if (const CItem* item = m_equipment.GetItem(slot.offset); item && !offHandFilled) {
            offHand = item;
            offHandFilled = true;
        }
    }
    if (offHand && (offHand->GetItemType() == ITEM_SHIELD || DisableOffhand(offHand->GetItemType()))) offHand = nullptr;

    if (!m_equipment.GetItem(m_equipment.m_selectedWeapon)) SelectWeaponAbility(FistSlot(), 0, false, true);
    const uint8_t selected = m_equipment.m_selectedWeapon;
    const CItem* weapon = m_equipment.GetItem(selected);
    const Item_ability_st* ability = weapon ? weapon->GetAbility(m_equipment.m_selectedAbility) : nullptr;
    if (!ability || IsSlotOf(selected, SLOT_FIST) || ability->attackType == Item_ability_st::ATTACK_RANGED) return -1;

    int32_t style = CDerivedStats::OFFSET_PROFICIENCYSINGLEWEAPON;
    if ((weapon->GetFlagsFile() & ItemHeader::FLAG_TWO_HANDED) != 0) {
        style = CDerivedStats::OFFSET_PROFICIENCY2HANDED;
    } else if (offHandFilled && !offHand) {
        style = CDerivedStats::OFFSET_PROFICIENCYSWORDANDSHIELD;
    } else if (offHand && !IsSlotOf(selected, SLOT_MAGIC_WEAPON)) {
        style = CDerivedStats::OFFSET_PROFICIENCY2WEAPON;
    }
    level = GetActiveProficiency(style);
    return style;
}
