// CZorbelin: the first pass of a frame, which draws the ground.
#include "screens/view/tile_set.h"
#include "screens/view/view_host.h"
#include "screens/view/visible_tiles.h"
#include "video/draw.h"
#include "video/vid_mode.h"
#include "world/area/fog_of_war/visibility_map.h"

namespace {

constexpr int TILE = CResWED::TILE_SIZE;

int TileAt(int pixel) { return (pixel < 0 ? pixel - (TILE - 1) : pixel) / TILE; }

// How far the first tile reaches into the view: 64 where the view begins on a tile's edge.
int FirstTileOffset(int pixel) { return pixel >= 0 ? TILE - pixel % TILE : -pixel % TILE; }

// The tiles that hold references along one axis: those in view, and one more that is about to be.
int VisibleTiles(int length, int offset) {
    const int rest = offset != 0 ? length - offset : length;
    return rest / TILE + (offset != 0 ? 2 : 1) + (rest % TILE != 0 ? 1 : 0);
}

int FrameOf(std::span<const uint16_t> frames, uint32_t step) {
    return frames.empty() ? CZorTileSet::NO_TILE : frames[step % frames.size()];
}

DrawTone GroundTone(const ViewHost& host) {
    const ViewWorld world = host.World();
    if (world.timeStopGrey || host.IsPausedGrey()) return DrawTone::Grey;
    return world.secondTone ? DrawTone::Sepia : DrawTone::None;
}

uint32_t ToneFlags(DrawTone tone) {
    if (tone == DrawTone::Grey) return RENDER_GREY;
    return tone == DrawTone::Sepia ? RENDER_SEPIA : 0;
}

}  // namespace

CZorbelin::RenderResult CZorbelin::Render(CVidMode* mode) {
    if (!mode || !m_bViewReady) return RENDER_ERROR;
    const ViewHost& host = ViewHost::Current();
    const ViewWorld world = host.World();
    const uint32_t clock = world.timeStop ? 0 : world.gameTime;

    SwapDayNightLayout();
    m_rgbLighting = GetGlobalLighting(ShowsNightLayout());
    mode->SetGlobalTintColor(m_rgbLighting);
    TakeOverRainLevel();
    // Every frame, and not only when the tiles in view change: the passes after this one may narrow it.
    mode->Set3dClipRect(CVidMode::GetScreenRect());
    FindVisibleTiles();
    {
        const DrawStateScope state;
        const DrawTone tone = GroundTone(host);
        DrawColorTone(tone);
        DrawColor(m_rgbLighting | ALPHA_MASK);
        DrawEnable(DrawFeature::Texture);
        DrawAlphaBlending();
        for (unsigned layer = CResWED::LAYER_COUNT - 1; layer > 0; --layer) RenderOverlayLayer(layer, clock);
        RenderBaseLayer(mode, clock, ToneFlags(tone));
    }
    if (m_bRenderMessage) RenderMessageScreen();
    return RENDER_OK;
}

// Only an area with weather rains. Rain tiles come and go with the rain; a change of its strength leaves them as they
// are.
void CZorbelin::TakeOverRainLevel() {
    if (!HasRainTiles() || m_nRainShown == m_nRainLevel) return;
    if (m_nRainShown == 0 || m_nRainLevel == 0) InvalidateRainTiles();
    m_nRainShown = m_nRainLevel;
}

int CZorbelin::InvalidateRainTiles() {
    if (!HasRainTiles()) return 0;
    for (unsigned layer = 1; layer < m_pTileSets.size(); ++layer) {
        if (m_pTileSets[layer]) m_pTileSets[layer]->Invalidate();
    }
    return 1;
}

void CZorbelin::FindVisibleTiles() {
    if (m_ptViewPos == m_ptRendered && !m_bRefreshVRamRect && !m_bViewChanged) return;
    if (std::exchange(m_bRefreshVRamRect, false)) DetachVRamRect();
    m_ptRendered = m_ptViewPos;
    m_nFirstCol = TileAt(m_ptRendered.x);
    m_nFirstRow = TileAt(m_ptRendered.y);
    m_nTileOffsetX = FirstTileOffset(m_ptRendered.x);
    m_nTileOffsetY = FirstTileOffset(m_ptRendered.y);
    m_nVisibleCols = VisibleTiles(m_rectView.Width(), m_nTileOffsetX);
    m_nVisibleRows = VisibleTiles(m_rectView.Height(), m_nTileOffsetY);
    const CRect tiles = GetVisibleTiles();
    AttachVRamRect(tiles.left, tiles.top, tiles.right, tiles.bottom);
}

// An overlay is one animated tile, repeated wherever the base layer lets it through.
void CZorbelin::RenderOverlayLayer(unsigned layer, uint32_t clock) {
    const WedTileData* overlay = m_pResWED->GetTileData(layer, 0, 0);
    if (!overlay || m_pResWED->GetLayerHeader(layer)->flags & WedLayerHeader::HIDDEN) return;
    const int tile = FrameOf(m_pResWED->GetTiles(layer, *overlay), clock / SUBLAYER_ANIMATION_SPEED);
    const uint8_t kind = m_nRainShown != 0 ? CZorTileSet::KIND_RAIN : CZorTileSet::KIND_TILE;
    ForVisibleTiles([&](const WedTileData& position, CPoint, CPoint place) {
        if (!(position.mask >> layer & 1)) return;
        m_pTileSets[layer]->Render(tile, CZorTileSet::NO_TILE, m_rectView, place.x, place.y,
                                   CVisibilityMap::EXPLORED_FULL, 0, kind);
    });
}

void CZorbelin::RenderBaseLayer(CVidMode* mode, uint32_t clock, uint32_t toneFlags) {
    const WedLayerHeader* header = m_pResWED->GetLayerHeader(0);
    const uint32_t flags =
        toneFlags | (header && header->flags & WedLayerHeader::TRANSLUCENT_OVERLAYS ? RENDER_TRANSLUCENT_OVERLAYS : 0);
    CZorTileSet& base = *m_pTileSets[0];
    DrawBeginSort();
    ForVisibleTiles([&](const WedTileData& position, CPoint, CPoint place) {
        const bool overWater = position.mask & WedTileData::OVERLAYS;
        if (position.mask & WedTileData::NO_BASE_TILE) {
            if (!overWater) base.RenderBlack(mode, m_rectView, place.x, place.y);
            return;
        }
        const uint32_t step = clock / std::max<uint32_t>(1, position.ticksPerFrame);
        const int tile =
            position.ShowsAlternate() ? position.alternateTile : FrameOf(m_pResWED->GetTiles(0, position), step);
        base.Render(tile, overWater ? position.alternateTile : CZorTileSet::NO_TILE, m_rectView, place.x, place.y,
                    TILE_CODE{}, overWater ? flags | CZorTileSet::TRANSLUCENT : flags, CZorTileSet::KIND_TILE);
    });
    DrawEndSort();
}
