// A running game for the tests of messages, which can play both ends of a session in turn.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "net/messages/message_handler.h"
#include "net/transport/network.h"
#include "support/game/test_game.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/object_array.h"
#include "world/game/remote_object_array.h"

class MessageTest : public testing::Test {
protected:
    static constexpr int32_t HOST = 100;
    static constexpr int32_t GUEST = 200;

    MessageTest() : MessageTest([](TestGame&) {}) {}
    // `prepare` adds to the installation before the game starts.
    explicit MessageTest(const std::function<void(TestGame&)>& prepare) {
        prepare(game);
        game.Start();
        Messages().AsynchronousUpdate();  // what the start has posted
    }
    ~MessageTest() override { Network().m_bSessionOpen = false; }

    template <class T = CGameSprite>
    static T& Spawn() {
        return *Game().GetObjectArray().Add(std::make_unique<T>());
    }

    // A creature that the session knows by that name, which is taken from whoever had it.
    static CGameSprite& Spawn(RemoteObjectId name) {
        CGameSprite& creature = Spawn();
        Game().GetRemoteObjectArray().InitiateControl(name, creature);
        return creature;
    }

    static void OpenSessionAs(int32_t player) {
        CNetwork& network = Network();
        network.m_players = {{{HOST, "Host", true}, {GUEST, "Guest", true}}};
        network.m_nHostPlayerSlot = 0;
        network.m_nLocalPlayerID = player;
        network.m_bIsHost = player == HOST;
        network.m_bSessionOpen = true;
    }

    static Bytes PacketOf(uint8_t subtype, const Bytes& body) {
        return EncodeFields(uint8_t{0xFF}, 'C', subtype, body);
    }
    static Bytes PacketOf(CMessage&& message) { return PacketOf(message.GetMsgSubType(), message.MarshalMessage()); }

    // What a receiver makes of the packet, if that is a T.
    template <class T>
    static std::unique_ptr<T> Receive(const Bytes& packet) {
        std::unique_ptr<CMessage> message = CMessage::FromPacket(packet);
        return std::unique_ptr<T>(dynamic_cast<T*>(message.get()) ? static_cast<T*>(message.release()) : nullptr);
    }

    static void PostAndRun(auto message) {
        PostMessage(std::move(message));
        Messages().AsynchronousUpdate();
    }

    TestGame game;
};
