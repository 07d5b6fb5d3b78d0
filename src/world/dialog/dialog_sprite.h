// A loaded dialogue and the conversation that runs over it. Every creature holds two, one for its own dialogue and one
// for its banter; the world screen holds a third for whatever else speaks. The file layout is in docs/formats.md.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <vector>

#include "foundation/bytes.h"
#include "foundation/geometry.h"
#include "foundation/string.h"
#include "res/res.h"
#include "res/res_helper.h"
#include "res/res_ref.h"
#include "res/res_types.h"
#include "world/objects/object_id.h"
#include "world/script/script.h"

class CGameAIBase;
class CGameSprite;
struct STR_RES;

// A dialogue resource: refused unless it begins with the signature and the version.
class CResDLG : public CRes {
public:
    static constexpr int TYPE = RES_DLG;
    static constexpr uint32_t SIGNATURE = 0x20474C44;  // "DLG "
    static constexpr uint32_t VERSION = 0x302E3156;    // "V1.0"

protected:
    bool Parse(std::span<uint8_t> data) override;
};

class CDialogFile {
public:
    CDialogFile() = default;
    explicit CDialogFile(const CResRef& name) { m_res.SetResRef(name); }

    // Null, or empty, without a resource or when it is refused.
    uint8_t* GetData() const { return m_res.Demand(); }
    uint32_t GetDataSize() const { return static_cast<uint32_t>(m_res.DemandBytes().size()); }
    ByteSpan GetBytes() const { return m_res.DemandBytes(); }

private:
    CResHelper<CResDLG> m_res;
};

// One reply of a state.
class CGameDialogReply {
public:
    static constexpr uint32_t FLAG_TEXT = 0x001;
    static constexpr uint32_t FLAG_CONDITION = 0x002;
    static constexpr uint32_t FLAG_ACTIONS = 0x004;
    static constexpr uint32_t FLAG_END = 0x008;
    static constexpr uint32_t FLAG_JOURNAL = 0x010;
    static constexpr uint32_t FLAG_FIRST_PASS = 0x020;  // listed first, numbered apart, never echoed
    static constexpr uint32_t FLAG_JOURNAL_TYPE1 = 0x040;
    static constexpr uint32_t FLAG_JOURNAL_TYPE4 = 0x080;
    static constexpr uint32_t FLAG_JOURNAL_TYPE2 = 0x100;
    static constexpr uint32_t FLAG_INSTANT = 0x200;  // the actions run at once on the speaker
    static constexpr uint32_t FLAG_CLEAR_ACTIONS = 0x400;
    static constexpr uint8_t NOT_OFFERED = 0xFF;

    // Where a picked reply leads.
    struct Next {
        CResRef file;
        uint32_t state = 0;
    };

    // True for a reply without a condition. The condition is compiled the first time it is needed.
    bool Hold(CGameSprite* speaker);
    // Journal entry and actions; the next state, or nothing when the reply ends the conversation.
    std::optional<Next> Pick(CGameSprite* speaker);
    void ProcessInstants(CGameSprite* speaker);
    uint16_t GetJournalType() const;

    bool HasFlag(uint32_t flag) const { return (m_flags & flag) != 0; }

    uint32_t m_flags = 0;
    uint32_t m_textRef = UINT32_MAX;
    uint32_t m_journalRef = UINT32_MAX;
    CAICondition m_condition;
    CAIResponse m_response;
    CResRef m_nextFile;
    uint32_t m_nextState = 0;
    bool m_bButtonReply = false;
    uint8_t m_replyNumber = NOT_OFFERED;
    CString m_conditionSource;
    bool m_bConditionPending = true;
    CString m_actionSource;
    bool m_bActionPending = true;
    bool m_bActionsWrapped = false;  // the guards against interruption are in the response
};

// One state: what the speaker says, and the replies offered to it.
class CGameDialogEntry {
public:
    static constexpr int32_t MARKER_NO_REPLY = -2;
    static constexpr uint32_t NO_CONDITION = UINT32_MAX;

    bool Hold(CGameSprite* speaker);
    // Shows the state and the replies whose conditions hold.
    void Display(CGameSprite* speaker, uint32_t answererColor, bool firstEntry, bool noSpeakerName, const CResRef& item,
                 CPoint itemPosition, const CString& nameOverride);
    // Display, with the point (-1, -1) for an empty item name.
    void Handle(CGameSprite* speaker, uint32_t answererColor, bool firstEntry, bool noSpeakerName, const CResRef& item,
                CPoint itemPosition, const CString& nameOverride);
    // Echoes the picked one under the answerer's name, in that colour.
    void RemoveReplies(int32_t marker, uint32_t answererColor, const CString& answererName);
    // The state's part of the frame's step: carries out the reply at `marker` (nothing for -2) into `next`. False
    // while nothing is picked (-1), and when the pick was taken back while it was carried out.
    bool AsynchronousUpdate(CGameSprite* speaker, int32_t marker, std::optional<CGameDialogReply::Next>& next);

    std::vector<std::unique_ptr<CGameDialogReply>> m_replies;
    uint32_t m_textRef = UINT32_MAX;
    CAICondition m_startCondition;
    bool m_bReplyPicked = false;
    uint32_t m_triggerIndex = NO_CONDITION;  // the order in which states are tried to open a conversation
    uint32_t m_stateIndex = 0;
    bool m_bButtonShown = false;
};

class CGameDialogSprite {
public:
    static constexpr int32_t DIALOG_FREEZE_PAUSE = 6;
    static constexpr int16_t COMMAND_PAUSE = 75;
    static constexpr int32_t DIALOG_JUMP_CUT_OFF = 700;  // pixels
    static constexpr uint32_t FLAG_HOSTILE_ON_BREAK = 0x1;
    static constexpr uint32_t FLAG_LEAVE_ON_BREAK = 0x2;
    static constexpr uint32_t FLAG_INTERRUPT_ON_BREAK = 0x4;
    static constexpr uint32_t FLAGS_NON_PAUSING = 0x7;
    static constexpr uint32_t HEADER_SIZE = 52;

    CGameDialogSprite() = default;
    CGameDialogSprite(const CGameDialogSprite&) = delete;
    CGameDialogSprite& operator=(const CGameDialogSprite&) = delete;

    // ---- The file (dialog_file.cpp)

    // Loads the dialogue unless it is the one held already, and binds the two who take part.
    void Load(const CResRef& name, int32_t answererId, int32_t speakerId, bool itemDialog);
    // False when the bytes were refused, which leaves the dialogue empty.
    bool Unmarshal(ByteSpan data, int32_t answererId, int32_t speakerId, const CResRef& name, bool keepSource);
    // For a reply that leads into another dialogue. False when no object holds it.
    bool Reload(const CResRef& name, CGameSprite* speaker);
    static uint32_t GetFlagsFromFile(const CResRef& name);
    // Frees the states and resets the conversation; the two parties, their colours and the flags stay.
    void ClearMarshal();

    // ---- The conversation (conversation.cpp)

    // Sends the message that enters the first state that holds. False when none does.
    bool StartDialog(CGameSprite* speaker);
    // Makes the state current and shows it. False when there is no such state.
    bool EnterDialog(uint32_t state, CGameSprite* speaker, bool firstEntry, bool noSpeakerName, bool itemDialog);
    // Ends the conversation over this dialogue and lets its participants go.
    void EndDialog();
    void ResetDialogStates();
    // An id that takes part already is not added again.
    void AddParticipant(int32_t id);
    bool IsAParticipant(int32_t id) const;
    void NotifyParticipants();
    // Moves the running conversation on by one tick.
    void AsynchronousUpdate();
    // Picks that reply of the current state; -2 acknowledges a state without replies.
    void SetResponseMarker(int32_t reply);
    // The index of the current state's first reply that is shown under that number; -1 for none.
    int32_t GetReplyNumbered(int number) const;
    static void UpdateDialogColors() {}
    // One rumour of the states that hold for the host, from `index` on, which moves on past it.
    bool FetchRumor(const CResRef& dialogue, CGameSprite* host, int32_t& index, STR_RES& text);

    CGameDialogEntry* GetCurrentState() const;

    CResRef m_file;  // empty when nothing is loaded
    std::vector<std::unique_ptr<CGameDialogEntry>> m_states;
    std::vector<CGameDialogEntry*> m_startOrder;
    int32_t m_answererId = NO_OBJECT;  // began the talk
    int32_t m_speakerId = NO_OBJECT;   // owns the dialogue
    uint32_t m_currentState = 0;
    bool m_bInDialog = false;
    int32_t m_responseMarker = -1;
    uint32_t m_answererColor = 0;
    CString m_answererName;
    int32_t m_freezeCounter = DIALOG_FREEZE_PAUSE;
    int32_t m_waitCounter = 0;
    uint32_t m_dialogFlags = 0;
    bool m_bSoundPlayed = false;
    bool m_bItemDialog = false;
    CResRef m_itemRes;
    bool m_bNoSpeakerName = false;
    CPoint m_itemPosition = {-1, -1};
    std::list<int32_t> m_participants;
    CString m_nameOverride;

    // What the world screen hands over for a dialogue that is no creature's own.
    int32_t m_holderMode = 0;
    int32_t m_loadValue = 0;
    CResRef m_loadResRef;
    CPoint m_loadPoint = {-1, -1};
};
