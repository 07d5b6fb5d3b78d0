// The screen on which a session is hosted or joined.
#pragma once

#include "app/tavosh_engine.h"

class CScreenConnection : public CTavoshEngine {
public:
    void ShowSessionTerminatedMessage();
};
