// Wandering: an idle creature strolls to a random open point near itself, near its home or towards its own kind,
// pauses and turns, and starts again. It lives in the action queue, each run pushing its successor.
#include "foundation/random.h"
#include "screens/view/zorbelin.h"
#include "screens/world/world_screen.h"
#include "world/area/area.h"
#include "world/area/object_query.h"
#include "world/area/search/grid.h"
#include "world/area/search/search_bitmap.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"

namespace {

constexpr int POINT_ATTEMPTS = 20;
constexpr int CANDIDATES = 100;
// A stroll that finds nowhere to go waits this long.
constexpr int32_t LONG_WAIT = 255;

// Of the creature-file flags: wander towards the nearest creature that shares these identifiers.
constexpr uint32_t FLAG_TOWARDS_ALLEGIANCE = 1u << 24;
constexpr uint32_t FLAG_TOWARDS_GENERAL = 1u << 25;
constexpr uint32_t FLAG_TOWARDS_RACE = 1u << 26;
constexpr uint32_t FLAG_TOWARDS_CLASS = 1u << 27;
constexpr uint32_t FLAG_TOWARDS_SPECIFIC = 1u << 28;
constexpr uint32_t FLAG_TOWARDS_GENDER = 1u << 29;
constexpr uint32_t FLAG_TOWARDS_ALIGNMENT = 1u << 30;
constexpr uint32_t FLAGS_TOWARDS = 0x7F000000;

int32_t Draw(int32_t span) { return (Rand() & RANDOM_MAX) * span >> 15; }

// Keeps the sign, and at most `limit` of the size.
int32_t Limit(int32_t value, int32_t limit) { return std::clamp(value, -limit, limit); }

// Whom a creature that asks for it wanders towards: as far as half the ranges, towards the nearest of its kind.
CPoint Bias(CGameSprite& creature, CPoint range) {
    const uint32_t flags = creature.m_baseStats.m_flags;
    if ((flags & FLAGS_TOWARDS) == 0) return {};
    const CAIObjectType& self = creature.GetAIType();
    CAIObjectType kind = CAIObjectType::ANYONE;
    if (flags & FLAG_TOWARDS_ALLEGIANCE) kind.m_nEA = self.m_nEA;
    if (flags & FLAG_TOWARDS_GENERAL) kind.m_nGeneral = self.m_nGeneral;
    if (flags & FLAG_TOWARDS_RACE) kind.m_nRace = self.m_nRace;
    if (flags & FLAG_TOWARDS_CLASS) kind.m_nClass = self.GetClass();
    if (flags & FLAG_TOWARDS_SPECIFIC) kind.m_nSpecific = self.m_nSpecific;
    if (flags & FLAG_TOWARDS_GENDER) kind.m_nGender = self.m_nGender;
    if (flags & FLAG_TOWARDS_ALIGNMENT) kind.m_nAlignment = creature.GetAlignment(self);
    const int32_t nearest =
        creature.GetArea()->GetNearest(creature.GetId(), {.type = kind,
                                                          .range = creature.GetVisualRange(),
                                                          .terrain = creature.GetVisibleTerrainTable(),
                                                          .seeInvisible = creature.GetCanSeeInvisible()});
    const CGameObject* other = FindObject(nearest);
    if (!other) return {};
    const CPoint towards = other->GetPos() - creature.GetPos();
    return {Limit(towards.x, range.x / 2), Limit(towards.y, range.y / 2)};
}

struct StrollPoint {
    CPoint point;
    bool found = false;  // else the last candidate drawn
};

// A random open point within reach: within half the view around itself, or within the wander distance of its base.
StrollPoint ChooseStrollPoint(CGameSprite& creature) {
    const CGameArea& area = *creature.GetArea();
    const CZorbelin& view = area.GetView();
    const int32_t viewWidth = view.m_rectView.Width();
    const int32_t viewHeight = view.m_rectView.Height();
    const int32_t distance = creature.m_placement.m_randomWalkLimit;
    CPoint range = {viewWidth, viewHeight};
    if (distance != 0)
        range = {2 * distance < viewWidth ? distance : viewWidth, 2 * distance < viewHeight ? distance : viewHeight};
    const CPoint bias = Bias(creature, range);

    const CPoint position = creature.GetPos();
    const CPoint home = creature.m_placement.m_homePoint;
    const bool hasHome = home.x >= 0 && home.y >= 0;
    const CPoint fromHome = position - home;
    const int64_t distanceSquared = int64_t{distance} * distance;
    // Strayed too far, it strolls back about its home; without one, about itself.
    const bool strayed = distance != 0 && hasHome &&
                         int64_t{fromHome.x} * fromHome.x + int64_t{fromHome.y} * fromHome.y >= distanceSquared;
    const CPoint base = strayed ? home : position;
    const CSearchBitmap& map = area.GetSearchMap();

    StrollPoint chosen;
    for (int attempt = 0; attempt < POINT_ATTEMPTS; ++attempt) {
        CPoint offset;
        for (int draw = 0; draw < CANDIDATES; ++draw) {
            offset.x = (range.x * (Rand() & RANDOM_MAX) >> 15) - (range.x >> 1);
            offset.y = ((Rand() & RANDOM_MAX) * range.y >> 15) - (range.y >> 1);
            const CPoint candidate = base + offset + bias;
            chosen.point = {std::clamp(candidate.x, 0, std::max(view.m_nAreaWidth - 1, 0)),
                            std::clamp(candidate.y, 0, std::max(view.m_nAreaHeight - 1, 0))};
            const uint8_t cost = map.GetCost(SearchGrid::CellOf(chosen.point), creature.GetTerrainTable(),
                                             creature.GetPersonalSpace(), true);
            if (cost != SearchGrid::COST_IMPASSABLE) break;
        }
        if (distance == 0 || !hasHome ||
            int64_t{offset.x} * offset.x + int64_t{offset.y} * offset.y <= distanceSquared) {
            chosen.found = true;
            return chosen;
        }
    }
    return chosen;
}

CAIAction MakeAction(int16_t id, int32_t param1, int32_t param2 = 0) {
    CAIAction action = CGameSprite::m_aiDoAction;
    action.m_nActionID = id;
    action.m_nParam1 = param1;
    action.m_nParam2 = param2;
    return action;
}

// The walk that a stroll queues: in the background, and retried by nobody.
CAIAction StrollTo(int16_t id, CPoint point) {
    CAIAction walk = MakeAction(id, CAIAction::BACKGROUND, -1);
    walk.m_ptDest = point;
    return walk;
}

}  // namespace

int16_t CGameSprite::RandomWalk() {
    if (!m_pArea) return ACTION_ERROR;
    const CAIAction face = MakeAction(CAIAction::FACE, (Rand() & RANDOM_MAX) >> 11);
    const int16_t id = m_curAction.m_nActionID;
    if (id == CAIAction::RANDOMWALKCOUNTED) {
        if (m_curAction.m_nParam1 < 0) return ACTION_DONE;
        --m_curAction.m_nParam1;
    }
    if (m_bInterruptRequested) return ACTION_INTERRUPTABLE;
    AddAction(m_curAction);

    const int32_t choice = Draw(NUM_RANDOM_ACTIONS);
    if (id == CAIAction::RANDOMTURN || choice == RANDOM_ACTION_WAIT) {
        AddAction(face);
        AddAction(MakeAction(CAIAction::WAIT, Draw(RANDOM_ACTION_WAIT_LENGTH) + 1));
        return ACTION_DONE;
    }
    const StrollPoint stroll = ChooseStrollPoint(*this);
    if (!stroll.found) {
        AddAction(MakeAction(CAIAction::WAIT, LONG_WAIT));
        return ACTION_ERROR;
    }
    AddAction(
        StrollTo(id == CAIAction::RANDOMWALKRUNNING ? CAIAction::RUNTOPOINT : CAIAction::MOVETOPOINT, stroll.point));
    return ACTION_DONE;
}

int16_t CGameSprite::RandomWalkContinuous() {
    if (!m_pArea) return ACTION_ERROR;
    if (m_curAction.OfType(CAIAction::RANDOMWALKCONTINUOUSCOUNTED)) {
        if (m_curAction.m_nParam1 < 0) return ACTION_DONE;
        --m_curAction.m_nParam1;
    }
    if (m_bInterruptRequested) return ACTION_INTERRUPTABLE;
    // Not while a cut-scene is about to take over, nor while the world screen holds everybody still.
    const CScreenWorld& world = WorldScreen();
    if (Game().m_scene.afterCutSceneTicks > 0 || (world.m_bStateOverride && world.m_nStateOverrideTicks <= 0))
        return ACTION_DONE;
    AddAction(m_curAction);
    AddAction(StrollTo(CAIAction::MOVETOPOINT, ChooseStrollPoint(*this).point));
    return ACTION_DONE;
}
