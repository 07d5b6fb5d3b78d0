// For the many actions whose whole work is one message about the actor itself, made from the action's values:
//
//     {CAIAction::FAMILIARADD, [](CGameAIBase& actor) { return Tell<CMessageFamiliarAdd>(actor, true); }},
#pragma once

#include <utility>

#include "net/messages/message.h"
#include "world/objects/ai_base.h"

// The values come first, as the message takes them; the actor is source and target. The action is done.
template <class Message, class... Values>
int16_t Tell(const CGameAIBase& actor, Values&&... values) {
    PostMessage(Message(std::forward<Values>(values)..., actor.GetId(), actor.GetId()));
    return CGameAIBase::ACTION_DONE;
}
