// A place's tile sets, layouts and maps.
#include "generator/art/painting.h"
#include "generator/sample.h"
#include "writers/image_writers.h"
#include "writers/wed_writer.h"

namespace {

constexpr int TILE = 64;
constexpr uint8_t WATER_OVERLAY = 1 << 1;
constexpr uint32_t MOONLIGHT = Rgb(84, 96, 150), GLOOM = Rgb(104, 104, 126), FIRELIGHT = Rgb(255, 222, 170);
constexpr uint32_t SHADE = Rgb(176, 180, 200), LIT_GLASS = Rgb(255, 208, 110);
constexpr int PAGED_VILLAGE_PAGE_SIDE = 1024;

class Lighting {
public:
    Lighting(const Place& place, bool night) : m_ambient(!place.outdoors ? GLOOM : night ? MOONLIGHT : OPAQUE_WHITE) {
        for (const Prop& prop : place.props) {
            if (prop.kind == PropKind::Fire || prop.kind == PropKind::Lamp) m_lights.push_back(prop.block.corner);
        }
    }

    bool IsDaylight() const { return m_ambient == OPAQUE_WHITE; }

    uint32_t At(CPoint point) const {
        constexpr float REACH = 240;
        if (IsDaylight()) return m_ambient;
        float share = 0;
        for (const CPoint light : m_lights)
            share = std::max(share, 1 - Length(float(point.x - light.x), 1.5f * float(point.y - light.y)) / REACH);
        return Tone(m_ambient, FIRELIGHT, share * 1.2f + float((point.x + 2 * point.y) % 4) / 48);
    }

    Canvas Lit(Canvas tile, CPoint corner) const {
        if (IsDaylight()) return tile;
        for (int y = 0; y < tile.height; ++y) {
            for (int x = 0; x < tile.width; ++x) {
                uint32_t& pixel = tile.At(x, y);
                pixel = pixel == GLASS ? LIT_GLASS : TintColor(pixel, At(corner + CPoint{x, y}));
            }
        }
        return tile;
    }

private:
    uint32_t m_ambient;
    std::vector<CPoint> m_lights;
};

// The place as it looks with its door open, with it closed, and at each flicker of its fires.
struct Pictures {
    explicit Pictures(const Place& place) : open(PaintGround(place)), closed(open) {
        for (const Prop& prop : place.props) PaintProp(open, prop);
        closed = open;
        if (place.door) {
            PaintDoor(open, place.door->open);
            if (place.door->secret) {
                PaintProp(closed, {PropKind::Wall, place.door->closed});
            } else {
                PaintDoor(closed, place.door->closed);
            }
        }
        for (int frame = 0; frame < FLAME_FRAMES; ++frame) {
            flames.emplace_back(open.width, open.height);
            for (const Prop& prop : place.props) {
                if (prop.kind == PropKind::Fire) PaintFlame(flames.back(), prop, frame);
            }
        }
    }

    Canvas open;
    Canvas closed;
    std::vector<Canvas> flames;
};

// A long thing's base line runs along it; a house's joins its two outer corners.
LayoutSource::Wall WallOf(const Block& block, Outline outline) {
    if (block.right == 0) return {outline};
    outline.insert(outline.begin(), {block.At(block.left, 0), block.At(0, block.right)});
    return {outline, WedPolygon::BASE_LINE | WedPolygon::SEPARATE_BASE_LINE};
}

void AddTile(const Place& place, const Pictures& pictures, const Lighting& lighting, CPoint at, LayoutSource& layout,
             std::vector<Image>& tiles) {
    const CRect rect = CRect::FromSize({at.x * TILE, at.y * TILE}, {TILE, TILE});
    const auto lit = [&](const Image& tile) { return lighting.Lit(Canvas(tile), rect.TopLeft()); };
    const auto add = [&](const Image& tile) { return tiles.push_back(tile), uint16_t(tiles.size() - 1); };
    LayoutSource::Position& position = layout.layers[0].At(at.x, at.y);

    const Image open = pictures.open.Cropped(rect);
    Canvas tile = lit(open);
    if (pictures.flames[0].Cropped(rect).pixels == Image(TILE, TILE).pixels) {
        position.tiles = {add(tile)};
    } else {
        position = {.ticksPerFrame = 2};
        for (const Canvas& flames : pictures.flames)
            position.tiles.push_back(add(Canvas(tile).Paste(flames.Cropped(rect), {})));
    }

    if (const Image closed = pictures.closed.Cropped(rect); closed.pixels != open.pixels) {
        position.alternateTile = int16_t(add(lit(closed)));
        layout.doors[0].cells.push_back(uint16_t(at.y * layout.layers[0].size.cx + at.x));
    } else if (rect.Intersects(place.pond)) {
        tile.Fill([&](int x, int y) {
            return place.DistanceToWater(rect.TopLeft() + CPoint{x, y}) < 0 ? 0 : tile.At(x, y);
        });
        position.alternateTile = int16_t(add(tile));
        position.mask = WATER_OVERLAY;
    }
}

// The water's own tile sets, and its layer under the place's.
void AddWater(Sample& sample, LayoutSource& layout, bool night) {
    const CString name = night ? "WATERN" : "WATER";
    const uint32_t tint = night ? MOONLIGHT : OPAQUE_WHITE;
    const std::vector<Image> tiles = PaintWaterTiles(tint, false);
    sample.AddResource(name + ".tis", WriteTileSet(tiles));
    sample.AddResource(name + "R.tis", WriteTileSet(PaintWaterTiles(tint, true)));
    LayoutSource::Position ripples{.ticksPerFrame = 3};
    for (size_t i = 0; i < tiles.size(); ++i) ripples.tiles.push_back(uint16_t(i));
    layout.layers.push_back({CResRef(name), {1, 1}, {ripples}});
}

struct Ground {
    LayoutSource layout;
    std::vector<Image> tiles;
};

// The place's layout over the tile set of that name, with its tiles.
Ground GroundOf(const Place& place, const Pictures& pictures, bool night, const CString& name) {
    const CSize size{place.size.cx / TILE, place.size.cy / TILE};
    Ground ground{.layout = {.layers = {LayoutSource::Layer::InOrder(CResRef(name), size)}}};
    LayoutSource& layout = ground.layout;
    if (const std::optional<DoorPlan>& door = place.door) {
        layout.doors.push_back({door->name,
                                {},
                                {WallOf(door->open, door->open.Silhouette())},
                                {WallOf(door->closed, door->closed.Silhouette())}});
    }
    for (const Prop& prop : place.props) {
        if (prop.kind != PropKind::Fire) layout.walls.push_back(WallOf(prop.block, OutlineOf(prop)));
    }

    const Lighting lighting(place, night);
    for (int y = 0; y < size.cy; ++y) {
        for (int x = 0; x < size.cx; ++x) AddTile(place, pictures, lighting, {x, y}, layout, ground.tiles);
    }
    return ground;
}

void AddLayout(Sample& sample, const Place& place, const Pictures& pictures, bool night) {
    const CString name = CString(place.name) + (night ? "N" : "");
    Ground ground = GroundOf(place, pictures, night, name);
    if (!place.pond.IsRectEmpty()) AddWater(sample, ground.layout, night);
    sample.AddResource(name + ".tis", WriteTileSet(ground.tiles));
    sample.AddResource(name + ".wed", WriteWed(ground.layout));
}

// A pixel for each search cell, from what is at the cell's middle.
Image MapOf(const Place& place, const std::function<uint32_t(CPoint)>& valueAt) {
    Image map(place.size.cx / SEARCH_CELL.cx, place.size.cy / SEARCH_CELL.cy);
    for (int y = 0; y < map.height; ++y) {
        for (int x = 0; x < map.width; ++x) map.At(x, y) = valueAt(CenterOfCell(x, y));
    }
    return map;
}

Bytes WriteCodes(const Image& map) {
    std::vector<tagRGBQUAD> colors;
    for (int code = 0; code < 16; ++code)
        colors.push_back(tagRGBQUAD::FromColor(MakeColor(code % 4 * 80, code / 4 * 80, code * 16)));
    return WriteIndexedBmp(map.Size(), Bytes(map.pixels.begin(), map.pixels.end()), colors, 4);
}

void AddMaps(Sample& sample, const Place& place, const CString& name) {
    constexpr uint32_t LEVEL = 8, WADING = 11;
    sample.AddResource(name + "SR.bmp",
                       WriteCodes(MapOf(place, [&](CPoint at) { return uint32_t(place.TerrainAt(at)); })));
    sample.AddResource(
        name + "HT.bmp",
        WriteCodes(MapOf(place, [&](CPoint at) { return place.DistanceToWater(at) < 0 ? WADING : LEVEL; })));

    std::vector<Outline> shadows;
    if (place.outdoors) std::transform(place.props.begin(), place.props.end(), std::back_inserter(shadows), ShadowOf);
    const Lighting day(place, false), night(place, true);
    sample.AddResource(name + "LM.bmp", EncodeBmp(MapOf(place, [&](CPoint at) {
                           return std::any_of(shadows.begin(), shadows.end(),
                                              [&](auto& shadow) { return IsInside(shadow, at); })
                                      ? SHADE
                                      : day.At(at);
                       })));
    if (place.outdoors)
        sample.AddResource(name + "LN.bmp", EncodeBmp(MapOf(place, [&](CPoint at) { return night.At(at); })));
}

// The area map's picture: the place by day, as large as the map's item shows the whole place. The world's view zooms
// out to the same size behind it, so that a click on the picture is a click on that point of the place.
Image MapPicture(const Canvas& place) {
    constexpr CSize ITEM = {1024, 700};  // the map's item in maps.menu
    const float shrink = std::max(float(place.width) / float(ITEM.cx), float(place.height) / float(ITEM.cy));
    return place.Resampled(place.Bounds(), {int(float(place.width) / shrink), int(float(place.height) / shrink)});
}

}  // namespace

// The village by day once more, its tiles on compressed texture pages as later installations keep their ground
// (generator/vi5_pictures.cpp makes the area, VI5HAM): its own layout and maps, the water beneath it the village's,
// which shows through the whole of each tile over the pond.
void AddPagedVillage(Sample& sample, const Place& village, const Pictures& pictures) {
    const CString name = VI5_PAGED_VILLAGE;
    Ground ground = GroundOf(village, pictures, false, name);
    // Over the pond a whole tile lets the water show through, as the pages keep no cut-out of their own.
    LayoutSource::Layer& ground0 = ground.layout.layers[0];
    ground0.flags |= WedLayerHeader::TRANSLUCENT_OVERLAYS;
    for (LayoutSource::Position& position : ground0.positions) {
        if (position.mask & WATER_OVERLAY) position.alternateTile = -1;
    }
    LayoutSource::Position ripples{.ticksPerFrame = 3};
    for (size_t i = 0; i < PaintWaterTiles(OPAQUE_WHITE, false).size(); ++i) ripples.tiles.push_back(uint16_t(i));
    ground.layout.layers.push_back({CResRef("WATER"), {1, 1}, {ripples}});
    // Opaque pages, whose see-through water the ground's drawing makes see-through again.
    PageSet pages(CResPVR::FORMAT_DXT1, PAGED_VILLAGE_PAGE_SIDE, 0);
    sample.AddResource(name + ".tis", WritePagedTileSet(ground.tiles, pages));
    for (const PageSet::File& page : pages.WriteForTileSet(CResRef(name)))
        sample.AddResource(page.name.GetResRefStr() + ".pvrz", page.bytes);
    sample.AddResource(name + ".wed", WriteWed(ground.layout));
    AddMaps(sample, village, name);
}

SAMPLE_TOPIC(Places) {
    for (const Place* place : AllPlaces()) {
        const Pictures pictures(*place);
        AddLayout(sample, *place, pictures, false);
        if (place->outdoors) AddLayout(sample, *place, pictures, true);
        AddMaps(sample, *place, place->name);
        sample.AddResource(CString(place->name) + ".mos", WriteMosaic(MapPicture(pictures.closed)));
        if (place == &Village()) AddPagedVillage(sample, *place, pictures);
    }
}
