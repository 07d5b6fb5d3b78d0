// One entry of an area's spawn description: whom to count, how many there must be, and whom to make where when there
// are too few.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "res/res_ref.h"
#include "world/area/spawning/spawn_values.h"
#include "world/script/object_type.h"

class CGameSprite;
class CMemINISection;

// A number, or the variable that holds it.
using SpawnCount = std::variant<int32_t, CSpawnVar>;

// The creatures that an entry counts.
struct SpawnCensus {
    struct Everywhere {};
    struct Circle {
        CPoint center;
        int32_t radius = 0;
    };

    CAIObjectType type;
    std::variant<Everywhere, Circle, CRect> region;

    int32_t Count(const CGameArea& area) const;
};

// The creatures that it makes, and how they differ from their files.
struct SpawnRecipe {
    struct Script {
        int16_t level = 0;
        CResRef name;
    };

    std::vector<CResRef> files;
    std::vector<CResRef> dialogs;
    std::optional<CString> scriptName;
    CAIObjectType::Identifiers identifiers = {};  // 0 keeps the file's
    std::vector<Script> scripts;
    uint32_t schedule = SPAWN_ALL_HOURS;
    bool disableRenderer = false;

    // What a death adds to the global variables.
    std::optional<int8_t> good, law, lady, murder;
    bool countsDeath = false;

    void ApplyTo(CGameSprite& creature) const;
    // False when the file that was drawn gives no creature.
    bool Create(CGameArea& area, const CSpawnPoint& point) const;
};

// Where it puts them.
struct SpawnPlaces {
    enum class Selection { Random, Sequential, ByVariable, Explicit };

    Selection selection = Selection::Random;
    CSpawnPointArray points;
    bool preferSafest = false;
    bool mayBeSeen = false;

    size_t nextInSequence = 0;

    CSpawnVar indexVariable;
    bool incrementIndex = false;

    std::optional<CSpawnPointVar> explicitPoint;
    std::optional<CSpawnVar> explicitFacing;

    // Nothing when the party is looking at every point.
    std::optional<CSpawnPoint> SelectSpawnPoint(const CGameArea& area);
    size_t GetSpawnPointIndex(const CGameArea& area);
};

class CSpawn {
public:
    static constexpr const char* SpecKey = "spec";
    static constexpr const char* SpecVarKey = "spec_var";
    static constexpr const char* SpecQtyKey = "spec_qty";
    static constexpr const char* SpecRegionKey = "spec_area";

    static constexpr const char* CreFileKey = "cre_file";
    static constexpr const char* CreateQtyKey = "create_qty";
    static constexpr const char* DontSpawnKey = "do_not_spawn";
    static constexpr const char* ScriptNameKey = "script_name";
    static constexpr const char* DialogFileKey = "dialog";
    static constexpr const char* CreatureTimesKey = "time_of_day";
    static constexpr const char* DisableRendererKey = "disable_renderer";

    static constexpr const char* EAKey = "ai_ea";
    static constexpr const char* GeneralKey = "ai_general";
    static constexpr const char* RaceKey = "ai_race";
    static constexpr const char* ClassKey = "ai_class";
    static constexpr const char* GenderKey = "ai_gender";
    static constexpr const char* SpecificsKey = "ai_specifics";
    static constexpr const char* AlignmentKey = "ai_alignment";

    static constexpr const char* OverrideScriptKey = "script_override";
    static constexpr const char* ClassScriptKey = "script_class";
    static constexpr const char* RaceScriptKey = "script_race";
    static constexpr const char* GeneralScriptKey = "script_general";
    static constexpr const char* DefaultScriptKey = "script_default";
    static constexpr const char* AreaScriptKey = "script_area";
    static constexpr const char* SpecificsScriptKey = "script_specifics";

    static constexpr const char* DeathGoodKey = "good_mod";
    static constexpr const char* DeathLawKey = "law_mod";
    static constexpr const char* DeathLadyKey = "lady_mod";
    static constexpr const char* DeathMurderKey = "murder_mod";
    static constexpr const char* ObitScripnameKey = "death_scriptname";

    static constexpr const char* SpawnPointsKey = "spawn_point";
    static constexpr const char* PointSelectKey = "point_select";
    static constexpr const char* PointVarKey = "point_select_var";
    static constexpr const char* IncrementPointIndexKey = "inc_spawn_point_index";
    static constexpr const char* SpawnFromPointVarKey = "spawn_point_global";
    static constexpr const char* FacePointVarKey = "spawn_facing_global";
    static constexpr const char* SavePointVarKey = "Save_selected_point";
    static constexpr const char* HoldSelectedPointKey = "hold_selected_point_key";
    static constexpr const char* CanSeeKey = "ignore_can_see";
    static constexpr const char* SafeSpotKey = "find_safest_point";

    // Descriptions may hold these too. They have no effect.
    static constexpr const char* FactionKey = "ai_faction";
    static constexpr const char* TeamKey = "ai_team";
    static constexpr const char* ObitFactionKey = "death_faction";
    static constexpr const char* ObitTeamKey = "death_team";
    static constexpr const char* FacingKey = "facing";
    static constexpr const char* SaveFacingVarKey = "save_selected_facing";
    static constexpr const char* CrowdCheckKey = "check_crowd";
    static constexpr const char* ViewPortKey = "check_by_view_port";

    static constexpr int32_t NO_POINT = -1;

    // Nothing when the section lacks a key that is required.
    static std::optional<CSpawn> Read(const CMemINISection& section);

    // How many creatures it has made, or NO_POINT.
    int32_t ExecuteSpawn(CGameArea& area);
    // How many a run would make now; nothing when it would not even choose a point.
    std::optional<int32_t> CountToCreate(const CGameArea& area) const;

    const SpawnRecipe& GetRecipe() const { return m_recipe; }

private:
    SpawnCensus m_census;
    SpawnRecipe m_recipe;
    SpawnPlaces m_places;

    std::optional<CSpawnVar> m_switch;
    SpawnCount m_wanted = 1;
    std::optional<SpawnCount> m_createCount;  // without one, as many as are missing
    std::optional<CSpawnPointVar> m_savedPoint;
    bool m_holdPoint = false;
    bool m_onlyChoosePoint = false;
};
