// A projectile resource: what the factory builds a flying or lingering projectile from. Nothing checks its first
// eight bytes; the record that follows has a common part, a part for the animated kinds and one for the area kind, at
// fixed places. docs/formats.md has the file.
#pragma once

#include <array>
#include <cstdint>

#include "res/res.h"
#include "res/res_ref.h"
#include "res/res_types.h"

// Every projectile reads this much, from the start of the record.
struct CProjectileFileCommon {
    static constexpr uint16_t KIND_PLAIN = 1;
    static constexpr uint16_t KIND_BAM = 2;
    static constexpr uint16_t KIND_AREA = 3;

    uint16_t kind = 0;
    uint16_t speed = 0;  // pixels a tick
    uint32_t flags = 0;
    CResRef fireSound;
    CResRef arrivalSound;
    CResRef travelEffect;
    uint16_t sparkleColor = 0;
    uint16_t secondSpeed = 0;  // 0 for the speed
    uint32_t extendedFlags = 0;
    uint32_t launchText = 0;
    uint32_t glowColor = 0;  // 0x00BBGGRR
    uint16_t glowSpeed = 0;
    uint16_t screenShake = 0;
    uint16_t firstCheckValue = 0;
    uint16_t firstCheckKind = 0;  // 0 for no checks
    uint16_t secondCheckValue = 0;
    uint16_t secondCheckKind = 0;
    CResRef keptName1;
    CResRef keptName2;
    int16_t wobbleStepMin = 0;
    uint16_t wobbleStepMax = 0;
    uint16_t wobbleModeMin = 0;
    uint16_t wobbleModeMax = 0;
    int16_t keptValue1 = 0;
    int16_t keptValue2 = 0;
    uint16_t amplitudeMin = 0;
    uint16_t amplitudeMax = 0;

    static void Fields(auto& io, auto& self) {
        io(self.kind, self.speed, self.flags, self.fireSound, self.arrivalSound, self.travelEffect, self.sparkleColor,
           self.secondSpeed, self.extendedFlags, self.launchText, self.glowColor, self.glowSpeed, self.screenShake,
           self.firstCheckValue, self.firstCheckKind, self.secondCheckValue, self.secondCheckKind, self.keptName1,
           self.keptName2, self.wobbleStepMin, self.wobbleStepMax, self.wobbleModeMin, self.wobbleModeMax,
           self.keptValue1, self.keptValue2, self.amplitudeMin, self.amplitudeMax);
    }
};

// The animated kinds: their picture, shadow, light, smoke and trails.
struct CProjectileFileBAM {
    static constexpr uint32_t BAM_COLOR_RANGES = 0x1;
    static constexpr uint32_t BAM_SMOKE = 0x2;
    static constexpr uint32_t BAM_AREA_LIT = 0x8;
    static constexpr uint32_t BAM_GROUND_HEIGHT = 0x10;
    static constexpr uint32_t BAM_SHADOW = 0x20;
    static constexpr uint32_t BAM_LIGHT_SPOT = 0x40;
    static constexpr uint32_t BAM_BLEND_INVERSE = 0x80;
    static constexpr uint32_t BAM_BLEND_MULTIPLY = 0x200;
    static constexpr uint32_t BAM_ARRIVAL_ANIMATION = 0x400;
    static constexpr uint32_t BAM_UNTINTED = 0x800;

    uint32_t bamFlags = 0;
    CResRef animation;        // none makes an invisible projectile
    CResRef secondAnimation;  // the shadow, or the arrival animation of the campaign
    uint8_t sequence = 0;
    uint8_t shadowSequence = 0;
    int16_t lightSpotIntensity = 0;
    int16_t lightSpotWidth = 0;
    int16_t lightSpotHeight = 0;
    CResRef paletteBitmap;
    std::array<uint8_t, 7> colorRanges = {};
    uint8_t smokePeriod = 0;
    std::array<uint8_t, 7> smokeColors = {};
    uint8_t directionCount = 0;  // 1, 5, 9 or 16
    uint16_t smokeAnimation = 0;
    std::array<CResRef, 3> trails;
    std::array<uint16_t, 3> trailPeriods = {};  // ticks; 0 is off
    uint32_t trailFlags = 0;
    uint16_t sparkleCount = 0;

    static void Fields(auto& io, auto& self) {
        io(self.bamFlags, self.animation, self.secondAnimation, self.sequence, self.shadowSequence,
           self.lightSpotIntensity, self.lightSpotWidth, self.lightSpotHeight, self.paletteBitmap, self.colorRanges,
           self.smokePeriod, self.smokeColors, self.directionCount, self.smokeAnimation, self.trails, self.trailPeriods,
           self.trailFlags, self.sparkleCount);
    }
};

// The area kind: how it waits, what sets it off and how it bursts.
struct CProjectileFileArea {
    uint16_t areaFlags = 0;
    uint16_t rayCount = 0;
    uint16_t triggerRange = 0;    // pixels
    uint16_t explosionRange = 0;  // pixels
    CResRef explosionSound;
    uint16_t delay = 0;  // ticks between passes
    uint16_t fragmentAnimation = 0;
    uint16_t explosionProjectile = 0;  // a projectile type: its number less one
    uint8_t repetitions = 0;
    uint8_t explosionType = 0;
    uint8_t explosionColor = 0;
    uint8_t unused1 = 0;
    uint16_t hitProjectile = 0;  // a projectile number
    CResRef explosionAnimation;
    uint16_t coneWidth = 0;  // degrees
    uint16_t unused2 = 0;
    CResRef centreAnimation;
    CResRef pieceAnimation;
    CResRef fireballSound;
    uint32_t areaExtendedFlags = 0;
    uint16_t diceCount = 0;
    uint16_t diceSize = 0;
    uint16_t animationGranularity = 0;
    uint16_t granularityDivider = 0;

    static void Fields(auto& io, auto& self) {
        io(self.areaFlags, self.rayCount, self.triggerRange, self.explosionRange, self.explosionSound, self.delay,
           self.fragmentAnimation, self.explosionProjectile, self.repetitions, self.explosionType, self.explosionColor,
           self.unused1, self.hitProjectile, self.explosionAnimation, self.coneWidth, self.unused2,
           self.centreAnimation, self.pieceAnimation, self.fireballSound, self.areaExtendedFlags, self.diceCount,
           self.diceSize, self.animationGranularity, self.granularityDivider);
    }
};

// The record, from the file's ninth byte on. Offsets are the file's.
struct CProjectileBAMFileFormat {
    static constexpr uint32_t HEADER_SIZE = 8;
    static constexpr uint32_t COMMON_OFFSET = 8;
    static constexpr uint32_t BAM_OFFSET = 256;
    static constexpr uint32_t AREA_OFFSET = 512;
    static constexpr uint32_t FILE_SIZE = 588;  // as far as the area kind reads

    CProjectileFileCommon common;
    CProjectileFileBAM bam;
    CProjectileFileArea area;
};

// A file of more than eight bytes. A record cut short reads as zeros from where it ends, whatever its kind needs.
class CResPRO : public CRes {
public:
    static constexpr int TYPE = RES_PRO;

    const CProjectileBAMFileFormat& GetRecord() const { return m_record; }

protected:
    bool Parse(std::span<uint8_t> data) override;

private:
    CProjectileBAMFileFormat m_record;
};
