// Keeps the other players' copies of a creature in step with the machine that controls it. Of its eleven groups of
// fields, only those travel that differ from what was last sent.
#pragma once

#include "net/messages/message.h"
#include "world/creature/sprite_state.h"

class CGameSprite;

struct CMessageSpriteUpdate final : MessageOf<MSG_SUBTYPE_CMESSAGE_SPRITE_UPDATE> {
    // The area name of a creature that is in none.
    static constexpr const char* NO_AREA = "NO_AREA";

    CMessageSpriteUpdate() = default;
    // Takes the creature's values as they are now; but its area and icons as they are when the message is sent.
    CMessageSpriteUpdate(const CGameSprite* creature, int32_t source, int32_t target);

    // Notes in the creature what it sends.
    Bytes MarshalMessage() override;
    void Fields(MessageCodec& io) override;
    void Run() override;

    bool Carries(uint16_t group) const { return (m_groups & group) != 0; }
    // Takes the creature's own values for the groups that the walk, the state and the area need and that the message
    // does not carry.
    void FillFrom(const CGameSprite& creature);
    // Whether the update may run while the party is on its way to that area.
    bool CorrectAreaTransition(const CResRef& area) const;

    uint16_t m_groups = 0;
    CGameSpriteLastUpdate m_values;
};

// A received update, while the party moves into `area`: it runs when it agrees about the area, and is dropped
// otherwise, as one sent before the move would take the creature back. False when it did not run.
bool RunUpdateOnArrival(ByteSpan packet, const CResRef& area);
// All that an update can tell of the creature, as it is now.
CGameSpriteLastUpdate CurrentValues(const CGameSprite& creature);
// The search-map cell that a path ends in; without a path, that of the destination.
CPoint PathEndCell(const std::vector<int32_t>& path, CPoint destination);
// A place in a path that another machine names, kept inside the path: past the end stands for the last step, since
// the walk would otherwise read a step beyond the path's end (or before its start).
int16_t IndexInPath(const std::vector<int32_t>& path, int16_t index);
