// The rule for what all players share: a client asks, and the host applies and announces.
#pragma once

#include "net/host/host_messages.h"
#include "world/game/globals.h"

// Sends a client's request. True on the host of a session, where the change is to be made.
template <class... Parameters>
bool HostDecides(bool (CTavoshMessage::*request)(Parameters...), const auto&... arguments) {
    if (IsSessionClient()) (HostMessages().*request)(arguments...);
    return IsSessionHost();
}

// The same for a change that is also made without a session, and by a client once the host has announced it: while it
// is `applying` the announcement. False when the change has only been asked for.
template <class Send>
bool ShareChange(bool applying, Send request, Send announce, const auto&... arguments) {
    if (!InSession() || (applying && IsSessionClient())) return true;
    if (!HostDecides(request, arguments...)) return false;
    (HostMessages().*announce)(arguments...);
    return true;
}
