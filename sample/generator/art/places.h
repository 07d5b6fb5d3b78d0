// The plans of the sample's places: the village and its cellar, and the three places along the road west. The tiles,
// the layouts and the search, light and height maps are all made from these, and so are the area files, so that what is
// seen and what is in the way cannot drift apart.
//
// Everything is in world pixels. Built things run along the two diagonals, two pixels across for each one down.
#pragma once

#include <optional>
#include <vector>

#include "foundation/geometry.h"

using Outline = std::vector<CPoint>;

inline constexpr CSize SEARCH_CELL{16, 12};

// The values of a search map.
enum class Terrain : uint8_t {
    Solid = 0,
    Earth = 1,
    Flagstones = 4,
    Grass = 5,
    Shallows = 6,
    Obstacle = 8,  // low enough to see over
    Wall = 10,
    DeepWater = 12,
    Roof = 13,
    WayOut = 14,  // to the world map
};

// An upright box, by the corner of its base that is nearest to the viewer.
struct Block {
    CPoint corner;
    int left = 0;   // steps of (-2, -1)
    int right = 0;  // steps of (2, -1)
    int height = 0;

    CPoint At(int toLeft, int toRight, int up = 0) const {
        return corner + CPoint{2 * (toRight - toLeft), -toLeft - toRight - up};
    }
    Outline Base() const { return {At(0, 0), At(left, 0), At(left, right), At(0, right)}; }
    // Its first and third points are the outer corners of the base.
    Outline Silhouette() const {
        return {At(0, right),        At(0, 0), At(left, 0), At(left, 0, height), At(left, right, height),
                At(0, right, height)};
    }
};

enum class PropKind { Inn, Cottage, Wall, Crate, Chest, Stairs, Tree, Bush, Barrel, Well, Sign, Fire, Lamp };

// Round things stand on their block's corner, and `left` is their radius.
struct Prop {
    PropKind kind;
    Block block;
};

struct Road {
    Outline course;
    int width = 0;
};

struct DoorPlan {
    const char* name;  // of its tiled object in the layout
    Block closed;
    Block open;
    CPoint front;  // where one stands to work it, on either side
    CPoint back;
    bool secret = false;  // shut, it looks like the wall it stands in
};

struct Place {
    const char* name;  // of the area, the layout and the tile set
    CSize size;
    bool outdoors = false;  // has a night layout and a night light map
    Outline floor;          // indoors
    std::vector<Road> roads;
    CRect pond;
    std::vector<Prop> props;  // painted in this order
    std::optional<DoorPlan> door;

    // A place out in the open is left by its edges, where its roads run off it, and has none of these.
    Outline exit;     // the region that leads to the other place
    CPoint exitFoot;  // where one stands to go through it, on open ground before it
    CPoint arrival;   // where those from the other place appear

    const Prop& Find(PropKind kind) const;
    Terrain TerrainAt(CPoint point) const;
    // Pixels from the nearest road's edge, or from the shore. Negative on the road, or in the water.
    float DistanceToRoad(CPoint point) const;
    float DistanceToWater(CPoint point) const;
};

const Place& Village();
const Place& Cellar();
// West of the village, over the ford: the crossroads, and beyond it the grove at the end of the road. The copse lies
// by the road between them, where a journey may be stopped.
const Place& Crossroads();
const Place& Grove();
const Place& Copse();
// Every place, in the order in which their files are made.
std::vector<const Place*> AllPlaces();

constexpr CPoint CenterOfCell(int x, int y) {
    return {x * SEARCH_CELL.cx + SEARCH_CELL.cx / 2, y * SEARCH_CELL.cy + SEARCH_CELL.cy / 2};
}
// The search cells that a block stands on, such as those that a door shuts.
std::vector<CPoint> CellsUnder(const Block& block);
// What there is to point at.
Outline OutlineOf(const Prop& prop);

// Open ground.
inline constexpr CPoint VILLAGE_START{620, 560};
// The village's layout once more, its ground tiles on compressed texture pages.
inline constexpr const char* VI5_PAGED_VILLAGE = "VI5HAM";
// In the gap between the north end of the garden wall and the cottage's fence, the one way into the garden while its
// gate is shut: whoever goes in must pass, or push past, one who stands there.
inline constexpr CPoint VILLAGE_LANE{952, 402};
inline constexpr CPoint VILLAGE_FIRESIDE{330, 680};
inline constexpr CPoint VILLAGE_SHORE{830, 690};
inline constexpr CPoint VILLAGE_GARDEN{1010, 440};  // behind the garden wall
inline constexpr CPoint VILLAGE_SNARE{1090, 480};   // the gardener's, among his beans
inline constexpr CPoint VILLAGE_BY_THE_SIGN{560, 800};
// Where the innkeeper waits for guests, before the inn's south corner, and where the shrine's acolyte keeps it, by
// the well.
inline constexpr CPoint VILLAGE_INN_DOOR{480, 452};
inline constexpr CPoint VILLAGE_SHRINE{520, 650};
inline constexpr CPoint CELLAR_BY_THE_CHEST{760, 450};
inline constexpr CPoint CELLAR_LAIR{540, 560};  // data/scripts/lair.baf brings its vermin out about here
inline constexpr Block CELLAR_TRAP{{690, 490}, 18, 18};
// Loose boards over spikes in the near room's south corner, off the way from the door to the chest.
inline constexpr CPoint CELLAR_TRAPPED_FLOOR{532, 610};
// The entrances of those who come by the road, named for the side of the place where they come in; the world map's
// links name them.
inline constexpr const char* ENTRANCE_EAST = "East";
inline constexpr const char* ENTRANCE_WEST = "West";
// Where the west road runs off the village, and where those who come back along it appear.
inline constexpr CPoint VILLAGE_WEST_EDGE{16, 556};
inline constexpr CPoint VILLAGE_FROM_THE_WEST{110, 552};
// Where those who come along the road appear, at the crossroads and at the grove, facing the way they go.
inline constexpr CPoint CROSSROADS_FROM_THE_EAST{930, 392};
inline constexpr CPoint CROSSROADS_FROM_THE_WEST{96, 420};
inline constexpr CPoint GROVE_FROM_THE_EAST{920, 452};
// The bend of the crossroads' east road, from where one who looks up sees the gap in the old wall.
inline constexpr CPoint CROSSROADS_LOOKOUT{850, 390};
inline constexpr CPoint GROVE_EAST_EDGE{1010, 450};
// The stones that raise and lower the hermit's pen gate, west and east of it.
inline constexpr CPoint GROVE_GATE_UP{560, 520};
inline constexpr CPoint GROVE_GATE_DOWN{780, 480};
