// The screen on which a session is hosted or joined.
#pragma once

#include "app/tavosh_engine.h"

class CScreenConnection : public CTavoshEngine {
public:
    void ShowSessionTerminatedMessage();
    // Opens on its first page; `fromLobby` when a session is being left for another.
    void StartConnection(bool fromLobby);
    // The screen sets itself up anew when it is next shown, as after leaving a character's creation.
    void SetEliminateInitialize(bool eliminate) { m_bEliminateInitialize = eliminate; }

    bool m_bEliminateInitialize = false;
};
