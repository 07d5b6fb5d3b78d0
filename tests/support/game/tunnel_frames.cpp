#include "support/game/tunnel_frames.h"

#include <algorithm>

#include "net/lobby/dp_provider_jingle.h"
#include "net/lobby/stream_framing.h"

talk_base::StreamResult MemoryStream::Read(void* buffer, size_t size, size_t* read) {
    if (m_pieces.empty()) return m_ended ? talk_base::SR_EOS : talk_base::SR_BLOCK;
    Bytes& piece = m_pieces.front();
    const size_t count = std::min(size, piece.size());
    std::copy_n(piece.begin(), count, static_cast<uint8_t*>(buffer));
    piece.erase(piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(count));
    if (piece.empty()) m_pieces.pop_front();
    *read = count;
    return talk_base::SR_SUCCESS;
}

talk_base::StreamResult MemoryStream::Write(const void* data, size_t size, size_t* written) {
    if (m_failWrites || m_closed) return talk_base::SR_ERROR;
    const size_t count = std::min(size, m_budget);
    if (count == 0) return talk_base::SR_BLOCK;
    m_budget -= count;
    const auto* bytes = static_cast<const uint8_t*>(data);
    m_written.insert(m_written.end(), bytes, bytes + count);
    *written = count;
    return talk_base::SR_SUCCESS;
}

Bytes TunnelFrame(uint32_t length, uint8_t channel, ByteSpan payload) {
    Bytes frame = EncodeFields(length, channel, Padding{3});
    frame.insert(frame.end(), payload.begin(), payload.end());
    return frame;
}

Bytes GoodTunnelFrames() {
    Bytes frames;
    for (const Bytes& frame : {TunnelFrame(2, 1, Bytes{6, 0}), TunnelFrame(12, 0, Bytes(12, 0x5A)),
                               TunnelFrame(0, 0, {}), TunnelFrame(3, 0, Bytes{1, 2, 3})}) {
        frames.insert(frames.end(), frame.begin(), frame.end());
    }
    return frames;
}

void FeedTunnelFrames(ByteSpan bytes) {
    DPPeerJingle peer(nullptr, {}, nullptr);
    MemoryStream stream;
    size_t piece = 1;
    for (size_t at = 0; at < bytes.size(); at += piece, piece = piece % 13 + 1) {
        const ByteSpan part = bytes.subspan(at, std::min(piece, bytes.size() - at));
        stream.m_pieces.assign(1, ToBytes(part));
        if (!ReadTunnelFrames(stream, peer)) break;
    }
    size_t total = 0;
    while (std::unique_ptr<DP_Packet> packet = peer.GetFrontControlPacket()) total += packet->Size();
    while (std::unique_ptr<DP_Packet> packet = peer.PopFrontPacket()) total += packet->Size();
    (void)total;
}
