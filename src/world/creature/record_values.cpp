// Values that the character, inventory and store screens show and the rules never store: damage ranges, to-hit
// numbers, experience texts, style bonuses, carrying capacity. They are worked out on demand and change nothing, but
// that GetTHAC0 puts the fist on when no weapon is selected.
#include "app/tavosh_engine.h"
#include "foundation/lua.h"
#include "res/tlk_table.h"
#include "world/creature/inventory/slots.h"
#include "world/creature/sprite.h"
#include "world/creature/weapons/weapon_values.h"
#include "world/rules/item.h"

namespace {

using C = CAIObjectType;

constexpr uint32_t HAND_TO_HAND_STYLE_FLAG = 0x2000;  // a created weapon that fights beside another as one

CString Text(uint32_t strref) { return CTavoshEngine::FetchString(strref); }

void SetToken(std::string_view name, CString value) { TalkTable().m_tokens[CString(name)] = std::move(value); }

// The classes that a class combines, as the experience text lists them.
std::vector<uint8_t> ComponentsOf(uint8_t classId) {
    switch (classId) {
        case C::C_FIGHTER_MAGE: return {C::C_FIGHTER, C::C_MAGE};
        case C::C_FIGHTER_CLERIC: return {C::C_FIGHTER, C::C_CLERIC};
        case C::C_FIGHTER_THIEF: return {C::C_FIGHTER, C::C_THIEF};
        case C::C_FIGHTER_MAGE_THIEF: return {C::C_FIGHTER, C::C_MAGE, C::C_THIEF};
        case C::C_MAGE_THIEF: return {C::C_MAGE, C::C_THIEF};
        case C::C_CLERIC_MAGE: return {C::C_CLERIC, C::C_MAGE};
        case C::C_CLERIC_THIEF: return {C::C_CLERIC, C::C_THIEF};
        case C::C_FIGHTER_DRUID: return {C::C_FIGHTER, C::C_DRUID};
        case C::C_FIGHTER_MAGE_CLERIC: return {C::C_FIGHTER, C::C_MAGE, C::C_CLERIC};
        case C::C_CLERIC_RANGER: return {C::C_CLERIC, C::C_RANGER};
        // A creature of no class counts as a class of its own.
        default: return {classId};
    }
}

// The damage of one hit with an ability: its dice, or without dice its last damage effect.
struct DamageRange {
    int32_t low = 0;
    int32_t high = 0;
};
DamageRange RangeOf(const CItem& item, uint32_t index, const Item_ability_st& ability, int32_t sum) {
    if (ability.diceSides != 0 || ability.diceCount != 0)
        return {sum + ability.diceCount, sum + ability.diceCount * ability.diceSides};
    uint32_t amount = 0, count = 0, sides = 0;
    if (!CGameSprite::FindDamageEffect(&item, index, ability.effects.count, amount, count, sides)) return {sum, sum};
    const auto flat = static_cast<int32_t>(amount);
    return {sum + flat + static_cast<int32_t>(count), sum + flat + static_cast<int32_t>(count * sides)};
}

}  // namespace

const Item_ability_st CGameSprite::DEFAULT_ATTACK = {.attackType = Item_ability_st::ATTACK_MELEE,
                                                     .usage = Item_ability_st::USAGE_WEAPON,
                                                     .targetType = 1,
                                                     .targetCount = 1,
                                                     .range = 1,
                                                     .diceCount = 1,
                                                     .diceSides = 2,
                                                     .damageType = 2};

// The points that count for an item: those of the proficiency it names, or what its type gives.
static int32_t PointsFor(const CGameSprite& creature, const CItem& item) {
    const uint8_t named = item.GetProficiencyType();
    return named != 0 ? creature.GetActiveProficiency(named) : creature.Proficiencies(&item);
}

static DamageRange GetDamageRange(CGameSprite& creature, bool offHandAsked) {
    const CDerivedStats& stats = creature.m_derivedStats;
    const uint8_t selected = creature.m_equipment.m_selectedWeapon;
    const uint16_t selectedAbility = creature.m_equipment.m_selectedAbility;
    const CItem* weapon = creature.m_equipment.GetItem(selected);
    if (!weapon) return {};
    const Item_ability_st* found = weapon->GetAbility(selectedAbility);
    const Item_ability_st& ability = found ? *found : CGameSprite::DEFAULT_ATTACK;

    const CItem* offHand = nullptr;
    bool offHandFilled = false;
    for (const InventorySlot& slot : SlotsOf(SLOT_SHIELD)) {
        if (const CItem* item = creature.m_equipment.GetItem(slot.offset); item && !offHandFilled) {
            offHandFilled = true;
            offHand = item->GetItemType() == ITEM_SHIELD ? nullptr : item;
        }
    }
    const Item_ability_st* offAbility = offHand ? offHand->GetAbility(0) : nullptr;
    if (!offAbility) offHand = nullptr;

    const bool handToHand = weapon->GetItemType() == ITEM_FIST;
    int32_t mainBonus = handToHand ? stats.GetAtOffset(CDerivedStats::OFFSET_FISTDAMAGEBONUS) : 0;
    int32_t offBonus = 0;
    if (ability.attackType != Item_ability_st::ATTACK_RANGED) {
        int32_t style = CDerivedStats::OFFSET_PROFICIENCYSINGLEWEAPON;
        if ((weapon->GetFlagsFile() & ItemHeader::FLAG_TWO_HANDED) != 0) {
            style = CDerivedStats::OFFSET_PROFICIENCY2HANDED;
        } else if (offHand) {
            const bool fightsAsOne =
                IsSlotOf(selected, SLOT_MAGIC_WEAPON) && (weapon->GetFlagsFile() & HAND_TO_HAND_STYLE_FLAG) != 0;
            style =
                fightsAsOne ? CDerivedStats::OFFSET_PROFICIENCYSINGLEWEAPON : CDerivedStats::OFFSET_PROFICIENCY2WEAPON;
        } else if (offHandFilled) {
            style = CDerivedStats::OFFSET_PROFICIENCYSWORDANDSHIELD;
        }
        const int32_t rank = creature.GetActiveProficiency(style);
        // Bare hands know only the two-weapon style; otherwise no row applies, and the table's default does.
        if (handToHand && style != CDerivedStats::OFFSET_PROFICIENCY2WEAPON) style = 0;
        const WeaponStyleBonuses bonuses = Rules().GetProfBonuses(style, rank);
        mainBonus += bonuses.damageRight;
        offBonus = bonuses.damageLeft;
    }

    int16_t launcherSlot = NO_SLOT;
    const CItem* launcher = creature.GetLauncher(&ability, launcherSlot);
    const Item_ability_st* launcherAbility = launcher ? launcher->GetAbility(0) : nullptr;
    if (launcher) {
        mainBonus += (launcherAbility ? launcherAbility->damageBonus : 0) +
                     stats.GetAtOffset(CDerivedStats::OFFSET_MISSILEDAMAGEBONUS);
    }
    mainBonus += SpecializationDamage(PointsFor(creature, launcher ? *launcher : *weapon));
    if (offHand) offBonus += SpecializationDamage(PointsFor(creature, *offHand));

    const int32_t strength = StrengthValue(stats, CRuleTables::STRENGTH_COLUMN_DAMAGE);
    const uint32_t mainFlags = ability.flags | (launcherAbility ? launcherAbility->flags : 0);
    if ((mainFlags & ADDS_STRENGTH_TO_DAMAGE) != 0) mainBonus += strength;
    if (offAbility && (offAbility->flags & ADDS_STRENGTH_TO_DAMAGE) != 0) offBonus += strength;

    const int32_t damageBonus = stats.GetAtOffset(CDerivedStats::OFFSET_DAMAGEBONUS);
    if (offHandAsked && offHand)
        return RangeOf(*offHand, 0, *offAbility, offAbility->damageBonus + offBonus + damageBonus);
    return RangeOf(*weapon, selectedAbility, ability, ability.damageBonus + mainBonus + damageBonus);
}

int32_t CGameSprite::GetMinDamage(bool offHand) { return GetDamageRange(*this, offHand).low; }

int32_t CGameSprite::GetMaxDamage(bool offHand) { return GetDamageRange(*this, offHand).high; }

int32_t CGameSprite::GetTHAC0() {
    if (!m_equipment.GetItem(m_equipment.m_selectedWeapon)) {
        Equip(FistSlot());
        if (!m_equipment.GetItem(m_equipment.m_selectedWeapon)) return 0;
    }
    return m_derivedStats.GetAtOffset(CDerivedStats::OFFSET_THAC0) -
           m_derivedStats.GetAtOffset(CDerivedStats::OFFSET_THAC0BONUSRIGHT) -
           GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_HITBONUS);
}

int32_t CGameSprite::GetOffhandTHAC0() const {
    return m_derivedStats.GetAtOffset(CDerivedStats::OFFSET_THAC0) -
           m_derivedStats.GetAtOffset(CDerivedStats::OFFSET_THAC0BONUSLEFT) -
           GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_HITBONUS);
}

CString CGameSprite::GetStyleBonus(int32_t style, int32_t rank) const {
    const WeaponStyleBonuses bonuses = Rules().GetProfBonuses(style, rank);
    const std::pair<int, uint32_t> lines[] = {
        {bonuses.damageRight, 0xF003A8}, {bonuses.damageLeft, 0xF003A8},   {bonuses.thac0Right, 0xF004BD},
        {bonuses.thac0Left, 0xF004BC},   {bonuses.acBase, 0xF00336},       {bonuses.acMissile, 0xF00458},
        {bonuses.speed, 0xF004D4},       {bonuses.criticalRoll, 0xF003A7},
    };
    CString text;
    for (const auto& [value, name] : lines) {
        if (value != 0) text += FormatString(value > 0 ? "%s: %+d\n" : "%s: %d\n", Text(name).c_str(), value);
    }
    return text;
}

CString CGameSprite::GetExperienceEntry(uint8_t classId) const {
    const uint32_t kit = m_baseStats.GetKit();
    const uint32_t flags = m_baseStats.m_flags;
    uint8_t active = 0, inactive = 0;
    GetAIType().GetActiveInactiveClasses(active, inactive);
    const uint8_t own = GetAIType().GetClass();
    const uint16_t level = m_derivedStats.GetLevel(own, classId);
    const uint32_t xp = m_derivedStats.GetXP(own, classId, active, inactive);

    constexpr uint32_t FALLEN = CCreatureFileHeader::FLAG_FALLEN_PALADIN | CCreatureFileHeader::FLAG_FALLEN_RANGER;
    const uint8_t named = (flags & FALLEN) != 0 && active == inactive ? own : classId;
    SetToken(CRuleTables::TOKEN_CLASS, Rules().GetClassStringMixed(named, kit, flags, this).text);
    SetToken(CRuleTables::TOKEN_LEVEL, FormatString("%d", level));
    SetToken(CRuleTables::TOKEN_EXPERIENCE, FormatString("%d", xp));

    const bool dualLeft = active != inactive && classId != active;
    const bool usable = GetAIType().IsUsableSubClass(classId);
    if (!m_timedEffectList.IsTypeOnList(OPCODE_LEVEL_DRAIN)) {
        if (!dualLeft) {
            const auto next = static_cast<uint8_t>(level + 1);
            SetToken(CRuleTables::TOKEN_NEXTLEVEL, FormatString("%d", Rules().GetNextLevelXP(classId, next)));
            return Text(0xF003D0);
        }
        return Text(usable ? 0xF00403 : 0xF004CB);
    }
    if (dualLeft && usable) return Text(0xF00403) + "\n";
    return Text(0xF003D1) + "\n" + Text(0xF00447);
}

CString CGameSprite::GetExperience() const {
    const uint8_t own = GetAIType().GetClass();
    uint8_t active = 0, inactive = 0;
    GetAIType().GetActiveInactiveClasses(active, inactive);
    const auto levelOf = [&](uint8_t part) { return m_derivedStats.GetLevel(own, part); };
    const auto nextOf = [&](uint8_t part) {
        return Rules().GetNextLevelXP(part, static_cast<uint8_t>(levelOf(part) + 1));
    };

    LuaTable record = LuaTable::OnTop();
    LuaTable classLevel = record.NewTable("classlevel");
    const auto describe = [&](const char* key, uint8_t part, uint32_t xp, std::optional<bool> isActive) {
        const CString entry = GetExperienceEntry(part);
        LuaTable row = classLevel.NewTable(key);
        row.Set("details", entry.View()).Set("xp", xp).Set("nextLvlXp", nextOf(part));
        if (isActive) row.Set("active", *isActive);
        return entry;
    };

    if (active != inactive) {
        CString text = Text(0xF003C8) + "\n \n";
        text += describe("first", active, m_derivedStats.GetXP(own, active, active, inactive), std::nullopt);
        text += "\n \n";
        text += describe("second", inactive, m_derivedStats.GetXP(own, inactive, inactive, inactive), false);
        text += "\n";
        record.NewTable("level")
            .Set("current", levelOf(active))
            .Set("xp", m_derivedStats.GetXP(own, active, active, inactive))
            .Set("nextLvlXp", nextOf(active));
        return text;
    }

    const std::vector<uint8_t> parts = ComponentsOf(own);
    CString text = parts.size() > 1 ? Text(0xF0045B) + "\n \n" : CString();
    constexpr const char* KEYS[] = {"first", "second", "third"};
    uint8_t highest = parts.front();
    uint8_t nearest = parts.front();
    int64_t nearestGap = INT64_MAX;
    uint32_t smallestNext = UINT32_MAX;
    for (size_t i = 0; i < parts.size(); ++i) {
        const uint8_t part = parts[i];
        const uint32_t xp = m_derivedStats.GetXP(own, part, active, inactive);
        if (i > 0) text += "\n";
        text += describe(KEYS[i], part, xp, i > 0 ? std::optional(true) : std::nullopt) + "\n ";
        if (levelOf(part) > levelOf(highest)) highest = part;
        const int64_t gap = int64_t{nextOf(part)} - xp;
        if (gap <= nearestGap) {
            nearestGap = gap;
            nearest = part;
        }
        smallestNext = std::min(smallestNext, nextOf(part));
    }
    record.NewTable("level")
        .Set("current", levelOf(highest))
        .Set("xp", m_derivedStats.GetXP(own, nearest, active, inactive))
        .Set("nextLvlXp", smallestNext);
    return text;
}

CString CGameSprite::GetSavingThrow(uint32_t text, int32_t base, int32_t current) {
    if (base == current) return FormatString("%s: %d", Text(text).c_str(), base);
    return FormatString("%s: %d (%+d)", Text(text).c_str(), current, current - base);
}

CString CGameSprite::GetAbilityBonus(int32_t bonus, uint32_t text) {
    return FormatString(bonus != 0 ? "%s: %+d" : "%s: %d", Text(text).c_str(), bonus);
}

// The third number is taken and not read, as the record screens have always passed it.
CString CGameSprite::GetWeaponProficiency(int32_t points, uint32_t text, uint32_t, bool writeLua) const {
    if (writeLua) return setProficiencyStars(points, text);
    constexpr int32_t MOST_SHOWN = 19;
    if (points < 1 || points > MOST_SHOWN) return {};
    return FormatString("%s %s", Text(text).c_str(), std::string(static_cast<size_t>(points), '+').c_str());
}

int32_t CGameSprite::GetResistanceString(int16_t statId) {
    switch (statId) {
        case CDerivedStats::OFFSET_RESISTFIRE: return 0xF00489;
        case CDerivedStats::OFFSET_RESISTCOLD: return 0xF00487;
        case CDerivedStats::OFFSET_RESISTELECTRICITY: return 0xF00488;
        case CDerivedStats::OFFSET_RESISTACID: return 0xF00484;
        case CDerivedStats::OFFSET_RESISTMAGIC: return 0xF0048A;
        case CDerivedStats::OFFSET_RESISTMAGICFIRE: return 0xF0048D;
        case CDerivedStats::OFFSET_RESISTMAGICCOLD: return 0xF0048B;
        case CDerivedStats::OFFSET_RESISTSLASHING: return 0xF0032A;
        case CDerivedStats::OFFSET_RESISTCRUSHING: return 0xF00327;
        case CDerivedStats::OFFSET_RESISTPIERCING: return 0xF00329;
        case CDerivedStats::OFFSET_RESISTMISSILE: return 0xF00328;
        case CDerivedStats::OFFSET_MAGICDAMAGERESISTANCE: return 0xF0048C;
        case CDerivedStats::OFFSET_RESISTPOISON: return 0xF0048E;
        default: return -1;
    }
}

int32_t CGameSprite::GetMaxEncumbrance() const {
    return StrengthValue(m_derivedStats, CRuleTables::STRENGTH_COLUMN_WEIGHT_ALLOWANCE);
}

CString CGameSprite::GetKitDescription() const {
    const uint32_t kit = m_baseStats.GetKit();
    const auto description = [&](uint8_t classId, uint32_t kitOf) {
        return Rules().GetClassTextDescription(classId, kitOf, 0);
    };
    uint8_t active = 0, inactive = 0;
    GetAIType().GetActiveInactiveClasses(active, inactive);
    if (active == inactive) {
        const uint8_t own = GetAIType().GetClass();
        const uint32_t text = description(own, kit);
        return Text(text == UINT32_MAX ? description(own, 0) : text);
    }
    const bool kitOfActive = Rules().GetClassFromKitId(kit) == active;
    CString text = Text(description(active, kitOfActive ? kit : 0)) + "\n\n";
    const uint8_t own = GetAIType().GetClass();
    if (m_derivedStats.GetLevel(own, inactive) >= m_derivedStats.GetLevel(own, active))
        text += "(" + Text(0xF00404) + ")\n";
    return text + Text(description(inactive, kit));
}

int32_t CGameSprite::GetMinCasterLevel(int32_t spellLevel, int32_t kind) {
    constexpr int32_t WIZARD[] = {1, 3, 5, 7, 9, 12, 14, 16};
    constexpr int32_t PRIEST[] = {1, 3, 5, 7, 9, 11};
    const auto pick = [&](std::span<const int32_t> table, int32_t otherwise) {
        return spellLevel >= 1 && spellLevel <= static_cast<int32_t>(table.size()) ? table[spellLevel - 1] : otherwise;
    };
    if (kind == 1) return pick(WIZARD, 18);
    if (kind == 2) return pick(PRIEST, 14);
    return 1;
}

bool CGameSprite::FindDamageEffect(const CItem* item, uint32_t ability, uint32_t effectCount, uint32_t& amount,
                                   uint32_t& diceCount, uint32_t& diceSides) {
    if (!item) return false;
    for (auto index = static_cast<int>(effectCount) - 1; index >= 0; --index) {
        const auto effect = item->GetAbilityEffect(static_cast<int>(ability), index, nullptr);
        if (!effect || effect->m_opcode != OPCODE_DAMAGE) continue;
        amount += static_cast<uint32_t>(effect->m_param1);
        diceCount = static_cast<uint32_t>(effect->m_diceCount);
        diceSides = static_cast<uint32_t>(effect->m_diceSize);
        return true;
    }
    return false;
}

bool CGameSprite::ParseAbilityHeader(const char* label, const char* separator, const CItem* item, uint32_t abilityIndex,
                                     const Item_ability_st* ability, CString& text) {
    if (!item || !ability) return false;
    uint32_t amount = 0, count = 0, sides = 0;
    if (!FindDamageEffect(item, abilityIndex, ability->effects.count, amount, count, sides)) return false;
    const CString extra = amount != 0 ? FormatString(" + %d", static_cast<int32_t>(amount)) : CString();
    text = FormatString("\n%s: %d%s%d%s", label, count, separator, sides, extra.c_str());
    return true;
}

void setLuaStatusEffect(const CString& key, const CString& icon, uint32_t text, int32_t value) {
    LuaTable::OnTop().NewTable(key.View()).Set("current", value).Set("bam", icon.View()).Set("strRef", text);
}

void CGameSprite::SetLuaAttr(const CString& key, uint32_t text, int32_t current, int32_t base, int32_t extra,
                             int32_t extraBase) {
    // The record's writer must outlive the row's: each takes its own place on the stack.
    LuaTable record = LuaTable::OnTop();
    LuaTable row = record.NewTable(key.View());
    row.Set("current", current).Set("strRef", text).Set("base", base);
    if (key == "str") row.Set("extra", extra).Set("extraBase", extraBase);
}

void CGameSprite::SetLuaPro(const CString& key, uint32_t text, const CString& value, uint32_t help) {
    LuaTable::OnTop().NewTable(key.View()).Set("current", value.View()).Set("strRef", text).Set("helpStrRef", help);
}

void CGameSprite::SetLuaOrderedPro(int32_t index, uint32_t text, const CString& value, uint32_t help) {
    LuaTable::OnTop().NewTable(index).Set("current", value.View()).Set("strRef", text).Set("helpStrRef", help);
}

void setStatValue(const CString& name, uint32_t strRef, int32_t current, int32_t base, int32_t extra,
                  int32_t extraBase) {
    CGameSprite::SetLuaAttr(name, strRef, current, base, extra, extraBase);
}

void setStatText(const CString& name, uint32_t strRef, const CString& text) {
    CGameSprite::SetLuaPro(name, strRef, text, 0);
}

void pushStatEntry(int32_t index, uint32_t strRef, const CString& text, uint32_t helpStrRef) {
    CGameSprite::SetLuaOrderedPro(index, strRef, text, helpStrRef);
}

CString setProficiencyStars(int32_t points, uint32_t strRef) {
    constexpr int32_t MOST_SHOWN = 19;
    if (points < 1 || points > MOST_SHOWN) return {};
    const CString pluses(std::string(static_cast<size_t>(points), '+'));
    // One help text for each of the first five points; more have none.
    constexpr uint32_t FIRST_HELP = 0xF003BF;
    constexpr int32_t POINTS_WITH_HELP = 5;
    const uint32_t help = points <= POINTS_WITH_HELP ? FIRST_HELP + static_cast<uint32_t>(points - 1) : 0;
    LuaTable::OnTop().Set("current", pluses.View()).Set("strRef", strRef).Set("helpStrRef", help);
    return FormatString("%s %s", Text(strRef).c_str(), pluses.c_str());
}
