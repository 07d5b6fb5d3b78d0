// The tunnel's frames: reading them into a peer's queues, and writing its queues out in order, keeping what a stream
// does not take.
#include "net/lobby/stream_framing.h"

#include <SDL_log.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "foundation/bytes.h"
#include "foundation/log.h"
#include "net/lobby/dp_provider_jingle.h"
#include "net/lobby/xmpp_handler.h"
#include "net/transport/dp_wrapper.h"

using talk_base::SR_BLOCK;
using talk_base::SR_SUCCESS;
using talk_base::StreamInterface;

namespace {

constexpr size_t READ_CHUNK = 16384;

}  // namespace

std::array<uint8_t, TUNNEL_FRAME_HEADER> TunnelFrameHeader(uint32_t length, bool control) {
    ByteWriter writer;
    writer(length, static_cast<uint8_t>(control ? 1 : 0), Padding{3});
    std::array<uint8_t, TUNNEL_FRAME_HEADER> header = {};
    std::memcpy(header.data(), writer.Data().data(), header.size());
    return header;
}

bool ReadTunnelFrames(StreamInterface& stream, DPPeerJingle& peer) {
    for (;;) {
        size_t read = 0;
        talk_base::StreamResult result;
        if (!peer.m_partial) {
            result = stream.ReadAll(peer.m_header + peer.m_headerRead, TUNNEL_FRAME_HEADER - peer.m_headerRead, &read);
            peer.m_headerRead += static_cast<int32_t>(read);
            if (peer.m_headerRead == static_cast<int32_t>(TUNNEL_FRAME_HEADER)) {
                peer.m_headerRead = 0;
                ByteReader header(ByteSpan(peer.m_header, TUNNEL_FRAME_HEADER));
                uint32_t length = 0;
                uint8_t channel = 0;
                header(length, channel);
                if (length > MAX_TUNNEL_PAYLOAD) {
                    Log("A tunnel frame of %u bytes is longer than any packet: the tunnel ends", length);
                    return false;
                }
                if (length != 0) {
                    peer.m_partial = std::make_unique<DP_Packet>(nullptr, length, 0);
                    peer.m_partialControl = channel;
                }
            }
        } else {
            DP_Packet& packet = *peer.m_partial;
            uint8_t chunk[READ_CHUNK];
            result = stream.ReadAll(chunk, std::min<size_t>(packet.BytesRemaining(), READ_CHUNK), &read);
            if (read > 0) packet.Append(chunk, static_cast<uint32_t>(read));
            if (packet.Complete()) {
                const bool control = peer.m_partialControl != 0;
                if (control && packet.Size() >= 2 &&
                    ByteReader(packet.Data()).Read<uint16_t>() == DPWrapper::JOIN_REQUEST)
                    peer.m_joinRequested = true;
                peer.PushIncomingPacket(std::move(peer.m_partial), control);
            }
        }
        if (result != SR_SUCCESS) return true;
    }
}

void XmppHandler::OnStreamEvent(StreamInterface* stream, int events, int) {
    if (events & talk_base::SE_CLOSE) {
        // The peer's disconnect is queued here and now, under the provider's lock: a message to the main thread would
        // name a peer that may be freed by the time it is read.
        m_provider->StreamClosed(stream);
        // Nothing of a closed stream is kept: the tunnel goes once this event has been raised.
        m_tunnelTargets.erase(stream);
        m_pendingOutput.erase(stream);
        m_hostedTunnels.erase(stream);
        stream->Close();
        // Nothing of a closed stream is opened, read or written: a peer made for it now would never hear of its end.
        return;
    }
    if (events & talk_base::SE_OPEN) {
        const auto target = m_tunnelTargets.find(stream);
        if (target != m_tunnelTargets.end() && !m_provider->GetPeer(stream)) {
            m_provider->AddPeer(stream, target->second, &m_thread);
        }
        WatchForJoinRequest(stream);
        // A tunnel raises its open later and its bytes at once, so what the other side sent first (a join request)
        // may have come while there was no peer to read it into: it is read now, or it waits for ever.
        events |= talk_base::SE_READ;
    }
    if (events & talk_base::SE_READ) {
        DPPeerJingle* peer = m_provider->GetPeer(stream);
        if (peer && !ReadTunnelFrames(*stream, *peer)) return FailStream(stream);
        if (peer && peer->m_joinRequested) {
            if (const auto hosted = m_hostedTunnels.find(stream); hosted != m_hostedTunnels.end())
                hosted->second.joinRequested = true;
        }
    }
    if (events & talk_base::SE_WRITE) WriteFrames(stream);
}

// A stream that broke the framing, or that cannot take what is written to it, ends.
void XmppHandler::FailStream(StreamInterface* stream) {
    m_pendingOutput.erase(stream);
    OnStreamEvent(stream, talk_base::SE_CLOSE, 0);
}

bool XmppHandler::HandleLeftover(StreamInterface* stream, const uint8_t* data, size_t length, size_t written,
                                 talk_base::StreamResult result) {
    if (result != SR_BLOCK) return false;
    PendingOutput& pending = m_pendingOutput[stream];
    if (pending.bytes.size() - pending.sent + (length - written) > MAX_PENDING_OUTPUT) {
        Log("A tunnel's peer has stopped reading: the tunnel ends");
        m_pendingOutput.erase(stream);
        return false;
    }
    pending.bytes.insert(pending.bytes.end(), data + written, data + length);
    return true;
}

// Behind bytes still waiting nothing may go out first: what is written then waits with them.
bool XmppHandler::WriteOrKeep(StreamInterface* stream, const uint8_t* data, size_t length) {
    size_t written = 0;
    talk_base::StreamResult result = SR_BLOCK;
    if (!m_pendingOutput.contains(stream)) result = stream->WriteAll(data, length, &written);
    return result == SR_SUCCESS || HandleLeftover(stream, data, length, written, result);
}

bool XmppHandler::WritePending(StreamInterface* stream) {
    const auto found = m_pendingOutput.find(stream);
    if (found == m_pendingOutput.end()) return true;
    PendingOutput& pending = found->second;
    size_t written = 0;
    const talk_base::StreamResult result =
        stream->WriteAll(pending.bytes.data() + pending.sent, pending.bytes.size() - pending.sent, &written);
    pending.sent += written;
    if (result == SR_SUCCESS) {
        m_pendingOutput.erase(found);
        return true;
    }
    // A write error drops part of a frame: what follows could only be read wrongly.
    if (result != SR_BLOCK) return false;
    // What went out is dropped from the front once it is most of the buffer, so that appending stays cheap.
    if (pending.sent > pending.bytes.size() / 2) {
        pending.bytes.erase(pending.bytes.begin(), pending.bytes.begin() + static_cast<std::ptrdiff_t>(pending.sent));
        pending.sent = 0;
    }
    return true;
}

void XmppHandler::WriteFrames(StreamInterface* stream) {
    if (!WritePending(stream)) return FailStream(stream);
    DPPeerJingle* peer = m_provider->GetPeer(stream);
    if (!peer) return;
    // A frame goes to the stream in one piece: the transport sends what it is given as it comes, and a header on its
    // own would travel, and be acknowledged, alone.
    std::vector<uint8_t> frame;
    const auto write = [&](const DP_Packet& packet, bool control) {
        const auto header = TunnelFrameHeader(packet.Size(), control);
        frame.assign(header.begin(), header.end());
        frame.insert(frame.end(), packet.Data().begin(), packet.Data().end());
        if (WriteOrKeep(stream, frame.data(), frame.size())) return true;
        FailStream(stream);
        return false;
    };
    while (std::unique_ptr<DP_Packet> packet = peer->GetFrontOutgoingControlPacket()) {
        NoteControlSent(stream, *packet);
        if (!write(*packet, true)) return;
    }
    while (std::unique_ptr<DP_Packet> packet = peer->GetFrontOutgoingGamePacket()) {
        if (!write(*packet, false)) return;
    }
}
