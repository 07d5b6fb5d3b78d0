#include "foundation/random.h"
#include "support/game/test_objects.h"

namespace {

using Evaluation = ObjectsTest;

const CAITrigger YES(CAITrigger::AITRUE, 0);

CAITrigger Not(CAITrigger trigger) {
    trigger.m_nFlags |= CAITrigger::FLAG_NEGATED;
    return trigger;
}

// Says no to everything, so that a test can tell who was asked.
struct Contrarian : CGameAIBase {
    bool EvaluateStatusTrigger(const CAITrigger&) override { return false; }
};

TEST_F(Evaluation, GroupsAndSwitches) {
    CGameAIBase& owner = Place<CGameAIBase>();
    m_area->m_objectNames.SetKeyValue("OTHER", Place<Contrarian>().GetId());
    // A digit is an OR of that many, S a switch to the contrarian, and X a switch to nobody.
    const std::pair<std::string_view, bool> cases[] = {
        {"", true},     {"yy", true},    {"yn", false},   {"ny", false},  {"2nyn", false},
        {"2nyy", true}, {"2nny", false}, {"2yny", true},  {"2n", false},  {"2y", true},
        {"0y", false},  {"2n2ny", true}, {"Sy", false},   {"Sny", true},  {"yS", true},
        {"Xy", false},  {"2Syy", true},  {"2Xyy", false}, {"2yXy", true}, {"2yXyy", false}};
    for (const auto& [text, holds] : cases) {
        CAICondition condition;
        for (const char c : text) {
            if (c == 'y' || c == 'n') {
                condition.Add(c == 'y' ? YES : Not(YES));
            } else if (c == 'S' || c == 'X') {
                condition.Add({CAITrigger::SWITCHOBJECT, CAIObjectType::WithName(c == 'S' ? "other" : "nobody"), 0});
            } else {
                condition.Add({CAITrigger::OR, c - '0'});
            }
        }
        EXPECT_EQ(condition.Hold({}, &owner), holds) << text;
    }
}

TEST_F(Evaluation, ANegatedEventNeedsSomeOtherEvent) {
    CGameAIBase& owner = Place<CGameAIBase>();
    const CAITrigger help(CAITrigger::HELP, 0);
    CAITrigger notHelp = Not(help);
    EXPECT_FALSE(CAICondition::TriggerHolds(notHelp, {}, &owner));
    EXPECT_FALSE(CAICondition::TriggerHolds(notHelp, {help}, &owner));
    EXPECT_TRUE(CAICondition::TriggerHolds(notHelp, {help, {CAITrigger::SAID, 0}}, &owner));
}

TEST_F(Evaluation, AnEventsSelectorWaitsForItsCreatureAndThenStaysBound) {
    CGameAIBase& owner = Place<CGameAIBase>();
    CGameSprite& guard = PlaceCreature(CAIObjectType::EA_NEUTRAL);
    guard.m_aiType.m_sName = "Guard";
    const CAITriggerList pending = {{CAITrigger::HELP, guard.GetAIType(), 0}};
    CAITrigger trigger(CAITrigger::HELP, CAIObjectType::WithName("guard"), 0);
    EXPECT_FALSE(CAICondition::TriggerHolds(trigger, pending, &owner));
    m_area->m_objectNames.SetKeyValue("GUARD", guard.GetId());
    EXPECT_TRUE(CAICondition::TriggerHolds(trigger, pending, &owner));
    EXPECT_EQ(trigger.m_object.m_nInstance, guard.GetId());
}

CAIResponseSet Weighted(std::initializer_list<int16_t> weights) {
    CAIResponseSet set;
    for (const int16_t weight : weights) set.Add({.m_nWeight = weight});
    return set;
}

TEST_F(Evaluation, TheDrawFavoursTheFirstResponse) {
    CAIResponseSet fives = Weighted({5, 5});
    CAIResponseSet ones = Weighted({1, 1});
    for (uint64_t seed = 0; seed < 100; ++seed) {
        SeedRandom(seed);
        const int draw = Rand();
        SeedRandom(seed);
        EXPECT_EQ(fives.Choose(nullptr)->m_nResponseNum, draw < 19661 ? 1 : 2);
        EXPECT_EQ(ones.Choose(nullptr)->m_nResponseNum, 1);
    }
    EXPECT_EQ(Weighted({}).Choose(nullptr), nullptr);
}

TEST_F(Evaluation, AForcedWeightCountsOnce) {
    CGameAIBase& owner = Place<CGameAIBase>();
    CAIResponseSet set = Weighted({100, 3, 3});
    owner.m_nResponseChoice = 3;
    EXPECT_EQ(set.Choose(&owner)->m_nResponseNum, 2);
    EXPECT_EQ(owner.m_nResponseChoice, -1);

    // No response of the first block has it, and the third goes on to the fourth.
    const CAIAction proceed(CAIAction::CONTINUE);
    const CAIAction wait(CAIAction::WAIT);
    const auto script =
        MakeScript({{{YES}, {wait}}, {{Not(YES)}, {wait}}, {{YES}, {proceed}}, {{YES}, {wait}}, {{YES}, {wait}}});
    owner.m_nResponseChoice = 7;
    const CAIResponse found = script->Find({}, &owner);
    EXPECT_EQ(found.m_actionList, (std::vector{proceed, wait}));
    EXPECT_EQ(found.m_nConditionNum, 4);
}

}  // namespace
