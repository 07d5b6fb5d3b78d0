// A level-up on the creation screen: raising a party member to the levels that its experience has earned, with the
// lines that tell the player what changed, the commit, and the exact way back.
#include <algorithm>
#include <span>

#include "app/tavosh_mivrel.h"
#include "campaign/ostravelle.h"
#include "foundation/engine_settings.h"
#include "res/tlk_table.h"
#include "screens/character/character_screen.h"
#include "screens/character/class_change.h"
#include "screens/character/create_char_screen.h"
#include "ui/menu_stack.h"
#include "world/creature/sprite.h"
#include "world/effects/opcodes.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/rule_tables.h"

namespace {

using Ids = CAIObjectType;
using Stats = CDerivedStats;

constexpr const char* MENU_PROFICIENCIES = "CHARGEN_PROFICIENCIES";

// The engine strings of the lines, and of the lines of engine mode 3.
enum LineText : uint32_t {
    TEXT_HEADING = 1097,
    TEXT_FORMER_CLASS_BACK = 1153,
    TEXT_PROFICIENCY_SLOTS = 816,
    TEXT_THAC0 = 1214,
    TEXT_INNATE_SPELLS = 811,
    TEXT_PRIEST_SPELLS = 814,
    TEXT_MAGE_SPELLS = 813,
    TEXT_NEW_SPELL_SLOTS = 1096,
    TEXT_BACKSTAB = 827,
    TEXT_LAY_ON_HANDS = 1084,
    TEXT_SKILL_POINTS = 815,
    TEXT_HIT_POINTS = 812,
    TEXT_LORE = 1102,
    CAMPAIGN_PROFICIENCIES = 1865,
    CAMPAIGN_SAVES = 1869,
    CAMPAIGN_THAC0 = 1868,
    CAMPAIGN_PRIEST_SLOTS = 1870,
    CAMPAIGN_MAGE_SLOTS = 1867,
    CAMPAIGN_SKILL_POINTS = 1866,
    CAMPAIGN_CHARACTER_POINTS = 1864,
    CAMPAIGN_HIT_POINTS = 1863,
    CAMPAIGN_CON_BONUS = 1871,
};

// Creature-file flags of a campaign character who levels by its own points: fighter, mage and thief together.
constexpr uint32_t CAMPAIGN_POINT_BUYER = 0x08 | 0x10 | 0x40;
// The first rows of the proficiency table are the old weapon groups, which no level-up fills.
constexpr int32_t LEGACY_PROFICIENCY_ROWS = 8;
constexpr int PRIEST_SPELL_LEVELS = 7;
constexpr int MAGE_SPELL_LEVELS = 9;
constexpr uint8_t PRIEST_CASTERS[] = {Ids::C_CLERIC, Ids::C_DRUID, Ids::C_RANGER, Ids::C_PALADIN, Ids::C_SHAMAN};
constexpr uint8_t MAGE_CASTERS[] = {Ids::C_MAGE, Ids::C_SORCERER, Ids::C_BARD};
constexpr uint32_t KITS_WITHOUT_LAYING_ON_HANDS = 0x20 | 0x10;
constexpr int32_t SKILL_CAP = 100;

struct Save {
    uint32_t text;
    uint8_t CCreatureFileHeader::*stored;
    std::string_view name;
};
constexpr Save SAVES[] = {
    {940, &CCreatureFileHeader::m_saveVsDeath, CRuleTables::DEATH},
    {1235, &CCreatureFileHeader::m_saveVsWands, CRuleTables::WANDS},
    {1139, &CCreatureFileHeader::m_saveVsPoly, CRuleTables::POLY},
    {863, &CCreatureFileHeader::m_saveVsBreath, CRuleTables::BREATH},
    {1198, &CCreatureFileHeader::m_saveVsSpell, CRuleTables::SPELL},
};

// The skills in the order that the class scales them, with the creature file's byte of each.
constexpr std::pair<std::string_view, uint8_t CCreatureFileHeader::*> SCALED_SKILLS[] = {
    {CRuleTables::PICK_POCKETS, &CCreatureFileHeader::m_pickPocket},
    {CRuleTables::SET_TRAPS, &CCreatureFileHeader::m_setTraps},
    {CRuleTables::OPEN_LOCKS, &CCreatureFileHeader::m_lockPicking},
    {CRuleTables::FIND_TRAPS, &CCreatureFileHeader::m_findTraps},
    {CRuleTables::MOVE_SILENTLY, &CCreatureFileHeader::m_moveSilently},
    {CRuleTables::HIDE_IN_SHADOWS, &CCreatureFileHeader::m_hideInShadows},
    {CRuleTables::DETECT_ILLUSION, &CCreatureFileHeader::m_detectIllusions},
};
// By skill number: pick pockets, open locks, find traps, move silently, hide in shadows, detect illusion, set traps.
constexpr uint8_t CCreatureFileHeader::*SKILL_BYTES[] = {
    &CCreatureFileHeader::m_pickPocket,    &CCreatureFileHeader::m_lockPicking,
    &CCreatureFileHeader::m_findTraps,     &CCreatureFileHeader::m_moveSilently,
    &CCreatureFileHeader::m_hideInShadows, &CCreatureFileHeader::m_detectIllusions,
    &CCreatureFileHeader::m_setTraps};
constexpr int32_t CAMPAIGN_SKILL_COUNT = 4;

constexpr uint8_t THIEF_CLASSES[] = {Ids::C_THIEF, Ids::C_FIGHTER_THIEF, Ids::C_FIGHTER_MAGE_THIEF, Ids::C_MAGE_THIEF,
                                     Ids::C_CLERIC_THIEF};

uint8_t Byte(int32_t value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); }

// The lines of the panel. Engine mode 3 has no empty lines between them.
class Lines {
public:
    explicit Lines(CStringList& lines) : m_lines(lines) {}
    void Text(uint32_t text) { m_lines.push_back(Label(text)); }
    void Value(uint32_t text, int32_t value) { m_lines.push_back(FormatString("%s: %i", Label(text).c_str(), value)); }
    // "12 hit points", as engine mode 3 puts it.
    void Count(int32_t value, uint32_t text) { m_lines.push_back(FormatString("%d %s", value, Label(text).c_str())); }
    void Line(const CString& line) { m_lines.push_back(line); }
    void Gap() {
        if (!IsCampaignMode()) m_lines.emplace_back();
    }
    CStringList& All() { return m_lines; }
    static CString Label(uint32_t text) { return CTavoshEngine::FetchString(EngineString(text)); }

private:
    CStringList& m_lines;
};

struct Classes {
    uint8_t classId = 0;
    uint8_t active = 0;
    uint8_t inactive = 0;
    bool dual = false;          // the active class is not the old one
    bool formerUsable = false;  // and the old one may be used again
};

Classes ClassesOf(const CGameSprite& character) {
    Classes classes;
    const CAIObjectType& type = character.GetAIType();
    classes.classId = type.m_nClass;
    type.GetActiveInactiveClasses(classes.active, classes.inactive);
    classes.dual = classes.active != classes.inactive;
    classes.formerUsable = classes.dual && type.IsUsableSubClass(classes.inactive);
    return classes;
}

int32_t LevelOf(const Stats& stats, const Classes& classes, uint8_t part) {
    return stats.GetLevel(classes.classId, part);
}

// The most that a spell level of the book holds now; 0 where the book keeps no record for it.
int32_t SlotsAt(CGameSprite& character, SpellBook::Kind book, int level) {
    const SpellBookLevel* entry = character.m_spellBook.Level(book, level);
    return entry && entry->memorization ? entry->memorization->m_baseCount : 0;
}

std::optional<CCreatureFileMemorizedSpellLevel> RecordAt(CGameSprite& character, SpellBook::Kind book, int level) {
    const SpellBookLevel* entry = character.m_spellBook.Level(book, level);
    return entry ? entry->memorization : std::nullopt;
}

void PutRecordBack(CGameSprite& character, SpellBook::Kind book, int level,
                   const std::optional<CCreatureFileMemorizedSpellLevel>& record) {
    if (SpellBookLevel* entry = character.m_spellBook.Level(book, level)) entry->memorization = record;
}

struct SlotTable {
    SpellBook::Kind book;
    int levels;
    std::span<const uint8_t> casters;
    uint32_t heading;
    uint8_t innateCaster;  // the class whose heading is TEXT_INNATE_SPELLS
    uint32_t campaignLine;
};

// The new maxima of one book, level by level, and one line for the lowest level that gained slots.
void RaiseSpellSlots(CGameSprite& character, const Stats& before, const SlotTable& table, Lines& lines) {
    const CAIObjectType& type = character.GetAIType();
    if (std::ranges::none_of(table.casters, [&](uint8_t part) { return type.IsUsableSubClass(part); })) return;
    const CRuleTables& rules = Rules();
    const uint32_t kit = character.m_baseStats.GetKit();
    const auto maximum = [&](const Stats& stats, int level) {
        return table.book == SpellBook::PRIEST ? rules.GetMaxMemorizedSpellsPriest(type, stats, level).slots
                                               : rules.GetMaxMemorizedSpellsMage(type, stats, kit, level);
    };
    bool changed = false;
    std::array<int32_t, MAGE_SPELL_LEVELS> gains{};
    for (int level = 1; level <= table.levels; ++level) {
        const int32_t now = SlotsAt(character, table.book, level - 1);
        const int32_t next = maximum(character.m_derivedStats, level);
        if (next >= 1 && next != now) {
            gains[level - 1] = std::max(0, next - now);
            changed = true;
        }
        character.SetMaxMemorizedSpells(table.book, level - 1, next);
    }
    if (!changed) return;
    lines.Gap();
    if (!IsCampaignMode()) lines.Text(type.m_nClass == table.innateCaster ? TEXT_INNATE_SPELLS : table.heading);
    for (int level = 1; level <= table.levels; ++level) {
        if (maximum(before, level) >= maximum(character.m_derivedStats, level)) continue;
        if (IsCampaignMode()) {
            lines.Text(table.campaignLine);
        } else {
            lines.Value(TEXT_NEW_SPELL_SLOTS, gains[level - 1]);
        }
        break;
    }
}

// The thief-skill points of the level-up, with the base skills that some classes are given on the way.
int32_t LevelUpSkillPoints(CGameSprite& character, const Stats& before, const Classes& classes) {
    const CRuleTables& rules = Rules();
    CCreatureFileHeader& file = character.m_baseStats;
    const Stats& after = character.m_derivedStats;
    const int32_t perLevel = rules.GetThiefSkillsLevelUp(character);
    const int32_t start = rules.GetThiefSkillsStart(character);
    const auto gained = [&](uint8_t part) { return LevelOf(after, classes, part) - LevelOf(before, classes, part); };
    const uint8_t classId = classes.classId;

    if (Contains(THIEF_CLASSES, classId)) {
        const CAIObjectType& type = character.GetAIType();
        if (!type.IsUsableSubClass(Ids::C_THIEF) || (classes.dual && classes.inactive == Ids::C_THIEF)) return 0;
        const int32_t levels = gained(Ids::C_THIEF);
        return levels == 0 ? 0 : std::min(perLevel * levels, character.GetThiefSkillRoom());
    }
    switch (classId) {
        case Ids::C_BARD:
            file.m_pickPocket = rules.GetBardSkillPoints(Byte(after.GetAtOffset(Stats::OFFSET_LEVEL1)));
            file.m_setTraps = SKILL_CAP;
            return start - perLevel * before.GetAtOffset(Stats::OFFSET_LEVEL1);
        case Ids::C_RANGER:
        case Ids::C_CLERIC_RANGER:
            file.m_moveSilently = file.m_hideInShadows =
                rules.GetRangerSkillPoints(Byte(LevelOf(after, classes, Ids::C_RANGER)));
            return perLevel * gained(Ids::C_RANGER) + start;
        case Ids::C_MONK: {
            int32_t room = 0;
            for (const uint8_t skill : {file.m_findTraps, file.m_moveSilently, file.m_hideInShadows})
                room += std::max(0, SKILL_CAP - int32_t{skill});
            return std::min(room, perLevel * gained(Ids::C_MONK));
        }
        case Ids::C_SHAMAN:
            file.m_detectIllusions = rules.GetShamanSkillPoints(Byte(LevelOf(after, classes, Ids::C_SHAMAN)));
            return perLevel * gained(Ids::C_SHAMAN) + start;
        default: break;
    }
    if (classId == 0 || classId > Ids::C_SHAMAN) return 0;
    return start - perLevel * before.GetAtOffset(Stats::OFFSET_LEVEL1);
}

}  // namespace

// ---- Working the level-up out

void CScreenCreateChar::ResetLevelUpPanel(CGameSprite* sprite) {
    if (!sprite) return;
    CGameSprite& character = *sprite;
    character.m_armament.levelUpPanel = true;
    // A resumed spell choice comes after a level-up that was committed: working it out again would add its hit points
    // a second time and wipe the picks still owed at the other spell levels.
    if (m_nCurrentStep == STEP_CHOOSE_MAGE_SPELLS) return;

    DropHighLevelAbilities();
    m_pLevelUpInfo.clear();
    Lines lines(m_pLevelUpInfo);
    if (!IsCampaignMode()) {
        lines.Text(TEXT_HEADING);
        lines.Gap();
    }

    // What the way back needs: the file, the statistics, the spell slots and the proficiency effects as they are.
    classchange::Rebuild(character);
    m_pSavedHeader = std::make_unique<CCreatureFileHeader>(character.m_baseStats);
    m_pSavedStats = std::make_unique<CDerivedStats>(character.m_derivedStats);
    m_nSavedConBonus = character.m_hpBonus;
    for (int level = 0; level < PRIEST_SPELL_LEVELS; ++level)
        m_nSavedMaxPriest[level] = RecordAt(character, SpellBook::PRIEST, level);
    for (int level = 0; level < MAGE_SPELL_LEVELS; ++level)
        m_nSavedMaxMage[level] = RecordAt(character, SpellBook::MAGE, level);
    m_savedProficiencyEffects.clear();
    for (const auto& effect : character.m_timedEffectList) {
        if (effect->m_opcode == OPCODE_PROFICIENCY)
            m_savedProficiencyEffects.emplace_back(effect.get(), effect->m_param1);
    }

    const CRuleTables& rules = Rules();
    const CAIObjectType& type = character.GetAIType();
    CCreatureFileHeader& file = character.m_baseStats;
    Stats& stats = character.m_derivedStats;
    const Stats old = stats;
    rules.GetNextLevel(type, stats);
    const Classes classes = ClassesOf(character);
    if (classes.classId == Ids::C_SORCERER || classes.classId == Ids::C_SHAMAN)
        m_nSpellStartLevel = Byte(old.GetAtOffset(Stats::OFFSET_LEVEL1));
    m_bClassReactivated = false;

    if (classes.dual && LevelOf(old, classes, classes.active) <= LevelOf(old, classes, classes.inactive) &&
        LevelOf(stats, classes, classes.active) > LevelOf(stats, classes, classes.inactive)) {
        character.CombineAllActiveInactiveProficiencies();
        m_bClassReactivated = true;
        m_bFormerClassUsable = 1;
        lines.Text(TEXT_FORMER_CLASS_BACK);
        lines.Gap();
        // The rebuild reads the levels from the file, which still has the old ones.
        classchange::Rebuild(character);
        rules.GetNextLevel(type, stats);
    }

    m_nMaxProficiency = Byte(rules.GetMaximumProficiency(LevelOf(stats, classes, classes.active), classes.active));
    if (IsCampaignMode() && g_OVK) lines.Line(g_OVK->AssignFighterProficienciesOnLevelUp(character, stats, old));

    // Proficiency slots, as far as there is room for them.
    const Classes now = ClassesOf(character);
    const uint32_t kit = file.GetKit();
    const int32_t rows = rules.Table(CRuleTables::WEAPON_PROFICIENCIES).GetHeight();
    m_pProficiencyFloors.assign(std::max(0, rows), 0);
    int32_t room = 0;
    for (int32_t row = 0; row < rows; ++row) {
        const int32_t id = rules.GetProficiencyId(row);
        const int32_t active = character.GetActiveProficiency(id);
        m_pProficiencyFloors[row] = now.formerUsable ? std::max(active, character.GetInactiveProficiency(id)) : active;
        if (IsCampaignMode() ? !rules.GetClassWeapon(rules.GetActiveClassString(character).View(), id)
                             : row < LEGACY_PROFICIENCY_ROWS)
            continue;
        const int32_t most =
            rules.GetClassProficiency(now.classId, now.active, now.inactive, now.formerUsable, id, kit);
        if (most > 0) room += most - active;
    }
    room = std::max(0, room);
    const int32_t slots = rules.GetProficiencySlots(type, old, stats, false);
    const LevelUpPicks picks = rules.GetNumLevelUpAbilities(type, old, stats);
    m_nHLAsToPick = picks.count;
    m_nHLALevel = picks.flags;
    m_bAbilitiesChosen = true;
    const CGameAbilityList offered = rules.GetLevelUpAbilities(character);
    for (const CAbilityData& row : offered) {
        if (CheckAbilityEnabled(&character, &row)) {
            m_bAbilitiesChosen = false;
            break;
        }
    }
    const int32_t before = m_nProficiencyPointsLeft;
    m_nProficiencyPointsLeft = std::min(room, slots);
    const bool pointBuyer = (file.m_flags & CAMPAIGN_POINT_BUYER) == CAMPAIGN_POINT_BUYER;
    if (pointBuyer && before < m_nProficiencyPointsLeft) {
        character.SetExtraProficiencyPoints(Byte(character.GetExtraProficiencyPoints() + slots));
        if (IsCampaignMode()) {
            lines.Text(CAMPAIGN_PROFICIENCIES);
        } else {
            lines.Line(FormatString("%s: +%i (%i)", Lines::Label(TEXT_PROFICIENCY_SLOTS).c_str(), slots,
                                    character.GetExtraProficiencyPoints()));
        }
        lines.Gap();
        m_nProficiencyPointsLeft = 0;
    } else if (slots != 0 && !IsCampaignMode()) {
        lines.Value(TEXT_PROFICIENCY_SLOTS, slots);
        lines.Gap();
    } else if (slots != 0) {
        m_nProficiencyPointsLeft = 0;
    }
    if (pointBuyer && g_OVK) g_OVK->HandleZorureziBonuses(lines.All(), character, file, stats, old);

    // Saving throws.
    bool savesChanged = false;
    for (const Save& save : SAVES) {
        const int32_t value = rules.GetSavingThrow(type, stats, file.m_constitution, save.name);
        if (value == file.*save.stored) continue;
        if (!IsCampaignMode()) lines.Value(save.text, file.*save.stored - value);
        file.*save.stored = Byte(value);
        savesChanged = true;
    }
    if (IsCampaignMode() && savesChanged) lines.Text(CAMPAIGN_SAVES);
    lines.Gap();

    // Hit points, asked once for the whole span and kept for these levels.
    std::array<int32_t, 4>& cache = character.m_levelUp.previousValues;
    const std::array<int32_t, 3> newLevels = {stats.GetAtOffset(Stats::OFFSET_LEVEL1),
                                              stats.GetAtOffset(Stats::OFFSET_LEVEL2),
                                              stats.GetAtOffset(Stats::OFFSET_LEVEL3)};
    int32_t gain = 0;
    if (std::equal(newLevels.begin(), newLevels.end(), cache.begin())) {
        gain = cache[3];
    } else {
        gain = rules.GetHitPoints(type, old, stats, file.m_constitution);
        cache = {newLevels[0], newLevels[1], newLevels[2], gain};
    }
    if (!now.dual) {
        int32_t least = 1;
        if (IsCampaignMode() && pointBuyer)
            least = newLevels[0] + newLevels[1] + newLevels[2] - (file.m_level1 + file.m_level2 + file.m_level3);
        gain = std::max(gain, least);
    }
    file.m_maxHitPoints = static_cast<int16_t>(file.m_maxHitPoints + gain);
    file.m_hitPoints = static_cast<int16_t>(file.m_hitPoints + gain);

    const int32_t thac0 = std::min<int32_t>(file.m_thac0, rules.GetTHAC0(type, stats));
    if (thac0 != file.m_thac0) {
        if (IsCampaignMode()) {
            lines.Text(CAMPAIGN_THAC0);
        } else {
            lines.Value(TEXT_THAC0, file.m_thac0 - thac0);
        }
        file.m_thac0 = static_cast<int8_t>(thac0);
    }

    RaiseSpellSlots(character, old,
                    {SpellBook::PRIEST, PRIEST_SPELL_LEVELS, PRIEST_CASTERS, TEXT_PRIEST_SPELLS, Ids::C_SHAMAN,
                     CAMPAIGN_PRIEST_SLOTS},
                    lines);
    RaiseSpellSlots(
        character, old,
        {SpellBook::MAGE, MAGE_SPELL_LEVELS, MAGE_CASTERS, TEXT_MAGE_SPELLS, Ids::C_SORCERER, CAMPAIGN_MAGE_SLOTS},
        lines);
    lines.Gap();
    HandleVossmirNPCs(character, old, stats);

    const int32_t backstab = rules.GetBackstabMultiplier(type, stats, kit);
    const int32_t oldBackstab = stats.GetAtOffset(Stats::OFFSET_BACKSTABDAMAGEMULTIPLIER);
    if (backstab > 1 && backstab != oldBackstab) lines.Value(TEXT_BACKSTAB, backstab - oldBackstab);
    stats.SetAtOffset(Stats::OFFSET_BACKSTABDAMAGEMULTIPLIER, backstab);

    const int32_t layOnHands = CRuleTables::GetLayOnHandsAmount(type, stats);
    const int32_t oldLayOnHands = stats.GetAtOffset(Stats::OFFSET_LAYONHANDSAMOUNT);
    if (layOnHands != oldLayOnHands && (character.GetKitMask() & KITS_WITHOUT_LAYING_ON_HANDS) == 0)
        lines.Value(TEXT_LAY_ON_HANDS, layOnHands - oldLayOnHands);
    stats.SetAtOffset(Stats::OFFSET_LAYONHANDSAMOUNT, layOnHands);

    if (IsCampaignMode()) {
        const int32_t learnt = std::max(0, file.m_lore - rules.GetBaseLore(type, old));
        file.m_lore = Byte(std::min(100, learnt + rules.GetBaseLore(type, stats)));
    } else {
        file.m_lore = Byte(rules.GetBaseLore(type, stats));
    }

    m_nSkillPointsLeft = LevelUpSkillPoints(character, old, now);
    if (!IsCampaignMode()) {
        for (const auto& [name, skill] : SCALED_SKILLS)
            file.*skill = Byte(file.*skill * rules.GetThiefSkillPercentage(character, name, 0) / 100);
    }
    if (m_nSkillPointsLeft > 0) {
        if (IsCampaignMode()) {
            lines.Count(m_nSkillPointsLeft, CAMPAIGN_SKILL_POINTS);
        } else {
            lines.Value(TEXT_SKILL_POINTS, m_nSkillPointsLeft);
        }
    }
    for (int32_t i = 0; i < SKILL_COUNT; ++i) m_nBaseSkills[i] = file.*SKILL_BYTES[i];

    if (IsCampaignMode() && pointBuyer) {
        const int32_t points = std::ranges::max(newLevels) - std::max({file.m_level1, file.m_level2, file.m_level3});
        character.SetCharacterPoints(CGameSprite::GetCharacterPoints() + points);
        lines.Count(points, CAMPAIGN_CHARACTER_POINTS);
    }

    file.m_level1 = Byte(newLevels[0]);
    file.m_level2 = Byte(newLevels[1]);
    file.m_level3 = Byte(newLevels[2]);
    const int32_t lore = stats.GetAtOffset(Stats::OFFSET_LORE);
    classchange::Rebuild(character);

    if (IsCampaignMode()) {
        lines.Count(gain, CAMPAIGN_HIT_POINTS);
        const int32_t conBonus = rules.GetHPCONBonusTotal(type, stats, Byte(stats.GetAtOffset(Stats::OFFSET_CON)));
        if (conBonus > m_nSavedConBonus) lines.Count(conBonus - m_nSavedConBonus, CAMPAIGN_CON_BONUS);
    } else {
        lines.Value(TEXT_HIT_POINTS, stats.GetAtOffset(Stats::OFFSET_MAXHITPOINTS) - gain);
        const int32_t newLore = stats.GetAtOffset(Stats::OFFSET_LORE);
        if (newLore != lore) lines.Value(TEXT_LORE, newLore - lore);
    }

    Game().SelectToolbar();
    classchange::Rebuild(character);
    const uint8_t skillClass =
        m_nCurrentStep == STEP_DUAL_CLASS_PROFICIENCIES ? static_cast<uint8_t>(m_nDualClassTarget) : m_nKitClass;
    const int32_t floors = IsCampaignMode() ? CAMPAIGN_SKILL_COUNT : SKILL_COUNT;
    m_nSkillFloors.fill(-1);
    for (int32_t i = 0; i < floors; ++i)
        m_nSkillFloors[i] = character.GetSkillValue(static_cast<uint8_t>(i), skillClass, 0);
    character.m_levelUp.pendingSpellChoices.fill(0);
}

// ---- Committing

void CScreenCreateChar::LevelUp(CGameSprite* sprite) {
    if (!sprite || !m_pSavedStats) return;
    CGameSprite& character = *sprite;
    character.AddNewSpecialAbilities(*m_pSavedStats, true);
    character.AddNewSpellsPriest();
    if (m_bClassReactivated && m_nImportedHitPoints == 0) {
        const Classes classes = ClassesOf(character);
        Stats withoutFormer = character.m_derivedStats;
        withoutFormer.SetLevel(classes.classId, classes.inactive, 0);
        character.AddNewSpecialAbilities(withoutFormer, true);
    }
    character.FilterSpecialAbilities();
    m_pSavedHeader.reset();
    m_pSavedStats.reset();
    m_pLevelUpInfo.clear();
    m_savedProficiencyEffects.clear();
    m_nSavedConBonus = 0;
    // Only a level-up that goes ahead grants what was picked; one taken back must leave no ability behind.
    CompleteCharacterHighLevelAbilities(&character);

    CheckDropEquipment();
    classchange::Rebuild(character);
    PointerState& pointer = Game().m_pointer;
    pointer.targetsLeft = -1;
    pointer.pickedObjects.clear();
    pointer.pickedPoints.clear();
}

// ---- The way back

void CScreenCreateChar::CancelLevelUp() {
    CGameSprite* sprite = classchange::Find(m_nCharacterId);
    if (!sprite) return;
    CGameSprite& character = *sprite;
    if (m_pSavedHeader) character.m_baseStats = *m_pSavedHeader;
    if (m_pSavedStats) character.m_derivedStats = *m_pSavedStats;
    m_pSavedHeader.reset();
    m_pSavedStats.reset();
    m_pLevelUpInfo.clear();
    character.m_hpBonus = m_nSavedConBonus;
    m_nSavedConBonus = 0;
    for (int level = 0; level < PRIEST_SPELL_LEVELS; ++level)
        PutRecordBack(character, SpellBook::PRIEST, level, m_nSavedMaxPriest[level]);
    for (int level = 0; level < MAGE_SPELL_LEVELS; ++level)
        PutRecordBack(character, SpellBook::MAGE, level, m_nSavedMaxMage[level]);

    // The file put back holds the thief skills as they were: the base skills kept for the panel are the level-up's
    // own, and would leave its raise behind. Nor are the proficiencies set from their floors, which hold the former
    // class's stars once it is usable again: the proficiency effects that were there get their values back, and
    // those that the level-up made go.
    std::vector<const CGameEffect*> made;
    for (const auto& effect : character.m_timedEffectList) {
        if (effect->m_opcode != OPCODE_PROFICIENCY) continue;
        const auto saved =
            std::ranges::find(m_savedProficiencyEffects, effect.get(), &std::pair<const CGameEffect*, int32_t>::first);
        if (saved == m_savedProficiencyEffects.end()) {
            made.push_back(effect.get());
        } else {
            effect->m_param1 = saved->second;
        }
    }
    for (const CGameEffect* effect : made) character.m_timedEffectList.Remove(*effect, &character, true);
    m_savedProficiencyEffects.clear();

    // Left set, the flag would have the level drain and the proficiency points treat the character as levelling
    // for good.
    character.m_armament.levelUpPanel = false;
    DropHighLevelAbilities();
    uiPop(MENU_PROFICIENCIES);
    if (CScreenCharacter* record = g_pTavoshMivrel->GetEngineCharacter()) {
        record->UpdateMainPanel();
        SelectEngine(record);
    }
}
