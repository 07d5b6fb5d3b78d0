// Which received typed messages a machine takes, by its role and by who sent them, before any handler runs.
#include <gtest/gtest.h>

#include "app/tavosh_mivrel.h"
#include "net/host/host_messages.h"
#include "net/messages/message_handler.h"
#include "screens/world/world_screen.h"
#include "support/game/session.h"
#include "support/game/test_game.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/object_array.h"
#include "world/game/remote_object_array.h"
#include "world/rules/multiplayer_settings.h"

namespace {

using M = CTavoshMessage;

// The slots of PretendSession, and their players' ids.
constexpr int HOST = 0;
constexpr int ANN = 1;
constexpr int BOB = 2;
constexpr int32_t ANN_ID = 22;
constexpr int32_t BOB_ID = 33;

Bytes Typed(uint8_t type, uint8_t subtype, const Bytes& payload = {}) {
    return EncodeFields(uint8_t{0xFF}, type, subtype, payload);
}

struct Case {
    const char* what;
    int local;  // the slot of the machine that receives it
    int sender;
    Bytes packet;
    bool taken;
};

class Catalogue : public testing::Test {
protected:
    Catalogue() { game.Start(); }
    ~Catalogue() override { Network().m_bSessionOpen = false; }

    static void Check(const std::vector<Case>& cases) {
        for (const Case& row : cases) {
            PretendSession(row.local);
            EXPECT_EQ(HostMessages().AcceptsMessage(row.sender, row.packet), row.taken) << row.what;
        }
    }

    TestGame game;
};

TEST_F(Catalogue, ARequestIsTakenOnTheHostAndAnAnnouncementOnAClientFromTheHost) {
    const Bytes lock = Typed(M::MSG_TYPE_MPSETTINGS, M::MSG_SUBTYPE_MPSETTINGS_LOCK_STATUS, {1});
    const Bytes time = Typed(M::MSG_TYPE_TIME_SYNCH, M::MSG_SUBTYPE_TIME_CHANGE, EncodeFields(uint32_t{15}));
    Check({
        {"a request, on the host", HOST, ANN, time, true},
        {"a request, on a client", BOB, ANN, time, false},
        {"an announcement, on a client from the host", ANN, HOST, lock, true},
        {"an announcement, on a client from another client", ANN, BOB, lock, false},
        {"an announcement, on the host", HOST, ANN, lock, false},
        {"a known type with an unknown subtype", HOST, ANN, Typed(M::MSG_TYPE_MPSETTINGS, 'z', {1}), false},
        {"an object message, which is not the catalogue's", HOST, ANN, Typed(M::MSG_TYPE_CMESSAGE, 37), false},
        {"chat", HOST, ANN,
         ToBytes("\x03"
                 "Ann"
                 "\x02"
                 "hi"),
         false},
        // An area note with an empty area name and text is the shortest.
        {"a note of the least length", HOST, ANN,
         Typed(M::MSG_TYPE_AREAMAP, M::MSG_SUBTYPE_AREAMAP_ADD_NOTE, Bytes(17)), true},
        {"a note a byte short", HOST, ANN, Typed(M::MSG_TYPE_AREAMAP, M::MSG_SUBTYPE_AREAMAP_ADD_NOTE, Bytes(16)),
         false},
        {"the transport's own queue", HOST, -1, time, false},
        {"an empty slot", HOST, 4, time, false},
    });
}

TEST_F(Catalogue, OnlyTheHostAnswersADemandOrGrantsAPermission) {
    const Bytes resource = Typed(M::MSG_TYPE_RESOURCE, M::MSG_SUBTYPE_RESOURCE_REPLY,
                                 EncodeFields(uint8_t{4}, 'M', 'E', 'N', 'U', int32_t{RES_ARE}, int32_t{0}));
    for (const uint8_t type : {M::MSG_TYPE_DIALOG, M::MSG_TYPE_LEAVEAREALUA, M::MSG_TYPE_LEAVEAREANAME}) {
        const Bytes grant = Typed(type, 'r', {1});
        Check({
            {"a grant from the host", ANN, HOST, grant, true},
            {"a grant from another client", ANN, BOB, grant, false},
            {"a grant sent to the host", HOST, ANN, grant, false},
        });
    }
    Check({
        {"a resource from the host", ANN, HOST, resource, true},
        {"a resource from another client", ANN, BOB, resource, false},
        {"a resource sent to the host", HOST, ANN, resource, false},
    });
}

TEST_F(Catalogue, ASettingsChangeNeedsTheLeadersPermissionAndItsExactLength) {
    PretendSession(HOST);
    CMultiplayerSettings& settings = Game().GetMultiplayerSettings();
    settings.SetPermission(ANN, CGamePermission::LEADER, true, false);
    settings.SetPermission(BOB, CGamePermission::LEADER, false, false);
    const auto permission = [](size_t length) {
        Bytes payload = EncodeFields(BOB_ID, int32_t{CGamePermission::LEADER}, uint8_t{1});
        payload.resize(length);
        return Typed(M::MSG_TYPE_MPSETTINGS, M::MSG_SUBTYPE_MPSETTINGS_PERMISSION, payload);
    };
    Check({
        {"from the leader", HOST, ANN, permission(9), true},
        {"from one who is not", HOST, BOB, permission(9), false},
        {"a byte short", HOST, ANN, permission(8), false},
        {"a byte long", HOST, ANN, permission(10), false},
        {"the host's record, on a client", BOB, HOST, permission(9), true},
    });
}

TEST_F(Catalogue, FourTakeAnySenderOnPurpose) {
    const Bytes suggestion = Typed(M::MSG_TYPE_RESOURCE, M::MSG_SUBTYPE_RESOURCE_SUGGESTION,
                                   EncodeFields(int32_t{RES_ARE}, uint32_t{0}, 'F', 'I', 'E', 'L', 'D'));
    const Bytes reveal = Typed(M::MSG_TYPE_MAPWORLD, M::MSG_SUBTYPE_MAPWORLD_REVEAL_AREA, {1, 0});
    const Bytes gore = Typed(M::MSG_TYPE_MPSETTINGS, M::MSG_SUBTYPE_MPSETTINGS_GORE_LEVEL, EncodeFields(0u, 0u));
    const Bytes demand = Typed(M::MSG_TYPE_MPSETTINGS, M::MSG_SUBTYPE_MPSETTINGS_FULLDEMAND);
    PretendSession(HOST);
    Game().GetMultiplayerSettings().SetPermission(BOB, CGamePermission::LEADER, false, false);
    Check({
        {"a suggestion, on the host", HOST, BOB, suggestion, true},
        {"a suggestion, from another client", ANN, BOB, suggestion, true},
        {"a revealed area, from another client", ANN, BOB, reveal, true},
        {"a gore requirement, from one who leads nothing", HOST, BOB, gore, true},
        {"a settings demand", HOST, BOB, demand, true},
        {"a gore requirement, on a client", ANN, HOST, gore, false},
    });
}

TEST_F(Catalogue, WhatAPayloadSaysOfItsSenderMustHold) {
    PretendSession(HOST);
    Game().GetMultiplayerSettings().m_controllers = {ANN_ID, BOB_ID, 11, 0, 0, 0};
    CGameSprite& bobs = *Game().GetObjectArray().Add(std::make_unique<CGameSprite>());
    Game().GetRemoteObjectArray().InitiateControl({BOB_ID, 7}, bobs);

    const auto ready = [](int32_t player) {
        return Typed(M::MSG_TYPE_MPSETTINGS, M::MSG_SUBTYPE_MPSETTINGS_PLAYER_READY, EncodeFields(player, uint8_t{1}));
    };
    const auto characterReady = [](int32_t slot) {
        return Typed(M::MSG_TYPE_MPSETTINGS, M::MSG_SUBTYPE_MPSETTINGS_CHAR_READY, EncodeFields(slot, uint8_t{1}));
    };
    const auto control = [](int32_t requester) {
        return Typed(M::MSG_TYPE_OBJECT, M::MSG_SUBTYPE_OBJECT_CONTROL_REQUEST,
                     EncodeFields(BOB_ID, int32_t{7}, requester, int32_t{3}));
    };
    const Bytes deletion = Typed(M::MSG_TYPE_OBJECT, M::MSG_SUBTYPE_OBJECT_DELETE_REQUEST, EncodeFields(BOB_ID, 7));
    const auto update = [](int16_t slot) {
        return Typed(M::MSG_TYPE_PLAYERCHAR, M::MSG_SUBTYPE_PLAYERCHAR_UPDATE_REPLY, EncodeFields(slot, uint8_t{0}));
    };
    Check({
        {"ready, for itself", HOST, ANN, ready(ANN_ID), true},
        {"ready, for another", HOST, ANN, ready(BOB_ID), false},
        {"a character it controls", HOST, BOB, characterReady(1), true},
        {"a character it does not", HOST, BOB, characterReady(0), false},
        {"a character past the last slot", HOST, BOB, characterReady(6), false},
        {"a character the host controls, on a client", ANN, HOST, characterReady(2), true},
        {"a character the host does not control, on a client", ANN, HOST, characterReady(0), false},
        {"control, for itself", HOST, ANN, control(ANN_ID), true},
        {"control, for another", HOST, ANN, control(BOB_ID), false},
        {"removing its own object", HOST, BOB, deletion, true},
        {"removing another's", HOST, ANN, deletion, false},
        {"the state of its character", ANN, BOB, update(1), true},
        {"the state of another's", ANN, BOB, update(0), false},
        {"the state of any, from the host", ANN, HOST, update(0), true},
    });
}

TEST_F(Catalogue, AGrantedPermissionToTalkLapsesOnTheSixthFrameUnlessTaken) {
    PretendSession(ANN);
    CTavoshMessage& host = HostMessages();
    host.m_bDialogRequestPending = host.m_bDialogReplyArrived = true;
    host.m_nDialogReplyCountdown = 5;  // as the reply sets it
    for (const int left : {4, 3, 2, 1, 0}) {
        Messages().AsynchronousUpdate();
        EXPECT_EQ(host.m_nDialogReplyCountdown, left);
    }
    Messages().AsynchronousUpdate();
    EXPECT_FALSE(host.m_bDialogRequestPending) << "given back";
    EXPECT_FALSE(host.m_bDialogReplyArrived);
    EXPECT_EQ(host.m_nDialogReplyCountdown, 0);

    host.m_bDialogReplyArrived = true;
    host.m_nDialogReplyCountdown = 5;
    Messages().AsynchronousUpdate();
    EXPECT_EQ(host.m_nDialogReplyCountdown, 5) << "nothing counts once the conversation took it";
}

}  // namespace

namespace {

// The shortest payload that each takes.
struct Kind {
    const char* what;
    uint8_t type;
    uint8_t subtype;
    size_t length;
};

constexpr Kind REQUESTS[] = {
    {"a dialogue request", M::MSG_TYPE_DIALOG, M::MSG_SUBTYPE_DIALOG_PERMIT_REQUEST, 1},
    {"a dialogue given back", M::MSG_TYPE_DIALOG, M::MSG_SUBTYPE_DIALOG_CANCEL_REQUEST, 1},
    {"a chapter request", M::MSG_TYPE_CHAPTER, M::MSG_SUBTYPE_CHAPTER_ADVANCE_REQUEST, 2},
    {"a movie request", M::MSG_TYPE_MOVIES, M::MSG_SUBTYPE_MOVIES_REQUEST, 1},
    {"the end credits", M::MSG_TYPE_MOVIES, M::MSG_SUBTYPE_MOVIES_ENDCREDITS, 0},
    {"a pause request", M::MSG_TYPE_PAUSING, M::MSG_SUBTYPE_PAUSING_PERMIT_REQUEST, 2},
    {"a jump of the clock", M::MSG_TYPE_TIME_SYNCH, M::MSG_SUBTYPE_TIME_CHANGE, 4},
    {"a scripted exit", M::MSG_TYPE_LEAVEAREALUA, M::MSG_SUBTYPE_LEAVEAREALUA_PERMIT_REQUEST, 20},
    {"a forced move", M::MSG_TYPE_LEAVEAREALUA, M::MSG_SUBTYPE_LEAVEAREALUA_PANIC_REQUEST, 12},
    {"an exit by a region", M::MSG_TYPE_LEAVEAREANAME, M::MSG_SUBTYPE_LEAVEAREANAME_PERMIT_REQUEST, 17},
    {"a biography", M::MSG_TYPE_BIOGRAPHY, M::MSG_SUBTYPE_BIOGRAPHY_CHANGE, 5},
    {"a journal entry", M::MSG_TYPE_JOURNAL, M::MSG_SUBTYPE_JOURNAL_ADD_ENTRY, 14},
    {"a quest done", M::MSG_TYPE_JOURNAL, M::MSG_SUBTYPE_JOURNAL_SET_DONE, 4},
    {"an entry removed", M::MSG_TYPE_JOURNAL, M::MSG_SUBTYPE_JOURNAL_DELETE_ENTRY, 4},
    {"a player's entry", M::MSG_TYPE_JOURNAL, M::MSG_SUBTYPE_JOURNAL_ADD_USER_ENTRY, 23},
    {"an entry changed", M::MSG_TYPE_JOURNAL, M::MSG_SUBTYPE_JOURNAL_CHANGE_ENTRY, 13},
    {"a map note", M::MSG_TYPE_AREAMAP, M::MSG_SUBTYPE_AREAMAP_ADD_NOTE, 17},
    {"a predefined note", M::MSG_TYPE_AREAMAP, M::MSG_SUBTYPE_AREAMAP_ADD_A_NOTE, 17},
    {"a ballot", M::MSG_TYPE_DELETEAREA, M::MSG_SUBTYPE_DELETEAREA_RETURNBALLOT, 2},
    {"a world map request", M::MSG_TYPE_MAPWORLD, M::MSG_SUBTYPE_MAPWORLD_REQUEST, 4},
    {"a world map given up", M::MSG_TYPE_MAPWORLD, M::MSG_SUBTYPE_MAPWORLD_CANCEL_REQUEST, 0},
    {"a journey", M::MSG_TYPE_MAPWORLD, M::MSG_SUBTYPE_MAPWORLD_ANNOUNCE_AREAREQUEST, 13},
    {"a reform of the party", M::MSG_TYPE_REFORMPARTY, M::MSG_SUBTYPE_REFORMPARTY_REQUEST, 0},
    {"a rest", M::MSG_TYPE_RESTING, M::MSG_SUBTYPE_RESTING_REQUEST, 10},
    {"a synchronisation", M::MSG_TYPE_MPSYNCH, M::MSG_SUBTYPE_MPSYNCH_REQUEST, 0},
    {"a text screen request", M::MSG_TYPE_TEXT_SCREEN, M::MSG_SUBTYPE_TEXT_SCREEN_REQUEST, 1},
};

constexpr Kind ANNOUNCEMENTS[] = {
    {"a dialogue granted", M::MSG_TYPE_DIALOG, M::MSG_SUBTYPE_DIALOG_PERMIT_REPLY, 1},
    {"use it or give it back", M::MSG_TYPE_DIALOG, M::MSG_SUBTYPE_DIALOG_KILL_OR_USE, 0},
    {"a chapter", M::MSG_TYPE_CHAPTER, M::MSG_SUBTYPE_CHAPTER_ADVANCE_ANNOUNCE, 2},
    {"a movie", M::MSG_TYPE_MOVIES, M::MSG_SUBTYPE_MOVIES_ANNOUNCE, 1},
    {"the pause", M::MSG_TYPE_PAUSING, M::MSG_SUBTYPE_PAUSING_ANNOUNCE, 9},
    {"a signal request", M::MSG_TYPE_SIGNAL, M::MSG_SUBTYPE_SIGNAL_REQUEST, 1},
    {"the time", M::MSG_TYPE_TIME_SYNCH, M::MSG_SUBTYPE_TIME_SYNCH_BROADCAST, 5},
    {"the version", M::MSG_TYPE_VERSION, M::MSG_SUBTYPE_VERSION_SERVER, 8},
    {"the weather", M::MSG_TYPE_WEATHER, M::MSG_SUBTYPE_WEATHER_BROADCAST, 2},
    {"a scripted exit answered", M::MSG_TYPE_LEAVEAREALUA, M::MSG_SUBTYPE_LEAVEAREALUA_PERMIT_REPLY, 1},
    {"a scripted exit made", M::MSG_TYPE_LEAVEAREALUA, M::MSG_SUBTYPE_LEAVEAREALUA_ANNOUNCEMENT, 20},
    {"an exit by a region answered", M::MSG_TYPE_LEAVEAREANAME, M::MSG_SUBTYPE_LEAVEAREANAME_PERMIT_REPLY, 1},
    {"an exit by a region made", M::MSG_TYPE_LEAVEAREANAME, M::MSG_SUBTYPE_LEAVEAREANAME_ANNOUNCEMENT, 17},
    {"a biography", M::MSG_TYPE_BIOGRAPHY, M::MSG_SUBTYPE_BIOGRAPHY_CHANGE_ANNOUNCE, 5},
    {"a journal entry", M::MSG_TYPE_JOURNAL, M::MSG_SUBTYPE_JOURNAL_ANNOUNCE, 14},
    {"a quest done", M::MSG_TYPE_JOURNAL, M::MSG_SUBTYPE_JOURNAL_ANNOUNCE_SETDONE, 4},
    {"an entry removed", M::MSG_TYPE_JOURNAL, M::MSG_SUBTYPE_JOURNAL_ANNOUNCE_DELETEENTRY, 4},
    {"a player's entry", M::MSG_TYPE_JOURNAL, M::MSG_SUBTYPE_JOURNAL_ANNOUNCE_USER_ENTRY, 23},
    {"an entry changed", M::MSG_TYPE_JOURNAL, M::MSG_SUBTYPE_JOURNAL_ANNOUNCE_CHANGE, 13},
    {"a map note", M::MSG_TYPE_AREAMAP, M::MSG_SUBTYPE_AREAMAP_ANNOUNCE_ADD_NOTE, 17},
    {"a predefined note", M::MSG_TYPE_AREAMAP, M::MSG_SUBTYPE_AREAMAP_ANNOUNCE_ADD_A_NOTE, 17},
    {"a vote on an area", M::MSG_TYPE_DELETEAREA, M::MSG_SUBTYPE_DELETEAREA_STARTPOLL, 1},
    {"an area unloaded", M::MSG_TYPE_DELETEAREA, M::MSG_SUBTYPE_DELETEAREA_DELETEAREA, 2},
    {"the world map", M::MSG_TYPE_MAPWORLD, M::MSG_SUBTYPE_MAPWORLD_ANNOUNCE_STATUS, 9},
    {"a journey made", M::MSG_TYPE_MAPWORLD, M::MSG_SUBTYPE_MAPWORLD_ANNOUNCE_AREA, 13},
    {"a reform of the party", M::MSG_TYPE_REFORMPARTY, M::MSG_SUBTYPE_REFORMPARTY_ANNOUNCE_STATUS, 1},
    {"a rest", M::MSG_TYPE_RESTING, M::MSG_SUBTYPE_RESTING_ANNOUNCE, 11},
    {"a synchronisation reached", M::MSG_TYPE_MPSYNCH, M::MSG_SUBTYPE_MPSYNCH_REPLY, 0},
    {"a text screen", M::MSG_TYPE_TEXT_SCREEN, M::MSG_SUBTYPE_TEXT_SCREEN_ANNOUNCE, 1},
    {"a text screen read by all", M::MSG_TYPE_TEXT_SCREEN, M::MSG_SUBTYPE_TEXT_SCREEN_COMPLETION, 0},
};

// Every player may tell every other one these.
constexpr Kind TO_EVERYBODY[] = {
    {"a progress bar", M::MSG_TYPE_PROGRESSBAR, M::MSG_SUBTYPE_PROGRESSBAR_STATUS, 18},
    {"a signal", M::MSG_TYPE_SIGNAL, M::MSG_SUBTYPE_SIGNAL, 2},
};

Bytes Shortest(const Kind& kind) { return Typed(kind.type, kind.subtype, Bytes(kind.length)); }

}  // namespace

TEST_F(Catalogue, TheSharedWorldsRequestsGoToTheHostAndOnlyTheHostAnnounces) {
    // Ann may do whatever a permission allows, and leads the journey on the host's world map.
    PretendSession(HOST);
    CMultiplayerSettings& settings = Game().GetMultiplayerSettings();
    for (const int permission : {CGamePermission::PAUSING, CGamePermission::LEADER})
        settings.SetPermission(ANN, permission, true, false);
    g_pTavoshMivrel->GetEngineWorld()->m_pending.m_nWorldMapPlayerId = ANN_ID;

    std::vector<Case> cases;
    for (const Kind& request : REQUESTS) {
        cases.push_back({request.what, HOST, ANN, Shortest(request), true});
        cases.push_back({request.what, BOB, ANN, Shortest(request), false});  // asked of another client
        if (request.length > 0) {
            Bytes short_ = Shortest(request);
            short_.pop_back();
            cases.push_back({request.what, HOST, ANN, short_, false});  // a byte short
        }
    }
    for (const Kind& announcement : ANNOUNCEMENTS) {
        cases.push_back({announcement.what, ANN, HOST, Shortest(announcement), true});
        cases.push_back({announcement.what, ANN, BOB, Shortest(announcement), false});  // a client posing as the host
        cases.push_back({announcement.what, HOST, ANN, Shortest(announcement), false});
    }
    for (const Kind& message : TO_EVERYBODY) {
        cases.push_back({message.what, HOST, ANN, Shortest(message), true});
        cases.push_back({message.what, ANN, BOB, Shortest(message), true});
    }
    Check(cases);

    Check({
        {"a pause, from one who may not", HOST, BOB,
         Typed(M::MSG_TYPE_PAUSING, M::MSG_SUBTYPE_PAUSING_PERMIT_REQUEST, {0, 1}), false},
        {"a reform of the party, from one who does not lead", HOST, BOB,
         Typed(M::MSG_TYPE_REFORMPARTY, M::MSG_SUBTYPE_REFORMPARTY_REQUEST), false},
        {"a journey, from one who does not lead it", HOST, BOB,
         Typed(M::MSG_TYPE_MAPWORLD, M::MSG_SUBTYPE_MAPWORLD_ANNOUNCE_AREAREQUEST, Bytes(13)), false},
        {"a second client's synchronisation", HOST, BOB, Typed(M::MSG_TYPE_MPSYNCH, M::MSG_SUBTYPE_MPSYNCH_REQUEST),
         true},
    });
}
