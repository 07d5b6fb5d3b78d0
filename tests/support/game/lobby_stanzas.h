// Stanzas from the lobby's server, as the damage test and the fuzzer feed them to a lobby handler of their own: one
// that hosts a room, or one that has entered one, signed on nowhere, whose requests go nowhere.
//
// An input is a byte that chooses the side (even: the host, odd: the joining player), then stanzas, each ended by a
// zero byte. A reply whose id is "%id%" takes the id of the last request sent to its sender.
#pragma once

#include <functional>
#include <vector>

#include "foundation/bytes.h"

// The first byte of an input, for either side.
constexpr uint8_t LOBBY_HOST = 0;
constexpr uint8_t LOBBY_JOINING_PLAYER = 1;

// A host's and a joining player's inputs of every kind of stanza that the handler serves.
std::vector<Bytes> LobbyStanzaSeeds();
class XmppHandler;

// Reads the input as the program reads what its server sends, and hands the main thread what it made of it; `after`
// sees the handler after each stanza.
void FeedLobbyStanzas(ByteSpan bytes, const std::function<void(const XmppHandler&)>& after);
void FeedLobbyStanzas(ByteSpan bytes);
