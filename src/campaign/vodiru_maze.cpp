// What the maze answers of its rooms, and how it goes.
#include "campaign/vodiru_maze.h"

#include "foundation/containers.h"
#include "foundation/string.h"
#include "res/working_set.h"
#include "world/area/area.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/object_id.h"
#include "world/objects/trigger_region.h"
#include "world/rules/variable_hash.h"
#include "world/script/object_type.h"

namespace {

constexpr std::string_view SPECIAL_AREAS[] = {"WZ", "FY", "EN", "FD"};
constexpr const char* FOYER = "AR13FY";

// The last two characters, upper-cased.
CString CodeOf(std::string_view areaName) {
    return ToUpper(areaName.size() >= 2 ? areaName.substr(areaName.size() - 2) : areaName);
}

}  // namespace

std::optional<CPoint> CVodiruMaze::RoomOfArea(std::string_view areaName) {
    const CString code = CodeOf(areaName);
    if (code.GetLength() != 2 || !IsDigit(code[0]) || !IsDigit(code[1])) return std::nullopt;
    const int32_t room = ParseInt(code.View());
    if (room < 1 || room > MAX_SIDE * MAX_SIDE) return std::nullopt;
    return CPoint{(room - 1) % MAX_SIDE, (room - 1) / MAX_SIDE};
}

const CVodiruMaze::Unit* CVodiruMaze::GetUnit(int32_t column, int32_t row) const {
    const bool inRecord = column >= 0 && row >= 0 && column < MAX_SIDE && row < MAX_SIDE;
    return inRecord ? &UnitAt(column, row) : nullptr;
}

int32_t CVodiruMaze::GetUnitExits(int32_t column, int32_t row) const {
    return IsInGrid(column, row) ? UnitAt(column, row).m_nExits : 0;
}

bool CVodiruMaze::IsTrapped(int32_t column, int32_t row) const {
    const Unit* unit = GetUnit(column, row);
    return unit && unit->m_bTrapped;
}

int32_t CVodiruMaze::GetTrapNum(int32_t column, int32_t row) const {
    const Unit* unit = GetUnit(column, row);
    return unit ? unit->m_nTrapNum : 0;
}

bool CVodiruMaze::IsRoomPopulated(std::string_view areaName) const {
    if (Contains(SPECIAL_AREAS, CodeOf(areaName).View())) return false;
    const std::optional<CPoint> room = RoomOfArea(areaName);
    return room && UnitAt(room->x, room->y).m_bPopulated == 1;
}

void CVodiruMaze::SetRoomPopulated(std::string_view areaName) {
    if (Contains(SPECIAL_AREAS, CodeOf(areaName).View())) return;
    if (const std::optional<CPoint> room = RoomOfArea(areaName)) UnitAt(room->x, room->y).m_bPopulated = 1;
}

int32_t CVodiruMaze::GetExits(std::string_view areaName) const {
    const std::optional<CPoint> room = RoomOfArea(areaName);
    return room ? UnitAt(room->x, room->y).m_nExits : 0;
}

bool CVodiruMaze::IsExitValid(std::string_view areaName, int32_t exits) const {
    return (GetExits(areaName) & exits) != 0;
}

bool CVodiruMaze::IsWizardUnit(int32_t x, int32_t y) const {
    return m_wizardRoom != CPoint{-1, -1} && x == m_wizardRoom.x && (y == m_wizardRoom.y || y == m_wizardRoom.y + 1);
}

void CVodiruMaze::ClearState() {
    m_units = {};
    m_nWidth = m_nHeight = 0;
    m_wizardRoom = m_dedezaRoom = m_entranceRoom = m_engineeringRoom = {-1, -1};
    m_nTraps = 0;
    m_bGenerated = 0;
    m_bFoyerMazeBlockerMade = m_bFoyerEngineBlockerMade = 0;
}

void CVodiruMaze::DestroyMaze() {
    if (HasGameObject()) {
        // Every room is loaded afresh from the game data in the next maze; the room of the story keeps its state.
        dimmRemoveVodiruFiles();
        CZorGame& game = Game();
        const CGameArea* visible = game.GetVisibleArea();
        for (int slot = 0; slot < CZorGame::MAX_AREAS; ++slot) {
            const CGameArea* area = game.GetAreaInSlot(slot);
            if (area && area != visible && area->m_resRef == FOYER) game.DeleteArea(slot);
        }
    }
    ClearState();
}

void CVodiruMaze::FixEngineRoom() {
    CZorGame& game = Game();
    if (auto* protagonist = FindObject<CGameAIBase>(game.GetProtagonist())) {
        CAIObjectType exit = CAIObjectType::WithName("Exit1");
        exit.Decode(protagonist);
        CGameObject* found = exit.GetShareType(protagonist, CGameObject::TYPE_TRIGGER);
        if (auto* trigger = dynamic_cast<CGameTrigger*>(found)) {
            trigger->m_resDestinationArea = FOYER;
            trigger->m_szDestinationEntrance = "Entry3";
        }
    }
    DestroyMaze();
    game.GetVariables().SetKeyValue("EnginInMaze", 0);
}
