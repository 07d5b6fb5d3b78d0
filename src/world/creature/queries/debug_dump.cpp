// The creature's state, line by line, for whoever debugs a game in the world screen's text.
#include "screens/world/world_screen.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/game/globals.h"
#include "world/rules/item.h"
#include "world/rules/rule_tables.h"
#include "world/script/script.h"

namespace {

constexpr int NAME_WIDTH = 8;
constexpr int SCRIPT_NAME_WIDTH = 32;
constexpr int HOURS_PER_DAY = 24;

struct DumpedSlotType {
    EquipmentSlotTypes type;
    const char* name;
};
constexpr DumpedSlotType DUMPED_SLOT_TYPES[] = {
    {SLOT_WEAPON, "Weapon"},
    {SLOT_QUIVER, "Quiver"},
    {SLOT_ARMOR, "Armor"},
    {SLOT_HELMET, "Helmet"},
    {SLOT_AMULET, "Necklace"},
    {SLOT_BELT, "Belt"},
    {SLOT_SHIELD, "Shield"},
    {SLOT_BOOTS, "Boots"},
    {SLOT_RING, "Ring"},
    {SLOT_QUICK_ITEM, "QuickSlot"},
    {SLOT_INVENTORY, "InventorySlot"},
    {SLOT_MAGIC_WEAPON, "SpecialSlot"},
};

class Dump {
public:
    void Line(const CString& text) const { WorldScreen().DisplayTextDebug("", text); }
    template <class First, class... Rest>
    void Line(const char* format, First first, Rest... rest) const {
        CString text;
        text.Format(format, first, rest...);
        Line(text);
    }
};

const char* NameText(const CResRef& name) { return name.View().data(); }
int NameLength(const CResRef& name) { return static_cast<int>(name.View().size()); }

}  // namespace

void CGameSprite::DebugDump(const CString& text, bool full) {
    const Dump dump;
    const CCreatureFileHeader& base = m_baseStats;
    if (full) {
        dump.Line("DEBUG DUMP: CGameSprite");
        dump.Line(text);
        const CResRef area = m_pArea ? m_pArea->m_resRef : CResRef();
        dump.Line("Current Area: %.*s", NameLength(area), NameText(area));
        dump.Line("Current Position: x=%d y=%d", m_pos.x, m_pos.y);
        dump.Line("CRE Resref: %.*s\n", NameLength(m_resRef), NameText(m_resRef));
        dump.Line("Name: %s", m_name.c_str());
        dump.Line("Hitpoints: %d", base.m_hitPoints);
        const std::string_view scriptName = m_szScriptName.View();
        dump.Line("My scriptname: %.*s", static_cast<int>(std::min<size_t>(scriptName.size(), SCRIPT_NAME_WIDTH)),
                  scriptName.data());
        const CAIObjectType& type = m_aiType;
        const uint8_t alignment = GetAlignment(type);
        dump.Line("EA: %d  General: %d  Race: %d %s Class: %d %s Spec: %d   Gender: %d,  Align: %d %s", type.m_nEA,
                  type.m_nGeneral, type.m_nRace, CRuleTables::GetRaceString(type.m_nRace).c_str(), type.m_nClass,
                  Rules().GetClassString(type.m_nClass, 0x4000).c_str(), type.m_nSpecific, type.m_nGender, alignment,
                  CRuleTables::GetAlignmentString(alignment).c_str());
        dump.Line("Scripts: %.*s, %.*s, %.*s, %.*s, %.*s", NameLength(base.m_overrideScript),
                  NameText(base.m_overrideScript), NameLength(base.m_classScript), NameText(base.m_classScript),
                  NameLength(base.m_raceScript), NameText(base.m_raceScript), NameLength(base.m_generalScript),
                  NameText(base.m_generalScript), NameLength(base.m_defaultScript), NameText(base.m_defaultScript));
        const CAIScript* specifics = m_pScripts[SCRIPT_LEVEL_SPECIFICS].get();
        dump.Line(CString("Specific Script: ") + (specifics ? specifics->m_cResRef.GetResRefStr() : CString()));
        dump.Line("Dialog: %.*s", NameLength(m_talk.m_dialog), NameText(m_talk.m_dialog));
        dump.Line("Morale: %d", base.m_morale);
        dump.Line("Morale Breaking Point: %d", base.m_moraleBreak);
        dump.Line("Luck (Base): %d", base.m_luck);
        dump.Line("Current Luck (with all Modifiers): %d", m_derivedStats.GetAtOffset(CDerivedStats::OFFSET_LUCK));

        CString body, weapon, shield, helmet;
        int16_t sequence = 0, frame = 0;
        if (m_animation) {
            m_animation->GetCurrentResRef(body, weapon, shield, helmet);
            m_animation->GetCurrentSequenceAndFrame(sequence, frame);
        }
        dump.Line("Animation: %s/%s/%s/%s Seq: %d Frame: %d", body.c_str(), weapon.c_str(), shield.c_str(),
                  helmet.c_str(), sequence, frame);

        CString hours = "Time Of Day Active: ";
        for (int hour = 0; hour < HOURS_PER_DAY; ++hour) {
            if (m_placement.m_dwSchedule >> hour & 1) hours += CString().Format("%d,", hour);
        }
        hours.SetAt(hours.GetLength() - 1, ' ');
        dump.Line(hours);

        dump.Line("Items:");
        for (const auto& [slotType, typeName] : DUMPED_SLOT_TYPES) {
            const auto slots = Rules().GetInventorySlots(slotType);
            for (size_t number = 0; number < slots.size(); ++number) {
                const CItem* item = m_equipment.GetItem(slots[number].offset);
                if (!item) continue;
                const CResRef name = item->GetResRef();
                const bool selected = slots[number].offset == m_equipment.m_selectedWeapon;
                dump.Line(selected ? "    %s%d: %.*s Selected" : "    %s%d: %.*s", typeName,
                          static_cast<int>(number + 1), NameLength(name), NameText(name));
            }
        }

        dump.Line("Spells Known:");
        auto dumpKnown = [&](auto& levels) {
            for (const SpellBookLevel& level : levels)
                for (const CCreatureFileKnownSpell& spell : level.known)
                    dump.Line("    %.*s", NameLength(spell.m_spell), NameText(spell.m_spell));
        };
        dumpKnown(m_spellBook.priest);
        dumpKnown(m_spellBook.mage);
        dumpKnown(m_spellBook.innate);

        dump.Line("Spells Memorized:");
        auto dumpMemorized = [&](auto& levels) {
            for (const SpellBookLevel& level : levels) {
                std::vector<std::pair<CResRef, int>> counts;
                for (const CCreatureFileMemorizedSpell& spell : level.memorized) {
                    auto found = std::ranges::find(counts, spell.m_spell, &std::pair<CResRef, int>::first);
                    if (found == counts.end()) found = counts.insert(counts.end(), {spell.m_spell, 0});
                    if (spell.m_flags & CCreatureFileMemorizedSpell::FLAG_READY) ++found->second;
                }
                for (const auto& [spell, ready] : counts)
                    dump.Line("    %.*s %d", NameLength(spell), NameText(spell), ready);
            }
        };
        dumpMemorized(m_spellBook.priest);
        dumpMemorized(m_spellBook.mage);
        dumpMemorized(m_spellBook.innate);
    }
    dump.Line("Colors:");
    dump.Line("\tHair: %d", base.m_colors[6]);
    dump.Line("\tSkin: %d", base.m_colors[3]);
    dump.Line("\tMajor: %d", base.m_colors[2]);
    dump.Line("\tMinor: %d", base.m_colors[1]);
}
