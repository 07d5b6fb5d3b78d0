// Messages that change the game itself: the party's gold and name, its travels, its campaign and its saves.
#pragma once

#include <vector>

#include "net/messages/message.h"
#include "world/game/game_state.h"

// ---- The party

// In an arena game every machine has gold of its own.
struct CMessagePartyGold final : MessageOf<MSG_SUBTYPE_CMESSAGE_PARTY_GOLD> {
    enum Mode : uint8_t { SET = 0, ADD = 1 };

    CMessagePartyGold() = default;
    CMessagePartyGold(int32_t amount, Mode mode, bool feedback, int32_t source, int32_t target)
        : MessageOf(source, target), m_amount(amount), m_mode(mode), m_feedback(feedback) {}
    CommType GetCommType() const override;
    void Fields(MessageCodec& io) override;
    void Run() override;

    int32_t m_amount = 0;
    Mode m_mode = SET;
    bool m_feedback = false;
};

struct CMessageReputationChange final : ValueMessage<MSG_SUBTYPE_CMESSAGE_REPUTATION_CHANGE, int16_t> {
    using ValueMessage::ValueMessage;
    void Run() override;
};

// The value is the slot.
struct CMessageClearGroupSlot final : ValueMessage<MSG_SUBTYPE_CMESSAGE_CLEAR_GROUP_SLOT, int16_t> {
    using ValueMessage::ValueMessage;
    void Run() override;
};

// Takes a name out of the pool of familiars.
struct CMessageFamiliarRemoveResRef final : MessageOf<MSG_SUBTYPE_CMESSAGE_FAMILIAR_REMOVE_RESREF> {
    CMessageFamiliarRemoveResRef() = default;
    CMessageFamiliarRemoveResRef(const CResRef& name, uint8_t alignment, uint8_t level, int32_t source, int32_t target)
        : MessageOf(source, target), m_name(name), m_alignment(alignment), m_level(level) {}
    void Fields(MessageCodec& io) override;
    void Run() override;

    CResRef m_name;
    uint8_t m_alignment = 0;
    uint8_t m_level = 0;
};

struct CMessageSetFamiliarSummoner final : MessageOf<MSG_SUBTYPE_CMESSAGE_SET_FAMILIARSUMMONER> {
    CMessageSetFamiliarSummoner() = default;
    CMessageSetFamiliarSummoner(bool clear, int32_t summoner, int32_t source, int32_t target)
        : MessageOf(source, target), m_clear(clear), m_summoner(summoner) {}
    void Fields(MessageCodec& io) override;
    void Run() override;

    bool m_clear = false;
    int32_t m_summoner = 0;  // travels as it is
};

// ---- Travel

struct CMessageUpdateStoredPartyLocations final : MessageOf<MSG_SUBTYPE_CMESSAGE_UPDATE_STORED_PARTY_LOCATIONS> {
    enum List : uint8_t { PARTY = 0, POCKET_PLANE = 1 };

    CMessageUpdateStoredPartyLocations() = default;
    CMessageUpdateStoredPartyLocations(List list, std::vector<CSavedGameStoredLocation> locations, int32_t source,
                                       int32_t target)
        : MessageOf(source, target), m_list(list), m_locations(std::move(locations)) {}
    void Fields(MessageCodec& io) override;
    void Run() override;

    List m_list = PARTY;
    std::vector<CSavedGameStoredLocation> m_locations;
};

struct CMessageSetWorldmap final : ValueMessage<MSG_SUBTYPE_CMESSAGE_SET_WORLDMAP, CResRef> {
    using ValueMessage::ValueMessage;
    void Run() override;
};

struct CMessageSetWorldmapAreaFlag final : MessageOf<MSG_SUBTYPE_CMESSAGE_SET_WORLDMAPAREAFLAG> {
    CMessageSetWorldmapAreaFlag() = default;
    CMessageSetWorldmapAreaFlag(const CResRef& area, uint32_t mask, bool set, int32_t source, int32_t target)
        : MessageOf(source, target), m_area(area), m_mask(mask), m_set(set) {}
    void Fields(MessageCodec& io) override;
    void Run() override;

    CResRef m_area;
    uint32_t m_mask = 0;
    bool m_set = false;
};

// No area takes a pending encounter back.
struct CMessageForceRandomEncounter final : MessageOf<MSG_SUBTYPE_CMESSAGE_FORCE_RANDOM_ENCOUNTER> {
    CMessageForceRandomEncounter() = default;
    CMessageForceRandomEncounter(const CResRef& area, CString entrance, int32_t source, int32_t target)
        : MessageOf(source, target), m_area(area), m_entrance(std::move(entrance)) {}
    void Fields(MessageCodec& io) override;
    void Run() override;

    CResRef m_area;
    CString m_entrance;
};

struct CMessageSetCampaign final : ValueMessage<MSG_SUBTYPE_CMESSAGE_SET_CAMPAIGN, CResRef> {
    using ValueMessage::ValueMessage;
    void Run() override;
};

// ---- The session

// The value is a CZorGame::SaveSlot.
struct CMessageSaveGame final : ValueMessage<MSG_SUBTYPE_CMESSAGE_SAVEGAME, uint8_t> {
    using ValueMessage::ValueMessage;
    void Run() override;
};

// Of the player who controls the target.
struct CMessageUpdateMachineState final : ValueMessage<MSG_SUBTYPE_CMESSAGE_UPDATE_MACHINE_STATE, int32_t> {
    using ValueMessage::ValueMessage;
    void Run() override;
};
