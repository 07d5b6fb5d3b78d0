// The tunnel's frames: an unsigned 32-bit payload length, a channel byte (non-zero for control packets), three bytes
// of padding, then the payload. A stream carries them one after another, whoever writes it.
#include <SDL_log.h>

#include <algorithm>
#include <cstring>

#include "foundation/bytes.h"
#include "foundation/log.h"
#include "net/lobby/dp_provider_jingle.h"
#include "net/lobby/xmpp_handler.h"
#include "net/transport/dp_wrapper.h"

using talk_base::SR_BLOCK;
using talk_base::SR_SUCCESS;
using talk_base::StreamInterface;

namespace {

constexpr size_t FRAME_HEADER = 8;
constexpr size_t READ_CHUNK = 16384;

}  // namespace

void XmppHandler::OnStreamEvent(StreamInterface* stream, int events, int) {
    if (events & talk_base::SE_CLOSE) {
        if (DPPeerJingle* peer = m_provider->GetPeer(stream)) {
            auto message = std::make_unique<PeerDisconnectMessage>();
            message->peer = peer;
            PostToMain(MSG_PEER_DISCONNECT, std::move(message));
        }
        stream->Close();
        return;
    }
    if (events & talk_base::SE_OPEN) {
        const auto target = m_tunnelTargets.find(stream);
        if (target != m_tunnelTargets.end() && !m_provider->GetPeer(stream)) {
            m_provider->AddPeer(stream, target->second, &m_thread);
        }
    }
    if (events & talk_base::SE_READ) ReadFrames(stream);
    if (events & talk_base::SE_WRITE) WriteFrames(stream);
}

// A stream that broke the framing, or that cannot take what is written to it, ends.
void XmppHandler::FailStream(StreamInterface* stream) { OnStreamEvent(stream, talk_base::SE_CLOSE, 0); }

void XmppHandler::ReadFrames(StreamInterface* stream) {
    DPPeerJingle* peer = m_provider->GetPeer(stream);
    if (!peer) return;
    for (;;) {
        size_t read = 0;
        talk_base::StreamResult result;
        if (!peer->m_partial) {
            result = stream->ReadAll(peer->m_header + peer->m_headerRead, FRAME_HEADER - peer->m_headerRead, &read);
            peer->m_headerRead += static_cast<int32_t>(read);
            if (peer->m_headerRead == static_cast<int32_t>(FRAME_HEADER)) {
                peer->m_headerRead = 0;
                ByteReader header(ByteSpan(peer->m_header, FRAME_HEADER));
                uint32_t length = 0;
                uint8_t channel = 0;
                header(length, channel);
                if (length > MAX_FRAME_PAYLOAD) {
                    Log("A tunnel frame of %u bytes is longer than any packet: the tunnel ends", length);
                    return FailStream(stream);
                }
                if (length != 0) {
                    peer->m_partial = std::make_unique<DP_Packet>(nullptr, length, 0);
                    peer->m_partialControl = channel;
                }
            }
        } else {
            DP_Packet& packet = *peer->m_partial;
            uint8_t chunk[READ_CHUNK];
            result = stream->ReadAll(chunk, std::min<size_t>(packet.BytesRemaining(), READ_CHUNK), &read);
            if (read > 0) packet.Append(chunk, static_cast<uint32_t>(read));
            if (packet.Complete()) peer->PushIncomingPacket(std::move(peer->m_partial), peer->m_partialControl != 0);
        }
        if (result != SR_SUCCESS) return;
    }
}

bool XmppHandler::HandleLeftover(StreamInterface* stream, const uint8_t* data, size_t length, uint32_t flags,
                                 size_t written, talk_base::StreamResult result) {
    if (result != SR_BLOCK) return false;
    const size_t rest = length - written;
    const auto pending = m_pendingOutput.find(stream);
    const size_t before = pending == m_pendingOutput.end() ? 0 : pending->second->Size();
    // A peer that stops reading must not grow this side's memory for ever.
    if (before + rest > MAX_PENDING_OUTPUT) {
        Log("A tunnel's peer has stopped reading: the tunnel ends");
        return false;
    }
    auto joined = std::make_unique<DP_Packet>(nullptr, static_cast<uint32_t>(before + rest), flags);
    if (before > 0) joined->Append(pending->second->Data().data(), static_cast<uint32_t>(before));
    if (rest > 0) joined->Append(data + written, static_cast<uint32_t>(rest));
    m_pendingOutput[stream] = std::move(joined);
    return true;
}

void XmppHandler::WriteFrame(StreamInterface* stream, DP_Packet& packet, uint8_t channel) {
    uint8_t header[FRAME_HEADER] = {};
    ByteWriter writer;
    writer(packet.Size(), channel, Padding{3});
    std::memcpy(header, writer.Data().data(), FRAME_HEADER);
    // Behind bytes still waiting, nothing may go out first: the new frame waits with them.
    const bool behind = m_pendingOutput.contains(stream);
    size_t written = 0;
    talk_base::StreamResult result = SR_BLOCK;
    if (!behind) result = stream->WriteAll(header, FRAME_HEADER, &written);
    bool ok = result == SR_SUCCESS || HandleLeftover(stream, header, FRAME_HEADER, 0, written, result);
    if (!ok) return FailStream(stream);

    written = 0;
    result = SR_BLOCK;
    if (!m_pendingOutput.contains(stream)) result = stream->WriteAll(packet.Data().data(), packet.Size(), &written);
    ok = result == SR_SUCCESS ||
         HandleLeftover(stream, packet.Data().data(), packet.Size(), packet.m_flags, written, result);
    if (!ok) FailStream(stream);
}

void XmppHandler::WriteFrames(StreamInterface* stream) {
    if (const auto pending = m_pendingOutput.find(stream); pending != m_pendingOutput.end()) {
        std::unique_ptr<DP_Packet> buffer = std::move(pending->second);
        m_pendingOutput.erase(pending);
        size_t written = 0;
        const talk_base::StreamResult result = stream->WriteAll(buffer->Data().data(), buffer->Size(), &written);
        if (result != SR_SUCCESS &&
            !HandleLeftover(stream, buffer->Data().data(), buffer->Size(), buffer->m_flags, written, result)) {
            // A write error drops part of a frame: what follows could only be read wrongly.
            return FailStream(stream);
        }
    }
    DPPeerJingle* peer = m_provider->GetPeer(stream);
    if (!peer) return;
    while (std::unique_ptr<DP_Packet> packet = peer->GetFrontOutgoingControlPacket()) {
        WriteFrame(stream, *packet, 1);
        if (!m_provider->GetPeer(stream)) return;
    }
    while (std::unique_ptr<DP_Packet> packet = peer->GetFrontOutgoingGamePacket()) {
        WriteFrame(stream, *packet, 0);
        if (!m_provider->GetPeer(stream)) return;
    }
}
