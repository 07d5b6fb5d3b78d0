#include <functional>

#include "foundation/engine_settings.h"
#include "video/vid_poly.h"
#include "world/area/area.h"
#include "world/area/list_walks.h"
#include "world/creature/sprite.h"

namespace {

constexpr auto FRONT = CGameObject::LIST_FRONT;
constexpr auto BACK = CGameObject::LIST_BACK;

// A creature that is switched off or has burrowed is not there to be found. Other objects always are.
bool IsPresent(const CGameObject& object) {
    const auto* creature = ObjectAs<CGameSprite>(&object);
    return !creature || (creature->IsFullyActive() && creature->IsAboveGround());
}

bool HasState(const CGameObject& object, uint32_t state) {
    const auto* creature = ObjectAs<CGameSprite>(&object);
    return creature && creature->GetActiveStats().HasState(state);
}

bool IsHiddenFrom(const CGameObject& searcher, const CGameSprite& creature, const ObjectQuery& query) {
    const CDerivedStats& stats = creature.GetActiveStats();
    const bool unseen = stats.HasState(STATE_INVISIBLE) || stats.GetAtOffset(CDerivedStats::OFFSET_SANCTUARY) != 0;
    return (unseen && !query.seeInvisible) || (query.skipAsleep && stats.HasState(STATE_SLEEPING)) ||
           (query.skipDead && stats.HasState(STATE_DEAD)) || stats.m_immunityAIType.OnList(searcher.GetAIType());
}

bool InSight(const CGameArea& area, CPoint from, const CGameObject& object, const ObjectQuery& query,
             int32_t range = 0) {
    return !query.checkSight || area.CheckLOS(from, object.GetPos(), query.terrain, false, range);
}

// Whether an object within the query's range is of its kind, there, and in sight.
bool Qualifies(const CGameArea& area, CPoint point, const CGameObject& object, const ObjectQuery& query) {
    return object.GetAIType().OfType(query.type, query.includeNonCreatures, !query.includeNonCreatures) &&
           IsPresent(object) && InSight(area, point, object, query, query.range);
}

bool IsInRange(const CGameArea& area, CPoint point, const CGameObject& object, const ObjectQuery& query) {
    return SearchDistanceSquared(point, object.GetPos()) <= Squared(query.range) &&
           Qualifies(area, point, object, query);
}

bool IsInPolygon(const CGameObject& object, const CRect& bounds, std::span<const CPoint> polygon) {
    return bounds.PtInRect(object.GetPos()) && (object.GetObjectType() & CGameObject::TYPE_SPRITE) != 0 &&
           CVidPoly::IsPtInPoly(polygon.data(), static_cast<int>(polygon.size()), object.GetPos()) && IsPresent(object);
}

// Whether any listed object may be of the query's kind. The searches that ask for a kind walk no list when none is.
bool AnyMayMatch(const CGameArea& area, const ObjectQuery& query) { return area.MayListAllegiance(query.type.m_nEA); }

// Ranks the neighbours of a listed searcher. `isBeyond` takes a squared vertical distance and ends a side of the walk.
int32_t RankAround(const CGameArea& area, const CGameObject& searcher, const ObjectQuery& query, auto& ranked,
                   auto isBeyond) {
    if (searcher.GetArea() != &area || !searcher.GetVertListPos()) return NO_OBJECT;
    if (!AnyMayMatch(area, query)) return ranked.AtRank();
    const CPoint from = searcher.GetPos();
    WalkOutwards(
        area.m_lVertical[searcher.GetVertListType()], *searcher.GetVertListPos(), [&](const CGameObject& object) {
            if (isBeyond(Squared(VerticalDistance(from, object.GetPos())))) return false;

            const int64_t distance = SearchDistanceSquared(from, object.GetPos());
            const auto* creature = ObjectAs<CGameSprite>(&object);
            if (ranked.Takes(distance) && object.GetAIType().OfType(query.type) && IsPresent(object) &&
                !(creature && IsHiddenFrom(searcher, *creature, query)) && InSight(area, from, object, query)) {
                ranked.Insert(distance, object.GetId());
            }
            return true;
        });
    return ranked.AtRank();
}

// Among equals the later one comes first. `ofKind` says that `counts` asks for the query's kind.
auto RankNear(const CGameArea& area, CPoint point, const ObjectQuery& query, bool ofKind, auto counts) {
    RankedIds<std::less_equal<>> ranked(query.rank, Squared(query.range) + 1);
    if (ofKind && !AnyMayMatch(area, query)) return ranked;
    WalkBand(area.m_lVertical[FRONT], point, query.range, [&](const CGameObject& object) {
        const int64_t distance = SearchDistanceSquared(point, object.GetPos());
        if (ranked.Takes(distance) && counts(object) && InSight(area, point, object, query))
            ranked.Insert(distance, object.GetId());
    });
    return ranked;
}

// A visitor that gathers the ids of the objects that pass a test.
auto Gather(std::vector<int32_t>& ids, auto test) {
    return [&ids, test](const CGameObject& object) {
        if (test(object)) ids.push_back(object.GetId());
    };
}

}  // namespace

int32_t CGameArea::GetNearest(int32_t searcherId, const ObjectQuery& query) const {
    const CGameObject* searcher = FindObject(searcherId);
    if (!searcher) return NO_OBJECT;
    if (searcher->GetVertListType() != FRONT) return GetNearest(searcher->GetPos(), query);

    RankedIds<std::less<>> ranked(query.rank, Squared(query.range) + 1);
    return RankAround(*this, *searcher, query, ranked, [&](int64_t vertical) { return vertical >= ranked.Worst(); });
}

int32_t CGameArea::GetFarthest(int32_t searcherId, const ObjectQuery& query) const {
    const CGameObject* searcher = FindObject(searcherId);
    if (!searcher) return NO_OBJECT;

    RankedIds<std::greater<>> ranked(query.rank, 1);
    return RankAround(*this, *searcher, query, ranked,
                      [&](int64_t vertical) { return vertical > Squared(query.range); });
}

int32_t CGameArea::GetNearest(CPoint point, const ObjectQuery& query) const {
    const auto counts = [&](const CGameObject& object) {
        return IsPresent(object) && (query.seeInvisible || !HasState(object, STATE_INVISIBLE)) &&
               object.GetAIType().OfType(query.type);
    };
    return RankNear(*this, point, query, true, counts).AtRank();
}

int32_t CGameArea::GetNearestPile(CPoint point, const ObjectQuery& query) const {
    const auto counts = [](const CGameObject& object) { return object.GetObjectType() == CGameObject::TYPE_CONTAINER; };
    return RankNear(*this, point, query, false, counts).LastFilled();
}

std::vector<int32_t> CGameArea::GetAllInRange(CPoint point, const ObjectQuery& query) const {
    std::vector<int32_t> ids;
    if (!AnyMayMatch(*this, query)) return ids;
    WalkBand(m_lVertical[FRONT], point, query.range,
             Gather(ids, [&](const CGameObject& object) { return IsInRange(*this, point, object, query); }));
    return ids;
}

std::vector<int32_t> CGameArea::GetAllInRange(const CGameObject& neighbour, CPoint point,
                                              const ObjectQuery& query) const {
    if (neighbour.GetArea() != this || neighbour.GetVertListType() != FRONT || !neighbour.GetVertListPos())
        return GetAllInRange(point, query);
    if (!AnyMayMatch(*this, query)) return {};
    // A walker asks for one of these at each bump: the ids are gathered where the last search left its room, and
    // handed over in a list of their own size, allocated once.
    thread_local std::vector<int32_t> gathered;
    gathered.clear();
    GatherBand(m_lVertical[FRONT], *neighbour.GetVertListPos(), point, query.range, gathered,
               Gather(gathered, [&](const CGameObject& object) { return IsInRange(*this, point, object, query); }));
    return {gathered.begin(), gathered.end()};
}

std::vector<int32_t> CGameArea::GetAllInRange(DrawListPosition from, CPoint point, const ObjectQuery& query) const {
    const CGameObject* center = from ? FindObject(**from) : nullptr;
    if (!center || center->GetArea() != this) return GetAllInRange(point, query);

    std::vector<int32_t> ids;
    if (!AnyMayMatch(*this, query)) return ids;
    // An area effect's gathering walks every missile and cloud of its band: the distance, which also ends each side
    // of the walk, is worked out once for each.
    const int64_t reach = Squared(query.range);
    WalkOutwards(m_lVertical[center->GetVertListType()], *from, [&](const CGameObject& object) {
        const CPoint pos = object.GetPos();
        const int64_t vertical = Squared(VerticalDistance(point, pos));
        if (Squared(int64_t{pos.x} - point.x) + vertical <= reach && Qualifies(*this, point, object, query))
            ids.push_back(object.GetId());
        return vertical <= reach;
    });
    return ids;
}

std::vector<int32_t> CGameArea::GetAllInRangeBack(CPoint point, const ObjectQuery& query) const {
    std::vector<int32_t> ids;
    if (!AnyMayMatch(*this, query)) return ids;
    WalkAll(m_lVertical[BACK], Gather(ids, [&](const CGameObject& object) {
                return !(query.skipDead && HasState(object, STATE_DEAD)) && IsInRange(*this, point, object, query);
            }));
    return ids;
}

std::vector<int32_t> CGameArea::GetAllInPoly(const CRect& bounds, std::span<const CPoint> polygon,
                                             const CAIObjectType& type) const {
    std::vector<int32_t> ids;
    WalkAll(m_lVertical[FRONT], Gather(ids, [&](const CGameObject& object) {
                return IsInPolygon(object, bounds, polygon) &&
                       (!IsCampaignMode() || object.GetAIType().OfType(type, false, true));
            }));
    return ids;
}

std::vector<int32_t> CGameArea::GetAllInPolyBack(const CRect& bounds, std::span<const CPoint> polygon) const {
    std::vector<int32_t> ids;
    WalkAll(m_lVertical[BACK], Gather(ids, [&](const CGameObject& object) {
                return IsInPolygon(object, bounds, polygon) && !HasState(object, STATE_DEAD);
            }));
    return ids;
}

std::vector<int32_t> CGameArea::GetAllTypeInArea(const CAIObjectType& type, bool includeNonCreatures) const {
    const auto counts = [&](const CGameObject& object) {
        const auto* creature = ObjectAs<CGameSprite>(&object);
        return object.GetAIType().OfType(type, includeNonCreatures, !includeNonCreatures) &&
               (!creature || (creature->m_presence.m_bActiveAI && creature->m_presence.m_bRenderable &&
                              !(creature->m_baseStats.m_generalState & STATE_DEAD)));
    };
    std::vector<int32_t> ids;
    if (!MayListAllegiance(type.m_nEA)) return ids;
    for (const auto list : {FRONT, BACK}) WalkAll(m_lVertical[list], Gather(ids, counts));
    return ids;
}

std::vector<int32_t> CGameArea::GetAllObjectsInArea() const {
    std::vector<int32_t> ids;
    for (const auto list : {FRONT, BACK, CGameObject::LIST_FLIGHT})
        ids.insert(ids.end(), m_lVertical[list].begin(), m_lVertical[list].end());
    return ids;
}
