// Messages that change an area, or what is built into one: doors, containers, regions, spawn points and animations.
#pragma once

#include "net/messages/message.h"

class CGameDoor;

// ---- Locks and traps

struct TrapStatus {
    uint32_t flags = 0;  // all of the object's
    uint16_t trapActivated = 0;
    uint16_t trapDetected = 0;

    static void Fields(auto& io, auto& self) { io(self.flags, self.trapActivated, self.trapDetected); }
};

// The source opens or closes it.
struct CMessageDoorOpen final : MessageOf<MSG_SUBTYPE_CMESSAGE_DOOR_OPEN> {
    CMessageDoorOpen() = default;
    CMessageDoorOpen(bool open, int32_t source, int32_t target) : MessageOf(source, target), m_open(open) {}
    void Fields(MessageCodec& io) override;
    void Run() override;

    bool m_open = false;
};

struct CMessageDoorStatus final : MessageOf<MSG_SUBTYPE_CMESSAGE_DOOR_STATUS> {
    CMessageDoorStatus() = default;
    CMessageDoorStatus(bool open, const TrapStatus& status, int32_t source, int32_t target)
        : MessageOf(source, target), m_open(open), m_status(status) {}
    CMessageDoorStatus(const CGameDoor* door, int32_t source, int32_t target);
    void Fields(MessageCodec& io) override;
    void Run() override;

    bool m_open = false;
    TrapStatus m_status;
};

struct CMessageContainerStatus final : ValueMessage<MSG_SUBTYPE_CMESSAGE_CONTAINER_STATUS, TrapStatus> {
    using ValueMessage::ValueMessage;
    void Run() override;
};

struct CMessageTriggerStatus final : ValueMessage<MSG_SUBTYPE_CMESSAGE_TRIGGER_STATUS, TrapStatus> {
    using ValueMessage::ValueMessage;
    void Run() override;
};

// The value is the new flags of a door or container, which may as well lock it.
struct CMessageUnlock final : ValueMessage<MSG_SUBTYPE_CMESSAGE_UNLOCK, uint32_t> {
    using ValueMessage::ValueMessage;
    void Run() override;
};

// Outlines a door, region or container.
struct CMessageSetDrawPoly final : ValueMessage<MSG_SUBTYPE_CMESSAGE_SET_DRAW_POLY, int16_t> {
    using ValueMessage::ValueMessage;
    void Run() override;
};

// ---- Spawn points and static animations

struct CMessageSpawnPtActivate final : ValueMessage<MSG_SUBTYPE_CMESSAGE_SPAWNPT_ACTIVATE, bool> {
    using ValueMessage::ValueMessage;
    void Run() override;
};

struct CMessageSpawnPtSpawn final : ValueMessage<MSG_SUBTYPE_CMESSAGE_SPAWNPT_SPAWN, CPoint> {
    using ValueMessage::ValueMessage;
    void Run() override;
};

// False stops it.
struct CMessageStaticStart final : ValueMessage<MSG_SUBTYPE_CMESSAGE_STATIC_START, bool> {
    using ValueMessage::ValueMessage;
    void Run() override;
};

struct CMessageStaticSequence final : ValueMessage<MSG_SUBTYPE_CMESSAGE_STATIC_SEQUENCE, int16_t> {
    using ValueMessage::ValueMessage;
    void Run() override;
};

struct CMessageStaticPalette final : ValueMessage<MSG_SUBTYPE_CMESSAGE_STATIC_PALETTE, CResRef> {
    using ValueMessage::ValueMessage;
    void Run() override;
};

// ---- Areas as a whole

// Of the target's area.
struct CMessageSetAreaFlag final : MessageOf<MSG_SUBTYPE_CMESSAGE_SET_AREAFLAG> {
    CMessageSetAreaFlag() = default;
    CMessageSetAreaFlag(uint32_t mask, bool set, int32_t source, int32_t target)
        : MessageOf(source, target), m_mask(mask), m_set(set ? SET : 0) {}
    void Fields(MessageCodec& io) override;
    void Run() override;

    static constexpr uint8_t SET = 1;  // any other value clears

    uint32_t m_mask = 0;
    uint8_t m_set = 0;
};

// Reaches the other players only from the machine that controls the target.
struct CMessageExploreArea final : NameMessage<MSG_SUBTYPE_CMESSAGE_EXPLORE_AREA> {
    using NameMessage::NameMessage;
    void Run() override;
};

struct CMessageCleanAir final : MessageOf<MSG_SUBTYPE_CMESSAGE_CLEAN_AIR> {
    CMessageCleanAir() = default;
    CMessageCleanAir(const CResRef& area, const CResRef& table, int32_t source, int32_t target)
        : MessageOf(source, target), m_area(area), m_table(table) {}
    void Fields(MessageCodec& io) override;
    void Run() override;

    CResRef m_area;
    CResRef m_table;  // none for the default
};

struct CMessageSetRestEncounterProbability final : MessageOf<MSG_SUBTYPE_CMESSAGE_SET_RESTENCOUNTERPROBABILITY> {
    CMessageSetRestEncounterProbability() = default;
    CMessageSetRestEncounterProbability(const CResRef& area, uint8_t probability, bool byDay, int32_t source,
                                        int32_t target)
        : MessageOf(source, target), m_area(area), m_probability(probability), m_byDay(byDay) {}
    void Fields(MessageCodec& io) override;
    void Run() override;

    CResRef m_area;
    uint8_t m_probability = 0;
    bool m_byDay = false;
};
