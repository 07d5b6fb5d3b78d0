// The places along the road west of the village: out in the open, with no stairs, left by their edges where the road
// runs off them.
#include <algorithm>

#include "generator/art/places.h"

namespace {

using enum PropKind;

constexpr CSize OPEN_COUNTRY = {1024, 768};

// Trees of a few sizes, and bushes, painted from the back to the front like everything else.
void Plant(Place& place, const Outline& trees, const Outline& bushes) {
    for (const CPoint foot : trees) place.props.push_back({Tree, {foot, 44 + (foot.x + foot.y) % 9 * 2, 0, 132}});
    for (const CPoint foot : bushes) place.props.push_back({Bush, {foot, 18 + foot.x % 3 * 2, 0, 28}});
    std::stable_sort(place.props.begin(), place.props.end(),
                     [](const Prop& a, const Prop& b) { return a.block.corner.y < b.block.corner.y; });
}

// The road from the ford comes in from the east and goes on west; a track leads north to an old boundary wall, in which
// a secret door stands.
Place PlanCrossroads() {
    Place place{
        .name = "CROSS",
        .size = OPEN_COUNTRY,
        .outdoors = true,
        .roads = {{{{-20, 420}, {200, 416}, {420, 404}, {540, 396}, {720, 384}, {880, 390}, {1044, 392}}, 28},
                  {{{540, 396}, {560, 270}, {620, 150}, {650, 90}}, 16},
                  {{{536, 400}, {546, 400}}, 58}},
        .props = {{Sign, {{586, 430}, 3, 0, 52}},
                  {Wall, {{700, 110}, 4, 30, 34}},
                  {Wall, {{788, 66}, 4, 26, 34}},
                  {Wall, {{560, 60}, 46, 4, 30}},
                  {Crate, {{470, 350}, 10, 10, 20}}},
        // A slab of the old wall that swings back on a pin, in the gap between its two lengths.
        .door = DoorPlan{"OLDGAP", {{760, 80}, 4, 14, 34}, {{760, 80}, 14, 1, 34}, {792, 84}, {780, 46}, true},
    };
    Plant(place,
          {{60, 120},
           {210, 90},
           {330, 170},
           {840, 150},
           {980, 230},
           {90, 290},
           {760, 560},
           {900, 640},
           {560, 700},
           {980, 740},
           {40, 740},
           {300, 260}},
          {{420, 250}, {860, 280}, {240, 520}, {680, 520}, {470, 610}, {820, 470}});
    return place;
}

// The road from the crossroads ends in a clearing round a hermit's fire, before his hut. South of the road stands the
// gate of his goat pen, which no hand opens: the stones before and behind it work it (generator/grove_gate.cpp).
Place PlanGrove() {
    Place place{
        .name = "GROVE",
        .size = OPEN_COUNTRY,
        .outdoors = true,
        .roads = {{{{1044, 452}, {880, 450}, {720, 436}, {580, 410}}, 28}, {{{520, 400}, {560, 404}}, 80}},
        .props = {{Cottage, {{430, 330}, 64, 48, 60}},
                  {Fire, {{560, 440}, 14, 0, 30}},
                  {Barrel, {{330, 356}, 12, 0, 28}}},
        .door = DoorPlan{"PENGATE", {{700, 520}, 28, 1, 32}, {{644, 491}, 1, 28, 32}, {640, 530}, {710, 490}},
    };
    Plant(place,
          {{60, 100},
           {180, 60},
           {300, 140},
           {620, 90},
           {760, 140},
           {900, 80},
           {1000, 200},
           {120, 300},
           {60, 500},
           {200, 620},
           {380, 700},
           {560, 640},
           {740, 700},
           {900, 620},
           {1000, 760},
           {250, 450},
           {800, 290}},
          {{480, 180}, {680, 250}, {160, 400}, {340, 560}, {640, 560}, {880, 540}, {960, 340}});
    return place;
}

// A stand of trees that the road runs through, from the west edge to the east, and a carter's load that lies spilled
// beside it. The party stands in the middle when a journey is stopped here.
Place PlanCopse() {
    Place place{
        .name = "COPSE",
        .size = OPEN_COUNTRY,
        .outdoors = true,
        .roads = {{{{-20, 300}, {280, 336}, {512, 384}, {760, 428}, {1044, 470}}, 30}},
        .props = {{Crate, {{400, 470}, 12, 12, 24}},
                  {Crate, {{432, 486}, 9, 9, 18}},
                  {Barrel, {{640, 300}, 12, 0, 28}},
                  {Barrel, {{668, 290}, 12, 0, 28}},
                  {Fire, {{300, 240}, 12, 0, 26}}},
    };
    Plant(place,
          {{60, 90},
           {200, 60},
           {340, 120},
           {520, 70},
           {700, 110},
           {860, 60},
           {980, 180},
           {140, 200},
           {860, 300},
           {80, 480},
           {240, 600},
           {420, 660},
           {600, 600},
           {780, 680},
           {940, 620},
           {980, 760},
           {40, 740}},
          {{460, 220}, {760, 220}, {200, 420}, {560, 520}, {860, 520}, {320, 520}});
    return place;
}

}  // namespace

const Place& Crossroads() {
    static const Place place = PlanCrossroads();
    return place;
}

const Place& Grove() {
    static const Place place = PlanGrove();
    return place;
}

const Place& Copse() {
    static const Place place = PlanCopse();
    return place;
}
