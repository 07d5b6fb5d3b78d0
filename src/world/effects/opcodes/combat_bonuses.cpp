// Entries in the combat lists. None changes anything else of the creature, and none ends by itself: an entry is put
// back at every rebuild while its effect lasts.
#include "world/effects/opcodes/combat_bonuses.h"

#include <array>

#include "world/creature/equipment/slots.h"
#include "world/creature/sprite.h"
#include "world/rules/item_file.h"

namespace {

enum KindSelector : int32_t {
    KIND_ALLEGIANCE = 2,
    KIND_GENERAL,
    KIND_RACE,
    KIND_CLASS,
    KIND_SPECIFIC,
    KIND_GENDER,
    KIND_ALIGNMENT,
};

// Which slot's weapon an override is for.
enum SlotSelector : int32_t { SLOT_SELECTED = 1, SLOT_OFF_HAND = 2, SLOT_ANY = 3 };

constexpr int32_t PROTECTION_CIRCLE_BONUS = 2;

constexpr uint32_t TWO_HANDED = ItemHeader::FLAG_TWO_HANDED;
constexpr uint32_t CURSED = ItemHeader::FLAG_CURSED;
constexpr uint32_t MAGICAL = ItemHeader::FLAG_MAGICAL;
constexpr uint32_t SILVER = 0x100;
constexpr uint32_t COLD_IRON = 0x200;
constexpr uint32_t ANY = CWeaponIdentification::ANY_ENCHANTMENT;

struct WeaponKind {
    uint32_t flags;
    uint32_t mask;
    uint32_t enchantment;
};

// Rows 1 to 11: with the flag, then without it, whatever the enchantment; row 5 is no silver and no enchantment.
constexpr std::array<WeaponKind, 11> WEAPON_KINDS = {{
    {MAGICAL, MAGICAL, ANY},
    {0, MAGICAL, ANY},
    {SILVER, SILVER, ANY},
    {0, SILVER, ANY},
    {0, SILVER, 0},
    {TWO_HANDED, TWO_HANDED, ANY},
    {0, TWO_HANDED, ANY},
    {CURSED, CURSED, ANY},
    {0, CURSED, ANY},
    {COLD_IRON, COLD_IRON, ANY},
    {0, COLD_IRON, ANY},
}};

CDerivedStats& Rebuilt(CGameSprite* creature) { return creature->m_derivedStats; }

int32_t SlotOfSelector(const CGameEffect& effect, const CGameSprite& creature, int32_t selector) {
    switch (selector) {
        case SLOT_SELECTED: return creature.m_equipment.m_selectedWeapon;
        case SLOT_OFF_HAND: return SlotOf(SLOT_SHIELD);
        case SLOT_ANY: return ANY_SLOT;
        default: return effect.m_itemSlot;
    }
}

CSelectiveWeaponType WeaponOverride(const CGameEffect& effect, const CGameSprite& creature, int32_t slotSelector,
                                    const CAIObjectType& opponents, CWeaponIdentification weapon) {
    weapon.m_itemType = static_cast<int16_t>(effect.m_param4);
    return {.m_slot = SlotOfSelector(effect, creature, slotSelector), .m_type = opponents, .m_weapon = weapon};
}

}  // namespace

CAIObjectType SelectCreatureKind(const CGameEffect& effect, const CAIObjectType& from) {
    CAIObjectType type = from;
    const auto value = static_cast<uint8_t>(effect.m_param1);
    switch (effect.m_param2) {
        case KIND_ALLEGIANCE: type.m_nEA = value; break;
        case KIND_GENERAL: type.m_nGeneral = value; break;
        case KIND_RACE: type.m_nRace = value; break;
        case KIND_CLASS: type.m_nClass = value; break;
        case KIND_SPECIFIC: type.m_nSpecific = value; break;
        case KIND_GENDER: type.m_nGender = value; break;
        case KIND_ALIGNMENT: type.m_nAlignment = value; break;
        default: break;
    }
    return type;
}

CWeaponIdentification WeaponKindOf(int32_t row) {
    const WeaponKind* kind = ElementAt(WEAPON_KINDS, row - 1);
    if (!kind) return {};
    return {.m_flags = kind->flags, .m_flagMask = kind->mask, .m_enchantment = kind->enchantment};
}

// ---- Against kinds of creature

bool CGameEffectProtectionFromCreature::ApplyEffect(CGameSprite* creature) {
    // Seven empty identifiers and no instance: a selector that picks nothing protects from anyone.
    const CAIObjectType nobodyInParticular(0, 0, 0, 0, 0, 0, 0, CAIObjectType::INSTANCE_NONE);
    Rebuilt(creature).m_immunityAIType.push_back(SelectCreatureKind(*this, nobodyInParticular));
    return true;
}

bool AddSelectiveBonus(CGameEffect& effect, CGameSprite* creature, CSelectiveBonusList CDerivedStats::*list) {
    if (effect.m_special != 0 && effect.m_param3 == 0) effect.m_param3 = effect.m_special;
    (Rebuilt(creature).*list).push_back({SelectCreatureKind(effect, CAIObjectType::ANYONE), effect.m_param3});
    return true;
}

// The bonus is to saving throws against effects from the kind, and always the same.
bool CGameEffectProtectionCircle::ApplyEffect(CGameSprite* creature) {
    Rebuilt(creature).m_protectionCircles.push_back(
        {SelectCreatureKind(*this, CAIObjectType::ANYONE), PROTECTION_CIRCLE_BONUS});
    return true;
}

// ---- Critical rolls

bool AddCriticalEntry(const CGameEffect& effect, CGameSprite* creature, CCriticalEntry::Kind kind, bool castsSpell) {
    Rebuilt(creature).m_criticals.push_back({
        .m_spell = castsSpell ? effect.m_resource : CResRef(),
        .m_kind = kind,
        .m_slot = effect.m_param2 != 0 ? effect.m_itemSlot : ANY_SLOT,
        .m_attackType = effect.m_special,
        .m_itemType = effect.m_param3,
        // A spell entry widens nothing: the roll casts its spell.
        .m_bonus = castsSpell ? 0 : effect.m_param1,
    });
    return true;
}

// ---- What weapons count as

bool CGameEffectSelectiveEnchantmentBonus::ApplyEffect(CGameSprite* creature) {
    const CWeaponIdentification weapon{.m_enchantment = static_cast<uint32_t>(m_special)};
    Rebuilt(creature).m_weaponTypeOverrides.push_back(
        WeaponOverride(*this, *creature, m_param3, SelectCreatureKind(*this, CAIObjectType::ANYONE), weapon));
    return true;
}

// Against everyone. Row 0 is a plain enchantment, which makes the weapon magical unless it is 0.
bool CGameEffectOverrideWeaponType::ApplyEffect(CGameSprite* creature) {
    CWeaponIdentification weapon = WeaponKindOf(m_param2);
    if (m_param2 == 0) {
        weapon = {.m_flags = m_param1 != 0 ? MAGICAL : 0, .m_enchantment = static_cast<uint32_t>(m_param1)};
    }
    if (m_special != 0) m_param3 = m_special;
    Rebuilt(creature).m_weaponTypeOverrides.push_back(
        WeaponOverride(*this, *creature, m_param3, CAIObjectType::ANYONE, weapon));
    return true;
}
