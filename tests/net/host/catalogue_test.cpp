// Which received typed messages a machine takes, by its role and by who sent them, before any handler runs.
#include <gtest/gtest.h>

#include "app/tavosh_mivrel.h"
#include "foundation/string.h"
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
constexpr int32_t HOST_ID = 11;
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
    CGameSprite& hosts = *Game().GetObjectArray().Add(std::make_unique<CGameSprite>());
    Game().GetRemoteObjectArray().InitiateControl({HOST_ID, 8}, hosts);

    const auto ready = [](int32_t player) {
        return Typed(M::MSG_TYPE_MPSETTINGS, M::MSG_SUBTYPE_MPSETTINGS_PLAYER_READY, EncodeFields(player, uint8_t{1}));
    };
    const auto characterReady = [](int32_t slot) {
        return Typed(M::MSG_TYPE_MPSETTINGS, M::MSG_SUBTYPE_MPSETTINGS_CHAR_READY, EncodeFields(slot, uint8_t{1}));
    };
    const auto control = [](int32_t requester) {
        return Typed(M::MSG_TYPE_OBJECT, M::MSG_SUBTYPE_OBJECT_CONTROL_REQUEST,
                     EncodeFields(HOST_ID, int32_t{8}, requester, int32_t{3}));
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

TEST_F(Catalogue, NoPlayerSpeaksForTheHostForAnotherPlayerOrForASlotPastTheParty) {
    PretendSession(HOST);
    CMultiplayerSettings& settings = Game().GetMultiplayerSettings();
    settings.m_controllers = {HOST_ID, ANN_ID, BOB_ID, HOST_ID, HOST_ID, HOST_ID};
    settings.SetPermission(ANN, CGamePermission::LEADER, true, false);
    settings.SetPermission(BOB, CGamePermission::LEADER, false, false);
    // The host's character in slot 0, Bob's in slot 2, one the host was offered to Ann, and one of the host's own.
    const auto member = [](int slot, int32_t owner, int32_t objectId) {
        CGameSprite& creature = *Game().GetObjectArray().Add(std::make_unique<CGameSprite>());
        Game().GetRemoteObjectArray().InitiateControl({owner, objectId}, creature);
        if (slot >= 0) Game().m_party.characterSlots[static_cast<size_t>(slot)] = creature.GetId();
        return creature.GetId();
    };
    member(0, HOST_ID, 50);
    member(2, BOB_ID, 52);
    member(-1, BOB_ID, 53);
    member(-1, HOST_ID, 54);
    HostMessages().m_controlOffers.push_back({ANN_ID, {BOB_ID, 53}});

    const auto control = [](RemoteObjectId object, int32_t requester) {
        return Typed(M::MSG_TYPE_OBJECT, M::MSG_SUBTYPE_OBJECT_CONTROL_REQUEST,
                     EncodeFields(object, requester, int32_t{9}));
    };
    const auto add = [](int32_t owner) {
        return Typed(M::MSG_TYPE_OBJECT, M::MSG_SUBTYPE_OBJECT_ADD,
                     EncodeFields(owner, int32_t{60}, uint8_t{49}, int32_t{0}));
    };
    const auto slot = [](uint8_t subtype, int16_t index) {
        return Typed(M::MSG_TYPE_PLAYERCHAR, subtype, EncodeFields(index, uint8_t{0}));
    };
    const Bytes kick = Typed(M::MSG_TYPE_KICK_PLAYER, M::MSG_SUBTYPE_KICK_PLAYER_REQUEST, {3, 'A', 'n', 'n'});
    Check({
        // A client posing as the host.
        {"the settings record, from a client", ANN, BOB, Typed(M::MSG_TYPE_MPSETTINGS, 'S', Bytes(8)), false},
        {"the settings record, from the host", ANN, HOST, Typed(M::MSG_TYPE_MPSETTINGS, 'S', Bytes(8)), true},
        {"nightmare settings, from a client", ANN, BOB, Typed(M::MSG_TYPE_MPSETTINGS, 'N', {0x0F}), false},
        {"put out, by a client", ANN, BOB, Typed(M::MSG_TYPE_KICK_PLAYER, 'H'), false},
        {"a player put out, told by a client", ANN, BOB, Typed(M::MSG_TYPE_KICK_PLAYER, 'S', Bytes(4)), false},
        {"changes of control, from a client", ANN, BOB, Typed(M::MSG_TYPE_OBJECT, 'C', Bytes(4)), false},
        {"deletions, from a client", ANN, BOB, Typed(M::MSG_TYPE_OBJECT, 'D', Bytes(2)), false},
        {"the registry emptied, by a client", ANN, BOB, Typed(M::MSG_TYPE_OBJECT, 'P'), false},
        {"the party's order, from a client", ANN, BOB, Typed(M::MSG_TYPE_CHAR_PARTY, 'A', Bytes(49)), false},
        {"the pick-party panel closed, by a client", ANN, BOB, Typed(M::MSG_TYPE_CHAR_PARTY, 'P', {0}), false},
        {"the lock, from a client", ANN, BOB, Typed(M::MSG_TYPE_MPSETTINGS, 'l', {1}), false},
        {"a kick, from a leader", HOST, ANN, kick, true},
        {"a kick, from one who is not", HOST, BOB, kick, false},
        // Control of another player's character.
        {"its own character", HOST, BOB, control({BOB_ID, 52}, BOB_ID), true},
        {"the host's character", HOST, ANN, control({HOST_ID, 50}, ANN_ID), false},
        {"another player's character", HOST, ANN, control({BOB_ID, 52}, ANN_ID), false},
        {"what the host offered it", HOST, ANN, control({BOB_ID, 53}, ANN_ID), true},
        {"what the host offered another", HOST, BOB, control({BOB_ID, 53}, BOB_ID), false},
        {"an object of the host's", HOST, ANN, control({HOST_ID, 54}, ANN_ID), true},
        {"an object nobody knows", HOST, ANN, control({HOST_ID, 99}, ANN_ID), false},
        // An object under another's id.
        {"an object of its own", HOST, ANN, add(ANN_ID), true},
        {"an object under the host's id", HOST, ANN, add(HOST_ID), false},
        {"an object under another client's id", BOB, ANN, add(HOST_ID), false},
        // Slots past the party's six.
        {"a demand for slot 5", HOST, ANN, slot(M::MSG_SUBTYPE_PLAYERCHAR_DEMAND_SLOT, 5), true},
        {"a demand for slot -1", HOST, ANN, slot(M::MSG_SUBTYPE_PLAYERCHAR_DEMAND_SLOT, -1), false},
        {"a demand for slot 6", HOST, ANN, slot(M::MSG_SUBTYPE_PLAYERCHAR_DEMAND_SLOT, 6), false},
        {"an update demand for slot 6", HOST, ANN, slot(M::MSG_SUBTYPE_PLAYERCHAR_UPDATE_DEMAND, 6), false},
        {"a character for slot -1, from the host", ANN, HOST, slot(M::MSG_SUBTYPE_PLAYERCHAR_DEMAND_REPLY, -1), false},
        {"a state for slot 6, from the host", ANN, HOST, slot(M::MSG_SUBTYPE_PLAYERCHAR_UPDATE_REPLY, 6), false},
        // Who fills or empties a slot.
        {"the character of its own slot", HOST, ANN, slot(M::MSG_SUBTYPE_PLAYERCHAR_DEMAND_REPLY, 1), true},
        {"the character of another's slot", HOST, ANN, slot(M::MSG_SUBTYPE_PLAYERCHAR_DEMAND_REPLY, 2), false},
        {"any character, from the host", BOB, HOST, slot(M::MSG_SUBTYPE_PLAYERCHAR_DEMAND_REPLY, 1), true},
        {"a character, from another client", BOB, ANN, slot(M::MSG_SUBTYPE_PLAYERCHAR_DEMAND_REPLY, 1), false},
    });

    // A player asked for a slot's character may answer for it until it has.
    PretendSession(HOST);
    CTavoshMessage& messages = HostMessages();
    messages.m_characterAskedOf[2] = ANN_ID;
    Check({
        {"the character of the slot it was asked for", HOST, ANN, slot(M::MSG_SUBTYPE_PLAYERCHAR_DEMAND_REPLY, 2),
         true},
        {"the state of the slot it was asked for", HOST, ANN, slot(M::MSG_SUBTYPE_PLAYERCHAR_UPDATE_REPLY, 2), true},
        {"the character of a slot it was not asked for", HOST, BOB, slot(M::MSG_SUBTYPE_PLAYERCHAR_DEMAND_REPLY, 3),
         false},
    });
    EXPECT_TRUE(messages.DispatchMessage(ANN, slot(M::MSG_SUBTYPE_PLAYERCHAR_UPDATE_REPLY, 2)));
    EXPECT_EQ(messages.m_characterAskedOf[2], 0) << "answered";
    Check({{"a second answer", HOST, ANN, slot(M::MSG_SUBTYPE_PLAYERCHAR_UPDATE_REPLY, 2), false}});
}

TEST_F(Catalogue, EachSettingsObjectAndPartyMessageHasItsSide) {
    PretendSession(HOST);
    CMultiplayerSettings& settings = Game().GetMultiplayerSettings();
    settings.m_controllers = {HOST_ID, ANN_ID, BOB_ID, HOST_ID, HOST_ID, HOST_ID};
    settings.SetPermission(ANN, CGamePermission::LEADER, true, false);
    settings.SetPermission(BOB, CGamePermission::LEADER, false, false);
    settings.SetPermission(BOB, CGamePermission::MODIFY_CHARS, false, false);
    const auto settingsMessage = [](uint8_t subtype, const Bytes& payload) {
        return Typed(M::MSG_TYPE_MPSETTINGS, subtype, payload);
    };
    const Bytes control = settingsMessage('c', EncodeFields(int32_t{1}, BOB_ID, uint8_t{1}, uint8_t{0}));
    const Bytes swap =
        Typed(M::MSG_TYPE_SWAPITEM, M::MSG_SUBTYPE_SWAPITEM_REQUEST,
              EncodeFields(M::SWAP_ITEM_GROUND, HOST_ID, int32_t{5}, int16_t{0}, uint16_t{0}, uint8_t{0}));
    const Bytes order = Typed(M::MSG_TYPE_CHAR_PARTY, M::MSG_SUBTYPE_CHAR_PARTY_REQUEST, Bytes(49));
    Check({
        {"a character's controller, from a leader", HOST, ANN, control, true},
        {"a character's controller, from one who is not", HOST, BOB, control, false},
        {"the import option, from one who is no leader", HOST, BOB, settingsMessage('i', {1}), false},
        {"the store option, from one who is no leader", HOST, BOB, settingsMessage('9', {1}), false},
        {"joining, from one who is no leader", HOST, BOB, settingsMessage('j', {0}), false},
        {"joining, from a leader", HOST, ANN, settingsMessage('j', {0}), true},
        {"the state of its own slot", HOST, BOB, settingsMessage('s', EncodeFields(int16_t{2}, uint8_t{8})), true},
        {"the state of another's slot", HOST, BOB, settingsMessage('s', EncodeFields(int16_t{1}, uint8_t{8})), false},
        {"the lock, asked by a leader", HOST, ANN, settingsMessage('L', {1}), true},
        {"the lock, asked by one who may not change characters", HOST, BOB, settingsMessage('L', {1}), false},
        {"input under the lock, from a client", ANN, BOB, settingsMessage('a', {1}), false},
        {"input under the lock, from the host", ANN, HOST, settingsMessage('a', {1}), true},
        {"the nightmare settings asked of the host", HOST, BOB, settingsMessage('n', {}), true},
        {"the nightmare settings asked of a client", ANN, BOB, settingsMessage('n', {}), false},
        {"control suggested by a client", ANN, BOB, Typed(M::MSG_TYPE_OBJECT, 's', Bytes(8)), false},
        {"control suggested by the host", ANN, HOST, Typed(M::MSG_TYPE_OBJECT, 's', Bytes(8)), true},
        {"a swap, on the host", HOST, ANN, swap, true},
        {"a swap, on a client", BOB, ANN, swap, true},
        {"a swap a byte short", HOST, ANN, Bytes(swap.begin(), swap.end() - 1), false},
        {"the party's order asked of the host", HOST, BOB, order, true},
        {"the party's order asked of a client", ANN, BOB, order, false},
        {"the party's order a byte short", HOST, BOB, Bytes(order.begin(), order.end() - 1), false},
    });
}

// Called on a packet that ends before the byte it reads, a handler refuses it and changes nothing, whichever way it
// was reached.
TEST_F(Catalogue, AHandlerRefusesAPacketThatEndsBeforeItsPayload) {
    using Handler = bool (M::*)(int32_t, ByteSpan);
    CMultiplayerSettings& settings = Game().GetMultiplayerSettings();
    CScreenWorld& world = *g_pTavoshMivrel->GetEngineWorld();
    g_pTavoshMivrel->GetActiveEngine()->SelectEngine(&world);
    world.m_panels.m_bPickPartyShown = true;
    const struct {
        const char* what;
        int local;
        Handler handler;
        uint8_t type;
        uint8_t subtype;
    } cases[] = {
        {"the import option", HOST, &M::OnSettingsImportingOptionSet, M::MSG_TYPE_MPSETTINGS,
         M::MSG_SUBTYPE_MPSETTINGS_IMPORTING},
        {"the import option, on a client", ANN, &M::OnSettingsImportingOptionSet, M::MSG_TYPE_MPSETTINGS,
         M::MSG_SUBTYPE_MPSETTINGS_IMPORTING},
        {"the store option", HOST, &M::OnSettingsRestrictStoreOptionSet, M::MSG_TYPE_MPSETTINGS,
         M::MSG_SUBTYPE_MPSETTINGS_RESTRICT_STORE},
        {"joining", HOST, &M::OnSettingsJoinRequestOptionSet, M::MSG_TYPE_MPSETTINGS,
         M::MSG_SUBTYPE_MPSETTINGS_LISTEN_JOIN},
        {"the lock asked for", HOST, &M::OnSettingsArbitrationLockRequest, M::MSG_TYPE_MPSETTINGS,
         M::MSG_SUBTYPE_MPSETTINGS_LOCK_REQUEST},
        {"the lock", ANN, &M::OnSettingsArbitrationLockStatus, M::MSG_TYPE_MPSETTINGS,
         M::MSG_SUBTYPE_MPSETTINGS_LOCK_STATUS},
        {"input under the lock", ANN, &M::OnSettingsArbitrationLockAllowInput, M::MSG_TYPE_MPSETTINGS,
         M::MSG_SUBTYPE_MPSETTINGS_LOCK_ALLOW_INPUT},
        {"the nightmare settings", ANN, &M::OnSettingsNightmareMode, M::MSG_TYPE_MPSETTINGS,
         M::MSG_SUBTYPE_MPSETTINGS_NIGHTMAREMODE},
        {"the party's pick panel closed", ANN, &M::OnCharacterPartyRemovePickPanel, M::MSG_TYPE_CHAR_PARTY,
         M::MSG_SUBTYPE_CHAR_PARTY_REMOVE_PICK_PANEL},
    };
    for (const auto& row : cases) {
        PretendSession(row.local);
        const uint8_t importing = settings.m_nImportingOption;
        const bool listening = settings.m_bListenToJoin;
        EXPECT_FALSE((HostMessages().*row.handler)(HOST, Typed(row.type, row.subtype))) << row.what;
        EXPECT_EQ(settings.m_nImportingOption, importing) << row.what;
        EXPECT_EQ(settings.m_bListenToJoin, listening) << row.what;
        EXPECT_TRUE(world.m_panels.m_bPickPartyShown) << row.what;
    }
    // Nor does the list of control changes read a header that is not all there.
    PretendSession(ANN);
    EXPECT_FALSE(HostMessages().OnObjectControl(HOST, Bytes{0xFF, M::MSG_TYPE_OBJECT}));
    world.m_panels.m_bPickPartyShown = false;
}

TEST_F(Catalogue, AChatLabelSpeaksOnlyForItsSender) {
    PretendSession(HOST);
    Network().m_players[1].m_sPlayerName = "Al";
    Network().m_players[2].m_sPlayerName = "Alice";
    const auto chat = [](std::string_view label, std::string_view text) {
        Bytes packet = EncodeFields(static_cast<uint8_t>(label.size()));
        packet.insert(packet.end(), label.begin(), label.end());
        packet.push_back(static_cast<uint8_t>(text.size()));
        packet.insert(packet.end(), text.begin(), text.end());
        return packet;
    };
    const std::tuple<const char*, int, std::string_view, std::string_view> cases[] = {
        {"its own name", ANN, "Al", "Al"},
        {"no name", ANN, "", ""},
        {"another's name", ANN, "Alice", "Al"},
        {"a line of its own to the host", ANN, "^0xFFFFFFFF[Al->Host]^-", "^0xFFFFFFFF[Al->Host]^-"},
        {"a line as a player whose name begins with its own", ANN, "^0xFFFFFFFF[Alice->Host]^-", "Al"},
        {"a line as a player whose name it begins", BOB, "^0xFFFFFFFF[Al->Host]^-", "Alice"},
        {"the session's own notice", -1, "Bob", "Bob"},
    };
    CChatBuffer& buffer = HostMessages().m_cChatBuffer;
    for (const auto& [what, sender, label, shown] : cases) {
        ASSERT_TRUE(HostMessages().OnChatMessage(sender, chat(label, "hi"))) << what;
        EXPECT_EQ(buffer.m_labels.back(), shown) << what;
    }
    EXPECT_FALSE(HostMessages().OnChatMessage(ANN, Bytes{5, 'A', 'l'})) << "shorter than it says";
}

TEST_F(Catalogue, TheChatShowsEachLineOnceAndKeepsTheLastThirty) {
    CChatBuffer buffer;
    for (int line = 1; line <= 31; ++line) buffer.AddMessage("", FormatString("%d", line));
    EXPECT_EQ(buffer.m_texts.size(), size_t{CChatBuffer::MAX_MESSAGES});
    EXPECT_EQ(buffer.m_texts.front(), "2");
    buffer.UpdateTextDisplay();
    EXPECT_EQ(buffer.m_nShown, 31);
    buffer.UpdateTextDisplay();
    EXPECT_EQ(buffer.m_nShown, 31) << "nothing is shown twice";
    buffer.AddMessage("Ann", "new");
    buffer.UpdateTextDisplay();
    EXPECT_EQ(buffer.m_nShown, 32);

    Network().m_bSessionOpen = false;
    ASSERT_TRUE(HostMessages().SendChatMessage("hello", false));
    EXPECT_EQ(HostMessages().m_cChatBuffer.m_labels.back(), "");
    EXPECT_EQ(HostMessages().m_cChatBuffer.m_texts.back(), "You talking to me?");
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
        {"the world map given up, by one who does not lead the journey", HOST, BOB,
         Typed(M::MSG_TYPE_MAPWORLD, M::MSG_SUBTYPE_MAPWORLD_CANCEL_REQUEST), false},
        {"a second client's synchronisation", HOST, BOB, Typed(M::MSG_TYPE_MPSYNCH, M::MSG_SUBTYPE_MPSYNCH_REQUEST),
         true},
    });
}
