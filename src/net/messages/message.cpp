#include "net/messages/message.h"

#include "net/host/host_messages.h"
#include "net/messages/message_kinds.h"
#include "net/transport/network.h"

const MessageKind* FindMessageKind(ByteSpan packet) {
    const bool isObjectMessage = packet.size() >= CNetwork::SPEC_MSG_HEADER_LENGTH &&
                                 packet[CNetwork::SPEC_MSG_FLAG] == CNetwork::SPEC_MSG_FLAG_ENABLED &&
                                 packet[CNetwork::SPEC_MSG_TYPE] == CTavoshMessage::MSG_TYPE_CMESSAGE;
    return isObjectMessage ? FindMessageKind(packet[CNetwork::SPEC_MSG_SUBTYPE]) : nullptr;
}

std::unique_ptr<CMessage> CMessage::FromPacket(ByteSpan packet) {
    const MessageKind* kind = FindMessageKind(packet);
    if (!kind) return nullptr;
    std::unique_ptr<CMessage> message = kind->make();
    return message->UnmarshalMessage(packet) ? std::move(message) : nullptr;
}

CMessage::CommType CMessage::GetCommType() const {
    const MessageKind* kind = FindMessageKind(GetMsgSubType());
    return kind ? kind->commType : COMM_ERROR;
}

uint8_t CMessage::GetMsgType() const {
    return FindMessageKind(GetMsgSubType()) ? CTavoshMessage::MSG_TYPE_CMESSAGE : INVALID_MSG_TYPE;
}

Bytes CMessage::MarshalMessage() {
    const MessageKind* kind = FindMessageKind(GetMsgSubType());
    if (!kind) return {};

    MessageCodec io;
    if (kind->target != MessageKind::Target::None) {
        if (kind->target != MessageKind::Target::Optional && !FindObject(m_targetId)) return {};
        io(ObjectPair{m_targetId});
    }
    Fields(io);
    return io.TakeBody();
}

bool CMessage::UnmarshalMessage(ByteSpan packet) {
    const MessageKind* kind = FindMessageKind(GetMsgSubType());
    if (!kind) return false;

    MessageCodec io(packet);
    io(Padding{CNetwork::SPEC_MSG_HEADER_LENGTH});
    if (kind->target != MessageKind::Target::None) {
        io(ObjectPair{m_targetId, ObjectPair::MAY_BE_UNKNOWN});
        if (kind->target == MessageKind::Target::Needed && m_targetId == NO_OBJECT) return false;
    }
    Fields(io);
    return io.Ok();
}
