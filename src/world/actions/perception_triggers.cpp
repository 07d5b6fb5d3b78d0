// The triggers that ask what an object perceives and where things are: whether an object exists, is seen or detected,
// how far it is, how many creatures are in sight, whether an object is busy, and what state an area is in.
//
// Distances here are counted in search cells of 16 by 12 pixels: an object is within n cells when the squares of the
// cell differences add up to at most n squared.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "screens/view/zorbelin.h"
#include "screens/world/world_screen.h"
#include "world/actions/trigger_table.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/trigger_region.h"
#include "world/objects/variable.h"
#include "world/rules/variable_hash.h"
#include "world/script/ai_util.h"

namespace {

constexpr int32_t CELL_WIDTH = 16;
constexpr int32_t CELL_HEIGHT = 12;
constexpr int16_t SEEN_BY_PARTY = 32;  // ticks during which the party counts as seeing the asker
constexpr double WITHIN_ANGLE = 30;    // degrees
constexpr int32_t DIALOG_SEARCH_RANGE = 700;
// A creature in any of these states cannot talk to its party.
constexpr uint32_t STATES_BARRING_TALK = 0x80101FEF;
// The first combat counter rests below this, the second at 0, in an area where nobody fights.
constexpr int32_t QUIET_BATTLE_MUSIC = -44;
constexpr std::string_view SERIES_30 = "AR30";

CPoint CellOf(CPoint point) { return {point.x / CELL_WIDTH, point.y / CELL_HEIGHT}; }

int64_t CellDistanceSquared(CPoint from, CPoint to) {
    const CPoint a = CellOf(from);
    const CPoint b = CellOf(to);
    const int64_t dx = int64_t{b.x} - a.x;
    const int64_t dy = int64_t{b.y} - a.y;
    return dx * dx + dy * dy;
}

// Any count of cells, a script's extremes too.
bool WithinCells(CPoint from, CPoint to, int64_t cells) {
    if (cells < 0) return false;
    return CellDistanceSquared(from, to) <= std::min<int64_t>(cells, INT32_MAX) * std::min<int64_t>(cells, INT32_MAX);
}

bool InSameArea(const CGameObject& object, const CGameAIBase& asker) {
    return asker.GetArea() && object.GetArea() == asker.GetArea();
}

bool IsMember(const CGameObject& object) { return Game().IsPartyMember(object.GetId()); }

// ---- Existence, sight and detection

bool Exists(const TriggerQuery&) { return true; }

bool InSight(const TriggerQuery& query) {
    const CGameAIBase& asker = query.asker;
    const CGameArea* area = asker.GetArea();
    const CPoint at = query.subject->GetPos();
    return area && WithinCells(at, asker.GetPos(), int64_t{query.trigger.m_nParam1} + 1) &&
           area->CheckLOS(at, asker.GetPos(), asker.GetVisibleTerrainTable(), false, asker.GetVisualRange());
}

bool InRange(const TriggerQuery& query) {
    return InSameArea(*query.subject, query.asker) &&
           WithinCells(query.subject->GetPos(), query.asker.GetPos(), int64_t{query.trigger.m_nParam1} + 1);
}

ObjectQuery SightSearch(const CGameAIBase& asker, const CAIObjectType& selector, bool seeInvisible) {
    return {.type = selector,
            .range = asker.GetVisualRange(),
            .terrain = asker.GetVisibleTerrainTable(),
            .checkSight = true,
            .seeInvisible = seeInvisible};
}

// The nearest object of the selector's kind that the asker can see; one in the front list searches from its own place
// in it. The asker must be in an area.
int32_t NearestSeen(const CGameAIBase& asker, const CAIObjectType& selector, bool seeInvisible) {
    const ObjectQuery search = SightSearch(asker, selector, seeInvisible);
    return asker.GetVertListType() == CGameObject::LIST_FRONT ? asker.GetArea()->GetNearest(asker.GetId(), search)
                                                              : asker.GetArea()->GetNearest(asker.GetPos(), search);
}

// A creature counts only while it takes part in the world, and while invisible only to those who see the invisible.
bool IsSeen(const CGameAIBase& asker, const CGameObject& object, bool detect) {
    if (!InSameArea(object, asker)) return false;
    const int64_t range = asker.GetVisualRange();
    if (CellDistanceSquared(object.GetPos(), asker.GetPos()) > range * range) return false;
    if (!asker.GetArea()->CheckLOS(object.GetPos(), asker.GetPos(), asker.GetVisibleTerrainTable(), false,
                                   asker.GetVisualRange())) {
        return false;
    }
    const auto* creature = ObjectAs<CGameSprite>(&object);
    if (!creature) return true;
    if (!creature->IsFullyActive()) return false;
    return detect || !creature->GetActiveStats().HasState(STATE_INVISIBLE) || asker.GetCanSeeInvisible();
}

template <bool DETECT>
bool Sees(const TriggerQuery& query) {
    CGameAIBase& asker = query.asker;
    if (!asker.GetArea()) return false;
    const CAIObjectType& selector = query.selector;
    if (selector.m_nInstance == CAIObjectType::INSTANCE_NONE) {
        const int32_t found = NearestSeen(asker, selector, DETECT || asker.GetCanSeeInvisible());
        if (found == NO_OBJECT) return false;
        if (Game().IsPartyMember(found)) asker.m_nVisibleTimer = SEEN_BY_PARTY;
        if (found != asker.m_last.m_lSeen.m_nInstance) asker.m_last.m_lSeen = CAIObjectType::WithInstance(found);
        return true;
    }
    const CGameObject* object = selector.GetShare(&asker);
    if (!object || !IsSeen(asker, *object, DETECT)) return false;
    if (!object->GetAIType().IsSameObject(asker.m_last.m_lSeen)) {
        if (IsMember(*object)) asker.m_nVisibleTimer = SEEN_BY_PARTY;
        asker.m_last.m_lSeen = object->GetAIType();
    }
    return true;
}

// No sight line is needed: within the visual range is enough.
bool MemberCanTalk(const TriggerQuery& query) {
    const auto& creature = *ObjectAs<CGameSprite>(query.subject);
    const int64_t range = query.asker.GetVisualRange();
    return InSameArea(creature, query.asker) && !creature.GetActiveStats().HasState(STATES_BARRING_TALK) &&
           CellDistanceSquared(creature.GetPos(), query.asker.GetPos()) <= range * range && IsMember(creature);
}

// ---- Counting what is in sight

// With the selector as the script wrote it.
std::vector<int32_t> VisibleOfKind(const TriggerQuery& query) {
    const CGameAIBase& asker = query.asker;
    if (!asker.GetArea()) return {};
    const ObjectQuery search = {.type = query.trigger.m_object,
                                .range = asker.GetVisualRange(),
                                .terrain = asker.GetVisibleTerrainTable(),
                                .checkSight = true};
    return asker.GetArea()->GetAllInRange(asker.GetVertListPos(), asker.GetPos(), search);
}

std::optional<int64_t> VisibleCount(const TriggerQuery& query) {
    return static_cast<int64_t>(VisibleOfKind(query).size());
}

// Less the whole party, whether seen or not: below 0 while some of the party are out of sight.
std::optional<int64_t> VisibleBeyondParty(const TriggerQuery& query) {
    return static_cast<int64_t>(VisibleOfKind(query).size()) - Game().GetNumCharacters();
}

// ---- Busy and idle

// Whoever loots the open container is busy with it.
bool IsLooting(const CGameObject& object) {
    return WorldScreen().m_panels.m_bContainerShown && Game().m_pointer.containerUserId == object.GetId();
}

bool ActionListEmpty(const TriggerQuery& query) {
    const CGameAIBase& asker = query.asker;
    return asker.m_queuedActions.empty() && asker.IsIdle() && !IsLooting(asker);
}

bool IsIdle(const TriggerQuery& query) {
    const auto& creature = *ObjectAs<CGameSprite>(query.subject);
    const bool waiting =
        creature.m_curAction.OfType(CAIAction::NO_ACTION) || creature.m_curAction.OfType(CAIAction::WAIT);
    return creature.m_queuedActions.empty() && waiting && !IsLooting(creature);
}

bool ObjectActive(const TriggerQuery& query) {
    if (const auto* creature = ObjectAs<CGameSprite>(query.subject)) return creature->IsFullyActive();
    if (const auto* region = ObjectAs<CGameTrigger>(query.subject)) return region->IsTrapped() && region->IsActive();
    return true;
}

bool TimerRunning(const TriggerQuery& query) {
    return std::ranges::any_of(query.asker.m_timers,
                               [&](const ScriptTimer& timer) { return timer.id == query.trigger.m_nParam1; });
}

// The one whose dialogue runs.
bool IsDialogPartner(const TriggerQuery& query) {
    const CScreenWorld& world = WorldScreen();
    return world.m_panels.m_bDialogShown && world.m_pDialog && world.m_pDialog->m_speakerId == query.subject->GetId();
}

// ---- Position

// X lies between the asker and B: no farther than B, nearer to B than the asker is, and within 30 degrees of the way
// to B.
bool IsBetween(const TriggerQuery& query) {
    CGameAIBase& asker = query.asker;
    CAIObjectType named = CAIObjectType::WithName(query.trigger.m_sString1);
    named.Decode(&asker);
    const CGameObject* beyond = named.GetShare(&asker);
    if (!beyond) return false;
    const CPoint s = asker.GetPos();
    const CPoint x = query.subject->GetPos();
    const CPoint b = beyond->GetPos();
    const auto distance = [](CPoint from, CPoint to) {
        return std::hypot(double(to.x) - from.x, double(to.y) - from.y);
    };
    if (distance(s, x) > distance(s, b) || distance(x, b) > distance(s, b)) return false;
    double angle =
        std::abs(std::atan2(double(x.y) - s.y, double(x.x) - s.x) - std::atan2(double(b.y) - s.y, double(b.x) - s.x));
    if (angle > std::numbers::pi) angle = 2 * std::numbers::pi - angle;
    return angle * 180 / std::numbers::pi < WITHIN_ANGLE;
}

bool IsInView(const TriggerQuery& query) {
    const CGameArea* visible = Game().GetVisibleArea();
    if (!visible || query.subject->GetArea() != visible) return false;
    const CZorbelin& view = visible->GetView();
    const CRect shown = view.m_rectView + view.m_ptViewPos;
    const CPoint at = query.subject->GetPos();
    return at.x >= shown.left && at.x < shown.right && at.y >= shown.top && at.y < shown.bottom;
}

bool IsInVisibleArea(const TriggerQuery& query) {
    return query.subject->GetArea() && query.subject->GetArea() == Game().GetVisibleArea();
}

bool IsInOwnArea(const TriggerQuery& query) { return InSameArea(*query.subject, query.asker); }

// Half of each figure's room beyond its centre cell.
int32_t Allowance(const CGameObject& object) {
    const auto* creature = ObjectAs<CGameSprite>(&object);
    return creature ? (int32_t{creature->m_animation.GetPersonalSpace()} - 1) >> 1 : 0;
}

bool IsNear(const TriggerQuery& query) {
    const int32_t allowance = Allowance(*query.subject) + Allowance(query.asker);
    const int32_t reach = allowance == 0 ? 0 : (allowance - 1) & 0xFF;
    const int32_t steps = CAIUtil::CountSquares(CellOf(query.subject->GetPos()), CellOf(query.asker.GetPos()));
    return int64_t{reach} + query.trigger.m_nParam1 >= steps;
}

// An area's or the game's script asks about the point itself: the nearest match that can be seen there.
bool NearPoint(const TriggerQuery& query) {
    CGameAIBase& asker = query.asker;
    const CAITrigger& trigger = query.trigger;
    const CPoint point = {trigger.m_nParam1, trigger.m_nParam2};
    CAIObjectType selector = trigger.m_object;
    selector.Decode(&asker);
    const uint8_t type = asker.GetObjectType();
    const CGameObject* object = nullptr;
    if ((type == CGameObject::TYPE_AREA_AI || type == CGameObject::TYPE_GAME_AI) &&
        selector.m_nInstance == CAIObjectType::INSTANCE_NONE) {
        if (!asker.GetArea()) return false;
        object =
            FindObject(asker.GetArea()->GetNearest(point, SightSearch(asker, selector, asker.GetCanSeeInvisible())));
    } else {
        object = selector.GetShareType(&asker, CGameObject::TYPE_AIBASE);
    }
    return object && point.x > 0 && point.y > 0 && WithinCells(object->GetPos(), point, int64_t{trigger.m_nParam3} + 1);
}

// A point kept in a variable as x << 16 | y; without the variable, the home point that a creature keeps to, which a
// script sets as well. A scope that names no table the asker can see is false.
bool NearVariablePoint(const TriggerQuery& query) {
    CGameAIBase& asker = query.asker;
    const ScopedVariableName name = SplitVariableName(query.trigger.m_sString1.View());
    const CVariableHash* table = FindVariableTable(name.scope, &asker);
    if (!table) return false;
    const CVariable* variable = table->FindKey(name.name.View());
    CPoint point;
    if (variable) {
        point = {variable->m_nValue >> 16, variable->m_nValue & 0xFFFF};
    } else if (const auto* creature = ObjectAs<CGameSprite>(query.subject)) {
        point = creature->m_placement.m_homePoint;
    } else {
        return false;
    }
    return point.x > 0 && point.y > 0 && WithinCells(query.subject->GetPos(), point, query.trigger.m_nParam1);
}

// Asked of a region: the region then remembers who stands in it.
bool IsOverRegion(const TriggerQuery& query) {
    auto* region = ObjectAs<CGameTrigger>(&query.asker);
    if (!region || !region->GetArea()) return false;
    const CAIObjectType& selector = query.selector;
    const CGameObject* object = selector.m_nInstance == CAIObjectType::INSTANCE_NONE
                                    ? FindObject(NearestSeen(*region, selector, true))
                                    : selector.GetShare(region);
    if (!object || object->GetArea() != region->GetArea() || !region->IsOverActivate(object->GetPos())) return false;
    region->m_last.m_lTrigger = object->GetAIType();
    return true;
}

bool DialogNearby(const TriggerQuery& query) {
    const CGameArea* area = query.asker.GetArea();
    return area && area->GetNearestDialogMatch(query.asker.GetId(), CResRef(query.trigger.m_sString1.View()),
                                               DIALOG_SEARCH_RANGE) != NO_OBJECT;
}

// ---- Areas

// The game's own script asks about the area on screen.
const CGameArea* AreaOf(const CGameAIBase& asker, bool visibleForGame) {
    if (visibleForGame && asker.GetObjectType() == CGameObject::TYPE_GAME_AI) return Game().GetVisibleArea();
    return asker.GetArea();
}

bool AreaCheck(const TriggerQuery& query) {
    const CGameArea* area = AreaOf(query.asker, true);
    const CString name = area ? area->m_resRef.GetResRefStr() : CString();
    return EqualsNoCase(name.View(), query.trigger.m_sString1.View());
}

bool InAreaSeries30(const TriggerQuery& query) {
    const CGameArea* area = AreaOf(query.asker, true);
    return area && ToUpper(area->m_resRef.GetResRefStr().View()).View().starts_with(SERIES_30);
}

// Where a creature is, or where it was last when it is in none.
bool IsInArea(const TriggerQuery& query) {
    const auto* creature = ObjectAs<CGameSprite>(query.subject);
    const CString& asked = query.trigger.m_sString1;
    if (!creature || asked.IsEmpty()) return false;
    const CResRef where = creature->GetArea() ? creature->GetArea()->m_resRef : creature->m_presence.m_savedAreaName;
    const CString name = where.GetResRefStr();
    return !name.IsEmpty() && EqualsNoCase(name.View(), asked.View());
}

bool AreaHasType(const TriggerQuery& query) {
    const CGameArea* area = AreaOf(query.asker, true);
    return area && (static_cast<uint32_t>(query.trigger.m_nParam1) & area->m_header.type) != 0;
}

bool AreaHasAllegiance(const TriggerQuery& query) {
    const CGameArea* area = AreaOf(query.asker, false);
    if (!area) return false;
    CAIObjectType filter = CAIObjectType::ANYONE;
    filter.m_nEA = static_cast<uint8_t>(query.trigger.m_nParam1);
    return !area->GetAllTypeInArea(filter).empty();
}

struct CombatCounters {
    int32_t battleMusic = 0;
    int32_t fighting = 0;

    bool Quiet() const { return battleMusic < QUIET_BATTLE_MUSIC && fighting < 1; }
};

std::optional<CombatCounters> CountersOf(const CGameAIBase& asker) {
    const CGameArea* area = AreaOf(asker, false);
    if (!area) return std::nullopt;
    return CombatCounters{area->m_music.m_nBattleSongCounter, area->m_activity.m_nCombatCounter};
}

bool AreaInCombat(const TriggerQuery& query) {
    const std::optional<CombatCounters> counters = CountersOf(query.asker);
    return counters && !counters->Quiet();
}

// With p1 of 0, whether the area has been quiet for a while.
bool CombatCountersAre(const TriggerQuery& query) {
    const std::optional<CombatCounters> counters = CountersOf(query.asker);
    if (!counters) return false;
    const int32_t wanted = query.trigger.m_nParam1;
    if (query.compare == Compare::Equal && wanted == 0) return counters->Quiet();
    return query.Compares(counters->battleMusic) && query.Compares(counters->fighting);
}

constexpr Compare EQ = Compare::Equal;
constexpr Compare GT = Compare::Greater;
constexpr Compare LT = Compare::Less;
constexpr TriggerSubject NONE = TriggerSubject::None;
constexpr TriggerSubject SELECTOR = TriggerSubject::Selector;
constexpr TriggerSubject CREATURE = TriggerSubject::Creature;
constexpr TriggerSubject OBJECT = TriggerSubject::Scriptable;
constexpr TriggerSubject ANY = TriggerSubject::AnyObject;
using T = CAITrigger;

constexpr TriggerRow ROWS[] = {
    {T::EXISTS, Exists, OBJECT},
    {T::LOS, InSight, OBJECT},
    {T::RANGE, InRange, OBJECT},
    {T::SEE, Sees<false>, SELECTOR},
    {T::DETECT, Sees<true>, SELECTOR},
    {T::MEMBERCANTALK, MemberCanTalk, CREATURE},

    {T::NUMCREATUREVISIBLE, Compared<VisibleCount>, NONE, EQ},
    {T::NUMCREATUREVISIBLELT, Compared<VisibleCount>, NONE, LT},
    {T::NUMCREATUREVISIBLEGT, Compared<VisibleCount>, NONE, GT},
    {T::NUMVISIBLEBEYONDPARTY, Compared<VisibleBeyondParty>, NONE, EQ},
    {T::NUMVISIBLEBEYONDPARTYLT, Compared<VisibleBeyondParty>, NONE, LT},
    {T::NUMVISIBLEBEYONDPARTYGT, Compared<VisibleBeyondParty>, NONE, GT},

    {T::ACTIONLISTEMPTY, ActionListEmpty},
    {T::ISIDLE, IsIdle, CREATURE},
    {T::OBJECTACTIVE, ObjectActive, OBJECT},
    {T::TIMERRUNNING, TimerRunning},
    {T::ISDIALOGPARTNER, IsDialogPartner, OBJECT},

    {T::ISBETWEEN, IsBetween, ANY},
    {T::ISINVIEW, IsInView, ANY},
    {T::ISINVISIBLEAREA, IsInVisibleArea, OBJECT},
    {T::ISINOWNAREA, IsInOwnArea, OBJECT},
    {T::ISNEAR, IsNear, OBJECT},
    {T::NEARPOINT, NearPoint},
    {T::NEARVARIABLEPOINT, NearVariablePoint, OBJECT},
    {T::ISOVERREGION, IsOverRegion, SELECTOR},
    {T::DIALOGNEARBY, DialogNearby},

    {T::AREACHECK, AreaCheck},
    {T::INAREASERIES30, InAreaSeries30},
    {T::ISINAREA, IsInArea, OBJECT},
    {T::AREAHASTYPE, AreaHasType},
    {T::AREAHASALLEGIANCE, AreaHasAllegiance},
    {T::AREAINCOMBAT, AreaInCombat},
    {T::COMBATCOUNTERS, CombatCountersAre, NONE, EQ},
    {T::COMBATCOUNTERSLT, CombatCountersAre, NONE, LT},
    {T::COMBATCOUNTERSGT, CombatCountersAre, NONE, GT},
};

}  // namespace

TriggerRows PerceptionTriggers() { return ROWS; }
