// What the menus learn of an item: its record, and the text that says who may use it.
#include "app/tavosh_engine.h"
#include "foundation/engine_settings.h"
#include "foundation/lua.h"
#include "res/tlk_table.h"
#include "world/effects/effect.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/item.h"
#include "world/rules/rule_tables.h"

namespace {

// Numbers of engine strings.
enum Text : uint32_t {
    TEXT_NOT_USABLE_BY = 0x4CA,
    TEXT_USABLE_BY = 0x4CC,
    TEXT_ANYBODY = 0x50A,

    TEXT_BARD = 0x343,
    TEXT_CLERIC = 0x38D,
    TEXT_DRUID = 0x3C7,
    TEXT_FIGHTER = 0x461,
    TEXT_MAGE = 0x50B,
    TEXT_MONK = 0x459,
    TEXT_PALADIN = 0x46D,
    TEXT_RANGER = 0x47E,
    TEXT_SHAMAN = 0x52E,
    TEXT_THIEF = 0x4BF,
};

constexpr int ITEM_USE_ONE_USER = 0x2;
constexpr int32_t POWER_ONLY_THESE = 1;  // of a usability effect

struct Line {
    uint32_t bits = 0;
    uint32_t text = 0;
};

// In the order in which they are permitted.
constexpr Line ALIGNMENTS[] = {
    {NOT_BY_CHAOTIC | NOT_BY_GOOD, 0x387},
    {NOT_BY_CHAOTIC | NOT_BY_EVIL, 0x386},
    {NOT_BY_CHAOTIC | NOT_BY_MORALLY_NEUTRAL, 0x388},
    {NOT_BY_LEGALLY_NEUTRAL | NOT_BY_EVIL, 0x45E},
    {NOT_BY_LEGALLY_NEUTRAL | NOT_BY_MORALLY_NEUTRAL, 0x4C7},
    {NOT_BY_LAWFUL | NOT_BY_EVIL, 0x439},
    {NOT_BY_LEGALLY_NEUTRAL | NOT_BY_GOOD, 0x45F},
    {NOT_BY_LAWFUL | NOT_BY_GOOD, 0x43A},
    {NOT_BY_LAWFUL | NOT_BY_MORALLY_NEUTRAL, 0x43B},
};

// They are excluded bit by bit: each of these against each of the other axis.
constexpr uint32_t MORALS[] = {NOT_BY_GOOD, NOT_BY_EVIL, NOT_BY_MORALLY_NEUTRAL};
constexpr uint32_t LAWS[] = {NOT_BY_CHAOTIC, NOT_BY_LEGALLY_NEUTRAL, NOT_BY_LAWFUL};

constexpr Line CLASSES[] = {
    {NOT_BY_BARD, TEXT_BARD},       {NOT_BY_CLERIC, TEXT_CLERIC}, {NOT_BY_DRUID, TEXT_DRUID},
    {NOT_BY_FIGHTER, TEXT_FIGHTER}, {NOT_BY_MAGE, TEXT_MAGE},     {NOT_BY_MONK, TEXT_MONK},
    {NOT_BY_PALADIN, TEXT_PALADIN}, {NOT_BY_RANGER, TEXT_RANGER}, {NOT_BY_DRUID, TEXT_SHAMAN},
    {NOT_BY_THIEF, TEXT_THIEF},
};

struct MultiClass {
    uint32_t bit = 0;
    uint8_t classId = 0;
};

using Ids = CAIObjectType;
constexpr MultiClass MULTI_CLASSES[] = {
    {NOT_BY_CLERIC_MAGE, Ids::C_CLERIC_MAGE},
    {NOT_BY_CLERIC_THIEF, Ids::C_CLERIC_THIEF},
    {NOT_BY_CLERIC_RANGER, Ids::C_CLERIC_RANGER},
    {NOT_BY_FIGHTER_DRUID, Ids::C_FIGHTER_DRUID},
    {NOT_BY_FIGHTER_MAGE, Ids::C_FIGHTER_MAGE},
    {NOT_BY_FIGHTER_CLERIC, Ids::C_FIGHTER_CLERIC},
    {NOT_BY_FIGHTER_MAGE_CLERIC, Ids::C_FIGHTER_MAGE_CLERIC},
    {NOT_BY_FIGHTER_MAGE_THIEF, Ids::C_FIGHTER_MAGE_THIEF},
    {NOT_BY_FIGHTER_THIEF, Ids::C_FIGHTER_THIEF},
    {NOT_BY_MAGE_THIEF, Ids::C_MAGE_THIEF},
};

constexpr Line RACES[] = {{NOT_BY_DWARF, 0x3C9},   {NOT_BY_ELF, 0x3CA},      {NOT_BY_GNOME, 0x3F2},
                          {NOT_BY_HALFORC, 0x3F7}, {NOT_BY_HALF_ELF, 0x3F8}, {NOT_BY_HALFLING, 0x3F6},
                          {NOT_BY_HUMAN, 0x400}};

// A kit is worth a line only while its class may use the item.
struct KitLine {
    uint32_t kit = 0;
    uint32_t text = 0;
    uint32_t classBit = 0;
};

// clang-format off
constexpr KitLine KITS[] = {
    {KIT_NONE, 0x428, NOT_BY_MAGE},
    {KIT_BERSERKER, 0x419, NOT_BY_FIGHTER},
    {KIT_WIZARD_SLAYER, 0x434, NOT_BY_FIGHTER},
    {KIT_KENSAI, 0x423, NOT_BY_FIGHTER},
    {KIT_CAVALIER, 0x41C, NOT_BY_PALADIN},
    {KIT_INQUISITOR, 0x421, NOT_BY_PALADIN},
    {KIT_UNDEAD_HUNTER, 0x432, NOT_BY_PALADIN},
    {KIT_ABJURER, 0x424, NOT_BY_MAGE},
    {KIT_CONJURER, 0x425, NOT_BY_MAGE},
    {KIT_DIVINER, 0x426, NOT_BY_MAGE},
    {KIT_ENCHANTER, 0x427, NOT_BY_MAGE},
    {KIT_ILLUSIONIST, 0x429, NOT_BY_MAGE},
    {KIT_INVOKER, 0x42A, NOT_BY_MAGE},
    {KIT_NECROMANCER, 0x42B, NOT_BY_MAGE},
    {KIT_TRANSMUTER, 0x42C, NOT_BY_MAGE},
    {KIT_FERALAN, 0x41D, NOT_BY_RANGER},
    {KIT_STALKER, 0x42F, NOT_BY_RANGER},
    {KIT_BEASTMASTER, 0x418, NOT_BY_RANGER},
    {KIT_ASSASSIN, 0x416, NOT_BY_THIEF},
    {KIT_BOUNTY_HUNTER, 0x41B, NOT_BY_THIEF},
    {KIT_SWASHBUCKLER, 0x430, NOT_BY_THIEF},
    {KIT_BLADE, 0x41A, NOT_BY_BARD},
    {KIT_JESTER, 0x422, NOT_BY_BARD},
    {KIT_SKALD, 0x42E, NOT_BY_BARD},
    {KIT_STORMUN, 0x420, NOT_BY_CLERIC},
    {KIT_VIGIL, 0x41E, NOT_BY_CLERIC},
    {KIT_AURELON, 0x41F, NOT_BY_CLERIC},
    {KIT_TOTEMIC_DRUID, 0x431, NOT_BY_DRUID},
    {KIT_SHAPESHIFTER, 0x42D, NOT_BY_DRUID},
    {KIT_BEAST_FRIEND, 0x417, NOT_BY_DRUID},
    {KIT_BARBARIAN, 0x342, 0},
    {KIT_WILDMAGE, 0x433, NOT_BY_MAGE},
};
// clang-format on

CString Fetch(uint32_t text) { return CTavoshEngine::FetchDialogString(EngineString(text)); }
CString LineOf(uint32_t text) { return "\n" + Fetch(text); }

// One of the classes that a multi-class can be made of.
Line PartOf(uint8_t classId) {
    switch (classId) {
        case Ids::C_CLERIC: return {NOT_BY_CLERIC, TEXT_CLERIC};
        case Ids::C_DRUID: return {NOT_BY_DRUID, TEXT_DRUID};
        case Ids::C_MAGE: return {NOT_BY_MAGE, TEXT_MAGE};
        case Ids::C_RANGER: return {NOT_BY_RANGER, TEXT_RANGER};
        case Ids::C_THIEF: return {NOT_BY_THIEF, TEXT_THIEF};
        default: return {NOT_BY_FIGHTER, TEXT_FIGHTER};
    }
}

uint32_t BitsOfParts(const MultiClass& multi) {
    uint32_t bits = 0;
    for (const uint8_t part : CRuleTables::GetSubClasses(multi.classId)) bits |= PartOf(part).bits;
    return bits;
}

CString LineOf(const MultiClass& multi, uint32_t mageText = TEXT_MAGE) {
    CString line;
    for (const uint8_t part : CRuleTables::GetSubClasses(multi.classId)) {
        line += (line.IsEmpty() ? "\n" : " / ") + Fetch(part == Ids::C_MAGE ? mageText : PartOf(part).text);
    }
    return line;
}

// Where the plain mage is shut out, the first kind that is not stands in for him.
uint32_t PermittedMage(uint32_t kits) {
    if (!(kits & KIT_NONE)) return TEXT_MAGE;
    const auto* open =
        FindIf(KITS, [&](const KitLine& line) { return line.classBit == NOT_BY_MAGE && !(kits & line.kit); });
    return open ? open->text : TEXT_MAGE;
}

// Each under the lowest bit that shuts it out.
CString ExcludedAlignments(uint32_t mask) {
    CString list;
    for (uint32_t bit = NOT_BY_CHAOTIC; bit <= NOT_BY_LEGALLY_NEUTRAL; bit <<= 1) {
        if (!(mask & bit)) continue;
        for (const uint32_t other : Contains(LAWS, bit) ? MORALS : LAWS) {
            if (other < bit && (mask & other)) continue;
            list += LineOf(FindIf(ALIGNMENTS, [&](const Line& line) { return line.bits == (bit | other); })->text);
        }
    }
    return list;
}

CString LinesShutOut(std::span<const Line> lines, uint32_t mask) {
    CString list;
    for (const Line& line : lines) {
        if (mask & line.bits) list += LineOf(line.text);
    }
    return list;
}

// Nothing where all of them are let in.
CString LinesLetIn(std::span<const Line> lines, uint32_t mask) {
    CString list;
    bool all = true;
    for (const Line& line : lines) {
        if (mask & line.bits) {
            all = false;
        } else {
            list += LineOf(line.text);
        }
    }
    return all ? CString() : list;
}

CString Exclusions(uint32_t mask, uint32_t kits) {
    CString list = ExcludedAlignments(mask) + LinesShutOut(CLASSES, mask);
    for (const MultiClass& multi : MULTI_CLASSES) {
        if ((mask & multi.bit) && (~mask & BitsOfParts(multi))) list += LineOf(multi);
    }
    list += LinesShutOut(RACES, mask);
    for (const KitLine& line : KITS) {
        if ((kits & line.kit) && !(mask & line.classBit)) list += LineOf(line.text);
    }
    return list;
}

CString PermittedClasses(uint32_t mask, uint32_t kits) {
    CString list;
    for (const Line& line : CLASSES) {
        if (!(mask & line.bits) && line.text != TEXT_MAGE) list += LineOf(line.text);
    }
    for (const MultiClass& multi : MULTI_CLASSES) {
        if ((mask & multi.bit) || multi.bit == NOT_BY_MAGE_THIEF) continue;
        if (multi.bit == NOT_BY_CLERIC_MAGE || multi.bit == NOT_BY_FIGHTER_MAGE) {
            list += LineOf(multi, PermittedMage(kits));
        } else if (mask & BitsOfParts(multi)) {
            list += LineOf(multi);
        }
    }
    if (!(mask & NOT_BY_MAGE) && !(kits & KIT_NONE)) list += LineOf(TEXT_MAGE);
    if (!(mask & NOT_BY_MAGE_THIEF)) list += LineOf(TEXT_THIEF) + " / " + Fetch(PermittedMage(kits));
    return list;
}

CString Permissions(uint32_t mask, uint32_t kits) {
    CString list;
    if (mask != 0) list = LinesLetIn(ALIGNMENTS, mask) + PermittedClasses(mask, kits) + LinesLetIn(RACES, mask);
    if (kits == 0) return list;
    for (const KitLine& line : KITS) {
        if (line.kit != KIT_NONE && !(kits & line.kit) && !(mask & line.classBit)) list += LineOf(line.text);
    }
    return list;
}

}  // namespace

CString CItem::GetUsabilityText() const {
    const uint32_t mask = GetNotUsableBy();
    const uint32_t kits = GetNotUsableBy2();
    const bool hasOneUser = (Rules().GetItemUseFlag(GetResRef().View()) & ITEM_USE_ONE_USER) != 0;
    const auto oneUserText = [&] { return Fetch(TEXT_USABLE_BY) + "\n" + Rules().GetItemUseUser(GetResRef().View()); };

    if (hasOneUser && (mask != 0 || kits != 0)) return oneUserText();
    if (mask == NOT_BY_ANYBODY) return Fetch(TEXT_NOT_USABLE_BY) + LineOf(TEXT_ANYBODY);

    CString excluded = Exclusions(mask, kits);
    CString onlyThese;
    for (const auto& effect : m_lUsability) {
        if (effect->m_special == 0) continue;
        CString& list = effect->m_power == POWER_ONLY_THESE ? onlyThese : excluded;
        list += "\n" + CTavoshEngine::FetchString(effect->m_special);
    }
    if (!onlyThese.IsEmpty()) return Fetch(TEXT_USABLE_BY) + onlyThese;

    const CString permitted = Permissions(mask, kits);
    const bool excludedIsShorter = !excluded.IsEmpty() && excluded.GetLength() < permitted.GetLength();
    if (excludedIsShorter || !m_lUsability.empty()) return Fetch(TEXT_NOT_USABLE_BY) + excluded;
    if (!permitted.IsEmpty()) return Fetch(TEXT_USABLE_BY) + permitted;
    return hasOneUser ? oneUserText() : CString();
}

void CItem::PushToLua() const {
    LuaTable record;
    record.Set("name", CTavoshEngine::FetchString(GetGenericName()));
    record.Set("icon", GetItemIcon().View());
    record.Set("count", IsStackable() ? GetUsageCount(0) : 0);
    record.Set("res", GetResRef().View());

    CPoint cell;
    if (!IsCampaignMode() || !Rules().Table(CRuleTables::NOCHARGE).Find(GetResRef().View(), cell, true)) {
        record.Set("usages", IsIdentified() && GetMaxUsageCount(0) != 0 ? GetUsageCount(0) : 0);
    }

    const CString description = CTavoshEngine::FetchString(GetDescription());
    record.Set("description", IsCampaignMode() ? description : description + "\n\n" + GetUsabilityText());
    record.Set("descPicture", GetDescriptionPicture().View());
    record.Set("identified", int{IsIdentified()});
    record.Set("tint", Game().GetItemTint(this).View());
    record.Set("isBag", int{GetItemType() == ITEM_BAG});
    record.Leave();
}
