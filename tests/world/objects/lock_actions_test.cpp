#include <gtest/gtest.h>

#include "net/messages/message_handler.h"
#include "support/engine_mode.h"
#include "world/objects/actor.h"
#include "world/objects/container.h"
#include "world/objects/door.h"
#include "world/objects/static_animation.h"
#include "world/objects/tiled_area_object.h"
#include "world/objects/trigger_region.h"

namespace {

using Door = CGameDoor;
using Container = CGameContainer;
using Region = CGameTrigger;

class LockActions : public ObjectsTest {
protected:
    void SetUp() override {
        ObjectsTest::SetUp();
        m_actor = &Place<Actor>();
    }

    CGameDoor& MakeDoor(uint32_t flags, const char* name = "Gate") {
        SAreaFileDoorWrapper stored;
        stored.record.name = name;
        auto& door = *Game().GetObjectArray().Add(std::make_unique<CGameDoor>(stored));
        door.CGameObject::AddToArea(m_area, {50, 50}, 0, CGameObject::LIST_FRONT);
        door.m_flags = flags;
        return door;
    }
    CGameContainer& MakeChest(uint32_t flags) {
        CGameContainer& chest = *CGameContainer::CreatePile(*m_area, {200, 200, 220, 220});
        chest.m_flags = flags;
        return chest;
    }
    CGameTrigger& MakeRegion(uint16_t kind, const char* name = "Exit", uint32_t flags = 0) {
        STriggerObjectWrapper stored;
        stored.record.name = name;
        stored.record.type = kind;
        stored.record.flags = flags;
        stored.record.bounds = {{300, 300}, {340, 340}};
        return *CGameTrigger::Create(*m_area, stored);
    }

    // Runs the action on the object, then the messages it sent, as the next frame would.
    int16_t Run(int16_t id, const CGameObject* target, int32_t param1 = 0, int32_t param2 = 0, const char* text = "") {
        CAIAction action(id, {}, param1, param2);
        if (target) action.m_target = CAIObjectType::WithInstance(target->GetId());
        action.m_sString1 = text;
        m_actor->SetCurrAction(action);
        const int16_t result = m_actor->ExecuteAction();
        Messages().AsynchronousUpdate();
        return result;
    }

    // What the object's scripts have heard of locks and traps.
    static std::vector<int16_t> Heard(CGameAIBase& object) {
        constexpr int16_t TOLD[] = {CAITrigger::OPENED, CAITrigger::CLOSED, CAITrigger::DISARMED, CAITrigger::UNLOCKED};
        std::vector<int16_t> ids;
        for (const CAITrigger& trigger : object.m_pendingTriggers) {
            if (std::ranges::find(TOLD, trigger.m_nTriggerID) != std::end(TOLD)) ids.push_back(trigger.m_nTriggerID);
        }
        object.m_pendingTriggers.clear();
        return ids;
    }

    Actor* m_actor = nullptr;
};

using Ids = std::vector<int16_t>;
constexpr int16_t DONE = CGameAIBase::ACTION_DONE;
constexpr int16_t ERROR = CGameAIBase::ACTION_ERROR;

TEST_F(LockActions, EveryActionWithoutItsTargetFailsButTheSearchByName) {
    const int16_t ids[] = {CAIAction::OPENDOOR,
                           CAIAction::CLOSEDOOR,
                           CAIAction::LOCK,
                           CAIAction::UNLOCK,
                           CAIAction::DETECTSECRETDOOR,
                           CAIAction::ATTACHTRANSITIONTODOOR,
                           CAIAction::REMOVETRAPS,
                           CAIAction::CONTAINERENABLE,
                           CAIAction::CHANGETILESTATE,
                           CAIAction::TRIGGERACTIVATION,
                           CAIAction::SETPORTALCURSOR};
    Actor& stranger = Place<Actor>();  // of no kind that any of them takes
    for (const int16_t id : ids) {
        EXPECT_EQ(Run(id, nullptr, 32767, -1), ERROR) << id;
        EXPECT_EQ(Run(id, &stranger, -32768, 32767), ERROR) << id;
    }
    EXPECT_EQ(Run(CAIAction::ENABLECORPSECONTAINER, nullptr, 1), DONE);
    EXPECT_EQ(Run(CAIAction::ENABLECORPSECONTAINER, nullptr, 0, 0, "nobody"), DONE);
}

TEST_F(LockActions, ADoorOpensAndClosesOnlyWhenItIsNotSoAlready) {
    Door& door = MakeDoor(0);
    EXPECT_EQ(Run(CAIAction::CLOSEDOOR, &door), DONE);
    EXPECT_EQ(Heard(door), Ids{});

    EXPECT_EQ(Run(CAIAction::OPENDOOR, &door), DONE);
    EXPECT_TRUE(door.IsOpen());
    EXPECT_EQ(Heard(door), Ids{CAITrigger::OPENED});
    EXPECT_EQ(Run(CAIAction::OPENDOOR, &door), DONE);
    EXPECT_EQ(Heard(door), Ids{});

    EXPECT_EQ(Run(CAIAction::CLOSEDOOR, &door), DONE);
    EXPECT_FALSE(door.IsOpen());
    EXPECT_EQ(Heard(door), Ids{CAITrigger::CLOSED});
}

TEST_F(LockActions, AScriptPassesALockAndLeavesItLockedButACreatureWithoutTheKeyDoesNot) {
    Door& byScript = MakeDoor(Door::FLAG_LOCKED, "One");
    EXPECT_EQ(Run(CAIAction::OPENDOOR, &byScript), DONE);
    EXPECT_EQ(byScript.m_flags, Door::FLAG_OPEN | Door::FLAG_LOCKED);

    Door& byHand = MakeDoor(Door::FLAG_LOCKED, "Two");
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_NEUTRAL);
    CAIAction action(CAIAction::OPENDOOR);
    action.m_target = CAIObjectType::WithInstance(byHand.GetId());
    creature.SetCurrAction(action);
    creature.CGameAIBase::ExecuteAction();
    Messages().AsynchronousUpdate();
    EXPECT_EQ(byHand.m_flags, Door::FLAG_LOCKED);
}

TEST_F(LockActions, ADoorOfAnotherPlayerIsAskedToOpenAndChangesOnlyThere) {
    OpenSession(true);
    Door& door = MakeDoor(0);
    door.m_nOwnerPlayerId = 2;
    EXPECT_EQ(Run(CAIAction::OPENDOOR, &door), DONE);
    EXPECT_FALSE(door.IsOpen());
    EXPECT_EQ(Heard(door), Ids{});
}

TEST_F(LockActions, LockingAndUnlockingRaiseUnlockedAndChangeOnlyTheLockBit) {
    struct Case {
        bool door;
        uint32_t flags;
        int16_t action;
        uint32_t expected;
        bool raised;
    };
    constexpr uint32_t D = Door::FLAG_LOCKED, C = Container::FLAG_LOCKED, OTHER = 0x40;
    const Case cases[] = {
        {true, OTHER, CAIAction::LOCK, OTHER | D, true},    {true, OTHER | D, CAIAction::LOCK, OTHER | D, false},
        {true, OTHER | D, CAIAction::UNLOCK, OTHER, true},  {true, OTHER, CAIAction::UNLOCK, OTHER, false},
        {false, OTHER, CAIAction::LOCK, OTHER | C, true},   {false, OTHER | C, CAIAction::LOCK, OTHER | C, false},
        {false, OTHER | C, CAIAction::UNLOCK, OTHER, true}, {false, OTHER, CAIAction::UNLOCK, OTHER, false},
    };
    for (const Case& row : cases) {
        TrappedObject& object = row.door ? static_cast<TrappedObject&>(MakeDoor(row.flags))
                                         : static_cast<TrappedObject&>(MakeChest(row.flags));
        EXPECT_EQ(Run(row.action, &object), DONE);
        EXPECT_EQ(object.m_flags, row.expected) << row.door << " " << row.flags << " " << row.action;
        EXPECT_EQ(Heard(object), row.raised ? Ids{CAITrigger::UNLOCKED} : Ids{}) << row.door << " " << row.flags;
        EXPECT_TRUE(std::exchange(object.m_bForceActionPick, false));
    }
    EXPECT_EQ(Run(CAIAction::LOCK, &MakeRegion(Region::Record::PROXIMITY, "Trap")), ERROR);
}

TEST_F(LockActions, InTheCampaignLockingAnOpenDoorClosesItFirst) {
    const ScopedEngineMode campaign(ENGINE_MODE_CAMPAIGN);
    Door& door = MakeDoor(Door::FLAG_OPEN);
    EXPECT_EQ(Run(CAIAction::LOCK, &door), DONE);
    EXPECT_EQ(door.m_flags, Door::FLAG_LOCKED);
    EXPECT_EQ(Heard(door), (Ids{CAITrigger::CLOSED, CAITrigger::UNLOCKED}));
}

TEST_F(LockActions, RemovingATrapByScriptDisarmsWhatIsArmedAndWithinReach) {
    Door& door = MakeDoor(0);
    door.m_trap = {.armed = 1, .detected = 1};
    door.m_nOutlineTicks = 50;
    EXPECT_EQ(Run(CAIAction::REMOVETRAPS, &door), DONE);
    EXPECT_EQ(door.m_trap.armed, 0);
    EXPECT_EQ(door.m_trap.detected, 1);
    EXPECT_EQ(door.m_nOutlineTicks, 0);
    EXPECT_EQ(Heard(door), Ids{CAITrigger::DISARMED});

    Container& chest = MakeChest(0);
    chest.m_trap = {.armed = 1, .detected = 1};
    EXPECT_EQ(Run(CAIAction::REMOVETRAPS, &chest), DONE);
    EXPECT_EQ(chest.m_trap.armed + chest.m_trap.detected, 0);

    Region& shut = MakeRegion(Region::Record::PROXIMITY, "Shut", Region::FLAG_BEHIND_DOOR);
    shut.m_trap = {.armed = 1};
    EXPECT_EQ(Run(CAIAction::REMOVETRAPS, &shut), DONE);
    EXPECT_EQ(shut.m_trap.armed, 1);
    EXPECT_EQ(Heard(shut), Ids{});
    EXPECT_TRUE(shut.m_bForceActionPick);

    Container& plain = MakeChest(0);
    EXPECT_EQ(Run(CAIAction::REMOVETRAPS, &plain), DONE);
    EXPECT_EQ(Heard(plain), Ids{});
}

TEST_F(LockActions, ASecretDoorIsOutlinedEachTimeButFoundOnce) {
    Door& secret = MakeDoor(Door::FLAG_SECRET);
    EXPECT_EQ(Run(CAIAction::DETECTSECRETDOOR, &secret), DONE);
    EXPECT_EQ(secret.m_flags, Door::FLAG_SECRET | Door::FLAG_FOUND);
    EXPECT_EQ(secret.m_nOutlineTicks, 400);
    secret.m_nOutlineTicks = 0;
    EXPECT_EQ(Run(CAIAction::DETECTSECRETDOOR, &secret), DONE);
    EXPECT_EQ(secret.m_nOutlineTicks, 400);

    Door& plain = MakeDoor(0, "Plain");
    EXPECT_EQ(Run(CAIAction::DETECTSECRETDOOR, &plain), DONE);
    EXPECT_EQ(plain.m_nOutlineTicks, 0);
}

TEST_F(LockActions, ADoorTiedToARegionShutsItWhileClosed) {
    Region& exit = MakeRegion(Region::Record::TRAVEL, "Exit");
    Door& door = MakeDoor(0);
    EXPECT_EQ(Run(CAIAction::ATTACHTRANSITIONTODOOR, &door, 0, 0, "EXIT"), DONE);
    EXPECT_TRUE(exit.HasFlag(Region::FLAG_BEHIND_DOOR));
    EXPECT_EQ(Run(CAIAction::OPENDOOR, &door), DONE);
    EXPECT_FALSE(exit.HasFlag(Region::FLAG_BEHIND_DOOR));

    // A name longer than the field is cut, and then names nothing here.
    EXPECT_EQ(Run(CAIAction::ATTACHTRANSITIONTODOOR, &door, 0, 0, "Exit-of-a-name-far-too-long-for-any-field"), DONE);
    EXPECT_EQ(door.GetRecord().linkedRegion.View().size(), 24u);
}

TEST_F(LockActions, AContainerIsSwitchedByMessageOnlyWhenItChanges) {
    const std::tuple<uint32_t, int32_t, uint32_t> cases[] = {
        {0, 0, Container::FLAG_DISABLED},
        {Container::FLAG_DISABLED, 0, Container::FLAG_DISABLED},
        {Container::FLAG_DISABLED | Container::FLAG_LOCKED, -5, Container::FLAG_LOCKED},
        {0, 32767, 0},
    };
    for (const auto& [flags, param, expected] : cases) {
        Container& chest = MakeChest(flags);
        EXPECT_EQ(Run(CAIAction::CONTAINERENABLE, &chest, param), DONE);
        EXPECT_EQ(chest.m_flags, expected) << flags << " " << param;
    }
}

TEST_F(LockActions, TheSearchByNameTakesTheFirstListFirstAndChangesOnlyWhatItFinds) {
    CAreaFileStaticObject record;
    record.name = "Body";
    record.image = "BODY";
    CGameStatic* body = CGameStatic::Create(*m_area, record);
    ASSERT_NE(body, nullptr);
    Container& corpse = MakeChest(Container::FLAG_DISABLED);
    corpse.m_szScriptName = "Body";
    m_area->SortLists();
    ASSERT_EQ(body->GetVertListType(), CGameObject::LIST_FRONT);

    EXPECT_EQ(Run(CAIAction::ENABLECORPSECONTAINER, nullptr, 1, 0, "BODY"), DONE);
    EXPECT_TRUE((body->GetHeaderFlags() & CAreaFileStaticObject::FLAG_SHOWN) != 0);
    EXPECT_TRUE(corpse.HasFlag(Container::FLAG_DISABLED));
}

TEST_F(LockActions, TilesTakeTheWantedState) {
    STiledObjectWrapper stored;
    stored.record.name = "Bridge";
    CGameTiledObject& bridge = *CGameTiledObject::Create(*m_area, stored);
    const std::pair<int32_t, bool> steps[] = {{1, false}, {0, true}, {0, true}, {-1, false}};
    for (const auto& [param, secondary] : steps) {
        EXPECT_EQ(Run(CAIAction::CHANGETILESTATE, &bridge, param), DONE);
        EXPECT_EQ(bridge.ShowsSecondary(), secondary) << param;
    }
}

TEST_F(LockActions, ARegionIsSwitchedAndAPortalKeepsItsBits) {
    Region& trap = MakeRegion(Region::Record::PROXIMITY, "Trap");
    trap.m_nOutlineTicks = 9;
    EXPECT_EQ(Run(CAIAction::TRIGGERACTIVATION, &trap, 0), DONE);
    EXPECT_TRUE(trap.HasFlag(Region::FLAG_DEACTIVATED));
    EXPECT_EQ(trap.m_nOutlineTicks, 0);
    EXPECT_EQ(Run(CAIAction::TRIGGERACTIVATION, &trap, -1), DONE);
    EXPECT_FALSE(trap.HasFlag(Region::FLAG_DEACTIVATED));

    EXPECT_EQ(Run(CAIAction::SETPORTALCURSOR, &MakeRegion(Region::Record::INFO, "Sign"), 1, 1), ERROR);
    Region& portal = MakeRegion(Region::Record::TRAVEL, "Portal");
    EXPECT_EQ(Run(CAIAction::SETPORTALCURSOR, &portal, Region::PORTAL_USABLE | Region::PORTAL_SHOWN, 1), DONE);
    EXPECT_EQ(portal.m_trap.armed, 3);
    EXPECT_EQ(Run(CAIAction::SETPORTALCURSOR, &portal, Region::PORTAL_SHOWN, 0), DONE);
    EXPECT_EQ(portal.m_trap.armed, 1);
}

}  // namespace
