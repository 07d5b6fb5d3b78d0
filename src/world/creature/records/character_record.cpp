// The character record: every number and text of a creature that the character, inventory and spell-book screens
// show, as one Lua table kept in "characters" under the creature's id. Whoever changes what it shows asks for it
// again, and it is built anew and whole; each build ends with a full collection of Lua's garbage, so that the hundreds
// of small tables and strings of a record do not pile up. Nothing builds it per frame.
//
// String references reach Lua as unsigned numbers, so that none (-1) reads 4294967295; signed values keep their sign.
#include <lua.hpp>

#include "app/tavosh_engine.h"
#include "campaign/ostravelle.h"
#include "foundation/engine_settings.h"
#include "foundation/lua.h"
#include "world/creature/inventory/slots.h"
#include "world/creature/records/record_steps.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/item.h"
#include "world/rules/rule_tables.h"

namespace {

using Stats = CDerivedStats;

constexpr uint32_t NO_TEXT = UINT32_MAX;

// The six abilities: the present value from the statistics, the base from the file.
struct AttributeRow {
    const char* key;
    uint32_t label;
    Stats::StatId current;
    uint8_t CCreatureFileHeader::*base;
};
constexpr AttributeRow ATTRIBUTES[] = {
    {"str", 0xF004BA, Stats::OFFSET_STR, &CCreatureFileHeader::m_strength},
    {"dex", 0xF003B3, Stats::OFFSET_DEX, &CCreatureFileHeader::m_dexterity},
    {"con", 0xF003A1, Stats::OFFSET_CON, &CCreatureFileHeader::m_constitution},
    {"int", 0xF00407, Stats::OFFSET_INT, &CCreatureFileHeader::m_intelligence},
    {"wis", 0xF004DC, Stats::OFFSET_WIS, &CCreatureFileHeader::m_wisdom},
    {"cha", 0xF0038B, Stats::OFFSET_CHR, &CCreatureFileHeader::m_charisma},
};
// Only this strength has an exceptional part.
constexpr int32_t EXCEPTIONAL_STRENGTH = 18;

constexpr std::pair<const char*, Stats::StatId> ARMOR_CLASS_KEYS[] = {
    {"current", Stats::OFFSET_ARMORCLASS},     {"crushing", Stats::OFFSET_ACCRUSHINGMOD},
    {"missile", Stats::OFFSET_ACMISSILEMOD},   {"piercing", Stats::OFFSET_ACPIERCINGMOD},
    {"slashing", Stats::OFFSET_ACSLASHINGMOD},
};

// The name and the help of each alignment; the campaign's picture of it is the row's place.
struct AlignmentRow {
    uint8_t alignment;
    uint32_t name;
    uint32_t help;
};
constexpr AlignmentRow ALIGNMENTS[] = {
    {0x11, 0xF0043A, 0xF001A2}, {0x12, 0xF0043B, 0xF001A3}, {0x13, 0xF00439, 0xF001A1},
    {0x21, 0xF0045F, 0xF001B6}, {0x22, 0xF004C7, 0xF001E2}, {0x23, 0xF0045E, 0xF001B5},
    {0x31, 0xF00387, 0xF00126}, {0x32, 0xF00388, 0xF00127}, {0x33, 0xF00386, 0xF00125},
};

// Genders 1 to 5.
constexpr uint32_t GENDER_NAMES[] = {0xF00455, 0xF003E3, 0xF002D1, 0xF00737, 0xF00213};

constexpr std::pair<const char*, int> COLOR_KEYS[] = {
    {"hair", CGameSprite::COLOR_HAIR},
    {"skin", CGameSprite::COLOR_SKIN},
    {"major", CGameSprite::COLOR_MAJOR},
    {"minor", CGameSprite::COLOR_MINOR},
};

bool InCampaign() { return IsCampaignMode() && g_OVK; }

// The campaign works out its protagonist's alignment from the deeds that the global variables count.
bool IsCampaignProtagonist(const CGameSprite& creature) {
    return IsCampaignMode() && creature.m_baseStats.KeepsPerClassXP();
}

// Whether the off hand fights: the first filled off-hand slot holds a weapon with an ability, which the main weapon
// leaves a hand for.
bool OffHandInUse(const CGameSprite& creature) {
    for (const InventorySlot& slot : SlotsOf(SLOT_SHIELD)) {
        const CItem* item = creature.m_equipment.GetItem(slot.offset);
        if (!item) continue;
        return item->GetItemType() != ITEM_SHIELD && item->GetAbility(0) &&
               !creature.DisableOffhand(item->GetItemType());
    }
    return false;
}

void WriteAttributes(const CGameSprite& creature, LuaTable& record) {
    const Stats& stats = creature.m_derivedStats;
    const CCreatureFileHeader& file = creature.m_baseStats;
    // Strength's row alone carries them.
    const int32_t extra =
        stats.GetAtOffset(Stats::OFFSET_STR) == EXCEPTIONAL_STRENGTH ? stats.GetAtOffset(Stats::OFFSET_STREXTRA) : 0;
    const int32_t extraBase = file.m_strength == EXCEPTIONAL_STRENGTH ? file.m_strengthExtra : 0;
    const LuaTable attributes = record.NewTable("attr");
    for (const AttributeRow& row : ATTRIBUTES)
        CGameSprite::SetLuaAttr(row.key, row.label, stats.GetAtOffset(row.current), file.*row.base, extra, extraBase);
}

// A to-hit or damage text that holds a second weapon's half after the first empty line.
void WriteHalves(LuaTable& table, std::string_view text) {
    const size_t split = text.find("\n\n");
    if (split == std::string_view::npos) {
        table.Set("details", text);
        return;
    }
    table.Set("details", text.substr(0, split)).Set("detailsOffhand", text.substr(split + 2));
}

void WriteCombat(CGameSprite& creature, LuaTable& record, bool offHand) {
    CString armorClass, hitPoints, toHit, damage;
    creature.GetStatBreakdown(armorClass, hitPoints, toHit, damage);
    for (CString* text : {&armorClass, &hitPoints, &toHit, &damage}) text->TrimLeft().TrimRight();

    const Stats& stats = creature.m_derivedStats;
    {
        LuaTable table = record.NewTable("AC");
        for (const auto& [key, stat] : ARMOR_CLASS_KEYS) table.Set(key, stats.GetAtOffset(stat));
        table.Set("details", armorClass.View());
    }
    record.NewTable("HP")
        .Set("current", creature.m_baseStats.m_hitPoints)
        .Set("max", stats.GetAtOffset(Stats::OFFSET_MAXHITPOINTS))
        .Set("details", hitPoints.View());
    {
        LuaTable table = record.NewTable("THAC0");
        table.Set("current", creature.GetTHAC0());
        if (offHand) table.Set("offhand", creature.GetOffhandTHAC0());
        WriteHalves(table, toHit.View());
    }
    LuaTable table = record.NewTable("damage");
    table.Set("min", creature.GetMinDamage(false)).Set("max", creature.GetMaxDamage(false));
    if (offHand) table.Set("minOffhand", creature.GetMinDamage(true)).Set("maxOffhand", creature.GetMaxDamage(true));
    WriteHalves(table, damage.View());
}

void WriteIdentity(CGameSprite& creature, LuaTable& record) {
    const CCreatureFileHeader& file = creature.m_baseStats;
    const CAIObjectType& type = creature.GetAIType();
    record.Set("name", file.m_name == NO_TEXT ? creature.GetName() : RecordText(file.m_name));
    record.Set("class", Rules().GetClassStringMixed(type.GetClass(), file.GetKit(), file.m_flags, &creature).text);
    if (InCampaign()) {
        record.Set("race", g_OVK->GetRaceText(creature));
        g_OVK->PushFactionInfo(creature);
    } else {
        record.Set("race", static_cast<int32_t>(Rules().GetRaceTextMixed(type.m_nRace)));
    }

    const uint8_t alignment = creature.GetAlignment(type);
    const auto* row = std::ranges::find(ALIGNMENTS, alignment, &AlignmentRow::alignment);
    const bool listed = row != std::end(ALIGNMENTS);
    record.Set("alignment", listed ? row->name : NO_TEXT).Set("alignmentHelp", listed ? row->help : NO_TEXT);
    if (InCampaign()) {
        const auto frame = IsCampaignProtagonist(creature) && listed ? static_cast<uint32_t>(row - ALIGNMENTS)
                                                                     : g_OVK->GetAlignmentFrame(alignment);
        record.Set("alignmentFrame", frame);
    }

    const uint8_t gender = type.m_nGender;
    record.Set("gender", gender >= 1 && gender <= std::size(GENDER_NAMES) ? GENDER_NAMES[gender - 1] : NO_TEXT);
}

void WriteLooks(CGameSprite& creature, LuaTable& record) {
    const CCreatureFileHeader& file = creature.m_baseStats;
    record.Set("gold", Game().m_party.gold);
    {
        LuaTable colors = record.NewTable("colors");
        for (const auto& [key, range] : COLOR_KEYS) colors.Set(key, creature.GetColorArrayIndex(range));
    }
    record.Set("PC", (file.m_flags & CCreatureFileHeader::FLAG_PLAYER_CHARACTER) != 0 ? 1 : 0);
    record.Set("biography", InCampaign() ? g_OVK->GetBiography(creature) : file.m_soundSet[CZorGame::SOUND_BIOGRAPHY]);
    record.Set("kitDesc", creature.GetKitDescription());
    if (const CItem* weapon = creature.m_equipment.GetItem(creature.m_equipment.m_selectedWeapon))
        record.Set("weaponName", RecordText(weapon->GetGenericName()));
}

// One entry for each state icon of the portrait, by its number as text, with its description from the state table.
void WriteStatusEffects(const CGameSprite& creature, LuaTable& record) {
    const C2DArray& descriptions = Rules().Table(CRuleTables::CHARACTER_STATE_DESCRIPTION);
    const LuaTable effects = record.NewTable("statusEffects");
    for (const CPortraitIcon& icon : creature.m_status.m_portraitIcons) {
        const CString id = FormatString("%d", icon.icon);
        const auto description = static_cast<uint32_t>(descriptions.GetAtLong(CRuleTables::DESCRIPTION, id.View()));
        setLuaStatusEffect(id, icon.cell.GetResRef().GetResRefStr(), description, icon.sequence);
    }
}

}  // namespace

CString RecordText(uint32_t strref) { return CTavoshEngine::FetchString(strref); }

CString TranslatedLabel(std::string_view key) { return LuaCallFor<CString>("t", key).value_or(CString(key)); }

void CGameSprite::UpdateLuaStats() {
    const bool offHand = OffHandInUse(*this);
    {
        const LuaStackGuard guard;
        // The screens make the table before they ask for a record. A script that has spoilt it gets a new one: storing
        // into anything else raises a Lua error, and outside a protected call that ends the program.
        LuaTable characters = LuaTable::OpenGlobal("characters");
        LuaTable record = characters.NewTable(GetId());
        UpdateLuaEquipment();
        UpdateLuaSpells();

        record.Set("portrait", m_baseStats.m_largePortrait.GetResRefStr());
        WriteAttributes(*this, record);
        WriteCombat(*this, record, offHand);
        WriteIdentity(*this, record);
        WriteLooks(*this, record);
        WriteStatusEffects(*this, record);

        WriteDeeds(*this, record);
        CString details = OpenDetails(*this);
        LuaTable proficiencies = record.NewTable("proficiencies");
        WriteSkills(*this, proficiencies, details);
        WriteProficiencies(*this, record, proficiencies, details);
    }
    LuaCollectGarbage();
}
