// Damage, death and healing on creatures made from their files, in a running game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "screens/view/zorbelin.h"
#include "support/engine_mode.h"
#include "support/game/test_area.h"
#include "support/game/test_creature.h"
#include "support/game/test_rules.h"
#include "world/area/area.h"
#include "world/effects/opcodes/damage.h"
#include "world/effects/opcodes/death.h"
#include "world/effects/opcodes/heal.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/container.h"
#include "world/objects/variable.h"
#include "world/rules/game_options.h"
#include "world/rules/item.h"
#include "world/rules/rule_tables.h"
#include "world/rules/variable_hash.h"
#include "world/visuals/screen_flash.h"
#include "writers/image_writers.h"
#include "writers/item_writers.h"

namespace {

using D = CGameEffectDamage;
using enum SpriteSequences::Sequence;

// Offsets: fist 0, pack 1 and 2, weapons 3.
constexpr std::string_view SLOTS = R"(TYPE OFFSET COUNT BUTTON SAVE
    FIST     9  0  1 -1 -1
    PACK     12 1  2 7  0
    WEAPON   14 3  1 10 2)";
constexpr int SAVE_PACK = 0;

class Dying : public CreatureTest {
protected:
    void SetUp() override {
        AddRuleTable(m_game, CRuleTables::ITMSLOTS, SLOTS);
        m_game.AddResource("FIST.itm", WriteItem({.type = ITEM_FIST}));
        m_game.AddResource("GEM.itm", WriteItem({.flags = ItemHeader::FLAG_MOVABLE, .type = ITEM_GEM}));
        m_game.AddResource("MINHP1.itm", WriteItem({.type = ITEM_GEM}));
        CreatureTest::SetUp();
    }

    static void Strike(CGameSprite& target, int32_t amount, uint32_t type, int32_t sourceId) {
        auto blow =
            CGameEffect::Create({.opcode = OPCODE_DAMAGE, .param1 = amount, .param2 = static_cast<int32_t>(type)},
                                CGameEffect::NO_POINT, sourceId);
        target.AddEffect(std::move(blow), CGameAIBase::EFFECT_LIST_TIMED, true, true);
    }

    static int Count(const CGameAIBase& object, int16_t trigger) {
        int count = 0;
        for (const CAITrigger& pending : object.m_pendingTriggers) count += pending.m_nTriggerID == trigger;
        return count;
    }

    // The protagonist at (100, 100) and a second member fallen far from it at (600, 460).
    std::pair<CGameSprite&, CGameSprite&> AddProtagonistAndAFallenMember() {
        CGameSprite& protagonist = AddCreature(MakeCreaturePlan(CAIObjectType::EA_PC), {100, 100});
        // Above 13 hit points, so that the difficulty does not spare it the blow.
        CreatureFilePlan sturdy = MakeCreaturePlan(CAIObjectType::EA_PC);
        sturdy.hitPoints = sturdy.maxHitPoints = 20;
        CGameSprite& member = AddCreature(sturdy, {600, 460});
        MakeMember(protagonist, 0);
        MakeMember(member, 1);
        m_game.Step();
        EXPECT_EQ(Game().GetProtagonist(), protagonist.GetId());
        Strike(member, 60, D::TYPE_PIERCING, NO_OBJECT);
        m_game.Step(2);
        EXPECT_TRUE(member.IsDead());
        return {protagonist, member};
    }

    // The items in the pile on the ground at the point.
    int ItemsLyingAt(CPoint point) const {
        const auto* pile = FindObject<CGameContainer>(m_area->GetGroundPile(point));
        int count = 0;
        if (pile)
            for (const auto& item : pile->GetSlots()) count += item != nullptr;
        return count;
    }

    void SetAreaVariable(const char* name, int32_t value) {
        CVariable variable{.m_szName = name, .m_nValue = value};
        m_area->m_variables.AddKey(variable);
    }

    static CreatureFilePlan Victim() {
        CreatureFilePlan plan = MakeCreaturePlan(CAIObjectType::EA_ENEMY);
        plan.gender = 8;
        plan.hitPoints = plan.maxHitPoints = 5;
        plan.xpValue = 30;
        plan.murderOnDeath = 1;
        plan.onDeath = {-1, 0, 0};
        plan.items = {{.item = "GEM", .slot = SAVE_PACK}};
        return plan;
    }

    void MakeMember(CGameSprite& creature, int slot) {
        Game().m_party.members.push_back(creature.GetId());
        Game().m_party.characterSlots.at(slot) = creature.GetId();
    }
};

}  // namespace

TEST_F(Dying, TheKillingBlowCountsOnceAndTheBodyDropsWhatItCarriedWhereItFell) {
    SetAreaVariable("EXTRACOUNT", 5);
    CGameSprite& killer = AddCreature(MakeCreaturePlan(CAIObjectType::EA_PC), {160, 100});
    CGameSprite& victim = AddCreature(Victim(), {100, 100});
    m_game.Step();
    killer.m_pendingTriggers.clear();
    victim.m_pendingTriggers.clear();

    Strike(victim, 9, D::TYPE_SLASHING, killer.GetId());
    m_game.Step(2);
    EXPECT_TRUE(victim.m_baseStats.m_generalState & STATE_DEAD);
    EXPECT_LE(victim.m_baseStats.m_hitPoints, 0);
    EXPECT_EQ(victim.GetAIType().m_nGeneral, CAIObjectType::G_DEAD);
    EXPECT_EQ(Count(killer, CAITrigger::KILLED), 1);
    EXPECT_EQ(m_area->m_variables.PeekValue("EXTRACOUNT"), 4);
    EXPECT_EQ(Game().GetVariables().PeekValue("GOOD"), -1);
    EXPECT_EQ(Game().GetVariables().PeekValue("MURDER"), 1);
    EXPECT_EQ(ItemsLyingAt({100, 100}), 1);
    EXPECT_FALSE(victim.m_equipment.GetItem(1));

    // The body is struck again, and killed again by a script: nobody hears of it, and nothing is counted, but the
    // body still leaves those it stood with.
    Game().m_party.allies.push_back(victim.GetId());
    Strike(victim, 9, D::TYPE_SLASHING, killer.GetId());
    victim.AddEffect(CGameEffect::Create({.opcode = OPCODE_DEATH}, CGameEffect::NO_POINT, killer.GetId()),
                     CGameAIBase::EFFECT_LIST_TIMED, true, true);
    m_game.Step(2);
    EXPECT_EQ(Count(killer, CAITrigger::KILLED), 1);
    EXPECT_EQ(m_area->m_variables.PeekValue("EXTRACOUNT"), 4);
    EXPECT_EQ(Game().GetVariables().PeekValue("GOOD"), -1);
    EXPECT_EQ(Game().GetVariables().PeekValue("MURDER"), 1);
    EXPECT_TRUE(std::ranges::find(Game().m_party.allies, victim.GetId()) == Game().m_party.allies.end());
}

TEST_F(Dying, InTheCampaignABodyLiesAtNoHitPointsHoweverHardTheBlow) {
    const ScopedEngineMode campaign(ENGINE_MODE_CAMPAIGN);
    CGameSprite& victim = AddCreature(Victim(), {100, 100});
    m_game.Step();
    Strike(victim, 9, D::TYPE_CRUSHING, NO_OBJECT);
    m_game.Step(2);
    EXPECT_TRUE(victim.IsDead());
    EXPECT_EQ(victim.m_baseStats.m_hitPoints, 0);
}

TEST_F(Dying, FileFlagsKeepTheInventoryOnTheBody) {
    CreatureFilePlan plan = Victim();
    plan.flags = 0x58;
    CGameSprite& victim = AddCreature(plan, {100, 100});
    m_game.Step();
    Strike(victim, 20, D::TYPE_CRUSHING, NO_OBJECT);
    m_game.Step(2);
    EXPECT_TRUE(victim.IsDead());
    EXPECT_EQ(ItemsLyingAt({100, 100}), 0);
    EXPECT_TRUE(victim.m_equipment.GetItem(1));
}

TEST_F(Dying, ADeathThatAScriptSendsToAnInvulnerableCreatureIsNotAnnounced) {
    SetAreaVariable("EXTRACOUNT", 5);
    CreatureFilePlan plan = Victim();
    plan.items = {{.item = "MINHP1", .slot = SAVE_PACK}};
    CGameSprite& victim = AddCreature(plan, {100, 100});
    CGameSprite& actor = AddCreature(MakeCreaturePlan(CAIObjectType::EA_PC), {160, 100});
    m_game.Step();
    ASSERT_TRUE(victim.IsInvulnerable());
    victim.m_pendingTriggers.clear();
    actor.m_pendingTriggers.clear();

    RunAction(actor, MakeAimedAction(CAIAction::KILL, victim));
    m_game.Step(3);
    EXPECT_FALSE(victim.IsDead());
    EXPECT_EQ(Count(victim, CAITrigger::DIE), 0);
    EXPECT_EQ(Count(actor, CAITrigger::KILLED), 0);
    EXPECT_EQ(m_area->m_variables.PeekValue("EXTRACOUNT"), 5);
    EXPECT_EQ(Game().GetVariables().PeekValue("MURDER", 0), 0);
}

TEST_F(Dying, APartyMemberRaisedByHealingStandsBesideTheProtagonist) {
    auto [protagonist, member] = AddProtagonistAndAFallenMember();
    ASSERT_TRUE(member.IsDead());

    auto heal =
        CGameEffect::Create({.opcode = OPCODE_HEAL, .param1 = 3, .param2 = int32_t(CGameEffectHeal::RAISE_DEAD)});
    member.AddEffect(std::move(heal), CGameAIBase::EFFECT_LIST_TIMED, true, true);
    m_game.Step(2);
    EXPECT_FALSE(member.m_baseStats.m_generalState & STATE_DEAD);
    EXPECT_EQ(member.m_baseStats.m_hitPoints, 4) << "raised at 1, then healed by 3";
    EXPECT_EQ(member.GetArea(), protagonist.GetArea());
    const CPoint gap = member.GetPos() - protagonist.GetPos();
    // From far away it comes to a free cell a little beyond the protagonist, by its own size.
    const int32_t near = 2 * member.GetPersonalSpace() + 2;
    EXPECT_LE(std::abs(gap.x), near * 16);
    EXPECT_LE(std::abs(gap.y), near * 12);
    EXPECT_EQ(member.m_pose.m_nDirection, member.GetDirection(protagonist.GetPos()));
    EXPECT_NE(member.GetAIType().m_nGeneral, CAIObjectType::G_DEAD);
    EXPECT_NE(member.m_pose.m_nSequence, SEQ_DIE);
}

// With the protagonist in no area there is nobody to come back to: the member is raised all the same, and stands up
// where it fell, among the living.
TEST_F(Dying, APartyMemberRaisedWithNoProtagonistToComeBackToStandsWhereItFell) {
    auto [protagonist, member] = AddProtagonistAndAFallenMember();
    ASSERT_TRUE(member.IsDead());
    // The lists take their changes at the area's tick, which this world does not run.
    m_area->SortLists();
    ASSERT_EQ(member.m_nVertListType, CGameObject::LIST_BACK);
    const CPoint fell = member.GetPos();
    protagonist.m_presence.m_bDeleteOnRemove = false;
    protagonist.RemoveFromArea();

    member.AddEffect(CGameEffect::Create({.opcode = OPCODE_RESURRECT}), CGameAIBase::EFFECT_LIST_TIMED, true, true);
    m_game.Step(2);
    m_area->SortLists();
    EXPECT_FALSE(member.m_baseStats.m_generalState & STATE_DEAD);
    EXPECT_EQ(member.GetArea(), m_area);
    EXPECT_EQ(member.GetPos(), fell);
    EXPECT_EQ(member.m_nVertListType, CGameObject::LIST_FRONT);
    const auto& front = m_area->m_lVertical[CGameObject::LIST_FRONT];
    EXPECT_NE(std::find(front.begin(), front.end(), member.GetId()), front.end());
    EXPECT_EQ(member.m_pose.m_nSequence, SEQ_READY);
}

TEST_F(Dying, TheBlowAfterBonusesResistancesAndWards) {
    // Worked out by hand: 20 + 10% = 22, + 50% = 33, less half for the resistance = 17 (truncating each step).
    const struct {
        int32_t amount;
        uint32_t type;
        int16_t generalBonus, typeBonus;
        int8_t resistFire;
        int16_t expectedHitPoints;
    } cases[] = {
        {20, D::TYPE_FIRE, 10, 50, 50, 40 - 17},
        {10, D::TYPE_FIRE, 0, 0, -100, 40 - 20},
        {10, D::TYPE_FIRE, 0, 0, 127, 40 + 2},  // a resistance above 100 heals: 10 - 12
        {10, D::TYPE_COLD, 0, 0, 50, 40 - 10},  // another type's resistance does nothing
    };
    for (const auto& c : cases) {
        CreatureFilePlan plan = MakeCreaturePlan(CAIObjectType::EA_ENEMY);
        plan.hitPoints = plan.maxHitPoints = 40;
        plan.resistances[0] = c.resistFire;
        CGameSprite& target = AddCreature(plan, {100, 100});
        CGameSprite& striker = AddCreature(MakeCreaturePlan(CAIObjectType::EA_PC), {140, 100});
        m_game.Step();
        striker.m_derivedStats.m_specificDamageMod[0] = c.generalBonus;
        striker.m_derivedStats.m_specificDamageMod[1] = c.typeBonus;
        Strike(target, c.amount, c.type, striker.GetId());
        EXPECT_EQ(target.m_baseStats.m_hitPoints, c.expectedHitPoints) << c.amount << " " << int{c.resistFire};
        target.Destroy();
        striker.Destroy();
        m_game.Step();
    }
}

// The difficulty never kills a small party member at a blow, unless it is switched off for damage.
TEST_F(Dying, TheDifficultySparesASmallMemberUnlessItsExtraDamageIsSuppressed) {
    const struct {
        int32_t suppressed;
        int16_t expectedHitPoints;
    } cases[] = {{0, 8 - 7}, {1, 0}};  // 12 points: capped at 8 - 1, or whole, and a fallen member lies at 0
    for (const auto& c : cases) {
        Options().m_nDifficultyMultiplier = 0;
        Options().m_bSuppressExtraDifficultyDamage = c.suppressed;
        CreatureFilePlan plan = MakeCreaturePlan(CAIObjectType::EA_PC);
        plan.hitPoints = plan.maxHitPoints = 8;
        CGameSprite& member = AddCreature(plan, {100, 100});
        MakeMember(member, 0);
        m_game.Step();
        Strike(member, 12, D::TYPE_CRUSHING, NO_OBJECT);
        EXPECT_EQ(member.m_baseStats.m_hitPoints, c.expectedHitPoints) << c.suppressed;
        Game().m_party.members.clear();
        Game().m_party.characterSlots.at(0) = NO_OBJECT;
        member.Destroy();
        m_game.Step();
    }
    Options().m_bSuppressExtraDifficultyDamage = 0;
}

// A blow that may be saved against for half: the saved one deals 7 of 15, the failed one 15, and one that magic
// resistance held off nothing, half or not.
TEST_F(Dying, ASavedBlowForHalfDealsHalfAndOneResistedDealsNothing) {
    const struct {
        int32_t special;
        uint8_t roll;
        int32_t resistance;
        int16_t expectedLoss;
    } cases[] = {
        {D::SPECIAL_HALF_ON_SAVE, 20, 0, 7},
        {D::SPECIAL_HALF_ON_SAVE, 1, 0, 15},
        {0, 20, 0, 0},
        {D::SPECIAL_HALF_ON_SAVE, 20, 100, 0},
    };
    for (const auto& c : cases) {
        CreatureFilePlan plan = MakeCreaturePlan(CAIObjectType::EA_ENEMY);
        plan.hitPoints = plan.maxHitPoints = 40;
        CGameSprite& target = AddCreature(plan, {100, 100});
        m_game.Step();
        target.m_derivedStats.SetAtOffset(CDerivedStats::OFFSET_SAVEVSSPELL, 10);
        target.m_derivedStats.SetAtOffset(CDerivedStats::OFFSET_RESISTMAGIC, c.resistance);
        D blow;
        blow.m_param1 = 15;
        blow.m_param2 = static_cast<int32_t>(D::TYPE_FIRE);
        blow.m_saveType = CGameEffect::SAVE_SPELL;
        blow.m_special = c.special;
        blow.m_resistFlags = CGameEffect::RESIST_DISPELLABLE;
        CSaveRolls rolls{.death = c.roll, .wands = c.roll, .polymorph = c.roll, .breath = c.roll, .spell = c.roll};
        if (blow.CheckSave(&target, rolls)) blow.ApplyEffect(&target);
        EXPECT_EQ(40 - target.m_baseStats.m_hitPoints, c.expectedLoss)
            << c.special << " " << int{c.roll} << " " << c.resistance;
        target.Destroy();
        m_game.Step();
    }
}

TEST_F(Dying, InTheCampaignANegativeBlowHealsAndASavedOneHealsHalfRoundedAsABlowIs) {
    const ScopedEngineMode campaign(ENGINE_MODE_CAMPAIGN);
    // -5 halved by a shift is -3: the saved blow heals 3, not 2.
    const struct {
        uint32_t savedMark;
        int16_t expected;
    } cases[] = {{0, 15}, {255, 13}};
    for (const auto& c : cases) {
        CreatureFilePlan plan = MakeCreaturePlan(CAIObjectType::EA_ENEMY);
        plan.hitPoints = 10;
        plan.maxHitPoints = 20;
        CGameSprite& target = AddCreature(plan, {100, 100});
        m_game.Step();
        auto blow =
            CGameEffect::Create({.opcode = OPCODE_DAMAGE, .param1 = -5, .param2 = static_cast<int32_t>(D::TYPE_MAGIC)});
        blow->m_targetType = static_cast<int32_t>(c.savedMark);
        target.AddEffect(std::move(blow), CGameAIBase::EFFECT_LIST_TIMED, true, true);
        EXPECT_EQ(target.m_baseStats.m_hitPoints, c.expected) << c.savedMark;
        target.Destroy();
        m_game.Step();
    }
}

TEST_F(Dying, StoneskinsTakeAPhysicalBlowUnlessItIgnoresThem) {
    CGameSprite& target = AddCreature(MakeCreaturePlan(), {100, 100});
    m_game.Step();
    target.m_timedEffectList.AddTail(CGameEffect::Create({.opcode = OPCODE_STONE_SKINS, .param1 = 3}));
    target.m_derivedStats.SetAtOffset(CDerivedStats::OFFSET_STONESKINS, 3);
    CSaveRolls rolls;

    D slash;
    slash.m_param2 = static_cast<int32_t>(D::TYPE_SLASHING);
    EXPECT_FALSE(slash.CheckSave(&target, rolls));
    EXPECT_EQ(target.m_timedEffectList.GetTypeOnList(OPCODE_STONE_SKINS)->m_param1, 2);

    D fire;
    fire.m_param2 = static_cast<int32_t>(D::TYPE_FIRE);
    EXPECT_TRUE(fire.CheckSave(&target, rolls)) << "only physical blows meet the stoneskins";
    slash.m_saveType = D::SAVE_IGNORES_STONESKINS;
    EXPECT_TRUE(slash.CheckSave(&target, rolls));
    EXPECT_EQ(target.m_timedEffectList.GetTypeOnList(OPCODE_STONE_SKINS)->m_param1, 2);
}

// A stunning blow (a fist's) never kills: it lays its victim down asleep at one hit point, for 15 seconds and 15 more
// for every hit point below 0 that it would have left, and a party member, spared to 0, sleeps the 15. Every later blow
// wakes the sleeper and lays him down again, so that fists alone keep a member at 1 however long they go on; the same
// blow of a lethal kind kills him.
TEST_F(Dying, StunningDamageLaysACreatureDownInsteadOfKillingIt) {
    constexpr uint32_t TICKS_A_SECOND = 15;
    const struct {
        bool member;
        int16_t hitPoints;
        int32_t blow;
        uint32_t type;
        bool dies;
        uint32_t firstSleep, laterSleep;  // seconds
    } cases[] = {
        {false, 5, 7, D::TYPE_STUNNING, false, 45, 105},  // to -2, then from 1 to -6
        {true, 1, 2, D::TYPE_STUNNING, false, 15, 15},
        {true, 1, 2, D::TYPE_CRUSHING, true, 0, 0},
    };
    for (const auto& c : cases) {
        const std::string row = std::string(c.member ? "member " : "outsider ") + std::to_string(c.type);
        CreatureFilePlan plan = MakeCreaturePlan(c.member ? CAIObjectType::EA_PC : CAIObjectType::EA_ENEMY);
        plan.hitPoints = c.hitPoints;
        plan.maxHitPoints = 7;
        CGameSprite& target = AddCreature(plan, {100, 100});
        if (c.member) MakeMember(target, 0);
        m_game.Step();

        for (int blow = 0; blow < 3; ++blow) {
            Strike(target, c.blow, c.type, NO_OBJECT);
            m_game.Step();
            if (c.dies) break;
            EXPECT_FALSE(target.m_baseStats.m_generalState & STATE_DEAD) << row << " blow " << blow;
            EXPECT_EQ(target.m_baseStats.m_hitPoints, 1) << row << " blow " << blow;
            EXPECT_TRUE(target.GetActiveStats().HasState(STATE_HELPLESS)) << row << " blow " << blow;
            int sleeps = 0;
            for (const auto& effect : target.m_timedEffectList) sleeps += effect->m_opcode == OPCODE_SLEEP;
            EXPECT_EQ(sleeps, 1) << row << ": the blow woke the sleeper before laying him down again";
            const CGameEffect* sleep = target.m_timedEffectList.GetTypeOnList(OPCODE_SLEEP);
            ASSERT_TRUE(sleep) << row;
            EXPECT_EQ(sleep->m_sourceId, target.GetId()) << row;
            const uint32_t seconds = blow == 0 ? c.firstSleep : c.laterSleep;
            EXPECT_EQ(static_cast<uint32_t>(sleep->m_duration) - GameTime(), seconds * TICKS_A_SECOND) << row;
        }
        EXPECT_EQ((target.m_baseStats.m_generalState & STATE_DEAD) != 0, c.dies) << row;

        Game().m_party.members.clear();
        Game().m_party.characterSlots.at(0) = NO_OBJECT;
        target.Destroy();
        m_game.Step();
    }
}

TEST_F(Dying, HealingByModeAndTheDeadStayDead) {
    const struct {
        int32_t amount, mode;
        int16_t expected;
    } cases[] = {
        {10, CGameEffectHeal::HEAL_ADD, 30},        {40000, CGameEffectHeal::HEAL_ADD, 30},
        {50, CGameEffectHeal::HEAL_PERCENTAGE, 40},  // not capped
        {12, CGameEffectHeal::HEAL_SET, 12},        {0, CGameEffectHeal::HEAL_TO_MAXIMUM, 30},
    };
    for (const auto& c : cases) {
        CreatureFilePlan plan = MakeCreaturePlan();
        plan.hitPoints = 25;
        plan.maxHitPoints = 30;
        CGameSprite& creature = AddCreature(plan, {100, 100});
        m_game.Step();
        CGameEffectHeal heal;
        heal.m_param1 = c.amount;
        heal.m_param2 = c.mode;
        heal.ApplyEffect(&creature);
        EXPECT_EQ(creature.m_baseStats.m_hitPoints, c.expected) << c.amount << " " << c.mode;
        EXPECT_TRUE(heal.m_done);
        creature.Destroy();
        m_game.Step();
    }

    CGameSprite& dead = AddCreature(MakeCreaturePlan(), {100, 100});
    m_game.Step();
    Strike(dead, 30, D::TYPE_CRUSHING, NO_OBJECT);
    const int16_t left = dead.m_baseStats.m_hitPoints;
    CGameEffectHeal heal;
    heal.m_param1 = 10;
    heal.ApplyEffect(&dead);
    EXPECT_EQ(dead.m_baseStats.m_hitPoints, left);
    EXPECT_TRUE(dead.m_baseStats.m_generalState & STATE_DEAD);
}

namespace {

class CampaignDying : public Dying {
protected:
    void SetUp() override {
        m_game.SetEngineMode(ENGINE_MODE_CAMPAIGN);
        Dying::SetUp();
    }

    // A party character of the campaign, known by its script name, in a new area of that name.
    CGameSprite& AddCharacter(const char* scriptName, const char* area) {
        m_area = &MakeTestArea(area);
        CGameSprite& character = AddCreature(MakeCreaturePlan(CAIObjectType::EA_PC), {100, 100});
        character.m_szScriptName = scriptName;
        return character;
    }

    static void Kill(CGameSprite& creature) {
        creature.AddEffect(CGameEffect::Create({.opcode = OPCODE_DEATH}), CGameAIBase::EFFECT_LIST_TIMED, true, true);
    }

    static int32_t Global(const char* name) { return Game().GetVariables().PeekValue(name, 0); }
};

// A burn lasts three updates a hit point lost, as long as the body's effect can last: never shorter for a harder blow.
class Burning : public CreatureTest {
protected:
    static constexpr int IMPACT = 6;
    static constexpr int COVER = 5;
    void SetUp() override {
        const auto frames = [](int count) {
            AnimationArt art;
            for (int i = 0; i < count; ++i) art.frames.push_back({Image(2, 2, 0xFF0000F0), {1, 1}});
            return WriteBam(art);
        };
        m_game.AddResource("spfirimp.bam", frames(IMPACT));
        m_game.AddResource("spburn.bam", frames(COVER));
        CreatureTest::SetUp();
    }
};

TEST_F(Burning, AHarderBlowBurnsNoShorter) {
    const std::pair<int32_t, int> cases[] = {{20, IMPACT + COVER + 60 - 2}, {85, 255}, {100, 255}};
    for (const auto& [lost, length] : cases) {
        CreatureFilePlan plan = MakeCreaturePlan();
        plan.hitPoints = plan.maxHitPoints = 200;
        CGameSprite& creature = AddCreature(plan);
        auto blow = CGameEffect::Create({.opcode = OPCODE_DAMAGE, .param1 = lost, .param2 = int32_t{D::TYPE_FIRE}});
        creature.AddEffect(std::move(blow), CGameAIBase::EFFECT_LIST_TIMED, true, true);
        ASSERT_EQ(creature.m_baseStats.m_hitPoints, 200 - lost);
        EXPECT_EQ(creature.m_spriteEffect.m_nSpriteEffect, length) << lost;
    }
}

}  // namespace

// The protagonist's death in the fortress counts against its allowance, and past it, or in the last of its halls, the
// game is lost; a tint that a scene left on the screen goes back to the area's light.
TEST_F(CampaignDying, TheProtagonistsDeathCountsInTheFortressAndTakesTheScenesTintAway) {
    const struct {
        const char* area;
        int32_t allowance;
        int32_t deaths, gameOver;
    } cases[] = {{"AR1200", 0, 1, 4}, {"AR1201", 5, 1, 0}, {"AR1203", 5, 0, 4}, {"AR0700", 0, 0, 0}};
    for (const auto& c : cases) {
        Game().GetVariables().SetKeyValue("Death_Fortress", 0);
        Game().GetVariables().SetKeyValue("Fortress_Death_Counter", c.allowance);
        Game().GetVariables().SetKeyValue("Game_Over", 0);
        CGameSprite& protagonist = AddCharacter("ZORUREZI", c.area);
        m_game.Step();
        CGameArea* visible = Game().GetVisibleArea();
        ASSERT_TRUE(visible);
        auto tint =
            std::make_shared<CScreenRangeFlashTint>(&visible->GetView(), RangeFlashType::Bounce, 0, 0x808080, 0x202020,
                                                    0xFFFFFF, 1, 1, 1, 0, NO_OBJECT, NO_OBJECT, 0, false);
        visible->GetView().m_pFlashTint = tint;

        Kill(protagonist);
        m_game.Step();
        EXPECT_TRUE(protagonist.IsDead()) << c.area;
        EXPECT_EQ(Global("Death_Fortress"), c.deaths) << c.area;
        EXPECT_EQ(Global("Game_Over"), c.gameOver) << c.area;
        EXPECT_EQ(tint->GetType(), RangeFlashType::Jump) << c.area << ": the endless tint runs home";
        EXPECT_EQ(tint->GetCyclesLeft(), 1u) << c.area;
        visible->GetView().m_pFlashTint = nullptr;
        protagonist.Destroy();
        m_game.Step();
    }
}

// A companion killed by the protagonist's blow is marked so, and the first companion's death, once the other is
// dead and before the door is known, loses the game.
TEST_F(CampaignDying, ACompanionsDeathMarksTheProtagonistsBlowAndMayLoseTheGame) {
    CGameSprite& protagonist = AddCharacter("ZORUREZI", "AR0700");
    CGameSprite& companion = AddCreature(MakeCreaturePlan(CAIObjectType::EA_PC), {160, 100});
    companion.m_szScriptName = "ROVOV";
    MakeMember(protagonist, 0);
    MakeMember(companion, 1);
    m_game.Step();
    Game().GetVariables().SetKeyValue("Vidari_Dead", 1);
    Game().GetVariables().SetKeyValue("Know_Painted_Door", 1);
    companion.m_last.m_lHitter = protagonist.GetAIType();

    Kill(companion);
    m_game.Step();
    EXPECT_TRUE(companion.IsDead());
    EXPECT_EQ(Global("PM_Killed"), 1);
    EXPECT_EQ(Global("Game_Over"), 3);
}
