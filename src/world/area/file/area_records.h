// The records of an area file. A `first...` index or a payload's place means something only inside a file.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/bytes.h"
#include "foundation/geometry.h"
#include "foundation/string.h"
#include "res/res_ref.h"

// In area pixels, or in search cells for the cells that a door blocks.
struct CAreaPoint {
    uint16_t x = 0;
    uint16_t y = 0;

    static CAreaPoint From(CPoint point) { return {static_cast<uint16_t>(point.x), static_cast<uint16_t>(point.y)}; }
    operator CPoint() const { return {x, y}; }

    static void Fields(auto& io, auto& self) { io(self.x, self.y); }
};

// Unlike a CRect, it includes its right and bottom edges.
struct AreaFileBox {
    CAreaPoint first;
    CAreaPoint last;

    static AreaFileBox From(const CRect& rect) {
        return {CAreaPoint::From(rect.TopLeft()), CAreaPoint::From(rect.BottomRight() - CPoint{1, 1})};
    }
    CRect ToRect() const { return {first.x, first.y, last.x + 1, last.y + 1}; }

    static void Fields(auto& io, auto& self) { io(self.first, self.last); }
};

// Of a door, a container or a region.
struct AreaFileTrap {
    uint16_t detectionDifficulty = 0;  // percent
    uint16_t removalDifficulty = 0;
    uint16_t armed = 0;
    uint16_t detected = 0;
    CAreaPoint launchPoint;

    static void Fields(auto& io, auto& self) {
        io(self.detectionDifficulty, self.removalDifficulty, self.armed, self.detected, self.launchPoint);
    }
};

// A schedule's bit k is for half past hour k until half past the next.
inline constexpr uint32_t EVERY_HOUR = 0xFFFFFF;

struct CAreaFileCreature {
    static constexpr uint32_t FLAG_USE_NAME = 0x8;
    static constexpr uint32_t NEVER_REMOVED = UINT32_MAX;

    FixedString<32> name;
    int16_t x = 0;
    int16_t y = 0;
    CAreaPoint destination;
    uint32_t flags = 0;
    uint16_t spawned = 0;
    char firstLetter = 0;  // of the creature's name, where that begins with '*'
    uint16_t facing = 0;
    uint32_t removalTime = NEVER_REMOVED;  // game time in seconds
    uint16_t wanderRange = 0;
    uint16_t followRange = 0;
    uint32_t schedule = EVERY_HOUR;
    int32_t timesTalkedTo = 0;
    // Each replaces the creature file's, unless it is empty.
    CResRef dialog;
    CResRef overrideScript;
    CResRef generalScript;
    CResRef classScript;
    CResRef raceScript;
    CResRef defaultScript;
    CResRef specificsScript;
    CResRef creature;
    uint32_t fileOffset = 0;
    uint32_t fileSize = 0;

    bool IsEmbedded() const { return !creature.IsValid() || creature.View()[0] == '*'; }

    static void Fields(auto& io, auto& self) {
        io(self.name, self.x, self.y, self.destination, self.flags, self.spawned, self.firstLetter, Padding{5},
           self.facing, Padding{2}, self.removalTime, self.wanderRange, self.followRange, self.schedule,
           self.timesTalkedTo, self.dialog, self.overrideScript, self.generalScript, self.classScript, self.raceScript,
           self.defaultScript, self.specificsScript, self.creature, self.fileOffset, self.fileSize, Padding{128});
    }
};

struct CAreaFileTriggerObject {
    enum Type : uint16_t { PROXIMITY, INFO, TRAVEL };
    static constexpr uint32_t FLAG_DEACTIVATED = 0x100;

    FixedString<32> name;
    uint16_t type = PROXIMITY;
    AreaFileBox bounds;
    uint16_t vertexCount = 0;
    uint32_t firstVertex = 0;
    uint32_t cursor = 0;
    CResRef destinationArea;
    FixedString<32> entrance;
    uint32_t flags = 0;
    uint32_t infoText = UINT32_MAX;
    AreaFileTrap trap;
    CResRef key;
    CResRef script;
    CAreaPoint usePoint;
    CResRef sound;  // of a travel region, as it opens as a portal
    uint32_t speakerName = UINT32_MAX;
    CResRef dialog;

    static void Fields(auto& io, auto& self) {
        io(self.name, self.type, self.bounds, self.vertexCount, self.firstVertex, Padding{4}, self.cursor,
           self.destinationArea, self.entrance, self.flags, self.infoText, self.trap, self.key, self.script,
           self.usePoint, Padding{36}, self.sound, Padding{4}, self.speakerName, self.dialog);
    }
};

struct CAreaFileRandomMonsterSpawningPoint {
    static constexpr uint16_t FLAG_WAITS_OUT_REST = 0x1;  // otherwise it rests only while spawned creatures live
    static constexpr uint16_t FLAG_ONCE = 0x2;            // and the creatures stay for good
    static constexpr uint16_t FLAG_RESTING = 0x4;
    static constexpr uint16_t FLAG_SCALE_STRENGTH = 0x8;  // with the game's difficulty, as the other two
    static constexpr uint16_t FLAG_OWN_REST = 0x10;       // lasts `frequency`
    static constexpr uint16_t FLAG_WEIGHTED = 0x20;
    static constexpr uint16_t FLAG_MIXED = 0x40;  // an entry is drawn for each creature
    static constexpr uint16_t FLAG_COST_BY_MEMBER = 0x80;
    static constexpr uint16_t FLAG_SCALE_REST = 0x100;
    static constexpr uint16_t FLAG_SCALE_PROBABILITY = 0x200;

    FixedString<32> name;
    CAreaPoint position;
    std::array<CResRef, 10> creatures;
    uint16_t creatureCount = 0;
    uint16_t difficulty = 0;  // percent of the party's levels
    uint16_t interval = 0;    // seconds between attempts
    uint16_t flags = 0;
    uint32_t lifeSpan = 0;  // seconds
    uint16_t wanderRange = 0;
    uint16_t followRange = 0;
    uint16_t maximum = 0;
    uint16_t enabled = 0;
    uint32_t schedule = EVERY_HOUR;
    uint16_t dayProbability = 0;  // percent; 0 counts as 100
    uint16_t nightProbability = 0;
    uint32_t frequency = 0;  // seconds
    int32_t countdown = 0;   // ticks
    std::array<uint8_t, 10> weights = {};
    std::array<uint8_t, 38> spare = {};

    static void Fields(auto& io, auto& self) {
        io(self.name, self.position, self.creatures, self.creatureCount, self.difficulty, self.interval, self.flags,
           self.lifeSpan, self.wanderRange, self.followRange, self.maximum, self.enabled, self.schedule,
           self.dayProbability, self.nightProbability, self.frequency, self.countdown, self.weights, self.spare);
    }
};

struct CAreaFileContainer {
    FixedString<32> name;
    CAreaPoint position;
    uint16_t type = 0;
    uint16_t lockDifficulty = 0;
    uint32_t flags = 0;
    AreaFileTrap trap;
    AreaFileBox bounds;
    uint32_t firstItem = 0;
    uint32_t itemCount = 0;
    CResRef script;
    uint32_t firstVertex = 0;
    uint16_t vertexCount = 0;
    uint16_t triggerRange = 0;
    std::array<uint8_t, 32> owner = {};
    CResRef key;
    uint32_t breakDifficulty = 0;
    uint32_t notPickableText = UINT32_MAX;

    static void Fields(auto& io, auto& self) {
        io(self.name, self.position, self.type, self.lockDifficulty, self.flags, self.trap, self.bounds, self.firstItem,
           self.itemCount, self.script, self.firstVertex, self.vertexCount, self.triggerRange, self.owner, self.key,
           self.breakDifficulty, self.notPickableText, Padding{56});
    }
};

struct CAreaFileDoorObject {
    FixedString<32> name;
    CResRef tiledObject;
    uint32_t flags = 0;
    uint32_t firstOpenVertex = 0;
    uint16_t openVertexCount = 0;
    uint16_t closedVertexCount = 0;
    uint32_t firstClosedVertex = 0;
    AreaFileBox openBounds;
    AreaFileBox closedBounds;
    uint32_t firstOpenCell = 0;
    uint16_t openCellCount = 0;
    uint16_t closedCellCount = 0;
    uint32_t firstClosedCell = 0;
    uint16_t hitPoints = 0;
    uint16_t armorClass = 0;
    CResRef openSound;
    CResRef closeSound;
    uint32_t cursor = 0;
    AreaFileTrap trap;
    CResRef key;
    CResRef script;
    uint32_t detectionDifficulty = 0;  // of a secret door
    uint32_t lockDifficulty = 0;
    std::array<CAreaPoint, 2> usePoints;
    uint32_t notPickableText = UINT32_MAX;
    FixedString<24> linkedRegion;
    uint32_t speakerName = UINT32_MAX;
    CResRef dialog;

    static void Fields(auto& io, auto& self) {
        io(self.name, self.tiledObject, self.flags, self.firstOpenVertex, self.openVertexCount, self.closedVertexCount,
           self.firstClosedVertex, self.openBounds, self.closedBounds, self.firstOpenCell, self.openCellCount,
           self.closedCellCount, self.firstClosedCell, self.hitPoints, self.armorClass, self.openSound, self.closeSound,
           self.cursor, self.trap, self.key, self.script, self.detectionDifficulty, self.lockDifficulty, self.usePoints,
           self.notPickableText, self.linkedRegion, self.speakerName, self.dialog, Padding{8});
    }
};

struct CAreaFileSoundObject {
    static constexpr uint32_t FLAG_ACTIVE = 0x1;
    static constexpr uint32_t FLAG_LOOPING = 0x2;  // with exactly one sound
    static constexpr uint32_t FLAG_EVERYWHERE = 0x4;
    static constexpr uint32_t FLAG_RANDOM_ORDER = 0x8;
    static constexpr uint32_t FLAG_DISPENSABLE = 0x10;

    FixedString<32> name;
    CAreaPoint position;
    uint16_t radius = 0;
    uint16_t spare1 = 0;
    uint32_t pitchVariance = 0;
    uint16_t volumeVariance = 0;
    uint16_t volume = 100;
    std::array<CResRef, 10> sounds;
    uint16_t soundCount = 0;
    uint16_t spare2 = 0;
    uint32_t interval = 0;  // seconds
    int32_t intervalVariance = 0;
    uint32_t schedule = EVERY_HOUR;
    uint32_t flags = 0;
    std::array<uint8_t, 64> spare3 = {};

    static void Fields(auto& io, auto& self) {
        io(self.name, self.position, self.radius, self.spare1, self.pitchVariance, self.volumeVariance, self.volume,
           self.sounds, self.soundCount, self.spare2, self.interval, self.intervalVariance, self.schedule, self.flags,
           self.spare3);
    }
};

struct CAreaFileStaticObject {
    static constexpr uint32_t FLAG_SHOWN = 0x1;
    static constexpr uint32_t FLAG_BLENDED = 0x2;
    static constexpr uint32_t FLAG_LIT = 0x4;  // for a movie: it has an alpha channel
    static constexpr uint32_t FLAG_FROZEN = 0x8;
    static constexpr uint32_t FLAG_FIRST_FRAME = 0x10;
    static constexpr uint32_t FLAG_OVER_WALLS = 0x40;
    static constexpr uint32_t FLAG_FAST_MOVIE = 0x80;
    static constexpr uint32_t FLAG_BACKGROUND = 0x100;
    static constexpr uint32_t FLAG_ALL_SEQUENCES = 0x200;  // for a movie: it repeats over its rectangle
    static constexpr uint32_t FLAG_OWN_PALETTE = 0x400;
    static constexpr uint32_t FLAG_MIRRORED = 0x800;
    static constexpr uint32_t FLAG_ESSENTIAL = 0x1000;
    static constexpr uint32_t FLAG_MOVIE = 0x2000;
    static constexpr uint32_t FLAG_FLYING = 0x4000;
    static constexpr uint32_t FLAG_TEXTURE = 0x8000;

    FixedString<32> name;
    CAreaPoint position;
    uint32_t schedule = EVERY_HOUR;
    CResRef image;
    // For a repeating movie, these two are the size of one picture in hundredths.
    int16_t sequence = 0;
    int16_t frame = 0;
    uint32_t flags = 0;
    int16_t height = 0;
    uint16_t translucency = 0;
    uint16_t startFrameRange = 0;  // 0: the whole sequence
    uint8_t loopChance = 0;        // percent; 0 counts as 100
    uint8_t skipSeconds = 0;       // between attempts to start
    CResRef palette;
    uint16_t drawWidth = 0;  // of a movie or a texture
    uint16_t drawHeight = 0;

    static void Fields(auto& io, auto& self) {
        io(self.name, self.position, self.schedule, self.image, self.sequence, self.frame, self.flags, self.height,
           self.translucency, self.startFrameRange, self.loopChance, self.skipSeconds, self.palette, self.drawWidth,
           self.drawHeight);
    }
};

struct CAreaFileTiledObject {
    static constexpr uint32_t FLAG_SECONDARY = 0x1;
    static constexpr uint32_t FLAG_SEE_THROUGH = 0x2;

    FixedString<32> name;
    CResRef tiledObject;
    uint32_t flags = 0;
    uint32_t firstPrimaryCell = 0;
    uint16_t primaryCellCount = 0;
    uint16_t secondaryCellCount = 0;
    uint32_t firstSecondaryCell = 0;

    static void Fields(auto& io, auto& self) {
        io(self.name, self.tiledObject, self.flags, self.firstPrimaryCell, self.primaryCellCount,
           self.secondaryCellCount, self.firstSecondaryCell, Padding{48});
    }
};

struct CAreaFileProjectileObject {
    CResRef projectile;
    uint32_t effectsOffset = 0;
    uint16_t effectsSize = 0;
    uint16_t missile = 0;  // its number plus one; 0 keeps the resource's own
    uint16_t ticksToCheck = 0;
    uint16_t repetitions = 0;
    CAreaPoint position;
    int16_t height = 0;
    uint8_t targetAllegiance = 0;
    uint8_t casterPortrait = 0;

    static void Fields(auto& io, auto& self) {
        io(self.projectile, self.effectsOffset, self.effectsSize, self.missile, self.ticksToCheck, self.repetitions,
           self.position, self.height, self.targetAllegiance, self.casterPortrait);
    }
};

struct CAreaUserNote {
    CAreaPoint position;
    uint32_t text = 0;
    uint32_t flags = 0;  // the high half is its marker's sequence
    uint32_t id = 0;
    std::array<uint8_t, 36> spare = {};

    static void Fields(auto& io, auto& self) { io(self.position, self.text, self.flags, self.id, self.spare); }
};
