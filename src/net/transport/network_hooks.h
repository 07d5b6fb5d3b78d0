// What the session object asks of the application: to hear of sessions and players, and to tell which messages must
// not be lost when their receiver leaves. The application object implements it; a test may give its own.
#pragma once

#include <cstdint>

#include "foundation/string.h"

class NetworkHooks {
public:
    // True for a message that must reach the host even when its receiver has left.
    virtual bool MessageCallback(const uint8_t* /*data*/, uint32_t /*size*/) { return false; }
    // Gives the three texts of a session: the second is the notice shown for a kicked player.
    virtual void OnMultiplayerSessionOpen(CString& /*first*/, CString& /*kickText*/, CString& /*third*/) {}
    virtual void OnMultiplayerSessionToClose() {}
    virtual void OnMultiplayerSessionClose() {}
    virtual void OnMultiplayerPlayerJoin(int32_t /*playerId*/, const CString& /*name*/) {}
    virtual void OnMultiplayerPlayerVisible(int32_t /*playerId*/) {}
    virtual void OnMultiplayerPlayerLeave(int32_t /*playerId*/, const CString& /*name*/) {}
    // The application's copy of the password of the session chosen.
    virtual void OnSessionPasswordChosen(const CString& /*password*/) {}
    // The application's limit of players in a session.
    virtual int32_t GetSessionPlayerLimit() const { return 6; }

protected:
    ~NetworkHooks() = default;
};
