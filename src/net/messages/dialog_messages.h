// Messages that keep a conversation in step on all machines. Of its two parties, the initiator began the talk, and the
// owner is the one whose dialogue is spoken.
#pragma once

#include "net/messages/message.h"

// ---- The conversation

// The target is the initiator.
struct CMessageLoadDialog final : MessageOf<MSG_SUBTYPE_CMESSAGE_LOAD_DIALOG> {
    CMessageLoadDialog() = default;
    CMessageLoadDialog(CString dialog, int32_t ownerId, int32_t startValue, int32_t source, int32_t target)
        : MessageOf(source, target), m_dialog(std::move(dialog)), m_ownerId(ownerId), m_startValue(startValue) {}
    void Fields(MessageCodec& io) override;
    void Run() override;

    CString m_dialog;
    int32_t m_ownerId = NO_OBJECT;
    int32_t m_startValue = 0;  // travels, but has no use
};

// The target is the initiator.
struct CMessageEnterDialogMode final : MessageOf<MSG_SUBTYPE_CMESSAGE_ENTER_DIALOG_MODE> {
    using MessageOf::MessageOf;
    void Run() override;
};

// The value is the sender's step flag, which has no use.
struct CMessageExitDialogMode final : ValueMessage<MSG_SUBTYPE_CMESSAGE_EXIT_DIALOG_MODE, bool> {
    using ValueMessage::ValueMessage;
    void Run() override;
};

// True: the world runs on during the conversation.
struct CMessageSetDialogPausing final : ValueMessage<MSG_SUBTYPE_CMESSAGE_SET_DIALOG_PAUSING, bool> {
    using ValueMessage::ValueMessage;
    void Run() override;
};

// The target is the speaker.
struct CMessageEnterDialog final : MessageOf<MSG_SUBTYPE_CMESSAGE_ENTER_DIALOG> {
    CMessageEnterDialog() = default;
    CMessageEnterDialog(uint32_t state, bool firstEntry, bool itemDialog, bool noSpeakerName, int32_t source,
                        int32_t target)
        : MessageOf(source, target),
          m_state(state),
          m_firstEntry(firstEntry),
          m_itemDialog(itemDialog),
          m_noSpeakerName(noSpeakerName) {}
    void Fields(MessageCodec& io) override;
    void Run() override;

    uint32_t m_state = 0;
    bool m_firstEntry = false;
    bool m_itemDialog = false;
    bool m_noSpeakerName = false;
};

// Withdraws the replies of a state, and logs the one that was picked.
struct CMessageRemoveReplies final : MessageOf<MSG_SUBTYPE_CMESSAGE_REMOVE_REPLIES> {
    CMessageRemoveReplies() = default;
    CMessageRemoveReplies(CString answererName, int32_t state, int32_t pickedReply, uint32_t nameColor, int32_t source,
                          int32_t target)
        : MessageOf(source, target),
          m_answererName(std::move(answererName)),
          m_state(state),
          m_pickedReply(pickedReply),
          m_nameColor(nameColor) {}
    void Fields(MessageCodec& io) override;
    void Run() override;

    CString m_answererName;
    int32_t m_state = 0;
    int32_t m_pickedReply = 0;
    uint32_t m_nameColor = 0;
};

// Ends whatever conversation runs on the target's machine.
struct CMessageClearDialogOnMachine final : MessageOf<MSG_SUBTYPE_CMESSAGE_CLEAR_DIALOG_ON_MACHINE> {
    using MessageOf::MessageOf;
    void Run() override;
};

// Asks the machine that controls the target to have it begin a conversation with the owner.
struct CMessageNonControlledDialogStart final : MessageOf<MSG_SUBTYPE_CMESSAGE_NON_CONTROLLED_DIALOG_START> {
    CMessageNonControlledDialogStart() = default;
    CMessageNonControlledDialogStart(CString dialog, int32_t ownerId, int32_t source, int32_t target)
        : MessageOf(source, target), m_dialog(std::move(dialog)), m_ownerId(ownerId) {}
    void Fields(MessageCodec& io) override;
    void Run() override;

    CString m_dialog;  // the one that the owner's action opens
    int32_t m_ownerId = NO_OBJECT;
};

// Tells the owner whether it began.
struct CMessageNonControlledDialogReturn final : ValueMessage<MSG_SUBTYPE_CMESSAGE_NON_CONTROLLED_DIALOG_RETURN, bool> {
    using ValueMessage::ValueMessage;
    void Run() override;
};

// ---- Those who take part

struct CMessageSetInDialog final : MessageOf<MSG_SUBTYPE_CMESSAGE_SET_IN_DIALOG> {
    CMessageSetInDialog() = default;
    CMessageSetInDialog(bool inDialog, int16_t role, int32_t source, int32_t target)
        : MessageOf(source, target), m_inDialog(inDialog), m_role(role) {}
    void Fields(MessageCodec& io) override;
    void Run() override;

    bool m_inDialog = false;
    int16_t m_role = 0;  // a CGameSprite::DIALOG_STATE_
};

struct CMessageSetDialogWait final : MessageOf<MSG_SUBTYPE_CMESSAGE_SET_DIALOG_WAIT> {
    CMessageSetDialogWait() = default;
    CMessageSetDialogWait(int32_t wait, int32_t partnerId, int32_t source, int32_t target)
        : MessageOf(source, target), m_wait(wait), m_partnerId(partnerId) {}
    void Fields(MessageCodec& io) override;
    void Run() override;

    int32_t m_wait = 0;
    int32_t m_partnerId = NO_OBJECT;
};

// True forces the end.
struct CMessageCheckForForcedDialogEnd final : ValueMessage<MSG_SUBTYPE_CMESSAGE_CHECK_FOR_FORCED_DIALOG_END, bool> {
    using ValueMessage::ValueMessage;
    void Run() override;
};

struct CMessageClearDialogActions final : MessageOf<MSG_SUBTYPE_CMESSAGE_CLEAR_DIALOG_ACTIONS> {
    using MessageOf::MessageOf;
    void Run() override;
};

struct CMessageAllowDialogInterrupt final : ValueMessage<MSG_SUBTYPE_CMESSAGE_SET_ALLOWDIALOGINTERRUPT, bool> {
    using ValueMessage::ValueMessage;
    void Run() override;
};

struct CMessageSetDialogResRef final : NameMessage<MSG_SUBTYPE_CMESSAGE_SET_DIALOG_RESREF> {
    using NameMessage::NameMessage;
    void Run() override;
};

struct CMessageSetNumTimesTalkedTo final : ValueMessage<MSG_SUBTYPE_CMESSAGE_SET_NUM_TIMES_TALKED_TO, int32_t> {
    using ValueMessage::ValueMessage;
    void Run() override;
};

// ---- What holds back the party's own talk. The target only serves to have the message sent.

struct CMessageSetBanterBlockTime final : ValueMessage<MSG_SUBTYPE_CMESSAGE_SET_BANTERBLOCKTIME, int32_t> {
    using ValueMessage::ValueMessage;
    void Run() override;
};

struct CMessageSetBanterBlockFlag final : ValueMessage<MSG_SUBTYPE_CMESSAGE_SET_BANTERBLOCKFLAG, bool> {
    using ValueMessage::ValueMessage;
    void Run() override;
};

struct CMessageSetStateOverrideTime final : ValueMessage<MSG_SUBTYPE_CMESSAGE_SET_STATEOVERRIDETIME, int32_t> {
    using ValueMessage::ValueMessage;
    void Run() override;
};

struct CMessageSetStateOverrideFlag final : ValueMessage<MSG_SUBTYPE_CMESSAGE_SET_STATEOVERRIDEFLAG, bool> {
    using ValueMessage::ValueMessage;
    void Run() override;
};
