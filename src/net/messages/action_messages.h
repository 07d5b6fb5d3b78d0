// Messages that change what a scriptable object does next: its actions, its triggers and whom it remembers.
#pragma once

#include "net/messages/message.h"
#include "world/script/action.h"
#include "world/script/script.h"
#include "world/script/trigger.h"

// At the head of the queue.
struct CMessageAddAction final : ValueMessage<MSG_SUBTYPE_CMESSAGE_ADD_ACTION, CAIAction> {
    using ValueMessage::ValueMessage;
    void Run() override;
};

// At the tail. An action marked as relayed clears the queue first, but that mark does not travel.
struct CMessageInsertAction final : ValueMessage<MSG_SUBTYPE_CMESSAGE_INSERT_ACTION, CAIAction> {
    using ValueMessage::ValueMessage;
    void Run() override;
};

struct CMessageInsertResponse final : MessageOf<MSG_SUBTYPE_CMESSAGE_INSERT_RESPONSE> {
    CMessageInsertResponse() = default;
    CMessageInsertResponse(CAIResponse response, bool keepRunning, bool clearFirst, int32_t source, int32_t target)
        : MessageOf(source, target),
          m_response(std::move(response)),
          m_keepRunning(keepRunning),
          m_clearFirst(clearFirst) {}
    void Fields(MessageCodec& io) override;
    void Run() override;

    CAIResponse m_response;
    bool m_keepRunning = false;  // ignore it if it comes from the block that is running
    bool m_clearFirst = false;
};

struct CMessageClearActions final : MessageOf<MSG_SUBTYPE_CMESSAGE_CLEAR_ACTIONS> {
    using MessageOf::MessageOf;
    void Run() override;
};

// Also ends the current action, and a creature's walk.
struct CMessageStopActions final : MessageOf<MSG_SUBTYPE_CMESSAGE_STOP_ACTIONS> {
    using MessageOf::MessageOf;
    void Run() override;
};

struct CMessageSetCurrentActionId final : ValueMessage<MSG_SUBTYPE_CMESSAGE_SET_CURRENT_ACTION_ID, int16_t> {
    using ValueMessage::ValueMessage;
    void Run() override;
};

struct CMessageSetForceActionPick final : ValueMessage<MSG_SUBTYPE_CMESSAGE_SET_FORCE_ACTION_PICK, bool> {
    using ValueMessage::ValueMessage;
    void Run() override;
};

struct CMessageSetTrigger final : ValueMessage<MSG_SUBTYPE_CMESSAGE_SET_TRIGGER, CAITrigger> {
    using ValueMessage::ValueMessage;
    void Run() override;
};

struct CMessageClearTriggers final : MessageOf<MSG_SUBTYPE_CMESSAGE_CLEAR_TRIGGERS> {
    using MessageOf::MessageOf;
    void Run() override;
};

struct CMessageSetLastObject final : MessageOf<MSG_SUBTYPE_CMESSAGE_SET_LAST_OBJECT> {
    CMessageSetLastObject() = default;
    CMessageSetLastObject(const CAIObjectType& object, int16_t triggerId, int32_t source, int32_t target)
        : MessageOf(source, target), m_object(object), m_triggerId(triggerId) {}
    void Fields(MessageCodec& io) override;
    void Run() override;

    CAIObjectType m_object;
    int16_t m_triggerId = 0;  // the event whose record it is
};

struct CMessageSetLastAttacker final : ValueMessage<MSG_SUBTYPE_CMESSAGE_SET_LAST_ATTACKER, CAIObjectType> {
    using ValueMessage::ValueMessage;
    void Run() override;
};
