// A loaded dialogue and the conversation that runs over it. Every creature holds two, one for its own dialogue and one
// for its banter; the world screen holds a third for whatever else speaks.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/string.h"
#include "res/res_ref.h"
#include "world/objects/object_id.h"

class CGameSprite;

// One state: what the speaker says, and the replies offered to it.
class CGameDialogEntry {
public:
    // Withdraws the replies on show and echoes the picked one under the answerer's name, in that colour.
    void RemoveReplies(int32_t marker, uint32_t answererColor, const CString& answererName);
};

class CGameDialogSprite {
public:
    // Loads the dialogue unless it is the one held already, and binds the two who take part.
    void Load(const CResRef& name, int32_t answererId, int32_t speakerId, bool itemDialog);
    // Makes the state current and shows it. False when there is no such state.
    bool EnterDialog(uint32_t state, CGameSprite* speaker, bool firstEntry, bool noSpeakerName, bool itemDialog);
    // Ends the conversation over this dialogue and lets its participants go.
    void EndDialog();
    // An id that takes part already is not added again.
    void AddParticipant(int32_t id);
    bool IsAParticipant(int32_t id) const;
    // Moves the running conversation on by one tick.
    void AsynchronousUpdate();
    // Picks that reply of the current state.
    void SetResponseMarker(int32_t reply);
    // The index of the current state's first reply that is shown under that number; -1 for none.
    int32_t GetReplyNumbered(int number) const;

    CResRef m_file;  // empty when nothing is loaded
    std::vector<std::unique_ptr<CGameDialogEntry>> m_states;
    int32_t m_answererId = NO_OBJECT;  // began the talk
    int32_t m_speakerId = NO_OBJECT;   // owns the dialogue
};
