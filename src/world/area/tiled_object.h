// A named group of tiles and walls in an area's layout that has two looks, as a door has. The area applies the wanted
// look when it is next drawn.
#pragma once

#include <cstdint>

#include "res/res_ref.h"

class CGameArea;
class CResWED;
class CZorbelin;
struct WED_TiledObject_st;

class CTiledObject {
public:
    enum State : uint16_t { STATE_PRIMARY_TILE = 1, STATE_SECONDARY_TILE = 2 };

    CTiledObject() = default;
    ~CTiledObject() { Detach(); }
    CTiledObject(const CTiledObject&) = delete;
    CTiledObject& operator=(const CTiledObject&) = delete;

    // Joins the area's list. A name that the layout lacks changes nothing on screen.
    void Initialize(CGameArea& area, const CResRef& name, State state);
    // Its owner calls this as it leaves the area.
    void Detach();

    State GetState() const { return m_wanted; }
    void SetState(State state) { m_wanted = state; }
    // Gives the state it had.
    State ToggleState();

    void CheckTileState(CZorbelin& view);
    void SetNewResWED(CResWED* layout);
    // Walls that are active block and hide; the others stand aside.
    void SetPrimaryPolys(const WED_TiledObject_st& record, bool active);
    void SetSecondaryPolys(const WED_TiledObject_st& record, bool active);

private:
    const WED_TiledObject_st* FindRecord() const;
    void SetWalls(State state);

    CGameArea* m_area = nullptr;
    CResWED* m_layout = nullptr;
    CResRef m_name;
    State m_wanted = STATE_PRIMARY_TILE;
    bool m_applied = false;
    State m_shown = STATE_PRIMARY_TILE;
};
