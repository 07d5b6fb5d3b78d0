// Bytes from a lobby tunnel, as the tests, the damage test and the fuzzer feed them to the frame reader, and a stream
// of the tests' own to carry them.
#pragma once

#include <deque>

#include "foundation/bytes.h"
#include "net/lobby/tunnel.h"

// What it reads comes in the pieces given; what it writes it takes up to a budget.
class MemoryStream : public talk_base::StreamInterface {
public:
    talk_base::StreamState GetState() const override { return m_closed ? talk_base::SS_CLOSED : talk_base::SS_OPEN; }
    talk_base::StreamResult Read(void* buffer, size_t size, size_t* read) override;
    talk_base::StreamResult Write(const void* data, size_t size, size_t* written) override;
    void Close() override { m_closed = true; }

    std::deque<Bytes> m_pieces;
    // Once the pieces are read: the end of the stream, not a wait for more.
    bool m_ended = false;
    size_t m_budget = SIZE_MAX;
    bool m_failWrites = false;
    bool m_closed = false;
    Bytes m_written;
};

// One frame as the wire carries it.
Bytes TunnelFrame(uint32_t length, uint8_t channel, ByteSpan payload);
// A control packet, a game packet, an empty frame and another game packet.
Bytes GoodTunnelFrames();
// Reads the bytes in pieces of changing sizes, one readable event each, and takes every packet they made.
void FeedTunnelFrames(ByteSpan bytes);
