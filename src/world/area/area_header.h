// The blocks of an area file that a loaded area keeps as they are, and writes back.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/string.h"
#include "res/res_ref.h"

// The 76 bytes after the file's signature and version.
struct AreaHeader {
    static constexpr uint32_t FLAG_NO_SAVING = 0x1;
    static constexpr uint32_t FLAG_NO_TRAVEL = 0x40;  // by its edges
    // Engine mode 3. With both of the last two, the party may rest if it is alone.
    static constexpr uint32_t FLAG_NO_REST = 0x20;
    static constexpr uint32_t FLAG_REST_REFUSED = 0x80;
    static constexpr uint32_t FLAG_REST_NEEDS_LEAVE = 0x100;

    static constexpr uint16_t TYPE_OUTDOOR = 0x1;
    static constexpr uint16_t TYPE_DAY_NIGHT = 0x2;
    static constexpr uint16_t TYPE_WEATHER = 0x4;
    static constexpr uint16_t TYPE_CITY = 0x8;
    static constexpr uint16_t TYPE_FOREST = 0x10;
    static constexpr uint16_t TYPE_DUNGEON = 0x20;
    static constexpr uint16_t TYPE_EXTENDED_NIGHT = 0x40;
    static constexpr uint16_t TYPE_CAMPAIGN_DAY_NIGHT = 0x400;

    struct Neighbour {
        CResRef area;
        uint32_t flags = 0;

        static void Fields(auto& io, auto& self) { io(self.area, self.flags); }
    };

    CResRef layout;
    uint32_t lastSaved = 0;  // game time in seconds; 0 for an area that never was
    uint32_t flags = 0;
    std::array<Neighbour, 4> neighbours;  // north, east, south, west
    uint16_t type = 0;
    // Percentages.
    uint16_t rainProbability = 0;
    uint16_t snowProbability = 0;
    uint16_t fogProbability = 0;
    uint16_t lightningProbability = 0;
    uint8_t waterAlpha = 0;
    uint8_t spare = 0;

    bool Is(uint16_t anyType) const { return (type & anyType) != 0; }

    static void Fields(auto& io, auto& self) {
        io(self.layout, self.lastSaved, self.flags, self.neighbours, self.type, self.rainProbability,
           self.snowProbability, self.fogProbability, self.lightningProbability, self.waterAlpha, self.spare);
    }
};

struct AreaSongs {
    static constexpr int32_t OF_MASTER_AREA = -1;
    static constexpr int32_t BY_TIME_OF_DAY = -2;

    struct Ambient {
        CResRef spare;
        CResRef sound;
        uint32_t volume = 0;  // percent

        static void Fields(auto& io, auto& self) { io(self.spare, self.sound, self.volume); }
    };

    std::array<int32_t, 10> songs = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};  // by song type
    Ambient day;
    Ambient night;
    std::array<uint8_t, 64> spare = {};

    static void Fields(auto& io, auto& self) { io(self.songs, self.day, self.night, self.spare); }
};

struct AreaRestEncounters {
    static constexpr uint16_t SCALE_STRENGTH = 0x8;  // by the game's difficulty
    static constexpr uint16_t SCALE_PROBABILITY = 0x200;

    std::array<uint8_t, 152> spare1 = {};
    uint16_t creatureCount = 0;
    uint16_t difficulty = 0;
    std::array<uint8_t, 8> spare2 = {};
    uint16_t maximum = 0;
    uint16_t spare3 = 0;
    uint16_t dayProbability = 0;
    uint16_t nightProbability = 0;
    uint16_t flags = 0;
    std::array<uint8_t, 54> weights = {};  // one for each creature

    static void Fields(auto& io, auto& self) {
        io(self.spare1, self.creatureCount, self.difficulty, self.spare2, self.maximum, self.spare3,
           self.dayProbability, self.nightProbability, self.flags, self.weights);
    }
};

struct CAreaFileCharacterEntryPoint {
    FixedString<32> name;
    uint16_t x = 0;
    uint16_t y = 0;
    int16_t facing = 0;
    std::array<uint8_t, 66> spare = {};

    bool HasName(std::string_view wanted) const { return EqualsNoCase(name, wanted.substr(0, sizeof name.chars)); }

    static void Fields(auto& io, auto& self) { io(self.name, self.x, self.y, self.facing, self.spare); }
};
