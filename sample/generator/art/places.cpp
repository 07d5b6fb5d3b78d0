#include "generator/art/places.h"

#include <cmath>

#include "generator/art/painting.h"

namespace {

using enum PropKind;

constexpr float WADING_DEPTH = 16;

float DistanceToSegment(CPoint point, CPoint from, CPoint to) {
    // The ground is seen at a slant, so a step down the screen is a longer one.
    constexpr float SLANT = 1.4f;
    const float dx = float(to.x - from.x), dy = float(to.y - from.y) * SLANT;
    const float px = float(point.x - from.x), py = float(point.y - from.y) * SLANT;
    const float along = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return Length(px - along * dx, py - along * dy);
}

bool IsRound(PropKind kind) { return kind >= Tree; }

// With half a cell to spare, so that no path slips through a thin wall.
bool StandsOn(const Block& block, CPoint point) {
    constexpr int SPARE = 4;
    const CPoint offset = point - block.corner;
    const int toLeft = (-offset.x - 2 * offset.y) / 4, toRight = (offset.x - 2 * offset.y) / 4;
    return toLeft >= -SPARE && toLeft <= block.left + SPARE && toRight >= -SPARE && toRight <= block.right + SPARE;
}

bool StandsOn(const Prop& prop, CPoint point) {
    if (!IsRound(prop.kind)) return StandsOn(prop.block, point);
    const CPoint offset = point - prop.block.corner;
    return Length(float(offset.x), float(offset.y) * 1.5f) <= float(prop.kind == Tree ? 16 : prop.block.left + 8);
}

Terrain TerrainOf(const Prop& prop) {
    constexpr int EYE_LEVEL = 50;
    if (prop.kind == Inn || prop.kind == Cottage) return Terrain::Roof;
    return prop.kind == Wall && prop.block.height > EYE_LEVEL ? Terrain::Wall : Terrain::Obstacle;
}

Place PlanVillage() {
    const Block inn{{450, 400}, 120, 76, 92};
    Place place{
        .name = "HAMLET",  // six letters at most, to leave room for the maps' endings
        .size = {1280, 960},
        .outdoors = true,
        .roads = {{{{-20, 560}, {260, 540}, {470, 560}, {640, 520}, {760, 400}, {740, 220}, {690, -20}}, 30},
                  {{{640, 520}, {610, 680}, {640, 830}, {600, 980}}, 30},
                  {{{600, 520}, {660, 520}}, 105},
                  {{{320, 350}, {290, 420}, {340, 540}}, 17},
                  {{{700, 540}, {830, 540}, {930, 470}, {960, 400}, {990, 350}}, 16},
                  {{{260, 720}, {270, 720}}, 62}},
        .pond = {850, 660, 1210, 880},
        .props = {{Inn, inn},
                  {Cottage, {{1070, 370}, 80, 60, 70}},
                  {Barrel, {{500, 398}, 12, 0, 28}},
                  {Barrel, {{528, 386}, 12, 0, 28}},
                  {Crate, {{420, 424}, 11, 11, 22}},
                  {Wall, {{862, 462}, 4, 40, 30}},
                  {Wall, {{900, 484}, 22, 4, 30}},
                  {Wall, {{978, 382}, 4, 32, 30}},  // the cottage's fence, short of the garden wall
                  {Wall, {{1100, 584}, 70, 4, 30}},
                  {Wall, {{1108, 588}, 4, 86, 30}},  // to the village's edge
                  {Well, {{620, 480}, 26, 0, 74}},
                  {Lamp, {{390, 470}, 3, 0, 70}},
                  {Lamp, {{790, 590}, 3, 0, 70}},
                  {Fire, {{264, 720}, 16, 0, 34}},
                  {Crate, {{196, 716}, 6, 22, 10}},
                  {Sign, {{574, 770}, 3, 0, 52}}},
        .door = DoorPlan{"GATE", {{958, 511}, 28, 1, 32}, {{902, 482}, 1, 28, 32}, {905, 530}, {975, 475}},
        .exit = {inn.At(52, 0, 58), inn.At(74, 0, 58), inn.At(74, -16), inn.At(52, -16)},
        .exitFoot = inn.At(63, -10),
        .arrival = {285, 410},
    };
    for (const CPoint foot : Outline{{60, 170},
                                     {190, 130},
                                     {570, 150},
                                     {850, 170},
                                     {1230, 190},
                                     {960, 130},
                                     {70, 330},
                                     {110, 470},
                                     {1250, 680},
                                     {60, 760},
                                     {450, 720},
                                     {150, 900},
                                     {760, 900},
                                     {340, 930},
                                     {1240, 950},
                                     {30, 950}}) {
        place.props.push_back({Tree, {foot, 48 + (foot.x + foot.y) % 7 * 2, 0, 140}});
    }
    for (const CPoint foot : Outline{{190, 350},
                                     {630, 330},
                                     {830, 330},
                                     {1150, 430},
                                     {1110, 470},
                                     {500, 880},
                                     {170, 610},
                                     {720, 740},
                                     {1130, 650},
                                     {940, 920}}) {
        place.props.push_back({Bush, {foot, 20, 0, 30}});
    }
    std::stable_sort(place.props.begin(), place.props.end(),
                     [](const Prop& a, const Prop& b) { return a.block.corner.y < b.block.corner.y; });
    return place;
}

// Two rooms: the stairs come down into the far one, and the chest is in the near one.
Place PlanCellar() {
    constexpr int SIDE = 230, PARTITION = 125, THICK = 7, HIGH = 84, LOW = 12;
    const Block floor{{512, 680}, SIDE, SIDE};
    const auto at = [&](int toLeft, int toRight) { return floor.At(toLeft, toRight); };
    const Block stairs{at(188, 150), 42, 32, 56};
    return {
        .name = "CELLAR",
        .size = {1024, 768},
        .floor = floor.Base(),
        .props = {{Wall, {at(SIDE, -THICK), THICK, SIDE + 2 * THICK, HIGH}},
                  {Wall, {at(-THICK, SIDE), SIDE + THICK, THICK, HIGH}},
                  {Stairs, stairs},
                  {Barrel, {at(218, 70), 13, 0, 30}},
                  {Barrel, {at(218, 52), 13, 0, 30}},
                  {Crate, {at(208, 12), 14, 14, 26}},
                  {Fire, {at(200, 112), 11, 0, 28}},
                  {Wall, {at(PARTITION, 130), THICK, 100, 66}},
                  {Wall, {at(PARTITION, 0), THICK, 96, 66}},
                  {Barrel, {at(112, 216), 13, 0, 30}},
                  {Barrel, {at(94, 218), 13, 0, 30}},
                  {Chest, {at(36, 200), 20, 12, 22}},
                  {Fire, {at(98, 168), 11, 0, 28}},
                  {Crate, {at(102, 26), 14, 14, 26}},
                  {Crate, {at(104, 8), 12, 12, 20}},
                  {Wall, {at(-THICK, 0), THICK, SIDE, LOW}},
                  {Wall, {at(-THICK, -THICK), SIDE + THICK, THICK, LOW}}},
        .door = DoorPlan{"CELLDOOR",
                         {at(PARTITION + 1, 96), 2, 34, 60},
                         {at(PARTITION - 34, 131), 34, 2, 60},
                         at(PARTITION - 18, 110),
                         at(PARTITION + 26, 112)},
        .exit = {stairs.At(-16, 0), stairs.At(0, 0), stairs.At(42, 0, 56), stairs.At(42, 32, 56), stairs.At(-16, 32)},
        .exitFoot = stairs.At(-8, 16),
        .arrival = at(160, 135),
    };
}

}  // namespace

const Place& Village() {
    static const Place place = PlanVillage();
    return place;
}

const Place& Cellar() {
    static const Place place = PlanCellar();
    return place;
}

std::vector<const Place*> AllPlaces() { return {&Village(), &Cellar(), &Crossroads(), &Grove(), &Copse()}; }

const Prop& Place::Find(PropKind kind) const {
    return props.at(size_t(std::find_if(props.begin(), props.end(), [&](auto& prop) { return prop.kind == kind; }) -
                           props.begin()));
}

float Place::DistanceToRoad(CPoint point) const {
    auto nearest = float(size.cx);
    for (const Road& road : roads) {
        for (size_t i = 1; i < road.course.size(); ++i)
            nearest =
                std::min(nearest, DistanceToSegment(point, road.course[i - 1], road.course[i]) - float(road.width));
    }
    return nearest + 18 * (Noise(point.x, point.y, 40, 3) - 0.5f);
}

float Place::DistanceToWater(CPoint point) const {
    if (pond.IsRectEmpty()) return float(size.cx);
    const CPoint offset = point - pond.CenterPoint();
    const float reach = Length(float(offset.x) / float(pond.Width()), float(offset.y) / float(pond.Height()));
    return (reach - 0.5f) * float(pond.Height()) + 30 * Noise(point.x, point.y, 70, 5);
}

Terrain Place::TerrainAt(CPoint point) const {
    for (const Prop& prop : props) {
        if (StandsOn(prop, point)) return TerrainOf(prop);
    }
    if (!outdoors) return IsInside(floor, point) ? Terrain::Flagstones : Terrain::Solid;
    if (const float water = DistanceToWater(point); water < 0)
        return water < -WADING_DEPTH ? Terrain::DeepWater : Terrain::Shallows;
    if (DistanceToRoad(point) > 0) return Terrain::Grass;
    CRect inner = CRect::FromSize({}, size);
    inner.DeflateRect(2 * SEARCH_CELL.cx, 2 * SEARCH_CELL.cy, 2 * SEARCH_CELL.cx, 2 * SEARCH_CELL.cy);
    return inner.PtInRect(point) ? Terrain::Earth : Terrain::WayOut;
}

std::vector<CPoint> CellsUnder(const Block& block) {
    std::vector<CPoint> cells;
    for (int y = block.At(block.left, block.right).y / SEARCH_CELL.cy - 1; y <= block.corner.y / SEARCH_CELL.cy + 1;
         ++y) {
        for (int x = block.At(block.left, 0).x / SEARCH_CELL.cx - 1;
             x <= block.At(0, block.right).x / SEARCH_CELL.cx + 1; ++x) {
            if (StandsOn(block, CenterOfCell(x, y))) cells.push_back({x, y});
        }
    }
    return cells;
}

Outline OutlineOf(const Prop& prop) {
    const Block& block = prop.block;
    if (prop.kind == Inn || prop.kind == Cottage) {
        Outline outline = block.Silhouette();
        const int ridge = block.height + RoofRise(block);
        outline[4] = block.At(block.left, block.right / 2, ridge);
        outline.insert(outline.begin() + 5, block.At(0, block.right / 2, ridge));
        return outline;
    }
    if (!IsRound(prop.kind)) return block.Silhouette();

    const int r = block.left, h = block.height;
    Outline outline{{r, 0}, {-r, 0}, {-r, -h}, {r, -h}};
    if (prop.kind == Well) outline = {{r, 0}, {-r, 0}, {-r, -h / 3}, {r, -h / 3}};
    if (prop.kind == Bush) outline = {{r, 0}, {-r, 0}, {-r, -h / 2}, {0, -h}, {r, -h / 2}};
    if (prop.kind == Sign) outline = {{3, 0}, {-3, 0}, {-3, -30}, {-20, -30}, {-20, -h}, {20, -h}, {20, -30}, {3, -30}};
    if (prop.kind == Tree) {
        const int low = 2 * r - h - 8, middle = r - h;
        outline = {{6, 0},       {-6, 0},
                   {-6, low},    {-r * 3 / 4, low - r / 4},
                   {-r, middle}, {-r * 2 / 3, r / 3 - h},
                   {0, -h},      {r * 2 / 3, r / 3 - h},
                   {r, middle},  {r * 3 / 4, low - r / 4},
                   {6, low}};
    }
    for (CPoint& point : outline) point += block.corner;
    return outline;
}
