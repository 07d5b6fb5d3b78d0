#include "world/visuals/fireball.h"

#include <algorithm>
#include <cmath>

#include "campaign/ostravelle.h"
#include "foundation/random.h"
#include "screens/view/zorbelin.h"
#include "video/vid_mode.h"
#include "video/vid_poly.h"
#include "world/animation/types/effect.h"
#include "world/area/area.h"
#include "world/area/fog_of_war/visibility_map.h"
#include "world/area/search/search_bitmap.h"
#include "world/creature/debris/debris.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/object_array.h"
#include "world/rules/game_options.h"

namespace {

constexpr int FIXED = 10;  // fraction bits
constexpr int32_t ONE = 1 << FIXED;
constexpr int SEARCH_CELL_WIDTH = 16;
constexpr int SEARCH_CELL_HEIGHT = 12;
// Flames of such an animation id are not all drawn.
constexpr uint16_t HIDDEN_PIECE = 0x10;

constexpr TerrainTable BlockedBy(std::initializer_list<int> codes) {
    TerrainTable table{};
    table.fill(5);
    for (const int code : codes) table[code] = TERRAIN_BLOCKED;
    return table;
}
// Flames stay off water and the like; the rays themselves only stop at walls.
constexpr TerrainTable PIECE_TERRAIN = BlockedBy({0, 8, 10, 12, 13, 14});
constexpr TerrainTable WALL_TERRAIN = BlockedBy({0, 10, 13});

// A random share of `value`: (r * value) >> 15.
int32_t Share(int32_t value) { return static_cast<int32_t>((int64_t(Rand()) * value) >> 15); }

bool FullEffects() { return !Game().m_presentation.automated.disableVEFVidCells; }

}  // namespace

// ---- The kinds

namespace {

// Kinds 0, 15, 17 and 18 look one way with full effects, another when the frame rate has turned them down.
enum class Variant : uint8_t { Any, Full, Reduced };

struct Kind {
    uint8_t kind;
    Variant variant;
    uint16_t cell;
    uint16_t movingId;
    uint16_t lingeringId;
    const char* explosionSound;
    const char* pieceSound;  // null for none; "" is a silent one that is on
    const char* splash;
    bool splashPalette;
    const char* bitmapPalette;
    bool brightest;
    bool glow;
    bool movingOff;
    bool lingeringOff;
    bool scatter;
    bool keepLingeringBase;
};

constexpr Variant ANY = Variant::Any, FULL = Variant::Full, REDUCED = Variant::Reduced;

// clang-format off
constexpr Kind KINDS[] = {
    // kind variant  cell  moving lingering explosion  piece      splash      pal    bitmap      bright glow   moving lingering scatter keepBase
    {0,   FULL,    24,  0x001, 0x001, "EFF_M21",  nullptr,   "SPFIREPI", false, nullptr,    true,  false, false, true,  false, false},
    {0,   REDUCED, 24,  0x000, 0x000, "EFF_M21",  nullptr,   "SPBOOM",   true,  nullptr,    false, false, false, false, false, false},
    {1,   ANY,     64,  0x520, 0x520, "EFF_M18a", "ARE_M02", nullptr,    false, nullptr,    true,  false, false, false, false, true},
    {2,   ANY,     64,  0x520, 0x520, "EFF_M18a", "ARE_M02", nullptr,    false, nullptr,    true,  false, false, false, false, true},
    {3,   ANY,     144, 0x600, 0x610, "EFF_M34",  "ARE_M04", "SPBOOM",   true,  nullptr,    true,  false, true,  false, false, true},
    {4,   ANY,     80,  0x700, 0x710, "EFF_M31b", "ARE_M01", nullptr,    false, nullptr,    false, false, false, false, false, true},
    {5,   ANY,     64,  0x800, 0x810, "EFF_M19",  "ARE_M03", nullptr,    false, nullptr,    false, false, false, false, false, true},
    {6,   ANY,     240, 0x900, 0x910, "EFF_M34",  "ARE_P14", nullptr,    false, nullptr,    true,  false, true,  false, false, true},
    {7,   ANY,     64,  0xA00, 0xA10, "EFF_M34",  nullptr,   "SPHORWIL", false, nullptr,    true,  false, true,  false, false, true},
    {8,   ANY,     80,  0xA01, 0xA11, "EFF_M34",  "ARE_M11", "SPWRDFLD", false, nullptr,    true,  false, true,  false, false, true},
    {9,   ANY,     64,  0xA02, 0xA12, "EFF_M19",  "ARE_P01", "SPgflsh1", false, nullptr,    true,  true,  true,  false, false, true},
    {10,  ANY,     24,  0xB03, 0xB03, "EFF_M19",  nullptr,   nullptr,    false, nullptr,    true,  false, false, false, true,  true},
    {11,  ANY,     48,  0xB01, 0xB01, "EFF_M19",  nullptr,   nullptr,    false, nullptr,    true,  false, false, false, true,  true},
    {12,  ANY,     32,  0xA03, 0xA23, "EFF_M34",  nullptr,   nullptr,    false, nullptr,    true,  false, true,  false, false, true},
    {13,  ANY,     32,  0xA04, 0xA24, "EFF_M34",  nullptr,   nullptr,    false, nullptr,    true,  false, true,  false, false, true},
    {14,  ANY,     24,  0xB04, 0xB04, "EFF_M34",  nullptr,   nullptr,    false, nullptr,    true,  false, false, false, true,  true},
    {15,  FULL,    24,  0x002, 0x002, "EFF_M21",  nullptr,   "sprdrdex", false, nullptr,    true,  false, false, false, false, false},
    {15,  REDUCED, 24,  0x002, 0x002, "EFF_M21",  nullptr,   "sprdrde2", false, nullptr,    false, false, false, false, false, false},
    {16,  ANY,     80,  0xC00, 0xC10, nullptr,    "",        nullptr,    false, nullptr,    true,  false, true,  false, false, true},
    {17,  FULL,    24,  0x003, 0x003, "EFF_M21",  nullptr,   "SPFIREPI", false, "SPFIREPB", true,  false, false, true,  false, false},
    {17,  REDUCED, 24,  0x000, 0x000, "EFF_M21",  nullptr,   "SPBOOM",   true,  nullptr,    false, false, false, false, false, false},
    {18,  FULL,    24,  0x004, 0x004, "EFF_M21",  nullptr,   nullptr,    false, nullptr,    true,  false, false, false, false, false},
    {18,  REDUCED, 24,  0x004, 0x004, "EFF_M21",  nullptr,   nullptr,    false, nullptr,    false, false, false, false, false, false},
    {CGameFireball3d::KIND_CUSTOM, ANY, 24, 0xF00, 0xF01, nullptr,    nullptr,   nullptr,    false, nullptr,    true,  false, true,  true,  false, true},
};
// clang-format on

const Kind* FindKind(uint8_t kind) {
    const Variant variant = FullEffects() ? FULL : REDUCED;
    for (const Kind& row : KINDS) {
        if (row.kind == kind && (row.variant == ANY || row.variant == variant)) return &row;
    }
    return nullptr;
}

}  // namespace

CGameFireball3d::CGameFireball3d(uint8_t kind, uint16_t pieceValue, const ColorRangeValues& colors, int16_t radius,
                                 uint8_t speed, uint8_t wallMode, uint32_t flags, int16_t lingeringBase, bool coneOn,
                                 uint16_t coneAngle, const CPoint& conePoint)
    : CGameObject(TYPE_FIREBALL),
      m_colors(colors),
      m_nLingeringBase(lingeringBase),
      // A blast has at least one pixel, and moves by at least one a tick.
      m_nRadius(std::max<int32_t>(1, radius)),
      m_nSpeed(std::max<int32_t>(1, speed)),
      m_nWallMode(wallMode),
      m_bConeOn(coneOn),
      m_nConeAngle(coneAngle),
      m_ptCone(conePoint),
      m_nPieceValue(pieceValue),
      m_bPiecesAllowSaving(flags & FLAG_PIECES_ALLOW_SAVING) {
    m_nStepsLeft = (m_nRadius - 1) / m_nSpeed + 1;
    if (HasGameObject()) {
        m_palette.SetRange(0, colors[0], Game().GetRangeColorBitmap());
        m_palette.SetRange(1, colors[1], Game().GetRangeColorBitmap());
    }
    TakeKind(kind);
}

void CGameFireball3d::TakeKind(uint8_t kind) {
    const Kind* row = FindKind(kind);
    if (!row) return;
    m_nCellSize = row->cell;
    m_nMovingId = row->movingId;
    m_nLingeringId = row->lingeringId;
    if (row->explosionSound) m_sndExplosion.SetResRef(row->explosionSound);
    if (row->pieceSound) {
        m_pieceSound = CResRef(row->pieceSound);
        m_bPieceSoundOn = true;
    }
    if (row->splash) SetSpriteSplashVidCell(row->splash, row->splashPalette);
    if (row->bitmapPalette) {
        m_bitmapPalette.SetResRef(row->bitmapPalette);
        m_bBitmapPalette = true;
    }
    m_bBrightest = row->brightest;
    m_bGlow = row->glow;
    m_bMovingOn = !row->movingOff;
    m_bLingeringOn = !row->lingeringOff;
    m_bScatter = row->scatter;
    if (!row->keepLingeringBase) m_nLingeringBase = 0;
}

void CGameFireball3d::SetSpriteSplashVidCell(const CResRef& name, bool usePalette) {
    m_splash = CVidCell();
    m_splash.SetResRef(name);
    m_bSplash = m_splash.GetResRef().IsValid();
    if (!m_bSplash) return;
    if (usePalette) m_splash.SetPalette(m_palette);
    m_splash.SequenceSet(0);
    m_splash.FrameSet(0);
}

void CGameFireball3d::SetSndExplosion(const CResRef& name) {
    m_sndExplosion.SetResRef(name);
    m_sndExplosion.SetChannel(15, m_pArea ? m_pArea->GetSoundAreaId() : SOUND_AREA_NONE);
    m_sndExplosion.Play(m_pos.x, m_pos.y, 0);
}

void CGameFireball3d::SetFlags(uint32_t flags) {
    if (flags & FLAG_MOVING_OVERRIDE) m_bMovingOverrideFlag = true;
    if (flags & FLAG_SCATTER) m_bScatter = true;
    if (flags & FLAG_LINGERING_OVERRIDE) m_bLingeringOverrideFlag = true;
    if (flags & FLAG_BRIGHTEST) m_bBrightest = true;
    if (flags & FLAG_GLOW) m_bGlow = true;
}

void CGameFireball3d::SetMovingOverride(const CResRef& name, uint16_t animationId) {
    m_movingOverride = name;
    m_bMovingOn = true;
    m_nMovingId = animationId;
}

void CGameFireball3d::SetLingeringOverride(const CResRef& name, uint16_t animationId, bool permanent) {
    m_lingeringOverride = name;
    m_bLingeringOn = true;
    m_nLingeringId = animationId;
    m_bPermanent = permanent;
}

bool CGameFireball3d::CanSaveGame(uint32_t& reason, bool restCheck, bool combatCheck) {
    if (m_bPermanent) return AllowSaving(reason);
    return CGameObject::CanSaveGame(reason, restCheck, combatCheck);
}

// ---- Placing

CGameFireball3d* CGameFireball3d::AddToAreaFireball(std::unique_ptr<CGameFireball3d> fireball, CGameArea* area,
                                                    const CPoint& centre, int32_t height, uint8_t listType) {
    if (!area || !fireball) return nullptr;
    CGameFireball3d& blast = *fireball;
    if (blast.m_sndExplosion.GetResRef().IsValid()) {
        blast.m_sndExplosion.SetChannel(15, area->GetSoundAreaId());
        blast.m_sndExplosion.Play(centre.x, centre.y, 0);
    }
    const int32_t density = Options().m_nAreaEffectsDensity;
    blast.m_nCellSize = static_cast<uint16_t>(std::max<int32_t>(1, blast.m_nCellSize * 100 / std::max(1, density)));
    blast.m_nGridX = blast.m_nGridY = (blast.m_nRadius - 1) / blast.m_nCellSize + 1;
    blast.m_pos = centre;
    if (!blast.LayOutRays()) return nullptr;
    blast.m_pieceTerrain = PIECE_TERRAIN;
    blast.m_wallTerrain = WALL_TERRAIN;

    CGameFireball3d* placed = Game().GetObjectArray().Add(std::move(fireball));
    if (!placed) return nullptr;
    placed->CGameObject::AddToArea(area, centre, height, listType);

    if (placed->m_bLingeringOn && !placed->m_bScatter) {
        const int16_t duration = placed->m_bPermanent
                                     ? CGameTemporal::LIFETIME_ENDLESS
                                     : static_cast<int16_t>(2 * placed->m_nStepsLeft + placed->m_nLingeringBase);
        placed->MakePiece(placed->m_nLingeringId, placed->m_pieceSound, {centre.x * ONE, centre.y * ONE}, {0, 0},
                          duration, placed->m_bPieceSoundOn);
    }
    return placed;
}

// Each arc of the ellipse is walked in steps of one cell; the four mirror images of a ray share its speed.
bool CGameFireball3d::LayOutRays() {
    std::vector<uint8_t> firstSteps(m_nGridX + 2), secondSteps(m_nGridY + 2);
    const int nA = CVidMode::GetEllipseArcPixelList(m_nGridX, m_nGridY, firstSteps.data()) + 1;
    firstSteps[nA - 1] = 1;
    const int nB = CVidMode::GetEllipseArcPixelList(m_nGridY, m_nGridX, secondSteps.data()) + 1;
    secondSteps[nB - 1] = 1;
    const int n = nA + nB;
    m_grid.assign(size_t(2 * m_nGridX + 1) * (2 * m_nGridY + 1), 0);
    m_rays.assign(4 * n, {});
    m_rayStates.assign(4 * n, RAY_LIVE);

    const int32_t cx = m_pos.x, cy = m_pos.y * 4 / 3;
    const auto aim = [&](int index, CPoint target) {
        const int64_t dx = target.x - cx, dy = target.y - cy;
        const int64_t length = std::llround(std::hypot(double(dx), double(dy)));
        const int32_t vx = length ? static_cast<int32_t>(dx * ONE * m_nSpeed / length) : 0;
        const int32_t vy = length ? static_cast<int32_t>(dy * ONE * m_nSpeed / length) : 0;
        m_rays[index].vx = vx, m_rays[index].vy = vy;
        m_rays[n + index].vx = vx, m_rays[n + index].vy = -vy;
        m_rays[2 * n + index].vx = -vx, m_rays[2 * n + index].vy = vy;
        m_rays[3 * n + index].vx = -vx, m_rays[3 * n + index].vy = -vy;
    };
    const int32_t cell = m_nCellSize, rowStep = (m_nCellSize * 3) >> 2;
    CPoint target{cx, cy + m_nRadius};
    for (int i = 0; i < nA; ++i) {
        aim(i, target);
        // Straight up and down is laid out once.
        if (m_rays[i].vx == 0) m_rayStates[2 * n + i] = m_rayStates[3 * n + i] = RAY_STOPPED;
        target.x += cell;
        target.y -= firstSteps[i] * rowStep;
    }
    target = {cx + m_nRadius, cy};
    for (int i = 0; i < nB; ++i) {
        const int k = nA + i;
        aim(k, target);
        if (m_rays[k].vy == 0) m_rayStates[n + k] = m_rayStates[3 * n + k] = RAY_STOPPED;
        target.y += rowStep;
        target.x -= secondSteps[i] * cell;
    }
    return true;
}

// ---- Flames

CGameTemporal* CGameFireball3d::MakePiece(uint16_t animationId, const CResRef& sound, CPoint position, CPoint velocity,
                                          int16_t lifetime, bool playSound) {
    if (!m_pArea) return nullptr;
    CGameTemporal* piece = CGameTemporal::Create(*m_pArea, {.animationId = animationId,
                                                            .extraValue = m_nPieceValue,
                                                            .colors = m_colors,
                                                            .sound = sound,
                                                            .position1024 = position,
                                                            .velocity1024 = velocity,
                                                            .lifetime = lifetime,
                                                            .wallMode = m_nWallMode,
                                                            .playSound = playSound,
                                                            .listType = LIST_FRONT});
    if (!piece) return nullptr;
    piece->GetAnimation().SetBrightest(m_bBrightest);
    piece->GetAnimation().SetBrightestDesired(m_bGlow);
    piece->m_bAllowSaving = m_bPiecesAllowSaving;
    return piece;
}

void CGameFireball3d::CreateTemporal(int16_t duration, const CPoint& position, const CPoint& velocity) {
    CGameTemporal* piece = MakePiece(m_nMovingId, {}, position, velocity, duration, false);
    if (!piece) return;
    if (m_movingOverride.IsValid()) piece->GetAnimation().OverrideAnimation(m_movingOverride, m_bMovingOverrideFlag);
    auto* effect = dynamic_cast<CGameAnimationTypeEffect*>(&piece->GetAnimation());
    if (effect && m_nMovingId & HIDDEN_PIECE) effect->SetRender(false);
}

void CGameFireball3d::CreateStaticTemporal(int16_t duration, const CPoint& position, const CPoint& velocity) {
    CGameTemporal* piece = MakePiece(m_nLingeringId, m_pieceSound, position, velocity,
                                     m_bPermanent ? CGameTemporal::LIFETIME_ENDLESS : duration, false);
    if (!piece) return;
    if (m_lingeringOverride.IsValid()) {
        piece->GetAnimation().OverrideAnimation(m_lingeringOverride, m_bLingeringOverrideFlag);
    }
    // A third of these flames are not drawn, so that they flicker.
    auto* effect = dynamic_cast<CGameAnimationTypeEffect*>(&piece->GetAnimation());
    if (effect && m_nLingeringId & HIDDEN_PIECE) effect->SetRender(Share(3) != 0);
}

// ---- The tick

CPoint CGameFireball3d::WallCell(int32_t x, int32_t y) const {
    return {((x >> FIXED) + m_pos.x) / SEARCH_CELL_WIDTH, ((y * 3 / 4 >> FIXED) + m_pos.y) / SEARCH_CELL_HEIGHT};
}

uint8_t CGameFireball3d::WallCost(CPoint cell, const TerrainTable& table) const {
    int16_t terrain = 0;
    return m_pArea->GetSearchMap().GetLOSCost(cell, table, terrain, false);
}

bool CGameFireball3d::PassesCone(CPoint point) const {
    if (!m_bConeOn) return true;
    if (m_nConeAngle <= 180) return CVidPoly::IsPtInArc(m_ptCone - m_pos, m_nConeAngle, point - m_pos);
    return !CVidPoly::IsPtInArc(m_pos - m_ptCone, static_cast<uint16_t>(360 - m_nConeAngle), point - m_pos);
}

void CGameFireball3d::AIUpdate() {
    if (!m_pArea) return;
    if (g_OVK && g_OVK->m_bGameFrozen && g_OVK->m_freezeOwnerId != m_nId) return;

    if (--m_nStepsLeft <= 0) {
        if (SplashPlaying()) {
            m_nStepsLeft = 1;
            m_splash.FrameAdvance();
        } else {
            RemoveFromArea();
        }
        return;
    }

    std::fill(m_grid.begin(), m_grid.end(), 0);
    bool allDone = true;
    for (int index = 0; index < static_cast<int>(m_rays.size()); ++index) {
        if (m_rayStates[index] == RAY_STOPPED) continue;
        if (MoveRay(index, allDone)) DropPieces(index, allDone);
    }

    if (allDone && !SplashPlaying()) {
        RemoveFromArea();
    } else if (SplashPlaying()) {
        m_splash.FrameAdvance();
    }
}

bool CGameFireball3d::MoveRay(int index, bool& allDone) {
    Ray& ray = m_rays[index];
    ray.y += ray.vy;
    ray.x += ray.vx;
    const CPoint cell = WallCell(ray.x, ray.y);
    if (WallCost(cell, m_wallTerrain) != TERRAIN_BLOCKED) return true;

    if (m_nWallMode == WALL_BOUNCE) {
        if (WallCell(ray.x - ray.vx, ray.y).x != cell.x) {
            ray.x -= 2 * ray.vx;
            ray.vx = -ray.vx;
        }
        if (WallCell(ray.x, ray.y - ray.vy).y != cell.y) {
            ray.y -= 2 * ray.vy;
            ray.vy = -ray.vy;
        }
        return true;
    }
    if (m_nWallMode == WALL_STOP) m_rayStates[index] = RAY_STOPPED;
    if (m_rayStates[index] == RAY_LIVE) allDone = false;
    return false;
}

void CGameFireball3d::DropPieces(int index, bool& allDone) {
    Ray& ray = m_rays[index];
    const CPoint exact{m_pos.x * ONE + ray.x, m_pos.y * ONE + ray.y * 3 / 4};
    const CPoint pixel{exact.x >> FIXED, exact.y >> FIXED};
    const int32_t column = ((ray.x / m_nCellSize) >> FIXED) + m_nGridX;
    const int32_t row = ((ray.y / m_nCellSize) >> FIXED) + m_nGridY;
    // A ray that has run past the grid, as a bouncing one can, leaves nothing.
    if (column < 0 || column > 2 * m_nGridX || row < 0 || row > 2 * m_nGridY) {
        if (m_rayStates[index] == RAY_LIVE) allDone = false;
        return;
    }
    uint8_t& occupancy = m_grid[size_t(row) * (2 * m_nGridX + 1) + column];
    const int32_t steps = m_nStepsLeft;

    if (m_bLingeringOn && occupancy == 0 && WallCost(WallCell(ray.x, ray.y), m_pieceTerrain) != TERRAIN_BLOCKED) {
        if (!m_bScatter) {
            if (index % steps == steps / 2 && PassesCone(pixel)) {
                CreateStaticTemporal(static_cast<int16_t>(m_nLingeringBase + 2 * steps), exact, {0, 0});
            }
        } else if (Share(5 - steps % 3) == 0) {
            const int k = steps & 1;
            const auto jitter = [&](int32_t v) {
                if (v > 0) return v / (k + 1) + Share(v / (3 - k));
                if (v < 0) return v / (k + 1) - Share(v / (k - 3));
                return 0;
            };
            const auto duration = static_cast<int16_t>(steps - 2 + Share(5));
            const CPoint velocity{jitter(ray.vx), jitter(ray.vy * 3 / 4)};
            if (PassesCone(pixel)) CreateStaticTemporal(duration, exact, velocity);
        }
    }

    if (occupancy++ != 0) {
        if (m_rayStates[index] == RAY_LIVE) allDone = false;
        return;
    }
    if (m_rayStates[index] != RAY_LIVE || !m_bMovingOn) return;
    CPoint velocity{ray.vx, ray.vy * 3 / 4};
    if (m_bScatter) {
        const auto scatter = [](int32_t v) { return v > 0 ? v / 2 + Share(v) : v < 0 ? v / 2 - Share(-v) : 0; };
        velocity = {scatter(velocity.x), scatter(velocity.y)};
    }
    if (PassesCone(pixel)) CreateTemporal(static_cast<int16_t>(steps), exact, velocity);
    m_rayStates[index] = RAY_DROPPED;
}

// ---- Drawing: the splash only, since the flames draw themselves

void CGameFireball3d::Render(CGameArea* area, CVidMode*) {
    if (!area || !SplashPlaying()) return;
    uint32_t flags = m_bBrightest ? RENDER_BLEND_BRIGHTEST | RENDER_COPY_FROM_BACK : 0;
    flags |= m_bGlow ? RENDER_BLEND_GLOW | RENDER_COPY_FROM_BACK : RENDER_COLOR_KEY;

    CZorbelin& view = area->GetView();
    const CPoint at{std::clamp(m_pos.x, 0, std::max(0, view.m_nAreaWidth - 1)),
                    std::clamp(m_pos.y, 0, std::max(0, view.m_nAreaHeight - 1))};
    if (!area->GetVisibility().IsVisible(at)) return;

    CPoint center;
    CSize size;
    if (!m_splash.GetCurrentCenterPoint(center) || !m_splash.GetCurrentFrameSize(size)) return;
    const int32_t y = at.y + area->GetHeightOffset(at, m_nVertListType);
    const CRect frame = CRect::FromSize({}, size);
    view.FXPrep(frame, flags, {at.x, y}, center);
    if (!view.FXLock(frame, flags)) return;
    if (m_bBitmapPalette && m_bitmapPalette.Demand()) {
        m_splash.SetPalette(m_bitmapPalette.GetColorTable(), m_bitmapPalette.GetColorCount());
    }
    view.FXRender(&m_splash, center.x, center.y, flags, 0);
    view.FXRenderClippingPolys(at.x, y - m_nHeight, m_nHeight,
                               {at.x - center.x, y - center.y, at.x - center.x + size.cx, y - center.y + size.cy},
                               false, flags);
    view.FXUnlock(flags);
    view.FXBltFrom(frame, at.x, y, center.x, center.y, flags);
}
