// The mage's spell book.
#pragma once

#include <cstdint>

#include "app/tavosh_engine.h"

class CScreenWizSpell : public CTavoshEngine {
public:
    // Opens the book, unless it is open already, for the player to choose up to `count` spells of at most `maxLevel`
    // for a contingency or a sequencer of that kind; the book then adds the effect that holds them.
    void OnContingency(uint8_t maxLevel, uint8_t count, int16_t kind, const CString& sourceSpell);
};
