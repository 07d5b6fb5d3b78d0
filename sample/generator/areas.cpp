// The area files of the village, the cellar and the places along the west road: what can be opened, read and stepped
// into in each, and where those who come in appear.
#include "generator/actors.h"
#include "generator/area_projectiles.h"
#include "generator/art/places.h"
#include "generator/cellar_crates.h"
#include "generator/country_life.h"
#include "generator/creatures.h"
#include "generator/dice.h"
#include "generator/fowler.h"
#include "generator/great_beasts.h"
#include "generator/ground_pile.h"
#include "generator/hollow_oak.h"
#include "generator/lamplight.h"
#include "generator/pedlar_barrel.h"
#include "generator/poppies.h"
#include "generator/reeve.h"
#include "generator/sample.h"
#include "generator/strongbox.h"
#include "generator/tales.h"
#include "generator/wayside.h"
#include "generator/wildlife.h"
#include "screens/view/cursor.h"
#include "world/area/area.h"
#include "world/area/file/area_file.h"
#include "world/objects/container.h"
#include "world/objects/door.h"
#include "world/objects/trigger_region.h"
#include "world/rules/item.h"

namespace {

using Region = CAreaFileTriggerObject;

constexpr const char* ARRIVAL = "Arrival";
// Their rows in data/sound/songlist.2da.
constexpr int32_t VILLAGE_SONG = 1;
constexpr int32_t BATTLE_SONG = 2;
constexpr int32_t NIGHT_SONG = 3;
constexpr uint16_t CHEST = 2;

AreaFileBox BoxAround(const Outline& outline) {
    const auto [left, right] = std::ranges::minmax(outline, {}, &CPoint::x);
    const auto [top, bottom] = std::ranges::minmax(outline, {}, &CPoint::y);
    return {CAreaPoint::From({left.x, top.y}), CAreaPoint::From({right.x, bottom.y})};
}

// A pile on the ground where the fighter starts, of more than one page of the inventory's ground slots: the pouch, the
// amulet that wants identifying, a cursed ring, two weights that overload whoever takes them up, and a few plain
// things.
SAreaFileWrapper VillageFinds() {
    SAreaFileWrapper pile = GroundPile("Finds", VILLAGE_START, {24, 18});
    const auto add = [&](const char* item, uint16_t count, uint32_t flags = CItem::FLAG_IDENTIFIED) {
        pile.items.push_back({.m_itemId = item, .m_usageCount = {count, 0, 0}, .m_flags = flags});
    };
    add("POUCH", 0);
    add("AMULET", 0, 0);
    add("DOOMRNG", 0);
    add("ANVIL", 0);
    add("MILLSTN", 0);
    add("ARROW", 10);
    add("POTION", 2);
    add("DAGGER", 0);
    add("MISC07", 25, 0);
    return pile;
}

SAreaFileDoorWrapper ClosedDoor(const DoorPlan& plan) {
    SAreaFileDoorWrapper door = {
        {}, plan.open.Silhouette(), plan.closed.Silhouette(), CellsUnder(plan.open), CellsUnder(plan.closed)};
    door.record.name = plan.name;
    door.record.tiledObject = plan.name;
    door.record.openBounds = BoxAround(door.openOutline);
    door.record.closedBounds = BoxAround(door.closedOutline);
    door.record.cursor = CZorCursor::CURSOR_DOOR;
    door.record.usePoints = {CAreaPoint::From(plan.front), CAreaPoint::From(plan.back)};
    return door;
}

Region& AddRegion(AreaContents& area, const char* name, Region::Type type, const Outline& outline) {
    Region& region = area.regions.emplace_back(STriggerObjectWrapper{Region(), outline}).record;
    region.name = name;
    region.type = type;
    region.bounds = BoxAround(outline);
    return region;
}

// With its door, and the way to the other place and back.
AreaContents AreaOf(const Place& place, const Place& other) {
    AreaContents area;
    area.header.layout = place.name;
    area.doors.push_back(ClosedDoor(*place.door));
    area.entrances.push_back({ARRIVAL, static_cast<uint16_t>(place.arrival.x), static_cast<uint16_t>(place.arrival.y)});

    Region& exit = AddRegion(area, "Exit", Region::TRAVEL, place.exit);
    exit.cursor = CZorCursor::CURSOR_ENTRANCE;
    // The middle of its box lies in the wall by the door, where nobody can stand.
    exit.flags = CGameTrigger::FLAG_PARTY_REQUIRED | CGameTrigger::FLAG_USE_POINT;
    exit.usePoint = CAreaPoint::From(place.exitFoot);
    exit.destinationArea = other.name;
    exit.entrance = ARRIVAL;
    return area;
}

// How far Maud strays from her place when she strolls along the shore (data/scripts/fowler.baf), in pixels.
constexpr uint16_t FOWLERS_STROLL = 160;

// Outdoors by day and night, with rain now and then.
constexpr uint16_t OPEN_AIR =
    AreaHeader::TYPE_OUTDOOR | AreaHeader::TYPE_DAY_NIGHT | AreaHeader::TYPE_WEATHER | AreaHeader::TYPE_EXTENDED_NIGHT;

// Facings of those who arrive.
constexpr int16_t FACING_WEST = 4, FACING_EAST = 12;

CAreaFileCharacterEntryPoint EntranceAt(const char* name, CPoint where, int16_t facing) {
    CAreaFileCharacterEntryPoint entrance{{}, static_cast<uint16_t>(where.x), static_cast<uint16_t>(where.y), facing};
    entrance.name = name;
    return entrance;
}

// A place in the open, reached from the world map: the party comes in at one of the entrances that its links name.
AreaContents OpenAreaOf(const Place& place, std::initializer_list<CAreaFileCharacterEntryPoint> entrances) {
    AreaContents area;
    area.header.layout = place.name;
    area.header.type = OPEN_AIR;
    area.header.rainProbability = 10;
    area.entrances = entrances;
    return area;
}

// Each stands at its place all day, and stays.
SAreaFileCreatureWrapper ActorOf(const Resident& resident) {
    return ActorAt(resident.file, resident.where, resident.facing);
}

void AddArea(Sample& sample, std::string_view fileName, const AreaContents& area) {
    if (const std::optional<Bytes> bytes = area.Write()) return sample.AddResource(fileName, *bytes);
    sample.Fail("%s cannot be written", CString(fileName).c_str());
}

}  // namespace

SAMPLE_TOPIC(Areas) {
    AreaContents village = AreaOf(Village(), Cellar());
    village.header.type = OPEN_AIR;
    village.header.rainProbability = 15;
    // The village's waltz plays by day and its lullaby by night (generator/music.cpp); the cellar below, which names no
    // song of its own, goes on with them.
    village.songs.songs[CGameArea::SONG_DAY] = VILLAGE_SONG;
    village.songs.songs[CGameArea::SONG_NIGHT] = NIGHT_SONG;
    // A fight in the village or below it strikes up the battle song.
    village.songs.songs[CGameArea::SONG_BATTLE] = BATTLE_SONG;
    village.entrances.push_back(EntranceAt(ENTRANCE_WEST, VILLAGE_FROM_THE_WEST, FACING_EAST));
    Region& sign = AddRegion(village, "Sign", Region::INFO, OutlineOf(Village().Find(PropKind::Sign)));
    sign.cursor = 22;
    sign.infoText = sample.StrRef("areas.sign");
    const CPoint well = Village().Find(PropKind::Well).block.corner;
    Region& wellSide =
        AddRegion(village, "Well", Region::PROXIMITY,
                  {well + CPoint{-40, -30}, well + CPoint{40, -30}, well + CPoint{40, 30}, well + CPoint{-40, 30}});
    wellSide.flags = CGameTrigger::FLAG_ANY_CREATURE;
    wellSide.script = "WELL";
    // A ring of old stones west of the inn, where a portal once stood: it still glitters, but leads nowhere.
    const CPoint ring{230, 470};
    Region& portal =
        AddRegion(village, "Glimmer", Region::TRAVEL,
                  {ring + CPoint{-36, -18}, ring + CPoint{36, -18}, ring + CPoint{36, 18}, ring + CPoint{-36, 18}});
    portal.cursor = CZorCursor::CURSOR_PORTAL;
    portal.trap.armed = CGameTrigger::PORTAL_SHOWN;
    AddRingLanterns(village, ring);
    AddInnLamp(village, VILLAGE_INN_DOOR);
    for (const Resident& resident : VillageResidents()) village.actors.push_back(ActorOf(resident));
    // Orla, who tells tales by the lamp, Old Hob, who reads the sky, and the straw man his bolt strikes
    // (generator/tales.cpp).
    village.actors.push_back(ActorOf(Teller()));
    village.actors.push_back(ActorOf(SkyReader()));
    village.actors.push_back(ActorOf(StrawMan()));
    village.containers.push_back(VillageFinds());
    // Tobin the gardener keeps the garden's gate locked, and opens it at a word (data/dialogs/gardener.dialog).
    village.doors.front().record.flags |= CGameDoor::FLAG_LOCKED;
    // And he sets a snare in the garden against the bean thieves when the party speaks of them: it lies idle until his
    // word wakes it, and catches whoever of the party steps on it once (data/scripts/snare.baf).
    const CPoint snareAt = VILLAGE_SNARE;
    Region& snare = AddRegion(
        village, "Snare", Region::PROXIMITY,
        {snareAt + CPoint{-36, 0}, snareAt + CPoint{0, -18}, snareAt + CPoint{36, 0}, snareAt + CPoint{0, 18}});
    snare.flags = CGameTrigger::FLAG_DEACTIVATED;
    snare.trap = {.armed = 1, .launchPoint = CAreaPoint::From(snareAt)};
    snare.script = "SNARE";
    // Wat plays at dice before the inn, for the stakes in the pot beside him (generator/dice.cpp).
    village.actors.push_back(ActorOf(Dicer()));
    AddDicePot(village);
    // The innkeeper's strongbox by his door, chained until he is asked to keep something (generator/strongbox.cpp).
    AddStrongbox(village);
    // The conjurer's wares in the barrel by the inn's east wall (generator/pedlar_barrel.cpp).
    AddPedlarBarrel(village);
    // The poppy bed south-west of the fire, whose pollen sends whoever steps into it to sleep (generator/poppies.cpp).
    AddPoppyBed(village);
    // The hollow oak east of the fire, which whispers when it is used (generator/hollow_oak.cpp).
    AddHollowOak(sample, village);
    // Godric the reeve, who takes the measure of whoever asks (generator/reeve.cpp).
    village.actors.push_back(ActorOf(Reeve()));
    // Maud the fowler on the pond's north shore, and her dove, which flies where she sends it (generator/fowler.cpp).
    village.actors.emplace_back(ActorOf(Fowler())).record.wanderRange = FOWLERS_STROLL;
    village.actors.push_back(ActorOf(Dove()));
    AddFowlersSack(village);
    // Brings home after the party whoever the game keeps that stayed over the river (data/scripts/hamlet.baf).
    village.script = "HAMLET";
    AddArea(sample, "hamlet.are", village);

    AreaContents cellar = AreaOf(Cellar(), Village());
    cellar.header.type = AreaHeader::TYPE_DUNGEON;
    Region& trap = AddRegion(cellar, "Trap", Region::PROXIMITY, CELLAR_TRAP.Base());
    trap.flags = CGameTrigger::FLAG_TRAP_FINDABLE;
    trap.trap = {.detectionDifficulty = 20,
                 .removalDifficulty = 20,
                 .armed = 1,
                 .detected = 0,
                 .launchPoint = CAreaPoint::From(CELLAR_TRAP.corner)};

    SAreaFileWrapper& chest = cellar.containers.emplace_back();
    chest.outline = OutlineOf(Cellar().Find(PropKind::Chest));
    chest.record.name = "Chest";
    chest.record.type = CHEST;
    chest.record.position = CAreaPoint::From(CELLAR_BY_THE_CHEST);
    chest.record.bounds = BoxAround(chest.outline);
    // Old Aldous's ledger, behind a lock; the thieves who left it there set the trap before it.
    chest.record.flags = CGameContainer::FLAG_LOCKED;
    chest.record.lockDifficulty = 30;
    chest.items.push_back({.m_itemId = "MISC07", .m_usageCount = {120, 0, 0}});
    chest.items.push_back({.m_itemId = "LEDGER", .m_usageCount = {0, 0, 0}});
    cellar.projectileTraps.push_back(CellarFloorTrap(CELLAR_TRAPPED_FLOOR));
    // The vermin keep to their hole until one of the party steps into the lair before it (data/scripts/lair.baf), so
    // that the rest of the cellar is quiet.
    Region& lair = AddRegion(cellar, "Lair", Region::PROXIMITY,
                             {CELLAR_LAIR + CPoint{-90, 0}, CELLAR_LAIR + CPoint{0, -45}, CELLAR_LAIR + CPoint{90, 0},
                              CELLAR_LAIR + CPoint{0, 45}});
    lair.script = "LAIR";
    // A coffer that no one can open and a trapped crate of the smugglers' leavings (generator/cellar_crates.cpp).
    AddCellarCrates(sample, cellar);
    cellar.script = "CELLAR";
    AddArea(sample, "cellar.are", cellar);
    // The play tests' own cellar, whose door is locked to the worn key and takes a use of it each time it swings
    // (generator/da2_keys.cpp), and speaks.
    AreaContents keyed = cellar;
    keyed.doors.front().record.flags |= CGameDoor::FLAG_LOCKED | CGameDoor::FLAG_USES_UP_KEY;
    keyed.doors.front().record.key = "DA2KEY";
    // And it answers whoever tries it without the key (data/scripts/da2door.baf).
    keyed.doors.front().record.script = "DA2DOOR";
    keyed.doors.front().record.dialog = "DA2DOOR";
    keyed.doors.front().record.speakerName = sample.StrRef("da2.door");
    if (const std::optional<Bytes> bytes = keyed.Write()) sample.AddFile("play_override/CELLAR.ARE", *bytes);

    AreaContents crossroads =
        OpenAreaOf(Crossroads(), {EntranceAt(ENTRANCE_EAST, CROSSROADS_FROM_THE_EAST, FACING_WEST),
                                  EntranceAt(ENTRANCE_WEST, CROSSROADS_FROM_THE_WEST, FACING_EAST)});
    AddCrossroadsLife(crossroads);
    AddCrossroadsBeasts(crossroads);
    AddCrossroadsWayside(crossroads);
    // The old wall's secret door, which the bend of the road shows to whoever of the party comes round it.
    crossroads.doors.push_back(ClosedDoor(*Crossroads().door));
    crossroads.doors.back().record.flags |= CGameDoor::FLAG_SECRET;
    const CPoint lookout = CROSSROADS_LOOKOUT;
    Region& bend = AddRegion(
        crossroads, "Lookout", Region::PROXIMITY,
        {lookout + CPoint{-40, -24}, lookout + CPoint{40, -24}, lookout + CPoint{40, 24}, lookout + CPoint{-40, 24}});
    bend.script = "LOOKOUT";
    AddArea(sample, "cross.are", crossroads);
    AreaContents grove = OpenAreaOf(Grove(), {EntranceAt(ENTRANCE_EAST, GROVE_FROM_THE_EAST, FACING_WEST)});
    AddGroveWildlife(grove);
    AddGroveGate(grove);
    AddArea(sample, "grove.are", grove);
    // A journey stopped here puts the party in the middle, where the road runs.
    AreaContents copse = OpenAreaOf(Copse(), {});
    // Rain under its trees comes with thunder, and lightning flashes often.
    copse.header.lightningProbability = 70;
    AddArea(sample, "copse.are", copse);
}
