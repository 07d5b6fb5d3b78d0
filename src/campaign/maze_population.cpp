// The first visit to a room of the maze: a blocker on each door that the room lacks, and one to three creatures of
// the difficulty's kind, each with a chance of loot. The foyer is blocked northwards while there is no maze, and
// southwards while the engine is in it.
#include <memory>

#include "campaign/vodiru_maze.h"
#include "foundation/containers.h"
#include "foundation/string.h"
#include "foundation/util.h"
#include "net/messages/item_messages.h"
#include "net/messages/message.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/door.h"
#include "world/objects/object_id.h"
#include "world/objects/static_animation.h"
#include "world/rules/item.h"
#include "world/rules/variable_hash.h"
#include "world/script/object_type.h"

namespace {

struct Blocker {
    const char* name;
    CPoint position;
    const char* door;  // closed and locked behind it
};

constexpr Blocker FOYER_MAZE_BLOCKER = {"A13xxFDN", {965, 525}, "NorthDoor"};
constexpr Blocker FOYER_ENGINE_BLOCKER = {"A13xxDS", {505, 996}, "SouthDoor"};

struct RoomBlocker {
    uint8_t exit;
    Blocker blocker;
};
// Looked at in this order.
constexpr RoomBlocker ROOM_BLOCKERS[] = {
    {CVodiruMaze::EXIT_NORTH, {"A13xxDN", {1012, 524}, "NorthDoor"}},
    {CVodiruMaze::EXIT_EAST, {"A13xxDE", {1005, 958}, "EastDoor"}},
    {CVodiruMaze::EXIT_SOUTH, {"A13xxDS", {505, 996}, "SouthDoor"}},
    {CVodiruMaze::EXIT_WEST, {"A13xxDW", {380, 562}, "WestDoor"}},
};

constexpr int16_t BLOCKER_HEIGHT = 30;
constexpr uint32_t BLOCKER_FLAGS = CAreaFileStaticObject::FLAG_SHOWN;

constexpr const char* CREATURES_BY_DIFFICULTY[] = {"CLOW", "CMOD", "CHIGH"};
constexpr CPoint CREATURE_PLACES[] = {{686, 498}, {886, 722}, {497, 726}};

struct LootRow {
    int32_t below;  // of the class draw
    std::span<const char* const> items;
    uint16_t charges = 0;
    bool unique = false;  // given only while no party member carries one
};
constexpr const char* COMMON[] = {"ACLUE", "AGOODY", "BAGOCOIN", "MAGITM"};
constexpr const char* GEAR[] = {"MIRIMAG", "MODMITE", "PORLENS"};
constexpr const char* BOLTS[] = {"BOLT01", "BOLT02", "BOLT04", "BOLT05", "BOLT08", "BOLT09"};
constexpr const char* LENSES[] = {"LENS01", "LENS02", "LENS03", "LENS04", "LENS05",
                                  "LENS06", "LENS07", "LENS08", "LENS12"};
constexpr const char* UNIQUE_LENSES[] = {"LENS09", "LENS10", "LENS11", "LENS13"};
constexpr int32_t BOLT_CHARGES = 10;
const LootRow LOOT[] = {
    {65, COMMON}, {75, GEAR}, {85, BOLTS, BOLT_CHARGES}, {95, LENSES}, {100, UNIQUE_LENSES, 0, true},
};
// Draws below 100; from this one up a creature carries nothing.
constexpr int32_t LOOT_CHANCE = 40;

bool HoldsStatic(const CGameArea& area, std::string_view name) {
    const auto named = [&](int32_t id) {
        const auto* animation = FindObject<CGameStatic>(id);
        return animation && EqualsNoCase(animation->GetRecord().name.View(), name);
    };
    for (size_t list = 0; list < area.m_lVertical.size(); ++list) {
        for (const int32_t id : area.m_lVertical[list]) {
            if (named(id)) return true;
        }
        for (const int32_t id : area.m_lPendingAdd[list]) {
            if (named(id)) return true;
        }
    }
    return false;
}

void CloseDoor(CGameArea& area, const char* door) {
    auto* holder = FindObject<CGameAIBase>(area.m_nAIId);
    if (!holder) return;
    CAIObjectType selector = CAIObjectType::WithName(door);
    selector.Decode(holder);
    if (auto* found = ObjectAs<CGameDoor>(selector.GetShareType(holder, CGameObject::TYPE_DOOR))) {
        found->CloseAndLock(true);
    }
}

// A blocker that the area holds already, from a save of it, is not placed twice; its door is closed all the same.
void PlaceBlocker(CGameArea& area, const Blocker& blocker, uint32_t elapsed) {
    if (!HoldsStatic(area, blocker.name)) {
        CAreaFileStaticObject record;
        record.name = blocker.name;
        record.image = blocker.name;
        record.position = CAreaPoint::From(blocker.position);
        record.schedule = UINT32_MAX;
        record.flags = BLOCKER_FLAGS;
        record.height = BLOCKER_HEIGHT;
        if (CGameStatic* placed = CGameStatic::Create(area, record)) placed->CompressTime(elapsed);
    }
    CloseDoor(area, blocker.door);
}

void GiveLoot(CGameSprite& creature) {
    if (CUtil::UtilRandInt(100) >= LOOT_CHANCE) return;
    const int32_t kind = CUtil::UtilRandInt(100);
    const LootRow& row = *FindIf(LOOT, [&](const LootRow& candidate) { return kind < candidate.below; });
    const CResRef name = row.items[CUtil::UtilRandInt(static_cast<int32_t>(row.items.size()))];
    if (row.unique && CGameAIBase::PartyHasItem(name)) return;

    auto item = std::make_unique<CItem>(name, row.charges, 0, 0, 0, 0);
    PostMessage(CMessageAddItem(MessageItem(*item), creature.GetId(), creature.GetId()));
    Game().AddDisposableItem(std::move(item));
}

void PopulateRoom(const CVodiruMaze& maze, CPoint room, uint32_t elapsed, CGameArea& area) {
    const int32_t difficulty = Game().GetVariables().GetKeyValue("MazeDifficulty", 0);
    const int32_t count = 1 + CUtil::UtilRandInt(3);
    // Another difficulty names no kind of creature, and the room has none.
    const bool known = difficulty >= 0 && difficulty < static_cast<int32_t>(std::size(CREATURES_BY_DIFFICULTY));
    for (int32_t i = 0; known && i < count; ++i) {
        const CResRef kind = CREATURES_BY_DIFFICULTY[difficulty];
        CGameSprite* creature = CGameSprite::Create(kind, SpritePlacement{});
        if (!creature) continue;
        creature->SetResRef(kind);
        creature->AddToArea(&area, CREATURE_PLACES[i], 0, creature->m_animation->GetListType());
        GiveLoot(*creature);
    }
    const int32_t exits = maze.GetUnitExits(room.x, room.y);
    for (const RoomBlocker& side : ROOM_BLOCKERS) {
        if (!(exits & side.exit)) PlaceBlocker(area, side.blocker, elapsed);
    }
}

}  // namespace

void CVodiruMaze::PopulateVodiruArea(std::string_view areaName, uint32_t elapsed, CGameArea* area) {
    if (!area) return;
    const CString code = ToUpper(areaName.size() >= 2 ? areaName.substr(areaName.size() - 2) : areaName);
    if (code == "FY") {
        if (!IsMazeGenerated() && !m_bFoyerMazeBlockerMade) {
            PlaceBlocker(*area, FOYER_MAZE_BLOCKER, elapsed);
            m_bFoyerMazeBlockerMade = 1;
        }
        if (Game().GetVariables().GetKeyValue("EnginInMaze", 0) == 1 && !m_bFoyerEngineBlockerMade) {
            PlaceBlocker(*area, FOYER_ENGINE_BLOCKER, elapsed);
            m_bFoyerEngineBlockerMade = 1;
        }
        return;
    }
    if (code == "EN" || code == "FD" || code == "WZ") return;
    if (const std::optional<CPoint> room = RoomOfArea(areaName)) PopulateRoom(*this, *room, elapsed, *area);
}
