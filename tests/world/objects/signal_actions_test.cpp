#include <gtest/gtest.h>

#include "net/messages/message_handler.h"
#include "res/dimm.h"
#include "support/engine_mode.h"
#include "world/area/area.h"
#include "world/objects/actor.h"
#include "world/objects/door.h"
#include "world/script/script.h"
#include "world/visuals/float_message.h"

namespace {

class SignalActions : public ObjectsTest {
protected:
    static std::vector<int16_t> Heard(const CGameAIBase& object) {
        std::vector<int16_t> ids;
        for (const CAITrigger& trigger : object.m_pendingTriggers) ids.push_back(trigger.m_nTriggerID);
        return ids;
    }
    void SetUp() override {
        ObjectsTest::SetUp();
        Messages().ClearMessages();
    }
};

TEST_F(SignalActions, ATriggerIsSentWithTheSendersSelectorAndOnlyToAnObjectThatIsThere) {
    Actor& sender = Place<Actor>();
    sender.SetAIType(CAIObjectType(CAIObjectType::EA_NEUTRAL, 2, 3, 4, 5, 1, 6, sender.GetId()));
    CGameSprite& target = PlaceCreature(CAIObjectType::EA_ENEMY);
    target.ClearTriggers();

    EXPECT_EQ(RunAction(sender, MakeAimedAction(CAIAction::SENDTRIGGER, target, 77)), CGameAIBase::ACTION_DONE);
    EXPECT_TRUE(target.m_pendingTriggers.empty()) << "only once its owner runs the message";
    Messages().AsynchronousUpdate();
    ASSERT_EQ(target.m_pendingTriggers.size(), 1u);
    const CAITrigger& trigger = target.m_pendingTriggers.front();
    EXPECT_EQ(trigger.m_nTriggerID, CAITrigger::TRIGGER);
    EXPECT_EQ(trigger.m_nParam1, 77);
    EXPECT_TRUE(trigger.m_object.IsSameObject(sender.GetAIType()));

    CAIAction nobody = MakeAction(CAIAction::SENDTRIGGER, 1);
    nobody.m_target = CAIObjectType::WithInstance(0x7FFF0001);
    EXPECT_EQ(RunAction(sender, nobody), CGameAIBase::ACTION_ERROR);
    EXPECT_EQ(Messages().GetCount(), 0u);
}

TEST_F(SignalActions, AShoutReachesItsHelpRangeAndToTheAreaEveryone) {
    Actor& shouter = Place<Actor>({100, 100});
    const int32_t range = shouter.GetHelpRange();
    Actor& near = Place<Actor>({100 + range / 2, 100});
    Actor& far = Place<Actor>({100 + range * 2, 100});
    CGameDoor& door = *Game().GetObjectArray().Add(std::make_unique<CGameDoor>(SAreaFileDoorWrapper{}));
    door.CGameObject::AddToArea(m_area, {110, 100}, 0, CGameObject::LIST_FRONT);
    m_area->SortLists();
    for (CGameAIBase* object : std::initializer_list<CGameAIBase*>{&shouter, &near, &far, &door})
        object->ClearTriggers();

    EXPECT_EQ(RunAction(shouter, MakeAction(CAIAction::SHOUT, 5)), CGameAIBase::ACTION_DONE);
    Messages().AsynchronousUpdate();
    EXPECT_EQ(Heard(near), std::vector<int16_t>{CAITrigger::HEARD});
    EXPECT_EQ(near.m_pendingTriggers.front().m_nParam1, 5);
    EXPECT_EQ(Heard(door), std::vector<int16_t>{CAITrigger::HEARD}) << "of any kind";
    EXPECT_EQ(Heard(shouter), std::vector<int16_t>{CAITrigger::HEARD}) << "the shouter stands in range";
    EXPECT_TRUE(far.m_pendingTriggers.empty());

    for (CGameAIBase* object : std::initializer_list<CGameAIBase*>{&shouter, &near, &door}) object->ClearTriggers();
    EXPECT_EQ(RunAction(shouter, MakeAction(CAIAction::SHOUTTOAREA, 9)), CGameAIBase::ACTION_DONE);
    Messages().AsynchronousUpdate();
    EXPECT_EQ(Heard(far), std::vector<int16_t>{CAITrigger::HEARD});
    EXPECT_EQ(Heard(near), std::vector<int16_t>{CAITrigger::HEARD});
}

TEST_F(SignalActions, ClearingActionsStopsTheTargetOrEveryoneButDoorsAndTheActor) {
    Actor& actor = Place<Actor>();
    Actor& other = Place<Actor>();
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_ENEMY);
    CGameDoor& door = *Game().GetObjectArray().Add(std::make_unique<CGameDoor>(SAreaFileDoorWrapper{}));
    door.CGameObject::AddToArea(m_area, {50, 50}, 0, CGameObject::LIST_FRONT);
    m_area->SortLists();
    for (CGameAIBase* object : std::initializer_list<CGameAIBase*>{&actor, &other, &creature, &door}) {
        object->SetCurrAction(Actor::Endless(CGameAIBase::ACTION_NORMAL));
        object->InsertAction(Actor::Mark(1));
    }

    EXPECT_EQ(RunAction(actor, MakeAimedAction(CAIAction::CLEARACTIONS, other)), CGameAIBase::ACTION_DONE);
    Messages().AsynchronousUpdate();
    ASSERT_EQ(other.m_queuedActions.size(), 1u);
    EXPECT_TRUE(other.m_queuedActions.front().OfType(CAIAction::NO_ACTION));
    EXPECT_TRUE(other.m_bInterruptRequested) << "so it drops what it was doing too";
    EXPECT_EQ(creature.m_queuedActions.size(), 1u);

    CAIAction nobody = MakeAction(CAIAction::CLEARACTIONS);
    nobody.m_target = CAIObjectType::WithInstance(0x7FFF0001);
    EXPECT_EQ(RunAction(actor, nobody), CGameAIBase::ACTION_ERROR);

    actor.InsertAction(Actor::Mark(2));
    EXPECT_EQ(RunAction(actor, MakeAction(CAIAction::CLEARALLACTIONS)), CGameAIBase::ACTION_DONE);
    Messages().AsynchronousUpdate();
    ASSERT_EQ(creature.m_queuedActions.size(), 1u);
    EXPECT_TRUE(creature.m_queuedActions.front().OfType(CAIAction::NO_ACTION));
    EXPECT_EQ(actor.m_queuedActions.size(), 2u) << "its own queue stays";
    EXPECT_EQ(door.m_queuedActions.size(), 1u) << "doors keep theirs";
}

TEST_F(SignalActions, AScriptIsReadAfreshIntoTheLevelItNames) {
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_ENEMY);
    CGameSprite& other = PlaceCreature(CAIObjectType::EA_ENEMY);
    dimmServiceFromMemory("GUARD", RES_BCS, MakeScript({{{CAITrigger(CAITrigger::AITRUE, 0)}, {}}})->Marshal());

    CAIAction change = MakeAction(CAIAction::CHANGEAISCRIPT, CGameAIBase::SCRIPT_LEVEL_OVERRIDE);
    change.m_sString1 = "guard";
    EXPECT_EQ(RunAction(creature, change), CGameAIBase::ACTION_DONE);
    ASSERT_NE(creature.m_pScripts[CGameAIBase::SCRIPT_LEVEL_OVERRIDE], nullptr);
    EXPECT_EQ(creature.m_pScripts[CGameAIBase::SCRIPT_LEVEL_OVERRIDE]->m_caList.size(), 1u);

    // A name that is no script gives one without blocks; a level beyond the slots changes nothing.
    change.m_nParam1 = CGameAIBase::SCRIPT_LEVEL_DEFAULT;
    change.m_sString1 = "nosuch";
    EXPECT_EQ(RunAction(creature, change), CGameAIBase::ACTION_DONE);
    ASSERT_NE(creature.m_pScripts[CGameAIBase::SCRIPT_LEVEL_DEFAULT], nullptr);
    EXPECT_TRUE(creature.m_pScripts[CGameAIBase::SCRIPT_LEVEL_DEFAULT]->m_caList.empty());
    change.m_nParam1 = 32767;
    EXPECT_EQ(RunAction(creature, change), CGameAIBase::ACTION_DONE);

    CAIAction force = MakeAimedAction(CAIAction::FORCEAISCRIPT, other, CGameAIBase::SCRIPT_LEVEL_CLASS);
    force.m_sString1 = "GUARD";
    EXPECT_EQ(RunAction(creature, force), CGameAIBase::ACTION_DONE);
    ASSERT_NE(other.m_pScripts[CGameAIBase::SCRIPT_LEVEL_CLASS], nullptr);
    EXPECT_EQ(other.m_pScripts[CGameAIBase::SCRIPT_LEVEL_CLASS]->m_caList.size(), 1u);
    EXPECT_EQ(creature.m_pScripts[CGameAIBase::SCRIPT_LEVEL_CLASS], nullptr);

    // At itself it is a change of its own script.
    force = MakeAimedAction(CAIAction::FORCEAISCRIPT, creature, CGameAIBase::SCRIPT_LEVEL_RACE);
    force.m_sString1 = "GUARD";
    EXPECT_EQ(RunAction(creature, force), CGameAIBase::ACTION_DONE);
    EXPECT_NE(creature.m_pScripts[CGameAIBase::SCRIPT_LEVEL_RACE], nullptr);

    force.m_target = CAIObjectType::WithInstance(0x7FFF0001);
    EXPECT_EQ(RunAction(creature, force), CGameAIBase::ACTION_ERROR);
}

// The markers' colours, moved by the difference of start and end, each channel kept to a byte.
TEST_F(SignalActions, AFloatingTextTakesItsColourFromTheAllegianceUnlessOneIsSet) {
    Actor& actor = Place<Actor>();
    const std::pair<uint8_t, uint32_t> cases[] = {
        {CAIObjectType::EA_INANIMATE, 0xC66473},
        {0, 0x008000},
        // Red 0x00 - 0x40 · 64 / 128 = -0x20, green 0x80 - 0x7F · 64 / 128 = 0x41, blue 0x00 - 0xFF · 64 / 128 = -0x7F.
        {64, 0x8141E0},
        {CAIObjectType::EA_NEUTRAL, 0xFFFF40},
        {CAIObjectType::EA_ENEMY, 0xDEFE81},
    };
    for (auto [allegiance, expected] : cases) {
        actor.SetAIType(CAIObjectType(allegiance, 0, 0, 0, 0, 0, 0, actor.GetId()));
        EXPECT_EQ(actor.GetTextColor(nullptr), expected) << int{allegiance};
    }
    actor.m_nTextColor = 0x123456;
    uint32_t own = 0;
    EXPECT_EQ(actor.GetTextColor(&own), 0x123456u);
    EXPECT_EQ(own, 0x123456u);
}

TEST_F(SignalActions, FloatingTextsShowOnlyInTheVisibleAreaAndEndByOwner) {
    ASSERT_EQ(Game().GetVisibleArea(), m_area);
    Actor& actor = Place<Actor>();
    Actor& target = Place<Actor>();
    // Each owner, and whether its text ends by the next tick: one that waits for its place lasts a tick more.
    const auto floaters = [&] {
        std::vector<std::pair<int32_t, bool>> owners;
        const auto nextTick = static_cast<int32_t>(GameTime()) + 1;
        for (const auto& floater : m_area->GetFloaters()) {
            owners.emplace_back(floater->GetOwnerID(), floater->CheckDestroy() || floater->GetDuration() <= nextTick);
        }
        return owners;
    };

    EXPECT_EQ(RunAction(actor, MakeAction(CAIAction::FLOATTEXTATPOINT, 1)), CGameAIBase::ACTION_DONE);
    EXPECT_EQ(RunAction(actor, MakeAction(CAIAction::FLOATTEXTATPOINT, 2)), CGameAIBase::ACTION_DONE);
    EXPECT_EQ(RunAction(actor, MakeAimedAction(CAIAction::FLOATTEXT, target, 3)), CGameAIBase::ACTION_DONE);
    // An empty list floats reference -1.
    CAIAction listed = MakeAimedAction(CAIAction::FLOATLISTEDTEXT, actor);
    listed.m_sString1 = "NOLIST";
    EXPECT_EQ(RunAction(actor, listed), CGameAIBase::ACTION_DONE);
    using Owners = std::vector<std::pair<int32_t, bool>>;
    EXPECT_EQ(floaters(),
              (Owners{{NO_OBJECT, true}, {NO_OBJECT, false}, {target.GetId(), false}, {actor.GetId(), false}}))
        << "the second text at a point ends the first";

    EXPECT_EQ(RunAction(target, MakeAction(CAIAction::KILLFLOATMESSAGE)), CGameAIBase::ACTION_DONE);
    EXPECT_EQ(floaters(),
              (Owners{{NO_OBJECT, true}, {NO_OBJECT, false}, {target.GetId(), true}, {actor.GetId(), false}}));

    CGameArea& elsewhere = MakeTestArea("AR0200");
    ASSERT_EQ(Game().GetVisibleArea(), m_area);
    Actor& away = *Game().GetObjectArray().Add(std::make_unique<Actor>());
    away.CGameObject::AddToArea(&elsewhere, {100, 100}, 0, CGameObject::LIST_FRONT);
    EXPECT_EQ(RunAction(away, MakeAction(CAIAction::FLOATTEXTATPOINT, 1)), CGameAIBase::ACTION_DONE);
    EXPECT_TRUE(elsewhere.GetFloaters().empty());
}

TEST_F(SignalActions, ASoundIsPlayedAndNothingIsSent) {
    Actor& actor = Place<Actor>();
    for (const int mode : {0, 3}) {
        ScopedEngineMode engine(mode);
        for (const int16_t id : {CAIAction::PLAYSOUND, CAIAction::PLAYSOUNDATVIEW}) {
            CAIAction play(id);
            play.m_sString1 = "NOSOUND";
            EXPECT_EQ(RunAction(actor, play), CGameAIBase::ACTION_DONE);
        }
    }
    EXPECT_EQ(Messages().GetCount(), 0u);
}

}  // namespace
