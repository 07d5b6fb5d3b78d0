// Dual-classing: whether a character may give up its class for another, the classes it may take, the gifts of the
// class it gives up, and the change itself. The character keeps its old levels, starts the new class at first level
// with no experience, and has the old class back once the new one has overtaken it.
#include <algorithm>

#include "app/tavosh_mivrel.h"
#include "foundation/lua.h"
#include "net/messages/appearance_messages.h"
#include "res/tlk_table.h"
#include "screens/character/character_screen.h"
#include "screens/character/class_change.h"
#include "screens/character/create_char_screen.h"
#include "screens/character/create_char_steps.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/effects/opcodes.h"
#include "world/effects/opcodes/appearance.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/rule_tables.h"
#include "world/rules/spell.h"

namespace {

using Ids = CAIObjectType;
using Stats = CDerivedStats;

constexpr int PRIEST_SPELL_LEVELS = 7;
constexpr int MAGE_SPELL_LEVELS = 9;
constexpr int32_t FIRST_DUAL_CLASS_LEVEL = 2;
constexpr std::string_view ROW_DUAL_CLASS = "DUALCLASS";
constexpr std::string_view NOT_ALLOWED = "0";

// The creature-file flag that marks each class as the one a dual class left.
constexpr std::pair<uint8_t, uint32_t> FORMER_CLASS_FLAGS[] = {
    {Ids::C_FIGHTER, 0x08}, {Ids::C_MAGE, 0x10},  {Ids::C_CLERIC, 0x20},
    {Ids::C_THIEF, 0x40},   {Ids::C_DRUID, 0x80}, {Ids::C_RANGER, 0x100},
};
constexpr uint32_t FORMER_CLASS_MASK = 0x1F8;

// The changes that the rules know, old class first; any other keeps the class it has.
constexpr std::tuple<uint8_t, uint8_t, uint8_t> COMBINED_CLASSES[] = {
    {Ids::C_MAGE, Ids::C_CLERIC, Ids::C_CLERIC_MAGE},     {Ids::C_MAGE, Ids::C_THIEF, Ids::C_MAGE_THIEF},
    {Ids::C_MAGE, Ids::C_FIGHTER, Ids::C_FIGHTER_MAGE},   {Ids::C_FIGHTER, Ids::C_CLERIC, Ids::C_FIGHTER_CLERIC},
    {Ids::C_FIGHTER, Ids::C_THIEF, Ids::C_FIGHTER_THIEF}, {Ids::C_FIGHTER, Ids::C_DRUID, Ids::C_FIGHTER_DRUID},
    {Ids::C_FIGHTER, Ids::C_MAGE, Ids::C_FIGHTER_MAGE},   {Ids::C_CLERIC, Ids::C_FIGHTER, Ids::C_FIGHTER_CLERIC},
    {Ids::C_CLERIC, Ids::C_THIEF, Ids::C_CLERIC_THIEF},   {Ids::C_CLERIC, Ids::C_RANGER, Ids::C_CLERIC_RANGER},
    {Ids::C_CLERIC, Ids::C_MAGE, Ids::C_CLERIC_MAGE},     {Ids::C_THIEF, Ids::C_FIGHTER, Ids::C_FIGHTER_THIEF},
    {Ids::C_THIEF, Ids::C_CLERIC, Ids::C_CLERIC_THIEF},   {Ids::C_THIEF, Ids::C_MAGE, Ids::C_MAGE_THIEF},
    {Ids::C_DRUID, Ids::C_FIGHTER, Ids::C_FIGHTER_DRUID}, {Ids::C_RANGER, Ids::C_CLERIC, Ids::C_CLERIC_RANGER},
};

// What a multi-class goes back to when one part is marked as left behind, in the order asked.
struct SingleClass {
    uint8_t combined;
    std::pair<uint32_t, uint8_t> first;
    std::pair<uint32_t, uint8_t> second;
};
constexpr SingleClass SINGLE_CLASSES[] = {
    {Ids::C_FIGHTER_MAGE, {0x10, Ids::C_MAGE}, {0x08, Ids::C_FIGHTER}},
    {Ids::C_FIGHTER_CLERIC, {0x20, Ids::C_CLERIC}, {0x08, Ids::C_FIGHTER}},
    {Ids::C_FIGHTER_THIEF, {0x40, Ids::C_THIEF}, {0x08, Ids::C_FIGHTER}},
    {Ids::C_MAGE_THIEF, {0x40, Ids::C_THIEF}, {0x10, Ids::C_MAGE}},
    {Ids::C_CLERIC_MAGE, {0x20, Ids::C_CLERIC}, {0x10, Ids::C_MAGE}},
    {Ids::C_CLERIC_THIEF, {0x40, Ids::C_THIEF}, {0x20, Ids::C_CLERIC}},
    {Ids::C_FIGHTER_DRUID, {0x80, Ids::C_DRUID}, {0x08, Ids::C_FIGHTER}},
    {Ids::C_CLERIC_RANGER, {0x100, Ids::C_RANGER}, {0x20, Ids::C_CLERIC}},
};

constexpr std::pair<uint8_t, uint32_t> DUAL_CLASS_HELP[] = {
    {Ids::C_MAGE, 324},  {Ids::C_FIGHTER, 323}, {Ids::C_CLERIC, 321},
    {Ids::C_THIEF, 327}, {Ids::C_DRUID, 322},   {Ids::C_RANGER, 325},
};

// Priest spells barred to clerics and to druids carry these bits.
constexpr uint32_t NOT_FOR_CLERICS = 0x40000000;
constexpr uint32_t NOT_FOR_DRUIDS = 0x80000000;
constexpr uint8_t PRIEST_CLASSES[] = {Ids::C_DRUID, Ids::C_CLERIC, Ids::C_RANGER, Ids::C_SHAMAN, Ids::C_PALADIN};
constexpr uint8_t MAGE_CLASSES[] = {Ids::C_BARD, Ids::C_MAGE, Ids::C_SORCERER};
constexpr uint8_t KEEPS_MAGE_SPELLS[] = {Ids::C_MAGE, Ids::C_BARD, Ids::C_SORCERER};
constexpr uint8_t KEEPS_PRIEST_SPELLS[] = {Ids::C_CLERIC, Ids::C_PALADIN, Ids::C_DRUID, Ids::C_RANGER, Ids::C_SHAMAN};
constexpr uint8_t KEEPS_THIEF_SKILLS[] = {Ids::C_THIEF, Ids::C_RANGER, Ids::C_MONK};

// The animation's class digit: warriors, rogues and wizards look their part.
constexpr uint16_t ANIMATION_CLASS_BITS = 0x0F00;
constexpr uint8_t WARRIOR_LOOKS[] = {2, 6, 7, 8, 9, 10, 12, 16, 17, 18};
constexpr uint8_t ROGUE_LOOKS[] = {4, 5, 13};
constexpr uint8_t WIZARD_LOOKS[] = {1, 19};
constexpr uint8_t LAST_CLASS_WITH_LOOKS = 19;

// The mage's specialist schools, and the kit bits that mark one.
constexpr uint32_t SPECIALIST_KITS = 0x80003FC0;
constexpr int32_t DUAL_CLASS_MAGE_SPELLS = 2;

constexpr uint8_t CCreatureFileHeader::*SKILL_BYTES[] = {
    &CCreatureFileHeader::m_pickPocket,    &CCreatureFileHeader::m_lockPicking,
    &CCreatureFileHeader::m_findTraps,     &CCreatureFileHeader::m_moveSilently,
    &CCreatureFileHeader::m_hideInShadows, &CCreatureFileHeader::m_detectIllusions,
    &CCreatureFileHeader::m_setTraps};

struct Save {
    uint8_t CCreatureFileHeader::*stored;
    std::string_view name;
};
constexpr Save SAVES[] = {
    {&CCreatureFileHeader::m_saveVsDeath, CRuleTables::DEATH},
    {&CCreatureFileHeader::m_saveVsWands, CRuleTables::WANDS},
    {&CCreatureFileHeader::m_saveVsPoly, CRuleTables::POLY},
    {&CCreatureFileHeader::m_saveVsBreath, CRuleTables::BREATH},
    {&CCreatureFileHeader::m_saveVsSpell, CRuleTables::SPELL},
};

bool Either(std::span<const uint8_t> classes, int32_t first, int32_t second) {
    return std::ranges::any_of(classes, [&](uint8_t part) { return part == first || part == second; });
}

// A dual-class target by its name in the class texts.
struct Target {
    uint8_t classId = 0;
    uint32_t kitId = 0;
    int32_t fallen = 0;
    uint32_t name = CTlkTable::STRREF_NONE;
};

Target TargetNamed(std::string_view name) {
    const C2DArray& texts = Rules().Table(CRuleTables::CLASS_TEXT);
    const int row = texts.FindRow(name);
    return {static_cast<uint8_t>(texts.GetAtLong(CRuleTables::CLASS_TEXT_CLASSID, row)),
            static_cast<uint32_t>(texts.GetAtLong(CRuleTables::CLASS_TEXT_KITID, row)),
            texts.GetAtLong(CRuleTables::CLASS_TEXT_FALLEN, row),
            static_cast<uint32_t>(texts.GetAtLong(CRuleTables::CLASS_TEXT_UPPER, row))};
}

AbilityScores ScoresOf(const CCreatureFileHeader& file) {
    return {file.m_strength,     file.m_dexterity, file.m_constitution,
            file.m_intelligence, file.m_wisdom,    file.m_charisma};
}

bool Meets(const AbilityScores& scores, const AbilityScores& minimum) {
    for (size_t i = 0; i < scores.size(); ++i) {
        if (scores[i] < minimum[i]) return false;
    }
    return true;
}

// Whether the character may take up class t: the rules allow the pair, its alignment fits, it has the scores and,
// unless `askRace` is false, its race may be one.
bool MayBecome(const CGameSprite& character, uint8_t target, bool askRace) {
    const CRuleTables& rules = Rules();
    const CAIObjectType& type = character.GetAIType();
    const CCreatureFileHeader& file = character.m_baseStats;
    return rules.IsDualClassAllowed(type.m_nClass, target, file.GetKit()) &&
           rules.IsValidAlignment(target, type.m_nAlignment, KIT_NONE) &&
           (!askRace || rules.IsClassRaceCompatable(target, type.m_nRace)) &&
           Meets(ScoresOf(file), rules.GetDualClassMinAbilitiesDst(target, KIT_NONE));
}

void ChangeAnimation(CGameSprite& character, uint8_t classId) {
    uint16_t id = character.m_baseStats.m_animationId & ~ANIMATION_CLASS_BITS;
    if (classId <= LAST_CLASS_WITH_LOOKS) {
        if (Contains(WARRIOR_LOOKS, classId)) id |= 0x100;
        if (Contains(ROGUE_LOOKS, classId)) id |= 0x300;
        if (Contains(WIZARD_LOOKS, classId)) id |= 0x200;
    }
    character.UnequipAll(true);
    character.m_baseStats.m_animationId = id;
    // The figure and its footprint on the search map change together.
    SwapAnimation(character, id, nullptr);
    character.EquipAll(true);
    character.JumpToPoint(character.GetPos());
    PostMessage(CMessageAnimationChange(id, character.GetId(), character.GetId()));
}

}  // namespace

// ---- Shared by both screens

namespace classchange {

CGameSprite* Find(int32_t id) { return FindObject<CGameSprite>(id); }

void Rebuild(CGameSprite& character) {
    character.m_rebuild.m_bEffectsChanged = true;
    character.ProcessEffectList(true);
}

void RemoveAbilities(CGameSprite& character, int32_t newClass, bool reAddAbilities) {
    const int32_t classId = character.GetAIType().m_nClass;
    if (!Either(KEEPS_MAGE_SPELLS, newClass, classId)) character.RemoveAllSpellsMage();
    if (!Either(KEEPS_PRIEST_SPELLS, newClass, classId)) character.RemoveAllSpellsPriest();
    CCreatureFileHeader& file = character.m_baseStats;
    if (!Either(KEEPS_THIEF_SKILLS, newClass, classId)) {
        for (uint8_t CCreatureFileHeader::*skill : SKILL_BYTES) file.*skill = 0;
    }
    if (newClass != Ids::C_RANGER && classId != Ids::C_RANGER) file.m_hatedRace = Ids::R_NO_RACE;
    if (reAddAbilities) {
        const Stats levelless = creation::WithLevels(character.m_derivedStats, 0);
        character.RemoveNewSpecialAbilities(levelless);
        if (newClass == 0) character.AddNewSpecialAbilities(levelless, false);
    }
    if (newClass == 0) {
        for (int32_t id = CGameSprite::PROFICIENCIES_LARGE_SWORD; id <= CGameSprite::PROFICIENCIES_MISSILE; ++id)
            character.SetInactiveProficiency(id, 0, true);
    }
}

void MakeDualClass(CGameSprite& character, uint8_t newClass, const DualClassStyle& style) {
    const CRuleTables& rules = Rules();
    CCreatureFileHeader& file = character.m_baseStats;
    Stats& stats = character.m_derivedStats;
    CAIObjectType type = character.GetAIType();
    const uint8_t oldClass = type.m_nClass;
    const auto level = static_cast<uint8_t>(std::min<uint16_t>(stats.GetLevel(oldClass, oldClass), UINT8_MAX));

    file.m_xp = 0;
    const auto flag = std::ranges::find(FORMER_CLASS_FLAGS, oldClass, &std::pair<uint8_t, uint32_t>::first);
    if (flag != std::end(FORMER_CLASS_FLAGS)) file.m_flags |= flag->second;
    for (const auto& [from, to, combined] : COMBINED_CLASSES) {
        if (from != oldClass || to != newClass) continue;
        type.m_nClass = combined;
        stats.SetLevel(combined, oldClass, level);
        stats.SetLevel(combined, newClass, 1);
        break;
    }
    file.m_level1 = static_cast<uint8_t>(stats.GetAtOffset(Stats::OFFSET_LEVEL1));
    file.m_level2 = static_cast<uint8_t>(stats.GetAtOffset(Stats::OFFSET_LEVEL2));
    file.m_level3 = static_cast<uint8_t>(stats.GetAtOffset(Stats::OFFSET_LEVEL3));
    character.SetAIType(type, true, true);
    character.UnmemorizeAllSpellsMage();
    character.UnmemorizeAllSpellsPriest();

    const uint32_t kit = file.GetKit();
    if (Contains(PRIEST_CLASSES, newClass)) {
        const uint8_t alignment = character.GetAlignment(type);
        for (int i = 0; i < rules.GetNumPriestSpells(1); ++i) {
            const CResRef name = CRuleTables::GetPriestSpell(1, i);
            const CSpell spell(name);
            if (!spell.Demand()) continue;
            const uint32_t barred = spell.GetNotUsableBy();
            const bool forClass = (newClass == Ids::C_CLERIC && !(barred & NOT_FOR_CLERICS)) ||
                                  (newClass == Ids::C_DRUID && !(barred & NOT_FOR_DRUIDS));
            if (!forClass || !CRuleTables::IsUsableByAlignment(barred, alignment)) continue;
            if (style.skipHiddenSpells && rules.IsSpellHidden(name.View())) continue;
            character.AddKnownSpellPriest(name, 0);
        }
        for (int spellLevel = 1; spellLevel <= PRIEST_SPELL_LEVELS; ++spellLevel)
            character.SetMaxMemorizedSpellsPriest(spellLevel - 1,
                                                  rules.GetMaxMemorizedSpellsPriest(type, stats, spellLevel).slots);
    }
    if (Contains(MAGE_CLASSES, newClass)) {
        for (int spellLevel = 1; spellLevel <= MAGE_SPELL_LEVELS; ++spellLevel)
            character.SetMaxMemorizedSpellsMage(spellLevel - 1,
                                                rules.GetMaxMemorizedSpellsMage(type, stats, kit, spellLevel));
    }
    Stats beforeNewClass = stats;
    beforeNewClass.SetLevel(type.m_nClass, newClass, 0);
    character.AddNewSpecialAbilities(beforeNewClass, true);

    file.m_thac0 = static_cast<int8_t>(rules.GetTHAC0(type, stats));
    stats.SetAtOffset(Stats::OFFSET_BACKSTABDAMAGEMULTIPLIER, rules.GetBackstabMultiplier(type, stats, kit));
    file.m_lore = static_cast<uint8_t>(std::clamp(rules.GetBaseLore(type, stats), 0, 255));
    for (const Save& save : SAVES)
        file.*save.stored = static_cast<uint8_t>(rules.GetSavingThrow(type, stats, file.m_constitution, save.name));

    // The old class's proficiencies become the ones it may use again later.
    uint8_t active = 0;
    uint8_t inactive = 0;
    character.GetAIType().GetActiveInactiveClasses(active, inactive);
    for (int32_t id = CGameSprite::PROFICIENCIES_LARGE_SWORD; id <= CGameSprite::PROFICIENCIES_MISSILE; ++id) {
        if (rules.GetClassProficiency(type.m_nClass, active, inactive, true, id, kit) == 0)
            file.m_weaponGroupProficiencies[id] = 0;
    }
    character.SwapAllActiveInactiveProficiencies();

    Rebuild(character);
    character.AddNewSpellsPriest();
    DropEquipment(character, style.dropTypes, style.drop);
    character.FilterSpecialAbilities();
    Game().SelectToolbar();
    ChangeAnimation(character, type.m_nClass);
}

}  // namespace classchange

// ---- The creation screen's

int32_t CScreenCreateChar::GetDualClassCount() { return static_cast<int32_t>(std::size(DUAL_CLASS_SUBCLASSES)); }

int32_t GetDualClassHelpString(int32_t classId) {
    const auto found = std::ranges::find(DUAL_CLASS_HELP, classId, &std::pair<uint8_t, uint32_t>::first);
    return found == std::end(DUAL_CLASS_HELP) ? -1 : static_cast<int32_t>(EngineString(found->second));
}

void CScreenCreateChar::UpdateChooseDualClassPanel(CGameSprite* sprite) {
    if (!sprite) return;
    // The list's writer stands on the stack above the one of chargen, which must outlive it.
    LuaTable chargen = LuaTable::OpenGlobal("chargen");
    LuaTable classes = chargen.NewTable("class");
    for (const char* name : DUAL_CLASS_SUBCLASSES) {
        const Target target = TargetNamed(name);
        if (!MayBecome(*sprite, target.classId, true) || !(target.kitId & KIT_NONE) || target.fallen != 0) continue;
        classes.AppendTable()
            .Set("id", target.classId)
            .Set("name", target.name)
            .Set("desc", GetDualClassHelpString(target.classId));
    }
}

void CScreenCreateChar::ResetDualClassChooseMagePanel(CGameSprite* sprite) {
    if (!sprite) return;
    if (m_nDualClassTarget != Ids::C_MAGE) {
        m_nSpellsLeft = 0;
        return;
    }
    m_nSpellsLeft = DUAL_CLASS_MAGE_SPELLS;
    if (sprite->GetKitMask() & SPECIALIST_KITS) {
        ++m_nSpellsLeft;
        m_nSchoolSpellsLearnt = 0;
    }
}

void CScreenCreateChar::RemoveAbilities(CGameSprite* sprite, int32_t newClass, int32_t reAddAbilities) {
    if (sprite) classchange::RemoveAbilities(*sprite, newClass, reAddAbilities != 0);
}

void CScreenCreateChar::MakeDualClass(CGameSprite* sprite, uint8_t newClass) {
    if (sprite) classchange::MakeDualClass(*sprite, newClass, {});
}

void CScreenCreateChar::MakeSingleClass(CGameSprite* sprite) {
    if (!sprite) return;
    CCreatureFileHeader& file = sprite->m_baseStats;
    if ((file.m_flags & FORMER_CLASS_MASK) == 0) return;
    CAIObjectType type = sprite->GetAIType();
    uint8_t single = 0;
    for (const SingleClass& row : SINGLE_CLASSES) {
        if (row.combined != type.m_nClass) continue;
        if (file.m_flags & row.first.first) {
            single = row.first.second;
        } else if (file.m_flags & row.second.first) {
            single = row.second.second;
        }
        break;
    }
    type.m_nClass = single;
    sprite->SetAIType(type, true, true);
    file.m_flags &= ~FORMER_CLASS_MASK;
}

// ---- The record screen's

bool CScreenCharacter::IsDualClassButtonClickable() {
    const CGameSprite* character = SelectedCreature();
    if (!character || !m_bModifiable) return false;
    if (InSession() && character->GetRemoteId().playerId != LocalPlayerId()) return false;

    const CRuleTables& rules = Rules();
    const CAIObjectType& type = character->GetAIType();
    const CCreatureFileHeader& file = character->m_baseStats;
    const C2DArray& races = rules.Table(CRuleTables::CLASS_RACE_RESTRICTIONS);
    if (races.GetAt(CRuleTables::GetRaceString(type.m_nRace).View(), ROW_DUAL_CLASS) == NOT_ALLOWED ||
        file.m_level1 < FIRST_DUAL_CLASS_LEVEL || !rules.IsDualClassAllowed(type.m_nClass, 0, file.GetKit()))
        return false;
    if (character->m_timedEffectList.IsTypeOnList(OPCODE_LEVEL_DRAIN)) return false;

    const auto targets = std::span(CScreenCreateChar::DUAL_CLASS_SUBCLASSES);
    if (std::ranges::none_of(targets,
                             [&](const char* name) { return MayBecome(*character, TargetNamed(name).classId, true); }))
        return false;
    if (!Meets(ScoresOf(file), rules.GetDualClassMinAbilitiesSrc(type.m_nClass, file.GetKit()))) return false;
    return std::ranges::any_of(targets, [&](const char* name) {
        const uint8_t target = TargetNamed(name).classId;
        return target != type.m_nClass && MayBecome(*character, target, false);
    });
}

void CScreenCharacter::OnDualClassButtonClick() {
    CGameSprite* character = SelectedCreature();
    if (!character || !IsDualClassButtonClickable()) return;
    if (CScreenCreateChar* creation = g_pTavoshMivrel->GetEngineCreateChar())
        creation->StartEditing(character->GetId(), STEP_DUAL_CLASS);
}

void CScreenCharacter::MakeDualClass(CGameSprite* sprite, uint8_t newClass) {
    if (!sprite) return;
    classchange::MakeDualClass(*sprite, newClass,
                               {.skipHiddenSpells = false,
                                .dropTypes = classchange::RECORD_SLOT_TYPES,
                                .drop = {.floatingText = true, .unequipStuck = IsCampaignMode()}});
}

void CScreenCharacter::RemoveAbilities(CGameSprite* sprite, int32_t newClass, int32_t reAddAbilities) {
    if (sprite) classchange::RemoveAbilities(*sprite, newClass, reAddAbilities != 0);
}
