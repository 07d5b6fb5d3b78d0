// Where a creature's armour class, hit points, to-hit number and damage come from, line by line, for the record. The
// lines of the weapon in hand are weapon_breakdown.cpp's.
#include <algorithm>
#include <memory>

#include "world/creature/file/creature_file.h"
#include "world/creature/inventory/slots.h"
#include "world/creature/records/record_steps.h"
#include "world/creature/sprite.h"
#include "world/effects/opcodes.h"
#include "world/game/globals.h"
#include "world/rules/item.h"
#include "world/rules/rule_tables.h"

namespace {

using Stats = CDerivedStats;

constexpr uint32_t CURRENT = 0xF004E3;
constexpr uint32_t MAXIMUM = 0xF004E7;
constexpr uint32_t HIT_POINTS = 0xF003FC;
constexpr uint32_t ROLLED = 0xF0038C;
constexpr uint32_t BONUS = 0xF0035B;
constexpr uint32_t THAC0 = 0xF00344;
constexpr uint32_t TO_HIT = 0xF004C2;
constexpr uint32_t DEXTERITY = 0xF003B3;
constexpr uint32_t BASE_ARMOR_CLASS = 0xF004E2;
constexpr uint32_t SET_THAC0 = 0xF004FC;

// Hides the creature's hit points and health from the player.
constexpr uint32_t FLAG_HIDE_HIT_POINTS = 0x1000;
constexpr uint32_t SPELL_STATE_HIDE_HIT_POINTS = 35;
// A weapon of these flags, or a launcher of them, leaves no hand for whatever the off-hand slots hold.
constexpr uint32_t TAKES_BOTH_HANDS = ItemHeader::FLAG_TWO_HANDED | ItemHeader::FLAG_TAKES_OFF_HAND;

// What the effects that the breakdown names do, by their second parameter.
constexpr int32_t AC_BONUS = 0;
constexpr int32_t AC_SET_BASE = 16;
constexpr int32_t THAC0_SET = 1;
constexpr int32_t THAC0_PERCENT = 2;
constexpr int32_t DAMAGE_BONUS = 0;
constexpr int32_t POLYMORPH_FULL = 0;
constexpr int32_t NO_BASE_YET = 0xFFFF;

// The column of the hit-point table that names each class's table of dice.
constexpr std::string_view DICE_TABLE = "TABLE";

CString Text(uint32_t strref) { return RecordText(strref); }

CString HitPointLines(const CGameSprite& creature) {
    const Stats& stats = creature.m_derivedStats;
    CString text;
    if ((creature.m_baseStats.m_flags & FLAG_HIDE_HIT_POINTS) != 0 ||
        stats.GetSpellState(SPELL_STATE_HIDE_HIT_POINTS)) {
        text += FormatString("%s: ?\n%s: ?", Text(CURRENT).c_str(), Text(MAXIMUM).c_str());
    } else if (const int32_t bonus = creature.m_bonusStats.GetAtOffset(Stats::OFFSET_MAXHITPOINTS); bonus != 0) {
        text += FormatString("\n%s: %d", Text(HIT_POINTS).c_str(), bonus);
    }

    const CAIObjectType& type = creature.GetAIType();
    uint8_t active = 0, inactive = 0;
    type.GetActiveInactiveClasses(active, inactive);
    const bool ownClass = active == type.GetClass();
    const CString classKey = ownClass ? Rules().GetClassString(type.GetClass(), stats.GetAtOffset(Stats::OFFSET_KIT))
                                      : Rules().GetClassString(active, KIT_NONE);
    const C2DArray& dice = Rules().NamedTable(Rules().Table(CRuleTables::HP_CLASS).GetAt(DICE_TABLE, classKey.View()));
    const CString level = FormatString("%d", int{static_cast<uint16_t>(stats.GetAtOffset(Stats::OFFSET_LEVEL1))});
    const int32_t rolled =
        dice.GetAtLong(CRuleTables::SIDES, level.View()) * dice.GetAtLong(CRuleTables::ROLLS, level.View()) +
        dice.GetAtLong(CRuleTables::MODIFIER, level.View());
    if (rolled != 0) text += FormatString("\n%s %s: %+d", Text(ROLLED).c_str(), Text(HIT_POINTS).c_str(), rolled);

    const uint8_t constitutionClass = active == inactive ? type.GetClass() : active;
    const auto constitution = static_cast<uint8_t>(stats.GetAtOffset(Stats::OFFSET_CON));
    if (const int bonus = Rules().GetHPCONBonus(constitutionClass, constitution).hitPoints; bonus != 0)
        text += FormatString("\n%s %s: %+d", Text(BONUS).c_str(), Text(HIT_POINTS).c_str(), bonus);
    return text;
}

bool FightsWithTwoWeapons(const CGameSprite& creature) {
    for (const InventorySlot& slot : SlotsOf(SLOT_SHIELD)) {
        const CItem* item = creature.m_equipment.GetItem(slot.offset);
        if (item) return item->GetItemType() != ITEM_SHIELD && !creature.DisableOffhand(item->GetItemType());
    }
    return false;
}

// The base lines of armour class and to-hit, which effects may set: the lowest armour class holds, and the to-hit
// number of the strongest effect.
struct Bases {
    CString armorClass;
    int32_t lowestArmorClass = NO_BASE_YET;
    CString thac0;
    int32_t thac0Power = -1;
};

// What the weapon in hand takes, so that the off-hand slots have nothing to say.
bool HandsAreFull(CGameSprite& creature) {
    const CGameSpriteEquipment& equipment = creature.m_equipment;
    const CItem* weapon = equipment.GetItem(equipment.m_selectedWeapon);
    if (!weapon) return false;
    if ((weapon->GetFlagsFile() & TAKES_BOTH_HANDS) != 0) return true;
    int16_t launcherSlot = NO_SLOT;
    const CItem* launcher = creature.GetLauncher(weapon->GetAbility(equipment.m_selectedAbility), launcherSlot);
    return launcher && (launcher->GetFlagsFile() & TAKES_BOTH_HANDS) != 0;
}

void AddItemEffects(const CItem& item, const CString& name, Bases& bases, int32_t& itemArmorClass,
                    BreakdownTexts& texts) {
    for (const Item_effect_st& record : item.GetEquipedEffects()) {
        const std::unique_ptr<CGameEffect> effect = CGameEffect::DecodeEffect(record);
        if (effect->m_timing != CGameEffectBase::EFFECTTYPE_EQUIPED) continue;
        const int32_t value = effect->m_param1;
        if (effect->m_opcode == OPCODE_AC && effect->m_param2 == AC_BONUS) {
            texts.armorClassLines += ToHitLine(name.View(), value);
            itemArmorClass -= value;
        } else if (effect->m_opcode == OPCODE_AC && effect->m_param2 == AC_SET_BASE) {
            if (value >= bases.lowestArmorClass) continue;
            bases.armorClass = FormatString("%s\n%s: %d", name.c_str(), Text(BASE_ARMOR_CLASS).c_str(), value);
            bases.lowestArmorClass = value;
        } else if (effect->m_opcode == OPCODE_THAC0 && effect->m_param2 == THAC0_SET) {
            bases.thac0 = FormatString("%s\n%s: %d", name.c_str(), Text(SET_THAC0).c_str(), value);
            bases.thac0Power = effect->m_power;
        } else if (effect->m_opcode == OPCODE_DAMAGE_MOD && effect->m_param2 == DAMAGE_BONUS) {
            texts.Damage(Hand::Both, FormatString("%s: +%d\n", name.c_str(), value));
        }
    }
}

// The bases that timed effects set: a form's armour class, and a to-hit number that beats the items'.
void AddTimedBases(const CGameSprite& creature, Bases& bases) {
    for (const auto& effect : creature.m_timedEffectList) {
        if (effect->m_opcode == OPCODE_AC && effect->m_param2 == AC_SET_BASE) {
            if (effect->m_param1 >= bases.lowestArmorClass) continue;
            bases.lowestArmorClass = effect->m_param1;
        } else if (effect->m_opcode == OPCODE_POLYMORPH && effect->m_param2 == POLYMORPH_FULL) {
            // A form that cannot be found leaves the armour class as it was.
            const CCreatureFile file{effect->m_resource};
            if (file.GetBytes().empty()) continue;
            const auto form = std::make_unique<CGameSprite>();
            form->QuickLoad(file.GetBytes());
            bases.lowestArmorClass = form->m_derivedStats.GetAtOffset(Stats::OFFSET_ARMORCLASS);
        } else {
            continue;
        }
        bases.armorClass = FormatString("%s: %d", Text(BASE_ARMOR_CLASS).c_str(), bases.lowestArmorClass);
    }
    if (bases.armorClass.IsEmpty())
        bases.armorClass = FormatString("%s: %d", Text(BASE_ARMOR_CLASS).c_str(), creature.m_baseStats.m_armorClass);

    const int32_t ownThac0 = creature.m_baseStats.m_thac0;
    if (const CGameEffect* set = creature.m_timedEffectList.GetTypeOnList(OPCODE_THAC0, THAC0_SET);
        set && set->m_power > bases.thac0Power) {
        bases.thac0 = FormatString("%s: %d", Text(THAC0).c_str(), set->m_param1);
        bases.thac0Power = set->m_power;
    }
    if (const CGameEffect* percent = creature.m_timedEffectList.GetTypeOnList(OPCODE_THAC0, THAC0_PERCENT);
        percent && percent->m_power > bases.thac0Power) {
        const auto scaled = static_cast<int32_t>(static_cast<double>(ownThac0) * percent->m_param1 / 100.0);
        bases.thac0 = FormatString("%s: %d", Text(THAC0).c_str(), scaled);
    }
}

}  // namespace

void BreakdownTexts::ToHit(Hand hand, std::string_view line) {
    if (!twoWeapons || hand != Hand::Off) toHit[0] += line;
    if (twoWeapons && hand != Hand::Main) toHit[1] += line;
}

void BreakdownTexts::Damage(Hand hand, std::string_view line) {
    if (!twoWeapons || hand != Hand::Off) damage[0] += line;
    if (twoWeapons && hand != Hand::Main) damage[1] += line;
}

CString ToHitLine(std::string_view label, int32_t bonus) {
    if (bonus == 0) return {};
    return FormatString(bonus > 0 ? "\n%s: %d" : "\n%s: %+d", CString(label).c_str(), -bonus);
}

CString DamageLine(std::string_view label, int32_t bonus) {
    if (bonus == 0) return {};
    return FormatString(bonus > 0 ? "%s: %+d\n" : "%s: %d\n", CString(label).c_str(), bonus);
}

void CGameSprite::GetStatBreakdown(CString& armorClass, CString& hitPoints, CString& toHit, CString& damage) {
    BreakdownTexts texts;
    hitPoints = HitPointLines(*this);
    texts.twoWeapons = FightsWithTwoWeapons(*this);

    Bases bases;
    bases.thac0 = FormatString("%s: %d", Text(THAC0).c_str(), m_baseStats.m_thac0);
    if (const int32_t bonus = m_bonusStats.GetAtOffset(Stats::OFFSET_THAC0); bonus != 0)
        texts.ToHit(Hand::Both, FormatString("\n%s: %d", Text(TO_HIT).c_str(), bonus));

    const int32_t dexterity =
        Rules()
            .Table(CRuleTables::DEXTERITY_MODIFIERS)
            .GetAtLong(CRuleTables::DEXTERITY_COLUMN_AC, m_derivedStats.GetAtOffset(Stats::OFFSET_DEX));
    if (dexterity != 0) texts.armorClassLines += FormatString("\n%s: %+d", Text(DEXTERITY).c_str(), dexterity);

    int32_t itemArmorClass = 0;
    const bool handsAreFull = HandsAreFull(*this);
    for (int32_t slot = 0; slot < Rules().GetInventorySlotTotalCountFromType(SLOT_ALL); ++slot) {
        if (IsSlotOf(slot, SLOT_QUICK_ITEM) || IsSlotOf(slot, SLOT_INVENTORY)) continue;
        if (IsSlotOf(slot, SLOT_SHIELD) && handsAreFull) continue;
        const CItem* item = m_equipment.GetItem(slot);
        if (!item) continue;
        const CString name = Text(item->GetGenericName());
        if (slot == m_equipment.m_selectedWeapon) AddWeaponLines(*this, *item, name, texts);
        AddItemEffects(*item, name, bases, itemArmorClass, texts);
    }

    if (const int32_t rest = m_bonusStats.GetAtOffset(Stats::OFFSET_ARMORCLASS) - itemArmorClass; rest != 0)
        texts.armorClassLines += FormatString(rest > 0 ? "\n%s: %+d" : "\n%s: %d", Text(BONUS).c_str(), rest);
    if (std::ranges::any_of(ARMOR_CLASS_MODIFIER_ROWS,
                            [&](const auto& row) { return m_derivedStats.GetAtOffset(row.first) != 0; })) {
        texts.armorClassLines += "\n" + Text(ARMOR_CLASS_MODIFIERS);
        for (const auto& [stat, label] : ARMOR_CLASS_MODIFIER_ROWS) {
            if (const int32_t value = m_derivedStats.GetAtOffset(stat); value != 0)
                texts.armorClassLines += FormatString("\n%s: %+d", Text(label).c_str(), value);
        }
    }
    AddTimedBases(*this, bases);
    armorClass = bases.armorClass + texts.armorClassLines;

    if (!texts.twoWeapons) {
        toHit = bases.thac0 + texts.toHit[0];
        damage = texts.damage[0];
        return;
    }
    toHit = "\n" + bases.thac0 + texts.toHit[0] + "\n\n" + bases.thac0 + texts.toHit[1];
    damage = texts.damage[0] + "\n" + texts.damage[1];
}
