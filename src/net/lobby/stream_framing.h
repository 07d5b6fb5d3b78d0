// The tunnel's frames: an unsigned 32-bit payload length, a channel byte (non-zero for control packets), three bytes
// of padding, then the payload, all little-endian. A stream carries them one after another, whoever writes it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

class DPPeerJingle;
namespace talk_base {
class StreamInterface;
}

constexpr size_t TUNNEL_FRAME_HEADER = 8;
// The longest payload that is read: above the largest packet of a session, resource replies and characters included.
constexpr uint32_t MAX_TUNNEL_PAYLOAD = 16 << 20;
// The most output that a stream may leave waiting: a peer that stops reading must not grow the writer for ever.
constexpr size_t MAX_PENDING_OUTPUT = 64 << 20;

std::array<uint8_t, TUNNEL_FRAME_HEADER> TunnelFrameHeader(uint32_t length, bool control);

// Reads what the stream holds into the peer's incoming queues until a read does not succeed. A header or a payload
// may come in any number of pieces over any number of calls. False when the stream broke the framing: it must end.
bool ReadTunnelFrames(talk_base::StreamInterface& stream, DPPeerJingle& peer);
