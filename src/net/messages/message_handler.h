// The one door through which object messages enter play. By its comm type and by who controls its target, a message
// is queued here, sent to one player or to all, or both. Most callers need only PostMessage, in message.h.
#pragma once

#include <deque>
#include <memory>

#include "net/messages/message.h"

class CMessageHandler;
CMessageHandler& Messages();

class CMessageHandler {
public:
    enum Result : int {
        NOT_ROUTED = -1,  // run at once, or with nobody to receive it
        ROUTED = 0,
        KEPT_LOCAL = 1,
    };

    Result AddMessage(std::unique_ptr<CMessage> message, bool localOnly = false);
    Result Send(std::unique_ptr<CMessage> message);
    // Unless `forced`, only the machine that controls the target tells the others.
    Result Broadcast(std::unique_ptr<CMessage> message, bool runHere, bool forced);
    // Adds a message in immediate mode: it, and those that its run posts, take hold before this returns. They are not
    // sent; but the kinds that are meant for the others only are, as ever.
    void RunImmediately(std::unique_ptr<CMessage> message);

    // Whether a packet that waits for a player who has left must go to the host instead.
    static bool ImportantMessage(ByteSpan packet);

    // While one lives, whatever is added is dropped, neither run nor sent: a creature that is made only to be looked
    // at, such as the copy that an item is tried on, changes nothing in the world.
    class Hush {
    public:
        Hush() : m_handler(Messages()) { ++m_handler.m_nHushes; }
        Hush(const Hush&) = delete;
        Hush& operator=(const Hush&) = delete;
        ~Hush() { --m_handler.m_nHushes; }

    private:
        CMessageHandler& m_handler;
    };

    // Drops the queue unrun.
    void ClearMessages() { m_queue.clear(); }
    size_t GetCount() const { return m_queue.size(); }

    // First in a frame: the queue until it is empty, then what has been received.
    void AsynchronousUpdate();
    // Last in a frame: what must not happen to a session from deep inside other calls.
    void PostAsynchronousUpdate();

private:
    Result Queue(std::unique_ptr<CMessage> message, Result result);
    void DispatchReceivedPackets();
    void ArbitrateIfDue();

    std::deque<std::unique_ptr<CMessage>> m_queue;
    bool m_bImmediate = false;
    bool m_bLastArbitrationLock = false;
    int m_nHushes = 0;
};
