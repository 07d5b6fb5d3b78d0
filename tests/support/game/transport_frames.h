// Bytes from peers for the session transport, as the damage test and the fuzzer feed them: a run of frames, each a
// byte that picks the channel (bit 0) and the sending peer (bit 1), a 16-bit length, and the packet itself.
#pragma once

#include "foundation/bytes.h"

// A join, a player's name, a message for the host and one for another player, and a leaving.
Bytes GoodTransportFrames();
// A host with two peers, then a client with its host as the one peer, take the frames in turn.
void FeedTransportFrames(ByteSpan frames);
