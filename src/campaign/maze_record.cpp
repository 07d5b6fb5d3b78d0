// The maze in a saved game: one record of the save set, resource "vossmir", laid out field by field as the maze
// holds them.
#include "campaign/vodiru_maze.h"
#include "foundation/log.h"
#include "res/dimm.h"
#include "res/working_set.h"

namespace {

constexpr std::string_view SIGNATURE = "MAZE";
constexpr std::string_view VERSION = "V1.0";

bool IsSide(int32_t side) { return side >= 0 && side <= CVodiruMaze::MAX_SIDE; }

// A special room lies inside the maze, or is absent. `below` counts the units that go with it underneath.
bool IsRoomOrNone(CPoint room, int32_t side, int32_t below = 0) {
    if (room == CPoint{-1, -1}) return true;
    return room.x >= 0 && room.y >= 0 && room.x < side && room.y + below < side;
}

}  // namespace

Bytes CVodiruMaze::ToRecord() const { return EncodeFields(*this); }

// A saved game is bytes from outside: a size or a room taken from it as it stands would send the maze's look-ups past
// its 64 units, and a record cut short would leave the rest of an older maze standing.
bool CVodiruMaze::FromRecord(ByteSpan record) {
    const auto refuse = [](const char* why) {
        Log("The saved maze is refused: %s", why);
        return false;
    };
    if (record.size() < RECORD_SIZE) return refuse("it is cut short");
    CVodiruMaze read;
    // Whatever lies beyond the record is no part of it.
    ByteReader reader(record.first(RECORD_SIZE));
    if (!reader(read)) return refuse("it is cut short");
    if (std::string_view(read.m_signature.data(), 4) != SIGNATURE ||
        std::string_view(read.m_version.data(), 4) != VERSION)
        return refuse("it is no maze of this kind");
    // Every maze is square.
    const int32_t side = read.m_nWidth;
    if (!IsSide(side) || read.m_nHeight != side) return refuse("its size is out of range");
    if (!IsRoomOrNone(read.m_wizardRoom, side, 1) || !IsRoomOrNone(read.m_dedezaRoom, side) ||
        !IsRoomOrNone(read.m_entranceRoom, side) || !IsRoomOrNone(read.m_engineeringRoom, side))
        return refuse("a room of it lies outside the maze");
    // The foyer leads into a maze by its entrance.
    if (read.m_bGenerated && read.m_entranceRoom == CPoint{-1, -1}) return refuse("it has no way in");

    m_units = read.m_units;
    m_nWidth = read.m_nWidth;
    m_nHeight = read.m_nHeight;
    m_wizardRoom = read.m_wizardRoom;
    m_dedezaRoom = read.m_dedezaRoom;
    m_entranceRoom = read.m_entranceRoom;
    m_engineeringRoom = read.m_engineeringRoom;
    m_nTraps = read.m_nTraps;
    m_bGenerated = read.m_bGenerated;
    m_bFoyerMazeBlockerMade = read.m_bFoyerMazeBlockerMade;
    m_bFoyerEngineBlockerMade = read.m_bFoyerEngineBlockerMade;
    return true;
}

void CVodiruMaze::Marshal() const {
    if (IsMazeGenerated()) {
        dimmServiceFromMemory(dimmGetResObject(RECORD_NAME, RES_MAZE, true), ToRecord(), true);
    } else if (CRes* record = dimmGetResObject(RECORD_NAME, RES_MAZE)) {
        dimmRemoveFromWorkingSet(record);
    }
}

void CVodiruMaze::Unmarshal() {
    CRes* record = dimmGetResObject(RECORD_NAME, RES_MAZE);
    // A save without a maze keeps the maze as it is.
    if (!record || !dimmDemand(record) || record->GetBytes().empty()) return;
    if (!FromRecord(record->GetBytes().Span())) ClearState();
}
