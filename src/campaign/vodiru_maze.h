// The campaign's random maze. Rooms are places on a grid, eight across; (-1, -1) is no room.
#pragma once

#include <cstdint>
#include <string_view>

#include "foundation/geometry.h"

class CGameArea;

class CVodiruMaze {
public:
    bool IsMazeGenerated() const;
    int32_t GetMazeHeight() const;
    int32_t GetUnitExits(int32_t column, int32_t row) const;
    bool IsTrapped(int32_t column, int32_t row) const;
    int32_t GetTrapNum(int32_t column, int32_t row) const;

    CPoint GetDedezaRoom() const;
    CPoint GetWizardRoom() const;
    CPoint GetEngineeringRoom() const;
    CPoint GetEntranceRoom() const;

    bool IsRoomPopulated(std::string_view areaName) const;
    void SetRoomPopulated(std::string_view areaName);
    void PopulateVodiruArea(std::string_view areaName, uint32_t elapsed, CGameArea* area);
    // Puts the engineering room back in working order, for the story's repair of it.
    void FixEngineRoom();
};
