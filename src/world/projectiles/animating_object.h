// A picture that plays where it is put, with a sound, and then goes (engine mode 3).
#pragma once

#include <cstdint>

#include "res/res_ref.h"
#include "world/objects/game_object.h"

class CProjectileOVKGameAnimatingObject : public CGameObject {
public:
    CProjectileOVKGameAnimatingObject(const CResRef& animation, const CResRef& sound);

    // In ticks.
    int32_t GetSequenceLength(uint16_t sequence) const;
    void AddToArea(CGameArea* area, CPoint point, int32_t height, uint8_t listType) override;

    int32_t m_nDuration = 0;   // ticks that its middle sequence is held; with 0 it plays each sequence once
    int16_t m_nLoopLimit = 0;  // how often the middle sequence may begin again
};
