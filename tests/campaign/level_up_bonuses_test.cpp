// The campaign's rewards of a level-up: the companions' weapon proficiency, and the protagonist's ability bonuses at
// levels 7 and 12.
#include "campaign/ostravelle.h"
#include "foundation/lua.h"
#include "support/game/test_objects.h"
#include "world/effects/opcodes.h"
#include "world/rules/variable_hash.h"
#include "world/script/object_ids.h"

namespace {

using C = CAIObjectIds;
using Stats = CDerivedStats;

class LevelUpBonuses : public ObjectsTest {
protected:
    CGameSprite& Named(const char* scriptName, uint8_t classId = C::C_FIGHTER) {
        CGameSprite& creature = PlaceCreature(CAIObjectType::EA_PC);
        creature.m_szScriptName = scriptName;
        CAIObjectType type = creature.GetAIType();
        type.m_nClass = classId;
        creature.SetAIType(type);
        return creature;
    }

    static Stats FirstLevel(int level) {
        Stats stats;
        stats.SetAtOffset(Stats::OFFSET_LEVEL1, level);
        return stats;
    }

    // The protagonist keeps a level for each of his three classes.
    static Stats Levels(int fighter, int mage, int thief) {
        Stats stats;
        stats.m_perClassXP = true;
        stats.SetLevel(C::C_FIGHTER_MAGE_THIEF, C::C_FIGHTER, uint8_t(fighter));
        stats.SetLevel(C::C_FIGHTER_MAGE_THIEF, C::C_MAGE, uint8_t(mage));
        stats.SetLevel(C::C_FIGHTER_MAGE_THIEF, C::C_THIEF, uint8_t(thief));
        return stats;
    }

    static int32_t Specialist() { return Game().GetVariables().PeekValue("Specialist"); }

    COstravelle m_rules;
};

TEST_F(LevelUpBonuses, CompanionsGainAPointAtEachOfTheirLevels) {
    struct Case {
        const char* who;
        int before, after;
        int16_t proficiency;
        int gain;
    };
    const Case cases[] = {
        {"ROVOV", 4, 11, CGameSprite::OVK_PROFICIENCIES_FIST, 3},
        {"ZODEZ", 11, 12, CGameSprite::OVK_PROFICIENCIES_FIST, 0},
        {"VEZERI", 7, 8, CGameSprite::OVK_PROFICIENCIES_EDGED, 1},
        {"DEDEZA", 12, 13, CGameSprite::OVK_PROFICIENCIES_BOW, 1},
        {"VEVOV", 10, 17, CGameSprite::OVK_PROFICIENCIES_AXE, 3},
        {"VEVOV", 8, 8, CGameSprite::OVK_PROFICIENCIES_AXE, 0},  // no level gained
        {"ROVOV", 9, 4, CGameSprite::OVK_PROFICIENCIES_FIST, 0},
        {"VUZAR", 1, 17, CGameSprite::OVK_PROFICIENCIES_FIST, 0},
        {"ZORUREZI", 1, 17, CGameSprite::OVK_PROFICIENCIES_FIST, 0},
    };
    for (const Case& c : cases) {
        CGameSprite& creature = Named(c.who);
        // As the level-up panel has it, where the proficiencies wait in effects until the rebuild.
        creature.m_armament.levelUpPanel = true;
        const int32_t points = creature.GetActiveProficiency(c.proficiency);
        const CString line =
            m_rules.AssignFighterProficienciesOnLevelUp(creature, FirstLevel(c.after), FirstLevel(c.before));
        // The new points come as an effect of the creature's own, at the next frame.
        m_game.Step();
        EXPECT_EQ(creature.GetActiveProficiency(c.proficiency), points + c.gain) << c.who << " " << c.before;
        if (c.gain == 0) {
            EXPECT_TRUE(line.IsEmpty()) << c.who << " " << c.before;
        } else {
            EXPECT_TRUE(line.View().starts_with(FormatString("+%d ", c.gain).View())) << line.View();
        }
    }
}

TEST_F(LevelUpBonuses, TheProtagonistsFirstClassAtSevenAndTwelveBringsItsBonuses) {
    struct Case {
        uint8_t classId;
        int32_t specialistBefore;
        Stats before, after;
        int32_t specialistAfter;
        std::vector<uint16_t> opcodes;  // 0 for the hit points
    };
    const Case cases[] = {
        {C::C_FIGHTER, 0, Levels(6, 3, 3), Levels(7, 3, 3), 1, {OPCODE_STR}},
        // Another class was there first: nothing at 7, and at 12 the bonus of the others.
        {C::C_FIGHTER, 0, Levels(6, 7, 3), Levels(7, 7, 3), 0, {}},
        {C::C_FIGHTER, 3, Levels(11, 9, 3), Levels(12, 9, 3), 7, {OPCODE_STR}},
        // Straight from 6 to 12: both, the second as the specialist.
        {C::C_FIGHTER, 0, Levels(6, 3, 3), Levels(12, 3, 3), 4, {OPCODE_STR, OPCODE_STR, OPCODE_CON, 0}},
        {C::C_THIEF, 1, Levels(3, 3, 11), Levels(3, 3, 12), 8, {OPCODE_DEX}},
        {C::C_THIEF, 2, Levels(3, 3, 11), Levels(3, 3, 12), 5, {OPCODE_DEX, OPCODE_LUCK}},
        {C::C_MAGE, 3, Levels(3, 11, 3), Levels(3, 12, 3), 6, {OPCODE_INT, OPCODE_WIS, OPCODE_LORE}},
        {C::C_MAGE, 0, Levels(3, 6, 3), Levels(3, 7, 8), 0, {}},
        {C::C_CLERIC, 0, Levels(6, 6, 6), Levels(12, 12, 12), 0, {}},
    };
    for (const Case& c : cases) {
        CGameSprite& protagonist = Named("ZORUREZI", c.classId);
        Game().GetVariables().SetKeyValue("Specialist", c.specialistBefore);
        CCreatureFileHeader& file = protagonist.m_baseStats;
        const int16_t hitPoints = file.m_maxHitPoints;
        Stats after = c.after;
        CStringList lines;
        m_rules.HandleZorureziBonuses(lines, protagonist, file, after, c.before);

        EXPECT_EQ(Specialist(), c.specialistAfter) << int(c.classId) << " " << c.specialistBefore;
        EXPECT_EQ(lines.size(), c.opcodes.size());
        const bool hitPointsGiven = std::ranges::count(c.opcodes, 0) == 1;
        EXPECT_EQ(file.m_maxHitPoints, hitPoints + (hitPointsGiven ? 3 : 0));
        EXPECT_EQ(after.GetAtOffset(Stats::OFFSET_MAXHITPOINTS), hitPointsGiven ? 3 : 0);
        // Lasting bonuses go into the creature's file, where the next rebuild finds them.
        const auto count = [&](uint16_t opcode) { return std::ranges::count(c.opcodes, opcode); };
        const int given[] = {file.m_strength - 10, file.m_constitution - 10, file.m_dexterity - 10,
                             file.m_luck,          file.m_intelligence - 10, file.m_wisdom - 10,
                             file.m_lore};
        const std::pair<uint16_t, int> expected[] = {{OPCODE_STR, 1},  {OPCODE_CON, 1}, {OPCODE_DEX, 0},
                                                     {OPCODE_LUCK, 1}, {OPCODE_INT, 0}, {OPCODE_WIS, 1},
                                                     {OPCODE_LORE, 5}};
        for (size_t i = 0; i < std::size(expected); ++i) {
            auto [opcode, each] = expected[i];
            // Dexterity and intelligence come by 2 at 12 as the specialist, else by 1.
            const int amount = each != 0 ? each * int(count(opcode))
                               : count(opcode) == 1 && c.specialistAfter >= 4 && c.specialistAfter <= 6
                                   ? 2
                                   : int(count(opcode));
            EXPECT_EQ(given[i], amount) << int(c.classId) << " opcode " << opcode;
        }
        for (const CString& line : lines) EXPECT_TRUE(line.View().starts_with("+")) << line.View();
    }
}

}  // namespace

namespace {

// The account's values, whatever the game's texts say around them.
TEST_F(LevelUpBonuses, TheAccountWritesAttacksArmourAndResistances) {
    CGameSprite& creature = Named("VEZERI");
    Stats& stats = creature.m_derivedStats;
    stats.SetAtOffset(Stats::OFFSET_ACCRUSHINGMOD, -2);
    stats.SetAtOffset(Stats::OFFSET_RESISTFIRE, 50);
    // The creature's record for the menus, which the account is written for.
    const LuaStackGuard guard;
    LuaTable record = LuaTable::NewGlobal("record");
    const std::pair<int, const char*> attacks[] = {{7, ": 1 1/2\n"}, {6, ": 1/2\n"}, {2, ": 2\n"}};
    for (auto [count, written] : attacks) {
        stats.SetAtOffset(Stats::OFFSET_NUMBEROFATTACKS, count);
        creature.m_tempStats = stats;
        const CString account = m_rules.GenerateProficienciesString(creature);
        EXPECT_NE(account.View().find(written), std::string_view::npos) << count;
        EXPECT_NE(account.View().find(": -2\n"), std::string_view::npos);
        EXPECT_NE(account.View().find(": 50%\n"), std::string_view::npos);
        EXPECT_EQ(account.View().find(": +0\n"), std::string_view::npos) << "only the armour that is changed";
    }
}

}  // namespace
