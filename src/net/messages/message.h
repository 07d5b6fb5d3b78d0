// Every change to the shared world is a message, in a single-player game too:
//
//     PostMessage(CMessageSetSequence(SEQ_READY, sourceId, targetId));
//
// The kinds are declared by family, in *_messages.h. Each constructor takes the values of the change, then the id of
// the object on whose behalf it is made, then the id of the object it changes. message_kinds.cpp says where each runs.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "net/messages/message_codec.h"
#include "net/messages/message_subtypes.h"
#include "world/objects/object_id.h"

class CMessage {
public:
    // Where a message runs. "The others" are only sent to while a session is open.
    enum CommType : int16_t {
        COMM_ERROR = -1,
        SEND = 1,                     // on the machine that controls the target
        BROADCAST = 2,                // here, and on the others if the target is controlled here
        BROADCAST_OTHERS = 3,         // on the others if the target is controlled here; never here
        BROADCAST_FORCED = 4,         // here and on the others
        BROADCAST_FORCED_OTHERS = 5,  // on the others; never here
        PASS_THROUGH = 6,             // here only
    };
    static constexpr uint8_t INVALID_MSG_TYPE = 255;

    // The message in a received packet, ready to run. Null if it is of no known kind, or is refused.
    static std::unique_ptr<CMessage> FromPacket(ByteSpan packet);
    // Whether the object pair that a body begins with names no object known here, or one that that player owns: only
    // an object's owner speaks for it.
    static bool NamesNothingOrOwnedBy(ByteSpan body, int32_t playerId);

    CMessage() = default;
    CMessage(int32_t sourceId, int32_t targetId) : m_targetId(targetId), m_sourceId(sourceId) {}
    CMessage(CMessage&&) = default;
    virtual ~CMessage() = default;

    virtual CommType GetCommType() const;
    uint8_t GetMsgType() const;
    virtual uint8_t GetMsgSubType() const { return INVALID_MSG_TYPE; }

    // The body, without the envelope. Empty when there is nothing to send.
    virtual Bytes MarshalMessage();
    // Takes the whole packet. False if it is malformed, or needs an object that is not known here.
    bool UnmarshalMessage(ByteSpan packet);

    // Makes the change on this machine. It may post messages, and clear the queue.
    virtual void Run() {}

    int32_t m_targetId = 0;
    int32_t m_sourceId = 0;  // does not travel, unless a kind lists it

protected:
    // What follows the target in the body, for both directions.
    virtual void Fields(MessageCodec&) {}

    // Whose copy of the target a run may change.
    enum class Copy {
        ANY,
        // Only another player's object, and only in a session: what its owner says of it never changes the owner's.
        REMOTE,
    };

    // Null if the target is gone, or is no T, or is not such a copy.
    template <class T>
    T* Target(Copy copy = Copy::ANY) const {
        T* object = FindObject<T>(m_targetId);
        return object && (copy == Copy::ANY || !object->IsControlledHere()) ? object : nullptr;
    }
};

// Hands a message to the handler, which runs it at the start of the next frame, or sends it, or both.
void PostMessage(std::unique_ptr<CMessage> message, bool localOnly = false);

template <std::derived_from<CMessage> Message>
void PostMessage(Message message, bool localOnly = false) {
    PostMessage(std::make_unique<Message>(std::move(message)), localOnly);
}

// For PostMessage, when every machine makes the same message by itself.
inline constexpr bool LOCAL_ONLY = true;

// ---- The bases of the kinds

template <MessageSubtype KIND>
struct MessageOf : CMessage {
    static constexpr MessageSubtype SUBTYPE = KIND;

    using CMessage::CMessage;
    uint8_t GetMsgSubType() const final { return KIND; }
};

// A kind that carries one value, as a `Wire` if that is given.
template <MessageSubtype KIND, class Value, class Wire = Value>
struct ValueMessage : MessageOf<KIND> {
    ValueMessage() = default;
    ValueMessage(Value value, int32_t source, int32_t target)
        : MessageOf<KIND>(source, target), m_value(std::move(value)) {}

    void Fields(MessageCodec& io) override {
        if constexpr (std::is_same_v<Value, Wire>) {
            io(m_value);
        } else {
            io(As<Wire>(m_value));
        }
    }

    Value m_value{};
};

// A kind that carries one resource name, after its length.
template <MessageSubtype KIND>
struct NameMessage : MessageOf<KIND> {
    NameMessage() = default;
    NameMessage(const CResRef& name, int32_t source, int32_t target) : MessageOf<KIND>(source, target), m_name(name) {}

    void Fields(MessageCodec& io) override { io(ShortName{m_name}); }

    CResRef m_name;
};
