// The character record and the breakdown of its numbers, on bare creatures whose statistics are set by hand: the two
// hands' halves, the mended faults and the rare rows.
#include <lua.hpp>

#include "equipped_fixture.h"
#include "foundation/lua.h"
#include "res/dimm.h"
#include "support/record_lua.h"
#include "world/effects/opcodes.h"
#include "world/rules/game_options.h"
#include "writers/creature_writers.h"
#include "writers/image_writers.h"

namespace {

using namespace record_lua;

using Stats = CDerivedStats;

class CharacterRecord : public EquippedTest {
protected:
    void SetUp() override {
        const std::pair<uint32_t, const char*> labels[] = {
            {0x234, "d"},
            {0x0E7, "none"},
            {0x35B, "Bonus"},
            {0x478, "Skill"},
            {0x4BD, "Main"},
            {0x4BC, "Off"},
            {0x344, "THAC0"},
            {0x4E2, "Base"},
            {0x3A8, "Damage"},
            {0x336, "AC"},
            {0x458, "Missile"},
            {0x4D6, "Arrows: <WEAPONNAME>"},
            {0x4D7, "Weapon: <WEAPONNAME>"},
            {0x4D8, "Bullets: <WEAPONNAME>"},
            {0x4D9, "Bolts: <WEAPONNAME>"},
        };
        for (const auto& [number, text] : labels) m_game.MapEngineString(number, m_game.AddString({text}));
        for (const char* name : {"Sword", "Dagger", "Buckler", "Rod"}) m_names[name] = m_game.AddString({name});
        // The fighting styles, which label their lines.
        const auto style = [&](const char* name) { return std::to_string(m_game.AddString({name})); };
        AddRuleTable(m_game, CRuleTables::WEAPON_PROFICIENCIES,
                     "ID NAME_REF\nSWORD_AND_SHIELD 112 " + style("Shielded") + "\nSINGLE_WEAPON 113 " +
                         style("Alone") + "\nTWO_WEAPON 114 " + style("Paired"));
        EquippedTest::SetUp();
        Define("SWORD", {.name = m_names["Sword"], .type = ITEM_LONG_SWORD}, {Melee(1, 8)});
        Define("DAGGER", {.name = m_names["Dagger"], .type = ITEM_DAGGER}, {Melee(1, 4)});
        Define("BUCKLER", {.name = m_names["Buckler"], .type = ITEM_SHIELD});
    }

    // Not of the party, THAC0 20 and a sword in hand.
    CGameSprite& Swordsman() {
        CGameSprite& creature = PlaceCreature(CAIObjectType::EA_PC);
        creature.m_baseStats.m_thac0 = 20;
        creature.m_derivedStats.SetAtOffset(Stats::OFFSET_THAC0, 20);
        Give(creature, WEAPON, "SWORD");
        creature.m_equipment.m_selectedWeapon = WEAPON;
        return creature;
    }

    // The record, as the global "record".
    static void Record(CGameSprite& creature) { record_lua::Build(creature); }

    std::map<std::string, uint32_t> m_names;
};

TEST_F(CharacterRecord, TwoWeaponsSplitTheirLinesAndAShieldDoesNot) {
    CGameSprite& creature = Swordsman();
    Give(creature, SHIELD, "DAGGER");
    creature.m_derivedStats.SetAtOffset(Stats::OFFSET_THAC0BONUSRIGHT, 2);
    creature.m_derivedStats.SetAtOffset(Stats::OFFSET_THAC0BONUSLEFT, -1);
    Record(creature);

    // No line explains either hand's bonus, so each hand's summary shows all of it.
    EXPECT_EQ(Read<int>("record.THAC0.current"), 18);
    EXPECT_EQ(Read<int>("record.THAC0.offhand"), 21);
    EXPECT_EQ(Text("record.THAC0.details"), "THAC0: 20\nMain-Sword: -2");
    EXPECT_EQ(Text("record.THAC0.detailsOffhand"), "THAC0: 20\nOff-Dagger: +1");
    EXPECT_EQ(Text("record.damage.details"), "Sword: 1d8");
    EXPECT_EQ(Text("record.damage.detailsOffhand"), "Dagger: 1d4\nPaired: +0") << "the style's off hand, at 0 too";
    EXPECT_EQ(Read<int>("record.damage.minOffhand"), 1);
    EXPECT_EQ(Read<int>("record.damage.maxOffhand"), 4);

    // Taking the dagger away takes the off hand's keys with it.
    creature.m_equipment.m_items.at(SHIELD).reset();
    Record(creature);
    EXPECT_EQ(Text("record.THAC0.details"), "THAC0: 20\nSword: -2") << "what the one hand's lines leave unexplained";
    for (const char* key : {"record.THAC0.offhand", "record.THAC0.detailsOffhand", "record.damage.minOffhand",
                            "record.damage.maxOffhand", "record.damage.detailsOffhand"})
        EXPECT_TRUE(Absent(key)) << key;

    Give(creature, SHIELD, "BUCKLER");
    Record(creature);
    EXPECT_TRUE(Absent("record.THAC0.offhand"));
    EXPECT_TRUE(Absent("record.damage.minOffhand"));
    EXPECT_EQ(Text("record.damage.details"), "Sword: 1d8\nShielded: +0");
}

TEST_F(CharacterRecord, ADamageEffectIsALineOfItsOwnBesideAnItemsBonus) {
    ItemAbilityPlan strike = Melee(0, 0);
    strike.effects = {{.opcode = OPCODE_DAMAGE, .param1 = 3, .diceCount = 2, .diceSize = 6}};
    Define("ROD", {.name = m_names["Rod"], .type = ITEM_MACE}, {strike});
    const Item_effect_st bonus{.opcode = OPCODE_DAMAGE_MOD, .param1 = 2, .timing = CGameEffectBase::EFFECTTYPE_EQUIPED};
    dimmServiceFromMemory("BUCKLER", RES_ITM,
                          WriteItem({.name = m_names["Buckler"], .type = ITEM_SHIELD}, {}, {bonus}));
    Define("STICK", {.name = m_names["Rod"], .type = ITEM_MACE}, {Melee(0, 0)});

    CGameSprite& creature = Swordsman();
    Give(creature, WEAPON, "ROD");
    Give(creature, SHIELD, "BUCKLER");
    Record(creature);
    EXPECT_EQ(Text("record.damage.details"), "Buckler: +2\nRod: 2d6 + 3\nShielded: +0");
    EXPECT_TRUE(Absent("record.damage.detailsOffhand")) << "one weapon has no second half";

    Give(creature, WEAPON, "STICK");
    Record(creature);
    EXPECT_EQ(Text("record.damage.details"), "Buckler: +2\nRod: none\nShielded: +0");
}

// A form that cannot be found leaves the armour class as it was; one that can sets it.
TEST_F(CharacterRecord, AFormsArmorClassIsTheBase) {
    CreatureFilePlan form;
    form.naturalArmorClass = form.armorClass = 4;
    dimmServiceFromMemory("BEAR", RES_CRE, WriteCreature(form));
    CGameSprite& creature = Swordsman();
    creature.m_baseStats.m_armorClass = 10;
    const auto becomes = [&](const char* name) {
        creature.m_timedEffectList.AddTail(CGameEffect::Create(
            {.opcode = OPCODE_POLYMORPH, .timing = CGameEffectBase::EFFECTTYPE_TIME, .resource = name}));
    };

    // A sword alone is a style, whose armour classes follow the base.
    const CString style = "\nAlone\nAC: +0\nAlone\nMissile: +0";
    becomes("NOSUCH");
    Record(creature);
    EXPECT_EQ(Text("record.AC.details"), "Base: 10" + style);
    becomes("BEAR");
    becomes("NOSUCH");
    Record(creature);
    EXPECT_EQ(Text("record.AC.details"), "Base: 4" + style);
}

TEST_F(CharacterRecord, ScriptsThatFailLeaveARecordAllTheSame) {
    CGameSprite& creature = Swordsman();
    ASSERT_TRUE(LuaRun("characters = 5; function t(key) error('no labels here') end"));
    Record(creature);
    EXPECT_EQ(Read<int>("record.THAC0.current"), 20) << "characters was made anew";
    EXPECT_TRUE(Text("record.proficiencies.details").View().find("\nNUM_ATTACKS_LABEL: 0\n") != std::string_view::npos)
        << "the key stands for its label";

    // Nothing of a creature that has no alignment or gender is made up.
    creature.m_aiType.m_nAlignment = 0;
    creature.m_aiType.m_nGender = 0;
    Record(creature);
    EXPECT_EQ(Read<double>("record.alignment"), 4294967295.0);
    EXPECT_EQ(Read<double>("record.alignmentHelp"), 4294967295.0);
    EXPECT_EQ(Read<double>("record.gender"), 4294967295.0);
}

TEST_F(CharacterRecord, SharesOfAPartyOfMillionsAreExact) {
    CGameSprite& first = PlaceMember(0);
    CGameSprite& second = PlaceMember(1);
    first.m_stats.m_nGameKillsXPValue = 50'000'000;
    second.m_stats.m_nGameKillsXPValue = 150'000'000;
    Record(first);
    EXPECT_EQ(Read<int>("record.Stats.partygamexp.current"), 25);
    EXPECT_EQ(Read<int>("record.Stats.partygamexp.base"), 25);
    EXPECT_EQ(Text("record.Stats.gamexpvalue.current"), "50000000");
}

TEST_F(CharacterRecord, TheFavouriteWeaponIsToldByItsKindAndOneThatIsGoneByNothing) {
    Define("ARROW", {.name = m_names["Rod"], .type = ITEM_ARROW});
    Define("BULLET", {.name = m_names["Rod"], .type = ITEM_BULLET});
    Define("BOLT", {.name = m_names["Rod"], .type = ITEM_BOLT});
    CGameSprite& creature = Swordsman();
    const std::pair<const char*, const char*> cases[] = {
        {"ARROW", "Arrows: Rod"},
        {"BULLET", "Bullets: Rod"},
        {"BOLT", "Bolts: Rod"},
        {"SWORD", "Weapon: Sword"},
        {"GONE", ""},
    };
    for (const auto& [weapon, shown] : cases) {
        creature.m_stats.m_favouriteWeapons = {};
        creature.m_stats.RecordWeaponUse(weapon);
        Record(creature);
        EXPECT_EQ(Text("record.Stats.favweapon.current"), shown) << weapon;
    }
    EXPECT_EQ(Text("record.Stats.favspell.current"), "") << "no spell used yet";
    creature.m_stats.RecordSpellUse("GONE");
    Record(creature);
    EXPECT_EQ(Text("record.Stats.favspell.current"), "Bad spell resref");
}

TEST_F(CharacterRecord, TheStylesBonusIsThatOfItsPoints) {
    SetRuleTable(CRuleTables::WEAPON_STYLE_BONUS, R"(DAMAGE_RIGHT THAC0_RIGHT
                                                   SINGLEWEAPON-2 1 0)");
    CGameSprite& creature = Swordsman();
    Record(creature);
    EXPECT_TRUE(Absent("record.proficiencies.weaponStyleBonus")) << "no points in the style";

    creature.m_derivedStats.SetAtOffset(Stats::OFFSET_PROFICIENCYSINGLEWEAPON, 2);
    Record(creature);
    EXPECT_EQ(Text("record.proficiencies.weaponStyleBonus"), "Damage: +1\n");
    EXPECT_EQ(Text("record.damage.details"), "Sword: 1d8\nAlone: +1\nAlone: +0")
        << "the style's lines, under its name: its off hand's, with one weapon, in the one text";
}

TEST_F(CharacterRecord, AttacksCountHalvesAndHaste) {
    struct Case {
        int16_t stored;
        bool hasted;
        bool fixedCount;
        const char* shown;
    };
    const Case cases[] = {
        {3, false, false, "3"}, {3, true, false, "6"},  {7, false, false, "3/2"},
        {7, true, false, "3"},  {7, true, true, "3/2"},
    };
    CGameSprite& creature = Swordsman();
    for (const Case& c : cases) {
        creature.m_derivedStats.SetAtOffset(Stats::OFFSET_NUMBEROFATTACKS, c.stored);
        creature.m_derivedStats.m_generalState = c.hasted ? STATE_HASTED : 0;
        creature.m_equipedEffectList.ClearAll();
        if (c.fixedCount)
            creature.m_equipedEffectList.AddTail(CGameEffect::Create({.opcode = OPCODE_ATTACK_NO, .param2 = 3}));
        Record(creature);
        EXPECT_EQ(Text("record.proficiencies.numAttacks.current"), c.shown) << c.stored << " " << c.hasted;
    }
}

TEST_F(CharacterRecord, AThiefsSneakAttackKeepsItsBlank) {
    CGameSprite& creature = Swordsman();
    creature.m_aiType.m_nClass = CAIObjectType::C_THIEF;
    creature.m_derivedStats.SetAtOffset(Stats::OFFSET_BACKSTABDAMAGEMULTIPLIER, 2);
    Record(creature);
    EXPECT_EQ(Read<uint32_t>("record.proficiencies.class_skills[1].strRef"), 15729468u);
    EXPECT_EQ(Text("record.proficiencies.class_skills[1].current"), "2");

    Game().GetOptions().m_bThiefSneakAttack = true;
    Record(creature);
    EXPECT_EQ(Read<uint32_t>("record.proficiencies.class_skills[1].strRef"), 15729445u);
    EXPECT_EQ(Text("record.proficiencies.class_skills[1].current"), " 0d6");
    EXPECT_EQ(Read<uint32_t>("record.proficiencies.class_skills[2].strRef"), 15729574u);
}

TEST_F(CharacterRecord, StatesProficienciesAndResistancesAreListed) {
    dimmServiceFromMemory("STATES", RES_BAM, WriteBam({{{Image(2, 2, 0xFFFFFFFF), {1, 1}}}}));
    CGameSprite& creature = Swordsman();
    creature.AddPortraitIcon(7);
    creature.m_derivedStats.SetAtOffset(Stats::OFFSET_PROFICIENCYLONGSWORD, 3);
    creature.m_derivedStats.SetAtOffset(Stats::OFFSET_RESISTFIRE, 50);
    Record(creature);
    EXPECT_EQ(Read<int>("record.statusEffects['7'].current"), 72) << "in the common icons, 65 on";
    EXPECT_EQ(Text("record.statusEffects['7'].bam"), "STATES");
    EXPECT_EQ(Text("record.proficiencies.weapons.current"), " +++") << "the list's text, in the array's place";
    EXPECT_EQ(Read<double>("record.proficiencies.weapons.strRef"), 4294967295.0);
    EXPECT_EQ(Text("record.proficiencies.resistances"), ": 50");
}

}  // namespace
