// One loaded area. Its objects live in the registry; the area keeps their ids in four draw lists, and owns the maps,
// the view, the variables and the sounds that belong to the place.
#pragma once

#include <array>
#include <cstdint>
#include <list>
#include <memory>
#include <vector>

#include "res/res_ref.h"
#include "world/area/area_state.h"
#include "world/objects/game_object.h"
#include "world/rules/variable_hash.h"

class CSearchBitmap;
class CVisibilityMap;

class CGameArea {
public:
    // m_nCharacters of an area that has just been loaded, or is being emptied.
    static constexpr uint8_t CHARACTERS_NOT_COUNTED = 255;

    explicit CGameArea(uint8_t slot);
    ~CGameArea();
    CGameArea(const CGameArea&) = delete;
    CGameArea& operator=(const CGameArea&) = delete;

    // ---- What the area holds

    CSearchBitmap& GetSearchMap() const { return *m_searchMap; }
    CVisibilityMap& GetVisibility() const { return *m_visibility; }

    // ---- Membership. Changes wait for SortLists, so that the draw lists stay as they are while they are walked.

    void AddObject(int32_t id, uint8_t listType);
    void RemoveObject(DrawListPosition position, uint8_t listType, int32_t id);

    // ---- Searches and sight lines

    // Each moves a target cell towards the start cell, by fewer than `steps`, until it can be stood on.
    bool AdjustTarget(CPoint start, CPoint& target, uint8_t personalSpace, int16_t steps) const;
    bool SnapshotAdjustTarget(CPoint start, CPoint& target, bool movingPassable, int16_t steps) const;

    // ---- The area's file

    // ---- Tick

    // ---- Time of day, music and ambience

    // Has the view place the listener at its next frame, if this is the visible area and nobody listens anywhere yet.
    void PlaceListenerIfUnset();

    // ---- Drawing

    // ---- Input

    // ---- Ground piles

    uint8_t m_id = 0;  // the slot in the game
    CResRef m_resRef;
    bool m_bAreaLoaded = false;
    bool m_bFrozen = false;  // engine mode 3: only the party runs until the area is activated
    bool m_bOVKFirstUpdateDone = false;
    int32_t m_nAIId = NO_OBJECT;  // the holder of the area's script

    std::array<DrawList, CGameObject::LIST_COUNT> m_lVertical;
    std::array<std::vector<int32_t>, CGameObject::LIST_COUNT> m_lPendingAdd;
    std::array<std::vector<DrawList::iterator>, CGameObject::LIST_COUNT> m_lPendingRemove;

    CVariableHash m_variables{512};
    CVariableHash m_objectNames{512};  // the script name of each named object, with its id as the value

    TerrainTable m_terrainTable = CGameObject::DEFAULT_TERRAIN_TABLE;
    TerrainTable m_visibleTerrainTable = CGameObject::DEFAULT_VISIBLE_TERRAIN_TABLE;
    int32_t m_nPathNodeBudget = 0;  // for creatures outside the party

    AreaCensus m_census;
    AreaInput m_input;
    AreaMusic m_music;
    AreaScreenFlash m_screenFlash;
    AreaActivity m_activity;
    AreaWriteBack m_writeBack;
    AreaSession m_session;

private:
    std::unique_ptr<CSearchBitmap> m_searchMap;
    std::unique_ptr<CVisibilityMap> m_visibility;
};
