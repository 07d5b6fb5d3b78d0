// Writer of projectile files ("PRO V1.0") from plain values, for the animated kind: the common part and the picture's
// part, each field at its place in the record, and zeros for everything not given.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/bytes.h"

struct ProjectilePlan {
    static constexpr uint16_t KIND_BAM = 2;
    static constexpr uint32_t BAM_SHADOW = 0x20;

    uint16_t kind = KIND_BAM;
    uint16_t speed = 20;  // pixels a tick
    uint32_t flags = 0;
    std::string fireSound;
    std::string arrivalSound;
    uint32_t extendedFlags = 0;

    uint32_t bamFlags = 0;
    std::string animation;
    std::string shadowAnimation;  // drawn with BAM_SHADOW
    uint8_t sequence = 0;
    uint8_t shadowSequence = 0;
    uint8_t directionCount = 1;  // 1, 5, 9 or 16
};

// The record reaches to the end of the picture's part, as far as the animated kind reads.
Bytes WriteProjectile(const ProjectilePlan& plan);
