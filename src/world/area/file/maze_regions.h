// The rooms of the campaign's maze share their area files' traps and exits. Which of them a room has, and where its
// exits lead, is settled as it loads.
#pragma once

#include <string_view>

struct CAreaFileTriggerObject;

enum class MazeVerdict { NotOfMaze = -1, Unused = 0, Used = 1 };

bool IsMazeRoom(std::string_view areaName);
// May give the region another destination, or a trap script.
MazeVerdict VerifyMazeTrigger(std::string_view areaName, CAreaFileTriggerObject& region);
