// The pile on the ground at an object's feet, for whatever it lets fall.
#include "world/area/area.h"
#include "world/area/file/area_file.h"
#include "world/area/search/grid.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/objects/container.h"

int32_t CZorGame::GetGroundPile(int32_t objectId) {
    const CGameObject* object = FindObject(objectId);
    CGameArea* area = object ? object->GetArea() : nullptr;
    if (!area) return NO_OBJECT;
    const CPoint at = object->GetPos();
    if (const int32_t pile = area->GetGroundPile(at); pile != NO_OBJECT) return pile;

    // A new pile covers the search cell that the object stands in.
    constexpr int32_t WIDTH = SearchGrid::GRID_SQUARE_SIZEX;
    constexpr int32_t HEIGHT = SearchGrid::GRID_SQUARE_SIZEY;
    const CPoint corner = {at.x / WIDTH * WIDTH, at.y / HEIGHT * HEIGHT};
    const CGameContainer* made =
        CGameContainer::CreatePile(*area, {corner.x, corner.y, corner.x + WIDTH, corner.y + HEIGHT});
    return made ? made->GetId() : NO_OBJECT;
}

void CZorGame::ClearTransitionPiles() { *m_transitionPiles = {}; }
