// Messages that change a creature's condition, whether it takes part in the world, and how it stands to the party.
#pragma once

#include "net/messages/message.h"

// The kind of death, as the death effect's second parameter.
struct CMessageSpriteDeath final : ValueMessage<MSG_SUBTYPE_CMESSAGE_SPRITE_DEATH, int32_t> {
    using ValueMessage::ValueMessage;
    void Run() override;
};

// Only PETRIFY turns the creature to stone; any other value turns stone back to flesh.
struct CMessageSpritePetrify final : ValueMessage<MSG_SUBTYPE_CMESSAGE_SPRITE_PETRIFY, uint8_t> {
    static constexpr uint8_t PETRIFY = 1;

    using ValueMessage::ValueMessage;
    void Run() override;
};

// Also for a static animation, which looks at the low 16 bits only, and for an ambient sound.
struct CMessageSetActive final : ValueMessage<MSG_SUBTYPE_CMESSAGE_SET_ACTIVE, int32_t> {
    using ValueMessage::ValueMessage;
    void Run() override;
};

struct CMessageSetRenderable final : ValueMessage<MSG_SUBTYPE_CMESSAGE_SET_RENDERABLE, bool, int32_t> {
    using ValueMessage::ValueMessage;
    void Run() override;
};

struct CMessageSetActiveImprisonment final : ValueMessage<MSG_SUBTYPE_CMESSAGE_SET_ACTIVE_IMPRISONMENT, bool, int32_t> {
    using ValueMessage::ValueMessage;
    void Run() override;
};

struct CMessageResetMorale final : MessageOf<MSG_SUBTYPE_CMESSAGE_RESET_MORALE> {
    CMessageResetMorale() = default;
    CMessageResetMorale(int32_t failure, int32_t level, int32_t source, int32_t target)
        : MessageOf(source, target), m_failure(failure), m_level(level) {}
    void Fields(MessageCodec& io) override;
    void Run() override;

    int32_t m_failure = 0;  // not 0: its morale is broken
    int32_t m_level = 0;
};

struct CMessageSetHappiness final : ValueMessage<MSG_SUBTYPE_CMESSAGE_SET_HAPPINESS, int16_t> {
    using ValueMessage::ValueMessage;
    void Run() override;
};

struct CMessageUpdateReaction final : ValueMessage<MSG_SUBTYPE_CMESSAGE_UPDATE_REACTION, int32_t> {
    using ValueMessage::ValueMessage;
    void Run() override;
};

struct CMessageLeaveParty final : MessageOf<MSG_SUBTYPE_CMESSAGE_LEAVE_PARTY> {
    using MessageOf::MessageOf;
    void Run() override;
};

// False removes it from the familiars.
struct CMessageFamiliarAdd final : ValueMessage<MSG_SUBTYPE_CMESSAGE_FAMILIAR_ADD, bool> {
    using ValueMessage::ValueMessage;
    void Run() override;
};
