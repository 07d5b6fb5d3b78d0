// What is fixed for each kind of object message: where it runs, how it names its target, and how one is made.
#pragma once

#include "net/messages/message.h"

struct MessageKind {
    // What becomes of a message whose target is gone, or unknown to its receiver.
    enum class Target : uint8_t {
        None,          // it acts on the game, and its body names no object
        Needed,        // it is neither sent nor accepted
        NeededToSend,  // it is not sent, but a receiver runs it without a target
        Optional,      // it is sent and run without one
    };

    MessageSubtype subtype = {};
    CMessage::CommType commType = CMessage::COMM_ERROR;
    Target target = Target::None;
    bool redirect = false;  // goes to the host if the player it waits to be sent to leaves
    std::unique_ptr<CMessage> (*make)() = nullptr;
};

// Null for a number that no kind has.
const MessageKind* FindMessageKind(uint8_t subtype);
// Null too for anything but the packet of an object message.
const MessageKind* FindMessageKind(ByteSpan packet);
