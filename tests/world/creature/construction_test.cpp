#include <gtest/gtest.h>

#include "support/game/test_creature.h"
#include "support/game/test_rules.h"
#include "world/animation/animation_type.h"
#include "world/game/game.h"
#include "world/game/object_array.h"
#include "writers/image_writers.h"

namespace {

class CreatureConstruction : public CreatureTest {};

TEST_F(CreatureConstruction, IsMadeFromItsFileAndRegistered) {
    CreatureFilePlan plan = MakeCreaturePlan(CAIObjectType::EA_ENEMY);
    plan.hitPoints = 7;
    plan.maxHitPoints = 9;
    plan.scriptName = "Goblin";
    CGameSprite* creature = MakeCreature(plan, {}, 21);
    ASSERT_NE(creature, nullptr);
    EXPECT_EQ(FindObject(creature->GetId()), creature);
    EXPECT_EQ(creature->GetAIType().m_nEA, CAIObjectType::EA_ENEMY);
    EXPECT_EQ(creature->GetAIType().m_nInstance, creature->GetId());
    EXPECT_EQ(creature->GetAIType().m_sName, "Goblin");
    EXPECT_EQ(creature->m_baseStats.m_hitPoints, 7);
    EXPECT_EQ(creature->m_pose.m_nDirection, 21 & 15);
    EXPECT_EQ(creature->GetVisualRange(), 448);
    EXPECT_EQ(creature->GetAttackRange(), 448);
    EXPECT_FALSE(creature->IsDead());
}

TEST_F(CreatureConstruction, RefusesADamagedFileAndLeavesNothingRegistered) {
    Bytes file = WriteCreature(MakeCreaturePlan());
    const size_t before = Game().GetObjectArray().GetCount();
    for (const size_t length : {size_t{0}, size_t{8}, size_t{100}, file.size() / 2}) {
        EXPECT_EQ(MakeCreature(ByteSpan(file).first(length)), nullptr) << length;
        EXPECT_EQ(Game().GetObjectArray().GetCount(), before) << length;
    }
    EXPECT_EQ(CGameSprite::Create(CResRef("NOSUCH"), {}), nullptr);
}

TEST_F(CreatureConstruction, HoursOfTheScheduleBeginHalfAnHourEarly) {
    constexpr uint32_t HOUR = 4500;
    struct Case {
        uint32_t time;
        uint32_t schedule;
        bool scheduled;
    };
    const Case cases[] = {
        {5 * HOUR, 0b11111, false},  // hours 0 to 4 only
        {5 * HOUR - HOUR / 2 - 1, 0b11111, true},
        {5 * HOUR - HOUR / 2, 0b11111, false},
        {HOUR / 2, 0b10, true},  // 2250 belongs to hour 1
        {HOUR / 2 - 1, 0b10, false},
    };
    for (const Case& test : cases) {
        Game().m_worldTime.m_gameTime = test.time;
        CGameSprite* creature = MakeCreature(MakeCreaturePlan(), {.m_dwSchedule = test.schedule});
        ASSERT_NE(creature, nullptr);
        EXPECT_EQ(creature->m_presence.m_bActive, test.scheduled) << test.time;
    }
}

TEST_F(CreatureConstruction, WithoutHitPointsItIsDeadUnlessStoneOrIce) {
    const std::pair<uint32_t, bool> cases[] = {{0, true}, {STATE_STONE, false}, {STATE_FROZEN, false}};
    for (auto [state, dead] : cases) {
        CreatureFilePlan plan = MakeCreaturePlan();
        plan.hitPoints = 0;
        plan.state = state;
        CGameSprite* creature = MakeCreature(plan);
        ASSERT_NE(creature, nullptr);
        EXPECT_EQ((creature->m_baseStats.m_generalState & STATE_DEAD) != 0, dead) << state;
        EXPECT_EQ(creature->m_derivedStats.HasState(STATE_DEAD), dead) << state;
    }
}

// Reading again with a bonus that has changed: a smaller bonus costs the current hit points as much as the maxima, so
// that writing (which adds the bonus back) and reading again does not heal; a living creature keeps one.
TEST_F(CreatureConstruction, ConstitutionBonusMovesCurrentAndMaximumHitPointsAlike) {
    struct Case {
        int32_t heldBonus;
        int16_t hitPoints;
        uint32_t state;
        int16_t current, maximum;
    };
    const Case cases[] = {
        {3, 10, 0, 7, 9},            // the bonus fell from 3 to none
        {3, 2, 0, 1, 9},             // but the living keep one
        {3, 0, STATE_DEAD, 0, 9},    // the dead stay dead
        {-2, 10, 0, 12, 14},         // a greater bonus heals by as much
        {-2, 5, STATE_DEAD, 0, 14},  // but not the dead
    };
    for (const Case& test : cases) {
        CreatureFilePlan plan = MakeCreaturePlan();
        plan.hitPoints = test.hitPoints;
        plan.maxHitPoints = 12;
        plan.state = test.state;
        CGameSprite* creature = MakeCreature(plan);
        ASSERT_NE(creature, nullptr);
        ASSERT_EQ(creature->m_hpBonus, 0) << "the test's rules give no bonus";
        creature->m_hpBonus = test.heldBonus;
        creature->QuickLoad(WriteCreature(plan));
        EXPECT_EQ(creature->m_baseStats.m_hitPoints, test.current) << test.heldBonus << " " << test.hitPoints;
        EXPECT_EQ(creature->m_baseStats.m_maxHitPoints, test.maximum) << test.heldBonus << " " << test.hitPoints;
        EXPECT_EQ(creature->m_hpBonus, 0);
    }
}

// Without a portrait table every name is answered with nothing, and nothing is no face to wear.
TEST_F(CreatureConstruction, ALikenessOfTheProtagonistKeepsItsPortraitWhereTheTableNamesNone) {
    CreatureFilePlan hero = MakeCreaturePlan(CAIObjectType::EA_PC);
    hero.largePortrait = "HEROL";
    CGameSprite& protagonist = AddCreature(hero);
    Game().m_party.members.push_back(protagonist.GetId());
    Game().m_party.characterSlots.at(0) = protagonist.GetId();
    ASSERT_EQ(Game().GetProtagonist(), protagonist.GetId());

    CreatureFilePlan likeness = MakeCreaturePlan();
    likeness.largePortrait = "HEROM";
    likeness.smallPortrait = "HEROS";
    CGameSprite* creature = MakeCreature(likeness);
    ASSERT_NE(creature, nullptr);
    EXPECT_EQ(creature->m_baseStats.m_largePortrait, CResRef("HEROM"));
    EXPECT_EQ(creature->m_baseStats.m_smallPortrait, CResRef("HEROS"));
    creature->m_baseStats.m_largePortrait = "HEROL";
    creature->AvoidProtagonistsPortraits();
    EXPECT_EQ(creature->m_baseStats.m_largePortrait, CResRef("HEROL"));
}

// The portrait table names the faces that others wear in place of the protagonist's; a name it lacks takes its
// default.
class ProtagonistsFace : public CreatureTest {
protected:
    void SetUp() override {
        AddRuleTable(m_game, CRuleTables::PORTRAIT_REPLACEMENT, "REPLACEMENT\nHEROM HEROX\nHEROS HEROT", "STRANGE");
        CreatureTest::SetUp();
        CreatureFilePlan hero = MakeCreaturePlan(CAIObjectType::EA_PC);
        hero.largePortrait = "HEROL";
        hero.smallPortrait = "HEROS";
        CGameSprite& protagonist = AddCreature(hero);
        Game().m_party.members.push_back(protagonist.GetId());
        Game().m_party.characterSlots.at(0) = protagonist.GetId();
        ASSERT_EQ(Game().GetProtagonist(), protagonist.GetId());
    }
};

TEST_F(ProtagonistsFace, ALikenessWearsTheFaceThatTheTableGivesForItsLargePortrait) {
    struct Case {
        const char* large;
        const char* small;
        const char* expectedLarge;
        const char* expectedSmall;
    };
    const Case cases[] = {
        {"HEROM", "OWNS", "HEROX", "HEROX"},      // a row of its own, for both sizes
        {"HERON", "OWNS", "STRANGE", "STRANGE"},  // no row: the table's default
        {"HERO", "OWNS", "HERO", "OWNS"},         // shorter: no likeness
        {"OTHERM", "OWNS", "OTHERM", "OWNS"},
    };
    for (const Case& test : cases) {
        CreatureFilePlan likeness = MakeCreaturePlan();
        likeness.largePortrait = test.large;
        likeness.smallPortrait = test.small;
        CGameSprite* creature = MakeCreature(likeness);
        ASSERT_NE(creature, nullptr);
        EXPECT_EQ(creature->m_baseStats.m_largePortrait, CResRef(test.expectedLarge)) << test.large;
        EXPECT_EQ(creature->m_baseStats.m_smallPortrait, CResRef(test.expectedSmall)) << test.large;
    }
}

TEST_F(ProtagonistsFace, AStrangerGivesUpEachPortraitThatIsTheProtagonistsOwn) {
    CreatureFilePlan plan = MakeCreaturePlan();
    plan.largePortrait = "OWNL";
    plan.smallPortrait = "OWNS";
    CGameSprite* stranger = MakeCreature(plan);
    ASSERT_NE(stranger, nullptr);
    stranger->m_baseStats.m_largePortrait = "HEROL";
    stranger->m_baseStats.m_smallPortrait = "HEROS";
    stranger->AvoidProtagonistsPortraits();
    EXPECT_EQ(stranger->m_baseStats.m_largePortrait, CResRef("STRANGE")) << "no row: the table's default";
    EXPECT_EQ(stranger->m_baseStats.m_smallPortrait, CResRef("HEROT"));

    stranger->m_baseStats.m_largePortrait = "OWNL";
    stranger->AvoidProtagonistsPortraits();
    EXPECT_EQ(stranger->m_baseStats.m_largePortrait, CResRef("OWNL"));
    EXPECT_EQ(stranger->m_baseStats.m_smallPortrait, CResRef("HEROT"));
}

TEST_F(CreatureConstruction, QuickLoadTakesTheHeaderAndNothingElse) {
    CreatureFilePlan plan = MakeCreaturePlan(CAIObjectType::EA_ENEMY);
    plan.colors = {255, 150, 0, 0, 0, 0, 0};
    plan.knownSpells = {{"SPWI101", 1, CreatureSpellKind::Wizard}};
    plan.effects = {CreatureEffect{.opcode = 0, .param1 = 2, .timing = 1}};
    CGameSprite* creature = MakeCreature(MakeCreaturePlan());
    ASSERT_NE(creature, nullptr);
    // What the creature was before is gone too: its buttons and the group it answered with.
    const CButtonData darts = {.m_abilityId = {.m_nKind = CAbilityId::KIND_SPELL, .m_resRef = "SPWI101"}};
    creature->m_quickUse.m_internalList.push_back(darts);
    creature->m_quickButtons.quickSpells[0] = darts;
    creature->m_quickUse.groupTriggerId = 7;
    creature->QuickLoad(WriteCreature(plan));
    EXPECT_TRUE(creature->m_quickUse.m_internalList.empty());
    EXPECT_EQ(creature->m_quickButtons.quickSpells[0].m_abilityId.m_nKind, CAbilityId::KIND_NONE);
    EXPECT_EQ(creature->m_quickUse.groupTriggerId, -1);
    EXPECT_EQ(creature->GetAIType().m_nEA, CAIObjectType::EA_ENEMY);
    EXPECT_EQ(creature->m_baseStats.m_colors[0], 0);  // 255 stands for none
    EXPECT_EQ(creature->m_baseStats.m_colors[1], 150);
    EXPECT_TRUE(creature->m_spellBook.mage[0].known.empty());
    EXPECT_TRUE(creature->m_timedEffectList.IsEmpty());
}

}  // namespace

namespace {

// The rectangle is widened by a pixel to the right and down before it meets the selection ellipse.
TEST_F(CreatureConstruction, ARectangleMeetsTheEllipseWithOnePixelToSpare) {
    CreatureFilePlan plan = MakeCreaturePlan();
    plan.animationId = 0x7000;  // a monster, which has a circle without a description
    CGameSprite& creature = AddCreature(plan, {200, 150});
    CRect ellipse = creature.m_animation->GetEllipseRect();
    ellipse.OffsetRect(200, 150);
    ASSERT_FALSE(ellipse.IsRectEmpty());
    const std::pair<CRect, bool> cases[] = {
        {{ellipse.right, ellipse.top, ellipse.right + 10, ellipse.bottom}, false},
        {{ellipse.left - 10, ellipse.top, ellipse.left - 1, ellipse.bottom}, true},
        {{ellipse.left - 10, ellipse.top, ellipse.left - 2, ellipse.bottom}, false},
        {{ellipse.left, ellipse.bottom, ellipse.right, ellipse.bottom + 5}, false},
    };
    for (const auto& [rect, meets] : cases)
        EXPECT_EQ(creature.DoesIntersect(rect), meets) << rect.left << "," << rect.top << " " << rect.right;
}

TEST_F(CreatureConstruction, OnlyTheStandingAndTheSleepingAreOnTheSearchMap) {
    CGameSprite& creature = AddCreature(MakeCreaturePlan(), {200, 150});
    EXPECT_TRUE(creature.OnSearchMap());
    creature.m_nVertListType = CGameObject::LIST_BACK;
    EXPECT_FALSE(creature.OnSearchMap());
    creature.m_derivedStats.m_generalState |= STATE_SLEEPING;
    EXPECT_TRUE(creature.OnSearchMap());
}

// The protections' pictures come with the creature, so that a state that comes on has something to show.
class ProtectionCovers : public CreatureTest {
protected:
    void SetUp() override {
        const Image dot(2, 2, 0xFF0000F0);
        AnimationArt art;
        art.frames.push_back({dot, {1, 1}});
        for (const char* name : {"sanctry", "spentaci", "minorglb", "spshield", "greased", "webentd"})
            m_game.AddResource(std::string(name) + ".bam", WriteBam(art));
        CreatureTest::SetUp();
    }
};

TEST_F(ProtectionCovers, AreBoundWhenTheCreatureIsMadeAndShowNothingYet) {
    const CGameSprite& creature = AddCreature();
    const SpriteVisuals& visuals = creature.m_visuals;
    const std::pair<const SpriteVisuals::Cover*, const char*> covers[] = {
        {&visuals.sanctuary, "SANCTRY"},    {&visuals.entangle, "SPENTACI"},  {&visuals.minorGlobe, "MINORGLB"},
        {&visuals.shieldGlobe, "SPSHIELD"}, {&visuals.greasePool, "GREASED"}, {&visuals.webHold, "WEBENTD"}};
    for (const auto& [cover, name] : covers) {
        EXPECT_EQ(cover->cell.GetResRef(), CResRef(name)) << name;
        EXPECT_FALSE(cover->on) << name;
    }
}

}  // namespace
