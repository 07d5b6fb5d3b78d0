// Lets the dead be spoken to for as long as the effect exists.
#pragma once

#include "world/effects/effect.h"

class CGameEffectSpeakWithDead final : public CGameEffect {
public:
    // Resets the global variable "Speak_with_Dead".
    ~CGameEffectSpeakWithDead() override;

    bool ApplyEffect(CGameSprite*) override {
        m_done = false;
        return true;
    }
};
