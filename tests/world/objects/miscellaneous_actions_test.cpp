#include <gtest/gtest.h>

#include "net/messages/message_handler.h"
#include "res/dimm.h"
#include "res/tlk_table.h"
#include "support/game/test_rules.h"
#include "world/area/area.h"
#include "world/objects/actor.h"
#include "world/rules/variable_hash.h"
#include "world/visuals/visual_effect.h"
#include "writers/effect_writers.h"

namespace {

class MiscellaneousActions : public ObjectsTest {
protected:
    void SetUp() override {
        ObjectsTest::SetUp();
        Messages().ClearMessages();
    }
    static int32_t Global(const char* name) { return Game().GetVariables().PeekValue(name, -999); }
    static std::vector<int32_t> WishesOffered() {
        std::vector<int32_t> powers;
        for (int power = 0; power < CGameAIBase::MAX_WISH_ENTRIES; ++power) {
            if (Global(FormatString("WISHPOWER%02d", power).c_str()) == 1) powers.push_back(power);
        }
        return powers;
    }
};

TEST_F(MiscellaneousActions, TheGabberTokensNameThePartnerAndFollowItsSexAndStatistics) {
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_NEUTRAL);
    creature.m_baseStats.m_name = UINT32_MAX;
    creature.m_name = "Ysolde";
    creature.m_derivedStats.SetAtOffset(CDerivedStats::OFFSET_STR, 18);
    TalkTable().m_override.Add(EngineString(0x2FD), {"sir"});
    TalkTable().m_override.Add(EngineString(0x2AA), {"madam"});
    TalkTable().m_override.Add(0x2FD, {"not an engine string"});
    SetRuleTable(CRuleTables::TOKEN_TEXT,
                 FormatString(R"(TOKEN PRO STAT VALUE EQUALITY TRUE FALSE
                                 A STRONG 0 %d 17 1 mighty puny
                                 B EXACT 0 %d 17 0 seventeen other
                                 C ASKER 1 %d 0 1 yes no)",
                              CDerivedStats::OFFSET_STR, CDerivedStats::OFFSET_STR, CDerivedStats::OFFSET_STR)
                     .View());
    Actor& actor = Place<Actor>();
    const auto token = [](const char* name) { return TalkTable().m_tokens[name]; };

    EXPECT_EQ(RunAction(actor, MakeAimedAction(CAIAction::SETGABBER, creature)), CGameAIBase::ACTION_DONE);
    EXPECT_EQ(token("GABBER"), "Ysolde");
    EXPECT_EQ(token("SIRMAAM"), "sir");
    EXPECT_EQ(token("STRONG"), "mighty");
    EXPECT_EQ(token("EXACT"), "other");
    EXPECT_EQ(token("ASKER"), "") << "a row about the protagonist";

    creature.SetAIType(
        CAIObjectType(CAIObjectType::EA_NEUTRAL, 1, 1, 1, 0, CAIObjectType::SEX_FEMALE, 0, creature.GetId()));
    creature.m_derivedStats.SetAtOffset(CDerivedStats::OFFSET_STR, 17);
    EXPECT_EQ(RunAction(actor, MakeAimedAction(CAIAction::SETGABBER, creature)), CGameAIBase::ACTION_DONE);
    EXPECT_EQ(token("SIRMAAM"), "madam");
    EXPECT_EQ(token("STRONG"), "puny");
    EXPECT_EQ(token("EXACT"), "seventeen");

    CAIAction nobody = MakeAction(CAIAction::SETGABBER);
    nobody.m_target = CAIObjectType::WithInstance(0x7FFF0001);
    EXPECT_EQ(RunAction(actor, nobody), CGameAIBase::ACTION_ERROR);
}

TEST_F(MiscellaneousActions, OneGlobalIsAddedIntoAnotherOnlyWhenTheSecondExists) {
    Actor& actor = Place<Actor>();
    CVariableHash& globals = Game().GetVariables();
    globals.SetKeyValue("A", 3);
    globals.SetKeyValue("B", 4);
    globals.SetKeyValue("HUGE", INT32_MAX);
    const auto add = [&](const char* first, const char* second) {
        CAIAction action(CAIAction::ADDGLOBALS);
        action.m_sString1 = first;
        action.m_sString2 = second;
        return RunAction(actor, action);
    };

    EXPECT_EQ(add("a", "b"), CGameAIBase::ACTION_DONE);
    EXPECT_EQ(Global("A"), 7);
    EXPECT_EQ(Messages().GetCount(), 1u);
    EXPECT_EQ(add("A", "MISSING"), CGameAIBase::ACTION_ERROR);
    EXPECT_EQ(Global("A"), 7);
    EXPECT_EQ(add("NEW", "B"), CGameAIBase::ACTION_DONE);
    EXPECT_EQ(Global("NEW"), 4);
    EXPECT_EQ(add("HUGE", "B"), CGameAIBase::ACTION_DONE);
    EXPECT_EQ(Global("HUGE"), INT32_MIN + 3) << "it wraps as a stored value does";
    EXPECT_EQ(add("", ""), CGameAIBase::ACTION_ERROR);
    Messages().AsynchronousUpdate();
    EXPECT_EQ(Global("A"), 7) << "the message sets the same value again";
}

// A column with ten powers offers five; one with fewer distinct powers, or none, offers what it has and ends.
TEST_F(MiscellaneousActions, AWishOffersFiveDistinctPowersOrAllThatItsColumnHas) {
    SetRuleTable(CRuleTables::WISH, R"(1 2 3
                                       R1 1 7 *
                                       R2 2 7 *
                                       R3 3 9 *
                                       R4 4 * *
                                       R5 5 * *
                                       R6 6 * *
                                       R7 7 * *
                                       R8 8 * *
                                       R9 9 * *
                                       R10 10 * *)",
                 "*");
    Actor& actor = Place<Actor>();
    Game().GetVariables().SetKeyValue("WISHPOWER42", 1);

    EXPECT_EQ(RunAction(actor, MakeAction(CAIAction::SETUPWISH, 1)), CGameAIBase::ACTION_DONE);
    const std::vector<int32_t> first = WishesOffered();
    EXPECT_EQ(first.size(), 5u);
    for (const int32_t power : first) EXPECT_TRUE(power >= 1 && power <= 10) << power;

    EXPECT_EQ(RunAction(actor, MakeAction(CAIAction::SETUPWISH, 2)), CGameAIBase::ACTION_DONE);
    EXPECT_EQ(WishesOffered(), (std::vector<int32_t>{7, 9}));
    for (const int32_t column : {3, 18, 0, -5, 32767}) {
        EXPECT_EQ(RunAction(actor, MakeAction(CAIAction::SETUPWISH, column)), CGameAIBase::ACTION_DONE) << column;
        EXPECT_TRUE(WishesOffered().empty()) << column;
    }

    // By the wisdom of a creature, which is the column.
    CGameSprite& sage = PlaceCreature(CAIObjectType::EA_NEUTRAL);
    sage.m_derivedStats.SetAtOffset(CDerivedStats::OFFSET_WIS, 2);
    EXPECT_EQ(RunAction(actor, MakeAimedAction(CAIAction::SETUPWISHBYWISDOM, sage)), CGameAIBase::ACTION_DONE);
    EXPECT_EQ(WishesOffered(), (std::vector<int32_t>{7, 9}));
    sage.m_derivedStats.SetAtOffset(CDerivedStats::OFFSET_WIS, 18);
    EXPECT_EQ(RunAction(actor, MakeAimedAction(CAIAction::SETUPWISHBYWISDOM, sage)), CGameAIBase::ACTION_DONE);
    EXPECT_TRUE(WishesOffered().empty());
    CAIAction nobody = MakeAction(CAIAction::SETUPWISHBYWISDOM);
    nobody.m_target = CAIObjectType::WithInstance(0x7FFF0001);
    EXPECT_EQ(RunAction(actor, nobody), CGameAIBase::ACTION_ERROR);
}

TEST_F(MiscellaneousActions, ExperienceComesFromTheRowAtThePartysLevelOrElseAtLevelZero) {
    SetRuleTable(CRuleTables::XPLIST, R"(0 2
                                         SHARED 1 P_500
                                         EACH 1 250
                                         LOW 40 *
                                         NONE * *)",
                 "*");
    Actor& actor = Place<Actor>();
    CGameSprite& member = PlaceMember(0);
    member.m_derivedStats.SetAtOffset(CDerivedStats::OFFSET_LEVEL1, 2);
    ASSERT_EQ(Game().GetAveragePartyLevel(), 2);
    const auto grant = [&](const char* row) {
        Messages().ClearMessages();
        CAIAction action(CAIAction::ADDXP2DA);
        action.m_sString1 = row;
        EXPECT_EQ(RunAction(actor, action), CGameAIBase::ACTION_DONE) << row;
        return Messages().GetCount();
    };
    // Each member is sent its own effect; the shared form goes to the party at once.
    EXPECT_GE(grant("EACH"), 1u);
    EXPECT_GE(grant("LOW"), 1u);
    EXPECT_EQ(grant("NONE"), 0u);
    EXPECT_EQ(grant(""), 0u);
    Game().m_party.members.clear();
    EXPECT_EQ(grant("EACH"), 0u) << "nobody to give it to";
    EXPECT_EQ(grant("SHARED"), 0u);
}

// The effect starts where the actor is, which the message names, though the player looks elsewhere.
TEST_F(MiscellaneousActions, AnEffectAtAnObjectStartsInTheActorsArea) {
    dimmServiceFromMemory("SPARK", RES_VEF, WriteVef({}));
    CGameArea& cellar = MakeTestArea("AR0300");
    ASSERT_EQ(Game().GetVisibleArea(), m_area);
    Actor& actor = *Game().GetObjectArray().Add(std::make_unique<Actor>());
    actor.CGameObject::AddToArea(&cellar, {40, 40}, 0, CGameObject::LIST_FRONT);
    const auto effectsIn = [](const CGameArea& area) {
        int count = 0;
        for (const int32_t id : Game().GetObjectArray().GetIds()) {
            const auto* effect = dynamic_cast<const CVisualEffect*>(FindObject(id));
            count += effect && effect->GetArea() == &area ? 1 : 0;
        }
        return count;
    };

    CAIAction start = MakeAimedAction(CAIAction::CREATEVISUALEFFECTOBJECT, actor);
    start.m_sString1 = "SPARK";
    EXPECT_EQ(RunAction(actor, start), CGameAIBase::ACTION_DONE);
    EXPECT_EQ(effectsIn(cellar), 1);
    EXPECT_EQ(effectsIn(*m_area), 0);

    start.m_target = CAIObjectType::WithInstance(0x7FFF0001);
    EXPECT_EQ(RunAction(actor, start), CGameAIBase::ACTION_ERROR);
}

}  // namespace
