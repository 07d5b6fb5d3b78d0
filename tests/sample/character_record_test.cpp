// The records of the sample's fighter, its mage with her contingency and its elder, who is a cleric and a mage: what
// the character screens read of each, worked out from their creature files, their items and the sample's tables.
#include <gtest/gtest.h>

#include <lua.hpp>

#include "foundation/lua.h"
#include "generator/art/figures.h"
#include "support/game/test_game.h"
#include "support/record_lua.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/effects/opcodes.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/object_array.h"

namespace {

using namespace record_lua;

constexpr uint32_t NO_TEXT = UINT32_MAX;

class SampleRecord : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_game.ContinueSavedGame(SAMPLE_FOLDER)); }

    static CGameSprite& Member(const char* scriptName) {
        for (CGameSprite* member : Game().GetPartyMembers())
            if (member->GetAIType().m_sName == CString(scriptName)) return *member;
        throw std::runtime_error(scriptName);
    }
    static CGameSprite& Villager(const char* scriptName) {
        CGameArea& village = *Game().GetVisibleArea();
        return *FindObject<CGameSprite>(village.m_objectNames.FindKey(scriptName)->m_nValue);
    }

    // The statistics as the world has them once a second, and the record built from them, as the global "record".
    static void Record(CGameSprite& creature) {
        creature.m_rebuild.m_bEffectsChanged = true;
        creature.ProcessEffectList(false);
        record_lua::Build(creature);
    }

    TestGame m_game;
};

TEST_F(SampleRecord, TheFightersNumbersAreExplainedLineByLine) {
    CGameSprite& fighter = Member("fighter");
    Game().m_party.gold = 250;
    Record(fighter);

    EXPECT_EQ(Text("record.portrait"), CString(PORTRAITS[0]) + "L");
    EXPECT_EQ(Text("record.name"), "Brann");
    EXPECT_EQ(Text("record.class"), "Fighter");
    EXPECT_EQ(Number("record.gender"), 15729749) << "male";
    EXPECT_EQ(Number("record.alignment"), 15729759) << "neutral good";
    EXPECT_EQ(Number("record.alignmentHelp"), 15729078);
    EXPECT_EQ(Number("record.PC"), 1);
    EXPECT_EQ(Number("record.gold"), 250);
    EXPECT_EQ(Text("record.weaponName"), "Long sword");
    EXPECT_TRUE(Absent("record.alignmentFrame")) << "the campaign's alone";

    // Strength 17 has no exceptional part.
    const std::pair<std::string_view, double> attributes[] = {
        {"record.attr.str.current", 17},      {"record.attr.str.base", 17},    {"record.attr.str.extra", 0},
        {"record.attr.str.strRef", 15729850}, {"record.attr.dex.current", 13}, {"record.attr.con.current", 16},
        {"record.attr.int.current", 10},      {"record.attr.wis.current", 11}, {"record.attr.cha.base", 10},
    };
    for (const auto& [path, value] : attributes) EXPECT_EQ(Number(path), value) << path;

    // The mail sets 5, the shield takes one off, and so does a dexterity of 13.
    EXPECT_EQ(Number("record.AC.current"), 3);
    // His style, with no points in it, shows what it adds: nothing.
    EXPECT_EQ(Text("record.AC.details"),
              "Mail shirt\nBase Armor Class: 5\nDexterity: -1\nRound shield: -1\n"
              "Sword and shield style\nArmor Class: +0\nSword and shield style\nMissile: +0");
    // Two fighter's levels of twelve, and two points a level for a constitution of 16.
    EXPECT_EQ(Number("record.HP.current"), 34);
    EXPECT_EQ(Number("record.HP.max"), 34);
    EXPECT_EQ(Text("record.HP.details"), "Rolled Hit Points: +12\nBonus Hit Points: +2");
    // Strength 17 helps by two; no points in long swords cost a fighter one.
    EXPECT_EQ(Number("record.THAC0.current"), 19);
    EXPECT_EQ(Text("record.THAC0.details"), "THAC0: 20\nStrength: -2\nWeapon skill: +1");
    EXPECT_EQ(Number("record.damage.min"), 3);
    EXPECT_EQ(Number("record.damage.max"), 10);
    EXPECT_EQ(Text("record.damage.details"), "Long sword: 1d8\nSword and shield style: +0\nStrength: +2");
    for (const char* path : {"record.THAC0.offhand", "record.THAC0.detailsOffhand", "record.damage.minOffhand",
                             "record.damage.maxOffhand", "record.damage.detailsOffhand"})
        EXPECT_TRUE(Absent(path)) << path << ": a shield fights with no hand";

    EXPECT_EQ(Text("record.proficiencies.numAttacks.current"), "1");
    EXPECT_EQ(Number("record.proficiencies.numAttacks.strRef"), 15729769);
    EXPECT_EQ(Text("record.proficiencies.currentScript"), "None");
    EXPECT_TRUE(Absent("record.proficiencies.class_skills[1]")) << "a fighter has no skills of a class";
    EXPECT_EQ(Text("record.proficiencies.savingThrows"), "Death: 20\nWands: 20\nPolymorph: 20\nBreath: 20\nSpells: 20");
    EXPECT_EQ(Text("record.proficiencies.weapons.current"), "");
    EXPECT_EQ(Number("record.proficiencies.weapons.strRef"), NO_TEXT);
    EXPECT_EQ(Text("record.proficiencies.resistances"), "None");
    EXPECT_TRUE(Absent("record.proficiencies.weaponStyleBonus")) << "no points in sword and shield";

    // A fighter has seven rows of ability bonuses, and then his charisma's.
    const char* abilities[] = {"To Hit: +2",  "Damage: +2",   "Bend bars: 51",  "Carrying capacity: 170",
                               "Missile: +1", "Reaction: +1", "Hit Points: +2", "Standing with others: 0"};
    for (size_t row = 0; row < std::size(abilities); ++row) {
        const CString path = FormatString("record.proficiencies.ability[%zu].current", row + 1);
        EXPECT_EQ(Text(path), abilities[row]) << path.View();
    }
    EXPECT_TRUE(Absent("record.proficiencies.ability[9]"));

    EXPECT_EQ(Text("record.proficiencies.details"),
              "Fighter: level 2\n0 experience, 3000 for the next level\n \n"
              "Weapon skill\nTHAC0: 20\nMain hand: 19\nAttacks per round: 1\nLore: 4\nReputation: Despised (0)\n"
              "Script: None\n \nSaving Throws\nDeath: 20\nWands: 20\nPolymorph: 20\nBreath: 20\nSpells: 20\n"
              "\nAbility Scores\nTo Hit: +2\nDamage: +2\nBend bars: 51\nCarrying capacity: 170\nArmor Class: -1\n"
              "Missile: +1\nReaction: +1\nHit Points: +2\nStanding with others: 0\n"
              "\nResistances\nNone\n");

    // The party's shares: he made both of the party's kills, worth 30 of its 40.
    fighter.m_stats.m_nGameKillsCount = 2;
    fighter.m_stats.m_nGameKillsXPValue = 30;
    Member("thief").m_stats.m_nGameKillsXPValue = 10;
    Record(fighter);
    EXPECT_EQ(Text("record.Stats.gamekills.current"), "2");
    EXPECT_EQ(Number("record.Stats.partygamekills.current"), 100);
    EXPECT_EQ(Number("record.Stats.partygamexp.current"), 75);
    EXPECT_EQ(Number("record.Stats.partychapxp.current"), 0) << "the chapter has no kills";
    EXPECT_TRUE(Absent("record.Stats.partygamexp.extra"));
}

TEST_F(SampleRecord, TheElderCountsAsClericAndAsMage) {
    CGameSprite& elder = Villager("elder");
    Record(elder);

    EXPECT_EQ(Text("record.class"), "Cleric/Mage");
    EXPECT_EQ(Number("record.PC"), 0) << "not of the player's making";
    // Each class has half of his 6600, and the third level: the cleric's next is nearer.
    EXPECT_EQ(Number("record.classlevel.first.xp"), 3300);
    EXPECT_EQ(Number("record.classlevel.first.nextLvlXp"), 5400);
    EXPECT_EQ(Number("record.classlevel.second.nextLvlXp"), 6600);
    EXPECT_EQ(Number("record.level.current"), 3);
    EXPECT_EQ(Number("record.level.nextLvlXp"), 5400);
    // Neither class knows the staff, which costs a party member three; the fight spares one outside the party, and the
    // staff's own line says what the statistics hold beyond the other lines.
    EXPECT_EQ(Number("record.THAC0.current"), 20);
    EXPECT_EQ(Text("record.THAC0.details"), "THAC0: 20\nWeapon skill: +3\nStaff: -3");
    EXPECT_EQ(Text("record.damage.details"), "Staff: 1d6\nTwo-handed style: +0");
    EXPECT_EQ(Text("record.HP.details"), "") << "the dice table names no multi-class";

    // As a cleric he turns the undead.
    EXPECT_EQ(Number("record.proficiencies.class_skills[1].strRef"), 15729864);
    EXPECT_EQ(Text("record.proficiencies.class_skills[1].current"), "3");
    EXPECT_TRUE(Absent("record.proficiencies.class_skills[2]"));

    // As a mage two rows of spells and the chance to learn them, as a cleric the spells his wisdom of 17 adds.
    const std::pair<uint32_t, const char*> abilities[] = {
        {15729858, "To Hit: 0"},
        {15729576, "Damage: 0"},
        {15729771, "Bend bars: 24"},
        {15729883, "Carrying capacity: 80"},
        {15729752, "Missile: 0"},
        {15729791, "Reaction: 0"},
        {15729660, "Hit Points: 0"},
        {NO_TEXT, "Highest spell level: 7"},
        {NO_TEXT, "Spells a level: 14"},
        {15729726, "Chance to learn a spell: 70%"},
        {15729792, "Standing with others: +1"},
        {15729781, "Extra priest spells"},
        {15729782, "Level 1: +1"},
    };
    for (size_t row = 0; row < std::size(abilities); ++row) {
        const CString path = FormatString("record.proficiencies.ability[%zu].", row + 1);
        EXPECT_EQ(Number(path + "strRef"), abilities[row].first) << path.View();
        EXPECT_EQ(Text(path + "current"), abilities[row].second) << path.View();
    }
    EXPECT_TRUE(Absent("record.proficiencies.ability[14]")) << "the second level has no more";
    const CString details = Text("record.proficiencies.details");
    EXPECT_TRUE(details.View().starts_with("Multi-classed\n \nCleric: level 3\n")) << details.View();
    EXPECT_TRUE(details.View().ends_with("\nExtra priest spells\nExtra spells: +1\n\nResistances\nNone\n"))
        << details.View();
}

TEST_F(SampleRecord, TheMagesRecordIsBuiltAnewEachTime) {
    CGameSprite& mage = Member("mage");
    ASSERT_TRUE(mage.m_timedEffectList.IsTypeOnList(OPCODE_CONTINGENCY_INSTANCE)) << "her contingency is armed";
    Record(mage);

    EXPECT_EQ(Text("record.class"), "Mage");
    EXPECT_EQ(Number("record.gender"), 15729635) << "female";
    // Two levels of a wizard's five; the staff in both hands, and no shield.
    EXPECT_EQ(Text("record.HP.details"), "Rolled Hit Points: +5");
    EXPECT_EQ(Number("record.AC.current"), 9);
    EXPECT_EQ(Text("record.AC.details"),
              "Base Armor Class: 10\nDexterity: -1\nTwo-handed style\nArmor Class: +0\nTwo-handed style\nMissile: +0");
    EXPECT_EQ(Text("record.THAC0.details"), "THAC0: 20\nWeapon skill: +3");
    EXPECT_EQ(Text("record.damage.details"), "Staff: 1d6\nTwo-handed style: +0");
    // Intelligence 17, and a charisma of 13.
    EXPECT_EQ(Text("record.proficiencies.ability[8].current"), "Highest spell level: 8");
    EXPECT_EQ(Text("record.proficiencies.ability[10].current"), "Chance to learn a spell: 85%");
    EXPECT_EQ(Text("record.proficiencies.ability[11].current"), "Standing with others: +1");
    EXPECT_TRUE(Absent("record.proficiencies.ability[12]")) << "no priest's rows for a mage";

    // Her book's first level in the order of the names: Kindly Word, Slumber, Spark Darts. Of those she has memorized
    // the first once, the last twice (before it, first of all), and every copy is ready.
    const std::pair<std::string_view, double> spells[] = {
        {"#record.mageSpells[1]", 3},
        {"record.mageSpells[1][1].memorizedCount", 1},
        {"record.mageSpells[1][1].memorizedIndex", 2},
        {"record.mageSpells[1][2].memorizedCount", 0},
        {"record.mageSpells[1][2].castableCount", 0},
        {"record.mageSpells[1][2].memorizedIndex", -1},
        {"record.mageSpells[1][3].memorizedCount", 2},
        {"record.mageSpells[1][3].castableCount", 2},
        {"record.mageSpells[1][3].memorizedIndex", 1},
        {"record.mageSpells[1][3].index", 2},
        {"#record.mageSpells[3]", 3},
        {"record.mageSpells[3][1].level", 2},
        {"#record.priestSpells", 7},
        {"#record.priestSpells[1]", 0},
    };
    for (const auto& [path, value] : spells) EXPECT_EQ(Number(path), value) << path;
    EXPECT_EQ(Text("record.mageSpells[1][2].resref"), "SPWI105");
    EXPECT_TRUE(Read<bool>("record.hasMageBook"));
    EXPECT_FALSE(Read<bool>("record.hasClericBook"));
    // Her contingency keeps slumber, and may be dispelled.
    EXPECT_EQ(Number("#record.contingencySpells"), 1);
    EXPECT_TRUE(Read<bool>("record.contingencySpells[1].dispellable"));
    EXPECT_EQ(Text("record.contingencySpells[1].spells[1].resref"), "SPWI105");
    EXPECT_EQ(Number("record.contingencySpells[1].spells[1].castableCount"), 1);
    EXPECT_EQ(Number("record.contingencySpells[1].spells[1].name"), Number("record.mageSpells[1][2].name"));
    EXPECT_TRUE(Absent("record.contingencySpells[1].spells[2]"));
    EXPECT_EQ(Number("#record.sequencerSpells"), 0);

    // A new record replaces the old whole: what is not written again is gone.
    ASSERT_TRUE(LuaRun("characters[id].stale = true; previous = characters[id]"));
    Record(mage);
    EXPECT_TRUE(Absent("record.stale"));
    EXPECT_FALSE(Read<bool>("previous == record"));
    EXPECT_EQ(Text("record.class"), "Mage");
}

}  // namespace
