// The campaign's ways out of its areas: where the story turns a road into the way into the maze, onto the world map
// or into the fortress, and the three planes whose rules the effects change.
#include <array>

#include "app/tavosh_mivrel.h"
#include "campaign/ostravelle.h"
#include "foundation/string.h"
#include "net/messages/item_messages.h"
#include "res/dimm.h"
#include "screens/front/movie_screen.h"
#include "screens/ingame/world_map_screen.h"
#include "screens/view/cursor.h"
#include "screens/world/world_screen.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/door.h"
#include "world/rules/item.h"
#include "world/rules/rule_tables.h"
#include "world/rules/variable_hash.h"

namespace {

constexpr int16_t ACTION_ERROR = CGameAIBase::ACTION_ERROR;
constexpr int16_t ACTION_DONE = CGameAIBase::ACTION_DONE;
constexpr int16_t ACTION_NORMAL = CGameAIBase::ACTION_NORMAL;
constexpr int16_t GO_ON = COstravelle::LEAVE_AREA_GO_ON;

// Above it, the story has the maze's ways in force.
constexpr int32_t MAZE_LADY = 49;
// Above it, the world map's ways open the world map.
constexpr int32_t WORLD_MAP_QUEST = 2;

struct WorldMapExit {
    const char* area;
    std::array<const char*, 3> triggers;
};
constexpr WorldMapExit WORLD_MAP_EXITS[] = {
    {"AR0100", {"to0101", "to0200", "to0300"}}, {"AR0101", {"to0100"}},
    {"AR0200", {"to0100", "to0301", "to0400"}}, {"AR0300", {"to0100", "to0301", "to0400"}},
    {"AR0301", {"to0200", "to0300"}},           {"AR0400", {"to0200", "to0300"}},
    {"AR0500", {"to0600", "to0405"}},           {"AR0600", {"to0500"}},
};

struct Plane {
    std::array<const char*, 6> areas;
    const char* protection;  // an item that keeps a creature off the plane
};
constexpr Plane ZEVEZUZ = {{"AR0900", "AR0901", "AR0902", "AR0904", "AR3015", "AR3016"}, "ZevezuSK"};
constexpr Plane VIZADO = {{"AR1000", "AR1001"}, "VizadoSK"};
constexpr Plane NEGATIVE_MATERIAL_PLANE = {{"AR1200", "AR1201", "AR1202", "AR1203", "AR1204"}, "NegMatSK"};

bool IsOnPlane(const CGameObject* object, const Plane& plane) {
    const CGameArea* area = object ? object->GetArea() : nullptr;
    if (!area) return false;
    bool inArea = false;
    for (const char* name : plane.areas) inArea = inArea || (name && area->m_resRef == CResRef(name));
    if (!inArea) return false;
    const auto* creature = ObjectAs<CGameSprite>(object);
    return !creature || creature->FindItemPersonal(CResRef(plane.protection)) < 0;
}

CVariableHash& Globals() { return Game().GetVariables(); }
int32_t Global(std::string_view name) { return Globals().PeekValue(name, 0); }
void SetGlobal(std::string_view name, int32_t value) { Globals().SetKeyValue(name, value); }

void PlayMovie(const char* movie) {
    g_pTavoshMivrel->GetObjectCursor()->m_bInitialized = false;
    if (CTavoshProjector* projector = g_pTavoshMivrel->GetEngineProjector()) projector->PlayMovie(CResRef(movie));
}

// Every member but the protagonist leaves the party, from the last place to the first.
void DismissParty(int32_t protagonistId) {
    const auto& slots = Game().m_party.characterSlots;
    for (auto slot = slots.rbegin(); slot != slots.rend(); ++slot) {
        if (*slot == protagonistId) continue;
        CGameSprite* member = FindObject<CGameSprite>(*slot);
        if (!member) continue;
        member->ClearActions();
        member->m_bForceActionPick = true;
        member->LeaveParty();
    }
}

// The decimal number at the end of an area's name: 100 for "AR0100".
int32_t AreaNumber(const CResRef& area) {
    const std::string_view name = area.View();
    return ParseInt(name.substr(name.size() < 4 ? 0 : name.size() - 4));
}

bool IsAnyOf(const CResRef& name, std::initializer_list<const char*> names) {
    for (const char* candidate : names) {
        if (name == CResRef(candidate)) return true;
    }
    return false;
}

// ---- The departure for the fortress

constexpr const char* FORTRESS_COUNTERS[] = {"Fortress_Party_Alive", "Fortress_Party_Roof", "Fortress_Death_Counter",
                                             "Fortress_Party"};
enum FortressCounter { ALIVE, ROOF, DEATH_COUNTER, PARTY };

// How each companion goes: the variable that says so, whether it goes up to the roof, and the name under which the
// scripts find it again.
struct Departure {
    const char* variable = nullptr;
    bool roof = false;
    const char* storedName = "";
};
constexpr Departure DEPARTURES[COstravelle::CHARACTER_COUNT] = {
    {},
    {"Fortress_Rovov", true, "_ROVOV"},
    {"Fortress_Vuzar", false, "_VUZAR"},
    {"Fortress_Zezar", true, "_ZEZAR"},
    {"Fortress_Dedeza", true, "_DEDEZA"},
    {"Fortress_Vovider", false, "_VEVOV"},
    {"Fortress_Zodez", true, "_ZODEZ"},
    {"Fortress_Vezeri", true, "_VEZERI"},
};
// What stays with the party when a companion leaves it.
constexpr const char* HANDED_OVER[] = {"BSPHERE", "NTOKEN", "BLADEIM"};

// The pet goes in, and comes out another.
void ReplacePets(CGameSprite& member) {
    const CResRef pet("PetPet");
    for (int16_t slot; (slot = member.FindItemPersonal(pet)) >= 0;) {
        member.Unequip(slot, false);
        Game().AddDisposableItem(std::move(member.m_equipment.m_items[slot]));
        member.m_equipment.m_items[slot] = std::make_unique<CItem>(CResRef("D_PetPet"));
        member.Equip(slot);
    }
}

void HandOverStoryItems(CGameSprite& member, int32_t protagonistId) {
    const int32_t slots = Rules().GetInventorySlotTotalCountFromType(SLOT_ALL);
    for (int16_t slot = 0; slot < slots; ++slot) {
        if (Rules().IsSlotOfType(slot, SLOT_FIST)) continue;
        const CItem* item = member.m_equipment.GetItem(slot);
        if (!item ||
            std::ranges::none_of(HANDED_OVER, [&](const char* name) { return item->GetResRef() == CResRef(name); }))
            continue;
        PostMessage(CMessageAddItem(MessageItem(*item), member.GetId(), protagonistId));
        member.Unequip(slot, false);
        Game().AddDisposableItem(std::move(member.m_equipment.m_items[slot]));
    }
}

// As it is now, for the scripts to bring back.
void StoreCreature(CGameSprite& member, const char* storedName) {
    member.m_baseStats.m_flags = 0;
    member.m_baseStats.m_xpValue = 0;
    // A member whom the campaign does not know has no name to be kept under: under the empty name, every look-up of
    // a creature that names none would find it.
    if (*storedName == '\0') return;
    uint16_t facing = 0;
    const Bytes file = member.Marshal(facing, true);
    dimmServiceFromMemory(CResRef(storedName), RES_CRE, file);
}

void DepartForTheFortress(const CGameSprite& protagonist) {
    CZorGame& game = Game();
    std::array<int32_t, std::size(FORTRESS_COUNTERS)> counters{};
    for (size_t i = 0; i < counters.size(); ++i) counters[i] = Global(FORTRESS_COUNTERS[i]);

    for (const int32_t id : game.m_party.members) {
        if (CGameSprite* member = FindObject<CGameSprite>(id)) ReplacePets(*member);
    }
    const auto& slots = game.m_party.characterSlots;
    for (auto slot = slots.rbegin(); slot != slots.rend(); ++slot) {
        if (*slot == NO_OBJECT) continue;
        if (*slot == protagonist.GetId()) {
            for (int32_t& counter : counters) ++counter;
            continue;
        }
        CGameSprite* member = FindObject<CGameSprite>(*slot);
        if (!member) continue;
        if (!(member->m_baseStats.m_generalState & STATE_DEAD)) {
            ++counters[ALIVE];
            ++counters[DEATH_COUNTER];
        }
        ++counters[PARTY];
        const COstravelle::CharacterId character =
            COstravelle::OVGetCharacterIDFromScriptName(member->m_szScriptName.View());
        const Departure departure = character > 0 ? DEPARTURES[character] : Departure{};
        if (departure.roof) ++counters[ROOF];
        if (departure.variable) SetGlobal(departure.variable, 1);
        HandOverStoryItems(*member, protagonist.GetId());
        StoreCreature(*member, departure.storedName);
        member->ClearActions();
        member->m_bForceActionPick = true;
        member->LeaveParty();
    }
    for (size_t i = 0; i < counters.size(); ++i) SetGlobal(FORTRESS_COUNTERS[i], counters[i]);
    WorldScreen().m_dialog.ClearMarshal();
}

}  // namespace

bool COstravelle::IsWorldMapTrigger(const CResRef& area, std::string_view trigger) {
    for (const auto& [name, triggers] : WORLD_MAP_EXITS) {
        if (area != CResRef(name)) continue;
        for (const char* exit : triggers) {
            if (exit && EqualsNoCase(trigger, exit)) return true;
        }
    }
    return false;
}

CGameObject* COstravelle::FindDoorByDialogFile(const CResRef& dialog) {
    const CGameArea* area = Game().GetVisibleArea();
    if (!area) return nullptr;
    for (const int32_t id : area->GetAllObjectsInArea()) {
        auto* door = FindObject<CGameDoor>(id);
        if (door && door->GetVertListPos() && door->GetRecord().dialog == dialog) return door;
    }
    return nullptr;
}

bool COstravelle::IsInZevezuz(const CGameObject* object) { return IsOnPlane(object, ZEVEZUZ); }
bool COstravelle::IsInVizado(const CGameObject* object) { return IsOnPlane(object, VIZADO); }
bool COstravelle::IsInNegativeMaterialPlane(const CGameObject* object) {
    return IsOnPlane(object, NEGATIVE_MATERIAL_PLANE);
}

int16_t COstravelle::OstravelleLeaveAreaName(CGameSprite& creature, int16_t actionTicks, const CResRef& currentArea,
                                             CPoint movePosition, CResRef& destination, CString& entrance,
                                             const CString& triggerName, uint32_t& gather, bool& autosave) {
    const int32_t protagonistId = Game().GetProtagonist();
    const bool protagonist = creature.GetId() == protagonistId;
    gather = 1;
    const std::string_view here = currentArea.View();
    if (here.find("AR13") != here.npos && !IsAnyOf(currentArea, {"AR13FY", "AR13FD", "AR13WZ", "AR13EN"}))
        autosave = false;

    const int32_t lady = Global("LADY");
    const int32_t mazeVisited = Global("AR1900_Visited");
    const bool worldMapExit = IsWorldMapTrigger(currentArea, triggerName.View());
    if (lady > MAZE_LADY && mazeVisited > 0) autosave = false;

    if (mazeVisited == 0 && lady > MAZE_LADY && worldMapExit) {
        if (!protagonist) return ACTION_ERROR;
        if (actionTicks == 0) {
            PlayMovie("MAZE1");
            return ACTION_NORMAL;
        }
        if (actionTicks == 1) {
            autosave = false;
            DismissParty(protagonistId);
            SetGlobal("Maze_Exit_Location", AreaNumber(currentArea));
            SetGlobal("Maze_Exit_Xpos", movePosition.x);
            SetGlobal("Maze_Exit_Ypos", movePosition.y);
        }
        destination = CResRef("AR1900");
        entrance = "mazeentr";
        return GO_ON;
    }
    if (mazeVisited > 0 && lady > MAZE_LADY && worldMapExit) {
        if (!protagonist) return ACTION_ERROR;
        if (actionTicks == 0) {
            PlayMovie("MAZE2");
            return ACTION_NORMAL;
        }
        SetGlobal("Game_Over", 1);
        return ACTION_DONE;
    }
    if (worldMapExit && Global("Pregnant_Quest") > WORLD_MAP_QUEST) {
        if (CScreenWorldMap* map = g_pTavoshMivrel->GetEngineWorldMap()) {
            map->StartWorldMap(1, 8, 1);
            g_pTavoshMivrel->GetActiveEngine()->SelectEngine(map);
        }
        return ACTION_DONE;
    }

    if (currentArea == CResRef("AR1900")) {
        const int32_t number = Global("Maze_Exit_Location");
        destination = CResRef(FormatString(number > 999 ? "AR%d" : "AR0%d", number).View());
        SetGlobal("Vodiru_Cube", 1);
        entrance = "MAZESPECIAL";
        return GO_ON;
    }
    if (destination == CResRef("AR1800") && EqualsNoCase(entrance.View(), "FR1700")) {
        if (!protagonist) return ACTION_ERROR;
        if (actionTicks == 0) DismissParty(protagonistId);
        return GO_ON;
    }
    if (currentArea == CResRef("AR0502") && EqualsNoCase(triggerName.View(), "to0512")) {
        if (const int32_t sabotage = Global("Sabotage"); sabotage == 5 || sabotage == 7)
            destination = CResRef("AR0513");
        return GO_ON;
    }
    if (currentArea == CResRef("AR0202") && EqualsNoCase(triggerName.View(), "Fort_Port")) {
        if (!protagonist) return ACTION_ERROR;
        if (actionTicks == 0) {
            DepartForTheFortress(creature);
            autosave = false;
        }
        return GO_ON;
    }
    if (IsAnyOf(destination, {"AR0200", "AR0206"}) && EqualsNoCase(entrance.View(), "FR0201")) {
        if (!protagonist) return ACTION_ERROR;
        if (Global("Played_Shadow_Movie") != 0 || actionTicks != 0) return GO_ON;
        PlayMovie("SS_MSLAB");
        SetGlobal("Played_Shadow_Movie", 1);
        return ACTION_NORMAL;
    }
    if (destination == CResRef("AR3017") && EqualsNoCase(entrance.View(), "FR0502")) {
        if (!protagonist) return ACTION_ERROR;
        autosave = false;
        DismissParty(protagonistId);
    }
    return GO_ON;
}
