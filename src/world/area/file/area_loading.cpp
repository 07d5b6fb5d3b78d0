#include <algorithm>

#include "app/tavosh_mivrel.h"
#include "campaign/vodiru_maze.h"
#include "foundation/log.h"
#include "res/dimm.h"
#include "res/wed.h"
#include "screens/view/zorbelin.h"
#include "sound/sound_mixer.h"
#include "video/vid_mode.h"
#include "world/area/area.h"
#include "world/area/area_notes.h"
#include "world/area/file/area_file.h"
#include "world/area/file/maze_regions.h"
#include "world/area/fog_of_war/visibility_map.h"
#include "world/area/height_and_light.h"
#include "world/area/search/search_bitmap.h"
#include "world/creature/object_marker.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/ambient_sound.h"
#include "world/objects/container.h"
#include "world/objects/door.h"
#include "world/objects/placing.h"
#include "world/objects/script_holders.h"
#include "world/objects/spawn_point.h"
#include "world/objects/static_groups.h"
#include "world/objects/tiled_area_object.h"
#include "world/objects/trigger_region.h"
#include "world/projectiles/projectile_area.h"
#include "world/rules/move_list.h"
#include "world/rules/rule_tables.h"

namespace {

constexpr uint32_t FULL_VOLUME = 100;
constexpr uint8_t USUAL_WATER_ALPHA = 128;

CResRef Suffixed(CResRef name, const char* suffix) { return name += suffix; }

// The one tick makes up for the clock's step back when it was stopped.
uint32_t TicksSince(uint32_t savedSecond) {
    const int64_t elapsed = int64_t{GameTime()} + 1 - int64_t{savedSecond} * TICKS_PER_SECOND;
    return savedSecond == 0 ? 0 : static_cast<uint32_t>(std::clamp<int64_t>(elapsed, 0, UINT32_MAX));
}

// The layouts change over half-way through dawn and dusk.
bool IsNightForLayout() {
    constexpr uint32_t HALF_WAY = CTimerWorld::TIMESCALE_MSEC_PER_HOUR * CZorbelin::TRUE_DAWNDUSK_INTENTSITY / 256;
    const uint32_t time = Game().m_worldTime.GetTimeOfDay();
    return time < CTimerWorld::TIME_DAWN + HALF_WAY || time >= CTimerWorld::TIME_DUSK + HALF_WAY;
}

bool LoadMaps(CGameArea& area, bool ownNight) {
    const CResRef& base = area.m_header.layout;
    HeightAndLight& maps = area.GetHeightAndLight();
    maps.m_lightMap.SetResRef(Suffixed(base, "LM"));
    if (!maps.m_lightMap.Demand()) return false;
    maps.m_pNightLightMap = nullptr;
    if (ownNight) {
        maps.m_pNightLightMap = std::make_unique<CVidBitmap>();
        maps.m_pNightLightMap->SetResRef(Suffixed(base, "LN"));
    }
    maps.m_heightMap.SetResRef(Suffixed(base, "HT"));
    area.GetSearchMap().Init(Suffixed(base, "SR"));
    maps.AllocateDynamicHeight(area.GetSearchMap().GetSize());
    return true;
}

bool AttachLayout(CGameArea& area, bool ownNight) {
    const bool night = ownNight && IsNightForLayout();
    const CResRef& base = area.m_header.layout;
    CZorbelin& view = area.GetView();
    view.m_nDayNight = view.m_nDayNightAttached = night ? CZorbelin::NIGHT : CZorbelin::DAY;
    view.m_rgbRain = night ? CZorbelin::RGB_NIGHT_RAINCOLOR : CZorbelin::RGB_DAY_RAINCOLOR;

    CResWED* layout = dimmGet<CResWED>(night ? Suffixed(base, CZorbelin::NIGHT_RESREF_SUFFIX) : base);
    if (!layout || !view.AttachWED(layout, area.m_header.type, view.m_nDayNight)) return false;
    area.m_pResWED = layout;
    view.AttachVRamPool(&Game().GetVRamPool());
    view.InitViewPort({0, 0, CVidMode::SCREENWIDTH, CVidMode::SCREENHEIGHT});
    view.SetViewPosition(0, 0);
    area.m_input.m_ptLastView = {};

    HeightAndLight& maps = area.GetHeightAndLight();
    if (CSize size; maps.m_lightMap.GetImageDimensions(size) && size.cx > 0 && size.cy > 0) {
        maps.m_nLightScaleX = (view.m_nAreaWidth + size.cx / 2) / size.cx;
        maps.m_nLightScaleY = (view.m_nAreaHeight + size.cy / 2) / size.cy;
    }
    return true;
}

void TakeSettings(CGameArea& area, const AreaContents& file) {
    const CZorbelin& view = area.GetView();
    area.GetVisibility().Init(&area, area.GetSearchMap(), {view.m_nAreaWidth, view.m_nAreaHeight},
                              file.header.Is(AreaHeader::TYPE_OUTDOOR));
    area.GetVisibility().Unmarshal(file.explored);

    area.m_songs = file.songs;
    for (auto* ambient : {&area.m_songs.day, &area.m_songs.night})
        ambient->volume = std::min(ambient->volume, FULL_VOLUME);
    const DayPhase phase = Game().m_worldTime.GetDayPhase();
    area.m_music.m_nSongDelay = AreaMusic::SONG_DELAY_COUNTER;
    area.m_music.m_nCurrentSongType =
        phase == DayPhase::Dawn || phase == DayPhase::Day ? CGameArea::SONG_DAY : CGameArea::SONG_NIGHT;

    area.m_restEncounters = file.restEncounters;
    area.m_resRefAlt1 = file.extraName1;
    area.m_resRefAlt2 = file.extraName2;
    area.m_nWaterAlpha = file.header.waterAlpha != 0 ? file.header.waterAlpha : USUAL_WATER_ALPHA;
    area.m_entrances = file.entrances;
}

void KeepCellsOnMap(AreaPoints& cells, CSize map) {
    for (CPoint& cell : cells)
        cell = {std::min(cell.x, std::max(map.cx - 1, 0)), std::min(cell.y, std::max(map.cy - 1, 0))};
}

// Builds an area's objects, and tells each how long the area has lain unvisited.
class ObjectBuilder {
public:
    ObjectBuilder(CGameArea& area, uint32_t elapsed) : m_area(area), m_elapsed(elapsed) {}

    // Null for an object that was refused, or did not last.
    template <class Object>
    Object* Age(Object* object) const {
        g_pTavoshMivrel->GetSoundMixer()->UpdateMusic();
        return object && object->CompressTime(m_elapsed) ? object : nullptr;
    }

    template <class Object>
    void BuildAll(const auto& records) const {
        for (const auto& record : records) Age(Object::Create(m_area, record));
    }

    void BuildDoors(std::vector<SAreaFileDoorWrapper>& doors) const {
        for (auto& door : doors) {
            KeepCellsOnMap(door.openCells, m_area.GetSearchMap().GetSize());
            KeepCellsOnMap(door.closedCells, m_area.GetSearchMap().GetSize());
        }
        BuildAll<CGameDoor>(doors);
    }

    void BuildRegions(std::vector<STriggerObjectWrapper>& regions, const CString& areaName) const {
        for (auto& [record, outline] : regions) {
            const MazeVerdict verdict = VerifyMazeTrigger(areaName, record);
            if (verdict == MazeVerdict::Unused) record.flags |= CAreaFileTriggerObject::FLAG_DEACTIVATED;
            if (verdict == MazeVerdict::Used) record.flags &= ~CAreaFileTriggerObject::FLAG_DEACTIVATED;
        }
        BuildAll<CGameTrigger>(regions);
    }

    void BuildStatics(const std::vector<CAreaFileStaticObject>& records) const {
        std::vector<CGameStatic*> statics;
        for (const auto& record : records) {
            if (CGameStatic* built = Age(CGameStatic::Create(m_area, record))) statics.push_back(built);
        }
        if (IsCampaignMode()) GroupStatics(statics);
    }

private:
    CGameArea& m_area;
    uint32_t m_elapsed = 0;
};

void PopulateMazeRoom(CGameArea& area, const CString& name, uint32_t elapsed) {
    if (!IsMazeRoom(name)) return;
    CVodiruMaze& maze = Game().GetVodiruMaze();
    if (maze.IsRoomPopulated(name)) return;
    maze.PopulateVodiruArea(name, elapsed, &area);
    maze.SetRoomPopulated(name);
}

}  // namespace

bool CGameArea::Unmarshal(ByteSpan bytes, const CString& givenName) {
    std::optional<AreaContents> file = AreaContents::Read(bytes);
    if (!file) return false;
    if (m_bAreaLoaded) ClearMarshal();

    m_header = file->header;
    const bool ownNight = m_header.Is(AreaHeader::TYPE_EXTENDED_NIGHT) && !IsCampaignMode();
    if (!LoadMaps(*this, ownNight) || !AttachLayout(*this, ownNight)) {
        Log("The light map or the layout %s is missing", m_header.layout.GetResRefStr().c_str());
        return false;
    }
    const bool master = IsListedAsMaster();
    if (master) Game().m_pMasterArea = this;
    TakeSettings(*this, *file);
    CreateMarkers();

    const CString name = IsCampaignMode() ? givenName : m_header.layout.GetResRefStr();
    m_iniFile.Load(name);
    LoadSpawnFile();

    const uint32_t elapsed = TicksSince(m_header.lastSaved);
    const ObjectBuilder builder(*this, elapsed);
    for (const auto& actor : file->actors) LoadActor(actor, elapsed);
    m_nPathNodeBudget = Rules().GetAreaCreatureNodeCount(m_resRef);
    for (CVariable& variable : file->variables) m_variables.AddKey(variable);
    builder.BuildDoors(file->doors);
    builder.BuildRegions(file->regions, name);
    builder.BuildAll<CGameTiledObject>(file->tiledObjects);
    builder.BuildAll<CGameSpawning>(file->spawnPoints);
    builder.BuildAll<CGameSound>(file->sounds);
    builder.BuildStatics(file->statics);
    for (const auto& [record, effects] : file->projectileTraps)
        builder.Age(CProjectileArea::CreateObject(this, record, effects, elapsed));
    builder.BuildAll<CGameContainer>(file->containers);
    CreateScriptHolder(file->script);
    PopulateMazeRoom(*this, name, elapsed);

    m_input.m_nInputSettle = INPUT_SETTLE_TICKS;
    m_bAreaLoaded = true;
    m_bOVKFirstUpdateDone = false;
    m_census.m_nCharacters = CHARACTERS_NOT_COUNTED;
    if (master) TakeOverWeather();
    Game().GetWaitingMoves().CheckLoad(this);
    for (const CAreaUserNote& note : file->notes) m_notes->AddANote(note);
    if (IsMazeRoom(m_resRef.View()) && Game().GetVodiruMaze().IsMazeGenerated())
        PopulateMazeRoom(*this, m_resRef.GetResRefStr(), elapsed);
    return true;
}

void CGameArea::CreateMarkers() {
    PlaceObject(std::make_unique<CObjectMarker>(false), *this, CZorbelin::NO_POINT, 0, CGameObject::LIST_BACK);
    PlaceObject(std::make_unique<CObjectMarker>(true), *this, CZorbelin::NO_POINT, 0, CGameObject::LIST_FLIGHT);
}

void CGameArea::CreateScriptHolder(const CResRef& script) {
    auto* holder = PlaceObject(std::make_unique<CGameAIArea>(), *this, {}, 0, CGameObject::LIST_BACK);
    m_nAIId = holder ? holder->GetId() : NO_OBJECT;
    if (!holder) return;
    holder->LoadScript(CGameAIBase::SCRIPT_LEVEL_DEFAULT, script);
    holder->LoadScript(CGameAIBase::SCRIPT_LEVEL_OWN_AREA, "ACHIEVEM");
}

CResRef CGameArea::GetWedFromFile(const CResRef& area) {
    const auto file = AreaContents::Read(CAreaFile(area).GetData());
    return file ? file->header.layout : CResRef();
}

bool CGameArea::GetEntryPointFromFile(const CResRef& area, std::string_view name, CPoint& point, int16_t& facing) {
    const auto file = AreaContents::Read(CAreaFile(area).GetData());
    return file && FindEntrance(file->entrances, name, point, facing);
}
