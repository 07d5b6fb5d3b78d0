// A new or imported character that the game starts above first level: its experience raised to the game's starting
// experience, ready for the level-up that follows to work its levels out.
#include <algorithm>

#include "screens/character/create_char_screen.h"
#include "world/creature/sprite.h"
#include "world/game/globals.h"
#include "world/rules/rule_tables.h"

namespace {

using Ids = CAIObjectType;

// The first rows of the proficiency table, which a character raised at creation chooses again.
constexpr int32_t PROFICIENCY_ROWS_RESET = 32;
constexpr int32_t PROFICIENCY_TWO_WEAPON_STYLE = 114;
constexpr int32_t TWO_WEAPON_STYLE_GIFT = 2;
// An import of the expansion's era keeps what its file says.
constexpr uint8_t IMPORT_VERSION_EXPANSION = 32;
constexpr int32_t THIEF_POINTS_FIRST_LEVEL = 40;

}  // namespace

void CScreenCreateChar::OnLevelUp(CGameSprite* sprite, uint32_t startingExperience) {
    if (!sprite) return;
    CGameSprite& character = *sprite;
    CCreatureFileHeader& file = character.m_baseStats;

    // A second call starts from where the first did.
    if (m_pStartHeader || m_pStartStats) {
        if (m_pStartHeader) file = *m_pStartHeader;
        if (m_pStartStats) character.m_derivedStats = *m_pStartStats;
        character.m_hpBonus = m_nStartConBonus;
    } else {
        m_pStartHeader = std::make_unique<CCreatureFileHeader>(file);
        m_pStartStats = std::make_unique<CDerivedStats>(character.m_derivedStats);
        m_nStartConBonus = character.m_hpBonus;
    }

    const CAIObjectType& type = character.GetAIType();
    uint8_t active = 0;
    uint8_t inactive = 0;
    type.GetActiveInactiveClasses(active, inactive);
    int64_t experience = startingExperience;
    if (m_nImportedHitPoints != 0 && m_nKitClass != 0)
        experience -= character.m_derivedStats.GetXP(type.m_nClass, active, inactive, inactive);
    file.m_xp = std::max(file.m_xp, static_cast<uint32_t>(std::max<int64_t>(0, experience)));
    if (m_nImportedHitPoints != 0 && m_nImportVersion == IMPORT_VERSION_EXPANSION) return;

    const CRuleTables& rules = Rules();
    for (int32_t row = 0; row < PROFICIENCY_ROWS_RESET; ++row)
        character.SetActiveProficiency(rules.GetProficiencyId(row), 0, true);
    const bool importedDual = m_nImportedHitPoints != 0 && m_nKitClass != 0;
    const bool ranger = importedDual ? active == Ids::C_RANGER
                                     : type.m_nClass == Ids::C_RANGER || type.m_nClass == Ids::C_CLERIC_RANGER;
    if (ranger) character.SetActiveProficiency(PROFICIENCY_TWO_WEAPON_STYLE, TWO_WEAPON_STYLE_GIFT, true);

    const bool dual = active != inactive;
    if (type.IsUsableSubClass(Ids::C_THIEF) && (!dual || inactive != Ids::C_THIEF)) {
        GiveBaseThiefSkills(file);
        m_nSkillPointsLeft = THIEF_POINTS_FIRST_LEVEL;
    } else {
        m_nSkillPointsLeft = 0;
    }
    // The level-up that follows rolls an imported character's hit points afresh.
    if (m_nImportedHitPoints != 0) file.m_hitPoints = file.m_maxHitPoints = 1;
}

void CScreenCreateChar::GiveBaseThiefSkills(CCreatureFileHeader& file) {
    const ThiefSkills base = CRuleTables::GetBaseSkillPoints();
    file.m_pickPocket = static_cast<uint8_t>(base[SKILL_PICK_POCKETS]);
    file.m_lockPicking = static_cast<uint8_t>(base[SKILL_OPEN_LOCKS]);
    file.m_findTraps = static_cast<uint8_t>(base[SKILL_FIND_TRAPS]);
    file.m_moveSilently = static_cast<uint8_t>(base[SKILL_MOVE_SILENTLY]);
    file.m_hideInShadows = static_cast<uint8_t>(base[SKILL_HIDE_IN_SHADOWS]);
    file.m_detectIllusions = static_cast<uint8_t>(base[SKILL_DETECT_ILLUSION]);
    file.m_setTraps = static_cast<uint8_t>(base[SKILL_SET_TRAPS]);
}
