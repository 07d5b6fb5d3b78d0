// Messages that move and turn creatures, and take them from one area to another.
#pragma once

#include <vector>

#include "net/messages/message.h"

class CSearchRequest;

// ---- Walking

// Its area is the one that the creature stands in as the message is made.
struct CMessageSetPath final : MessageOf<MSG_SUBTYPE_CMESSAGE_SET_PATH> {
    CMessageSetPath() = default;
    CMessageSetPath(int32_t startStep, std::vector<int32_t> path, int16_t pathIndex, CPoint destination, int32_t source,
                    int32_t target);
    void Fields(MessageCodec& io) override;
    void Run() override;

    CResRef m_area;
    int32_t m_startStep = 0;  // where the creature stood when the path was found
    std::vector<int32_t> m_path;
    int16_t m_pathIndex = 0;
    CPoint m_destination;
};

struct CMessageDropPath final : MessageOf<MSG_SUBTYPE_CMESSAGE_DROP_PATH> {
    using MessageOf::MessageOf;
    void Run() override;
};

// Has a creature walk to a point, or as a request says.
struct CMessageSetTarget final : MessageOf<MSG_SUBTYPE_CMESSAGE_SET_TARGET> {
    CMessageSetTarget() = default;
    CMessageSetTarget(CPoint point, int32_t source, int32_t target) : MessageOf(source, target), m_point(point) {}
    CMessageSetTarget(std::shared_ptr<CSearchRequest> request, uint8_t searchOption, int32_t source, int32_t target)
        : MessageOf(source, target), m_request(std::move(request)), m_searchOption(searchOption) {}
    void Fields(MessageCodec& io) override;
    void Run() override;

    CPoint m_point;
    std::shared_ptr<CSearchRequest> m_request;
    uint8_t m_searchOption = 0;
};

struct CMessageForcePosition final : ValueMessage<MSG_SUBTYPE_CMESSAGE_FORCE_POSITION, CPoint> {
    using ValueMessage::ValueMessage;
    void Run() override;
};

struct CMessageStartFollow final : MessageOf<MSG_SUBTYPE_CMESSAGE_START_FOLLOW> {
    using MessageOf::MessageOf;
    void Run() override;
};

struct CMessageStopFollow final : MessageOf<MSG_SUBTYPE_CMESSAGE_STOP_FOLLOW> {
    using MessageOf::MessageOf;
    void Run() override;
};

// ---- Facing and posture

struct CMessageChangeDirection final : ValueMessage<MSG_SUBTYPE_CMESSAGE_CHANGE_DIRECTION, int16_t> {
    using ValueMessage::ValueMessage;
    void Run() override;
};

// Towards a point.
struct CMessageSetDirection final : ValueMessage<MSG_SUBTYPE_CMESSAGE_SET_DIRECTION, CPoint> {
    using ValueMessage::ValueMessage;
    void Run() override;
};

struct CMessageSetSequence final : ValueMessage<MSG_SUBTYPE_CMESSAGE_SET_SEQUENCE, int16_t, uint8_t> {
    using ValueMessage::ValueMessage;
    void Run() override;
};

// ---- Sight

// True adds the creature's sight to the fog of war; false removes it.
struct CMessageVisibilityMapMove final : ValueMessage<MSG_SUBTYPE_CMESSAGE_VISIBILITY_MAP_MOVE, bool> {
    using ValueMessage::ValueMessage;
    void Run() override;
};

struct CMessageAddClairvoyance final : MessageOf<MSG_SUBTYPE_CMESSAGE_ADD_CLAIRVOYANCE> {
    CMessageAddClairvoyance() = default;
    CMessageAddClairvoyance(CPoint point, int32_t duration, int32_t source, int32_t target)
        : MessageOf(source, target), m_point(point), m_duration(duration) {}
    void Fields(MessageCodec& io) override;
    void Run() override;

    CPoint m_point;
    int32_t m_duration = 0;
};

// ---- Between areas

struct CMessageEscapeArea final : MessageOf<MSG_SUBTYPE_CMESSAGE_ESCAPE_AREA> {
    using MessageOf::MessageOf;
    void Run() override;
};

struct CMessageStopEscapeArea final : MessageOf<MSG_SUBTYPE_CMESSAGE_STOP_ESCAPE_AREA> {
    using MessageOf::MessageOf;
    void Run() override;
};

struct CMessageMakeGlobal final : MessageOf<MSG_SUBTYPE_CMESSAGE_MAKE_GLOBAL> {
    using MessageOf::MessageOf;
    void Run() override;
};

struct CMessageMoveGlobal final : MessageOf<MSG_SUBTYPE_CMESSAGE_MOVE_GLOBAL> {
    CMessageMoveGlobal() = default;
    CMessageMoveGlobal(const CResRef& area, CPoint point, int32_t source, int32_t target)
        : MessageOf(source, target), m_area(area), m_point(point) {}
    void Fields(MessageCodec& io) override;
    void Run() override;

    CResRef m_area;
    CPoint m_point;
};

struct CMessageSetCurrentArea final : NameMessage<MSG_SUBTYPE_CMESSAGE_SET_CURRENT_AREA> {
    using NameMessage::NameMessage;
    void Run() override;
};
