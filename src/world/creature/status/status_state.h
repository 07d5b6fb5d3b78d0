// The lists and records that the creature's small status services keep: the state icons of its portrait, the
// pictures attached to it, and what a spell's concentration is measured against.
#pragma once

#include <array>
#include <cstdint>
#include <list>
#include <memory>

#include "video/cell.h"
#include "world/projectiles/attached_object.h"

struct CPortraitIcon {
    int32_t icon = 0;
    int32_t sequence = 0;  // of the cell, frame 0
    CVidCell cell;
};

struct SpriteAttachedObjects {
    static constexpr int MAX_ENTRIES = 10;
    // More lively ones than this make room by calming one down.
    static constexpr int MAX_ACTIVE = 5;

    std::array<std::unique_ptr<CProjectileOVKSpriteAttachedObject>, MAX_ENTRIES> entries;
    uint8_t count = 0;  // entries 0 to count - 1 are used
    uint8_t activeCount = 0;
};

struct SpriteStatus {
    std::list<CPortraitIcon> m_portraitIcons;  // in the order they came
    SpriteAttachedObjects m_attachedObjects;
    // The first number of the last hit it took, as the trigger pass recorded it, and the level of the spell that it
    // is casting (0 for none), as the casting action keeps it: what concentration is measured against.
    int32_t m_nLastHitValue = 0;
    int16_t m_nCastingSpellLevel = 0;
    uint32_t m_nTimeOfLastRest = 0;  // game time; fatigue grows from here
};
