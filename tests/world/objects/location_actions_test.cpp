// Places kept in variables, moves between areas, orders, the export of the party and the session's
// synchronisation, as script actions.
#include <gtest/gtest.h>

#include "foundation/files.h"
#include "net/host/host_messages.h"
#include "net/messages/message_handler.h"
#include "world/area/area.h"
#include "world/objects/actor.h"
#include "world/objects/door.h"
#include "world/objects/script_holders.h"
#include "world/rules/variable_hash.h"
#include "world/script/trigger_ids.h"

namespace {

using A = CAIAction;
using B = CGameAIBase;

constexpr int32_t GONE = 987654;  // the id of no object

class LocationActions : public ObjectsTest {
protected:
    static CAIAction Location(int16_t id, const char* scope, const char* name, CPoint point) {
        CAIAction action(id);
        action.m_sString1 = scope;
        action.m_sString2 = name;
        action.m_ptDest = point;
        return action;
    }
    static int16_t Run(CGameAIBase& actor, const CAIAction& action) {
        actor.SetCurrAction(action);
        return actor.ExecuteAction();
    }
};

TEST_F(LocationActions, ALocationIsPackedIntoTheTableItsScopeNames) {
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_NEUTRAL);
    struct Case {
        const char* scope;
        CVariableHash* table;
    };
    const Case cases[] = {
        {"GLOBAL", &Game().GetVariables()}, {"global", &Game().GetVariables()},     {"MYAREA", &m_area->m_variables},
        {"AR0100", &m_area->m_variables},   {"LOCALS", &creature.m_localVariables},
    };
    for (const Case& c : cases) {
        c.table->ClearAll();
        EXPECT_EQ(Run(creature, Location(A::SAVELOCATION, c.scope, "home", {100, 200})), B::ACTION_DONE) << c.scope;
        EXPECT_EQ(c.table->PeekValue("HOME"), 6553800) << c.scope;
    }

    // The message names the area for "MYAREA", and every machine writes the same value again.
    m_area->m_variables.ClearAll();
    Run(creature, Location(A::SAVELOCATION, "MYAREA", "HOME", {1, 2}));
    m_area->m_variables.ClearAll();
    Messages().AsynchronousUpdate();
    EXPECT_EQ(m_area->m_variables.PeekValue("HOME"), 65538);
}

TEST_F(LocationActions, ALocationWithNoTableToHoldItChangesNothing) {
    Actor& door = Place<Actor>();
    Game().GetVariables().ClearAll();
    EXPECT_EQ(Run(door, Location(A::SAVELOCATION, "LOCALS", "HOME", {5, 6})), B::ACTION_DONE);
    EXPECT_EQ(Run(door, Location(A::SAVELOCATION, "AR9999", "HOME", {5, 6})), B::ACTION_DONE);
    EXPECT_EQ(Run(door, Location(A::SAVELOCATION, "", "", {5, 6})), B::ACTION_DONE);
    Messages().AsynchronousUpdate();
    EXPECT_EQ(Game().GetVariables().PeekValue("HOME", -1), -1);
}

TEST_F(LocationActions, AnObjectsLocationNeedsTheObject) {
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_NEUTRAL, {30, 40});
    Actor& holder = Place<Actor>();
    CAIAction action = Location(A::SAVEOBJECTLOCATION, "GLOBAL", "SEEN", {});
    action.m_target = CAIObjectType::WithInstance(creature.GetId());
    EXPECT_EQ(Run(holder, action), B::ACTION_DONE);
    EXPECT_EQ(Game().GetVariables().PeekValue("SEEN"), 30 * 65536 + 40);

    action.m_target = CAIObjectType::WithInstance(GONE);
    EXPECT_EQ(Run(holder, action), B::ACTION_ERROR);
}

TEST_F(LocationActions, ARessurectionPlaceKeepsPointAndAreaInTheTableOfItsId) {
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_NEUTRAL);
    struct Case {
        int16_t id;
        CVariableHash* table;
    };
    const Case cases[] = {{A::DEATHMATCHPOSITIONINGAME, &Game().GetVariables()},
                          {A::DEATHMATCHPOSITIONINAREA, &m_area->m_variables},
                          {A::DEATHMATCHPOSITIONINCREATURE, &creature.m_localVariables}};
    for (const Case& c : cases) {
        CAIAction action = Location(c.id, "AR0700", "", {300, 400});
        action.m_nParam1 = 2;
        EXPECT_EQ(Run(creature, action), B::ACTION_DONE) << c.id;
        const CVariable* variable = c.table->FindKey("DEATHMATCH_RESURRECT2");
        ASSERT_NE(variable, nullptr) << c.id;
        EXPECT_EQ(variable->m_nValue, 300);
        EXPECT_EQ(variable->m_dwValue, 400u);
        EXPECT_EQ(variable->m_szText, "AR0700");
    }

    // Only creatures have tables of their own.
    Actor& door = Place<Actor>();
    CAIAction action = Location(A::DEATHMATCHPOSITIONINCREATURE, "AR0700", "", {1, 1});
    action.m_nParam1 = 32767;
    EXPECT_EQ(Run(door, action), B::ACTION_DONE);
    Messages().AsynchronousUpdate();
    EXPECT_EQ(Game().GetVariables().FindKey("DEATHMATCH_RESURRECT32767"), nullptr);
}

TEST_F(LocationActions, AnOrderReachesItsTargetAsAnEvent) {
    Actor& giver = Place<Actor>();
    CGameSprite& taker = PlaceCreature(CAIObjectType::EA_NEUTRAL);
    CAIAction order = MakeAction(A::GIVEORDER, 12);
    order.m_target = CAIObjectType::WithInstance(taker.GetId());
    EXPECT_EQ(Run(giver, order), B::ACTION_DONE);
    Messages().AsynchronousUpdate();
    const auto order12 = [](const CAITrigger& t) {
        return t.m_nTriggerID == CAITrigger::RECEIVEDORDER && t.m_nParam1 == 12;
    };
    EXPECT_TRUE(std::ranges::any_of(taker.m_pendingTriggers, order12));

    order.m_target = CAIObjectType::WithInstance(GONE);
    EXPECT_EQ(Run(giver, order), B::ACTION_ERROR);
}

TEST_F(LocationActions, ThePartysOwnCharactersAreExportedUnderARunningNumber) {
    const bool made[] = {true, false, true};
    for (int slot = 0; slot < 3; ++slot) {
        CGameSprite& member = PlaceMember(slot);
        if (made[slot]) member.m_baseStats.m_flags |= CCreatureFileHeader::FLAG_PLAYER_CHARACTER;
    }
    Actor& holder = Place<Actor>();
    CAIAction action(A::EXPORTPARTY);
    action.m_sString1 = "PARTY";
    EXPECT_EQ(Run(holder, action), B::ACTION_DONE);
    EXPECT_TRUE(FileExists("home:/characters/PARTY1.chr"));
    EXPECT_TRUE(FileExists("home:/characters/PARTY2.chr"));
    EXPECT_FALSE(FileExists("home:/characters/PARTY3.chr"));

    // A stem that would lead out of the characters' folder writes nothing anywhere.
    for (const char* stem : {"../X", "/tmp/X", "..", "A\\B"}) {
        action.m_sString1 = stem;
        EXPECT_EQ(Run(holder, action), B::ACTION_DONE) << stem;
    }
    EXPECT_FALSE(FileExists("home:/X1.chr"));
    EXPECT_FALSE(FileExists("home:/characters/..1.chr"));
}

TEST_F(LocationActions, TheSynchronisationAsksFirstAndWaitsForTheAnswerWhenIssuedAgain) {
    Actor& holder = Place<Actor>();
    EXPECT_EQ(Run(holder, CAIAction(A::MULTIPLAYERSYNCH)), B::ACTION_DONE) << "no session";

    CTavoshMessage& host = HostMessages();
    for (const bool isHost : {true, false}) {
        OpenSession(isHost);
        bool& answered = isHost ? host.m_bSynchDone : host.m_bSynchReplied;
        EXPECT_EQ(Run(holder, CAIAction(A::MULTIPLAYERSYNCH)), B::ACTION_ERROR) << isHost;
        EXPECT_EQ(Run(holder, CAIAction(A::MULTIPLAYERSYNCH)), B::ACTION_NORMAL) << isHost;
        answered = true;
        EXPECT_EQ(Run(holder, CAIAction(A::MULTIPLAYERSYNCH)), B::ACTION_DONE) << isHost;
        EXPECT_FALSE(host.m_bSynchRequested || host.m_bSynchReplied || host.m_bSynchRunning || host.m_bSynchDone);
    }
}

TEST_F(LocationActions, ThePanicMovesChangeNothingOutsideASession) {
    Actor& holder = Place<Actor>();
    CAIAction action = Location(A::LEAVEAREALUAPANICENTRY, "AR0200", "NOWHERE", {});
    for (const int32_t facing : {0, -32768, 32767}) {
        action.m_nParam1 = facing;
        EXPECT_EQ(Run(holder, action), B::ACTION_DONE);
    }
    EXPECT_EQ(Run(holder, Location(A::LEAVEAREALUAPANIC, "", "", {-1, -1})), B::ACTION_DONE);
}

TEST_F(LocationActions, AMoveToAnObjectNeedsTheObject) {
    Actor& holder = Place<Actor>();
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_NEUTRAL);
    for (const int16_t id : {A::MOVEGLOBALOBJECT, A::MOVEGLOBALOBJECTTOVIEWEDGE}) {
        CAIAction action(id);
        action.m_target = CAIObjectType::WithInstance(creature.GetId());
        action.m_target2 = CAIObjectType::WithInstance(GONE);
        EXPECT_EQ(Run(holder, action), B::ACTION_ERROR) << id;
        action.m_target = CAIObjectType::WithInstance(GONE);
        EXPECT_EQ(Run(holder, action), B::ACTION_ERROR) << id;
    }
}

// On a creature, a door and an area's holder, with nothing, with the largest values and with selectors of no object.
TEST_F(LocationActions, TheirActionsTakeEmptyAndExtremeArgumentsInTheirStride) {
    const int16_t ids[] = {A::GIVEORDER,
                           A::MULTIPLAYERSYNCH,
                           A::LEAVEAREALUAPANIC,
                           A::LEAVEAREALUAPANICENTRY,
                           A::MOVEGLOBAL,
                           A::MOVEGLOBALOBJECT,
                           A::MOVEGLOBALOBJECTTOVIEWEDGE,
                           A::SAVELOCATION,
                           A::SAVEOBJECTLOCATION,
                           A::DEATHMATCHPOSITIONINGAME,
                           A::DEATHMATCHPOSITIONINAREA,
                           A::DEATHMATCHPOSITIONINCREATURE,
                           A::EXPORTPARTY,
                           A::TELEPORTPARTY,
                           A::DIALOGUE,
                           A::DIALOGUEFORCED,
                           A::STARTDIALOG,
                           A::STARTDIALOGNOSET,
                           A::STARTDIALOGFORCED,
                           A::STARTDIALOGNOSETFORCED,
                           A::STARTDIALOGONCE,
                           A::STARTDIALOGONCEFORCED,
                           A::STARTDIALOGNONAME,
                           A::PLAYERDIALOG,
                           A::INTERACT,
                           A::SETDIALOG,
                           A::JOINPARTY,
                           A::JOINPARTYOVERRIDE,
                           A::LEAVEPARTY,
                           A::RESETAISCRIPT};
    const auto arguments = [](int16_t id, int variant) {
        CAIAction action(id);
        if (variant == 1) {
            action.m_nParam1 = 32767;
            action.m_nParam2 = -32768;
            action.m_nParam3 = -1;
            action.m_ptDest = {32767, -32768};
            action.m_sString1 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
            action.m_sString2 = "..";
        } else if (variant == 3) {
            action.m_nParam1 = action.m_nParam3 = INT32_MIN;
            action.m_nParam2 = INT32_MAX;
            action.m_ptDest = {INT32_MAX, INT32_MIN};
            action.m_sString1 = "MYAREA";
            action.m_sString2 = "/";
        } else if (variant == 2) {
            action.m_nParam1 = -32768;
            action.m_ptDest = {-1, -1};
            for (CAIObjectType* selector : {&action.m_target, &action.m_target2})
                *selector = CAIObjectType::WithInstance(GONE);
        }
        return action;
    };
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_NEUTRAL);
    CGameDoor& door = *Game().GetObjectArray().Add(std::make_unique<CGameDoor>(SAreaFileDoorWrapper{}));
    door.CGameObject::AddToArea(m_area, {50, 50}, 0, CGameObject::LIST_FRONT);
    CGameAIArea& holder = Place<CGameAIArea>();
    for (CGameAIBase* actor : std::initializer_list<CGameAIBase*>{&creature, &door, &holder}) {
        for (const int16_t id : ids) {
            for (int variant = 0; variant < 4; ++variant) {
                actor->SetCurrAction(arguments(id, variant));
                for (int step = 0; step < 3; ++step) {
                    const int16_t result = actor->ExecuteAction();
                    EXPECT_GE(result, B::ACTION_STOPPED) << id;
                    EXPECT_LE(result, B::ACTION_INTERRUPTABLE) << id;
                }
                Messages().AsynchronousUpdate();
            }
        }
    }
}

}  // namespace
