// An area file as plain values. Each record comes with what the file keeps for it in shared tables.
#pragma once

#include <optional>
#include <vector>

#include "res/res_helper.h"
#include "world/area/area_header.h"
#include "world/area/file/area_records.h"
#include "world/objects/variable.h"
#include "world/rules/item_record.h"

class CResArea : public CRes {
public:
    static constexpr int TYPE = RES_ARE;

protected:
    bool Parse(std::span<uint8_t> data) override;
};

class CAreaFile : public CResHelper<CResArea> {
public:
    explicit CAreaFile(const CResRef& name) : CResHelper(name) {}

    // Empty when there is no such area.
    ByteSpan GetData() const { return DemandBytes(); }
    size_t GetDataSize() const { return DemandBytes().size(); }
};

using AreaPoints = std::vector<CPoint>;

struct SAreaFileCreatureWrapper {
    CAreaFileCreature record;
    Bytes file;  // the creature's, if it is embedded
};

struct STriggerObjectWrapper {
    CAreaFileTriggerObject record;
    AreaPoints outline;
};

// A container.
struct SAreaFileWrapper {
    CAreaFileContainer record;
    AreaPoints outline;
    std::vector<CCreatureFileItem> items;
};

// Ground piles on their way to a point of another area.
struct TravellingPiles {
    CResRef area;
    CPoint point;
    std::vector<SAreaFileWrapper> piles;
};

struct SAreaFileDoorWrapper {
    CAreaFileDoorObject record;
    AreaPoints openOutline;
    AreaPoints closedOutline;
    AreaPoints openCells;
    AreaPoints closedCells;
};

struct STiledObjectWrapper {
    CAreaFileTiledObject record;
    AreaPoints primaryCells;
    AreaPoints secondaryCells;
};

struct SProjectileWrapper {
    CAreaFileProjectileObject record;
    Bytes effects;
};

struct AreaContents {
    // Nothing without a whole header. Any other part that does not fit the file is left out, with a line in the log.
    static std::optional<AreaContents> Read(ByteSpan file);
    // Nothing, with a line in the log, when there is more of something than the file can count.
    std::optional<Bytes> Write() const;

    AreaHeader header;
    AreaSongs songs;
    AreaRestEncounters restEncounters;
    CResRef script;
    CResRef extraName1;
    CResRef extraName2;

    Bytes explored;
    std::vector<SProjectileWrapper> projectileTraps;
    std::vector<CAreaFileStaticObject> statics;
    std::vector<CAreaFileSoundObject> sounds;
    std::vector<CAreaFileRandomMonsterSpawningPoint> spawnPoints;
    std::vector<SAreaFileCreatureWrapper> actors;
    std::vector<SAreaFileDoorWrapper> doors;
    std::vector<STriggerObjectWrapper> regions;
    std::vector<SAreaFileWrapper> containers;
    std::vector<CVariable> variables;
    std::vector<CAreaFileCharacterEntryPoint> entrances;
    std::vector<CAreaUserNote> notes;
    std::vector<STiledObjectWrapper> tiledObjects;
};
