// The visible blast of an area projectile. Rays run outward from the centre over a flattened ellipse, one step a tick;
// they bounce off or stop at walls and drop short-lived flames into a grid of cells, so that the fire fills the blast
// evenly. A splash may play at the centre. When the rays are done and the splash has played, it removes itself.
//
// Ray positions and speeds are in 1/1024 pixel, relative to the centre, with y stretched by 4/3.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/geometry.h"
#include "foundation/string.h"
#include "res/res_ref.h"
#include "sound/sound.h"
#include "video/bitmap.h"
#include "video/cell.h"
#include "video/palette.h"
#include "world/animation/animation_type.h"
#include "world/objects/game_object.h"

class CGameTemporal;

class CGameFireball3d : public CGameObject {
public:
    static constexpr uint8_t STATUS_DUPLICATE = 0;
    static constexpr uint8_t STATUS_PLACED = 1;
    static constexpr uint8_t STATUS_DESTROYED = 2;

    // The ray states.
    static constexpr uint8_t RAY_LIVE = 0;
    static constexpr uint8_t RAY_DROPPED = 1;  // has left its moving flame
    static constexpr uint8_t RAY_STOPPED = 2;

    static constexpr uint8_t WALL_BOUNCE = 0;
    static constexpr uint8_t WALL_STOP = 1;  // any other mode passes through walls, leaving nothing there

    static constexpr uint16_t DEFAULT_CELL_SIZE = 24;
    static constexpr uint8_t KIND_CUSTOM = 254;  // the creator supplies the rest

    // Flags of the creator.
    static constexpr uint32_t FLAG_MOVING_OVERRIDE = 0x1;
    static constexpr uint32_t FLAG_SCATTER = 0x2;
    static constexpr uint32_t FLAG_LINGERING_OVERRIDE = 0x20;
    static constexpr uint32_t FLAG_PIECES_ALLOW_SAVING = 0x40;
    static constexpr uint32_t FLAG_BRIGHTEST = 0x2000;
    static constexpr uint32_t FLAG_GLOW = 0x4000;

    struct Ray {
        int32_t y = 0;
        int32_t x = 0;
        int32_t vy = 0;
        int32_t vx = 0;
    };

    // `colors` go to every flame, and the first two set the splash's palette. The creator passes 0 to 255 for `speed`.
    CGameFireball3d(uint8_t kind, uint16_t pieceValue, const ColorRangeValues& colors, int16_t radius, uint8_t speed,
                    uint8_t wallMode, uint32_t flags, int16_t lingeringBase, bool coneOn, uint16_t coneAngle,
                    const CPoint& conePoint);

    // An empty or unknown name leaves it without a splash.
    void SetSpriteSplashVidCell(const CResRef& name, bool usePalette);
    // Plays at once where it stands.
    void SetSndExplosion(const CResRef& name);
    // Clear bits change nothing.
    void SetFlags(uint32_t flags);
    void SetCellSize(uint16_t pixels) { m_nCellSize = pixels; }
    void SetMovingOverride(const CResRef& name, uint16_t animationId);
    void SetLingeringOverride(const CResRef& name, uint16_t animationId, bool permanent);

    // Lays out the rays, registers it and places it. Null, and it is gone, when that fails.
    static CGameFireball3d* AddToAreaFireball(std::unique_ptr<CGameFireball3d> fireball, CGameArea* area,
                                              const CPoint& centre, int32_t height, uint8_t listType);

    // Flames; `position` in 1/1024 pixel.
    void CreateTemporal(int16_t duration, const CPoint& position, const CPoint& velocity);
    void CreateStaticTemporal(int16_t duration, const CPoint& position, const CPoint& velocity);

    void AIUpdate() override;
    bool CanSaveGame(uint32_t& reason, bool, bool) override;
    std::optional<uint16_t> GetLingeringProjectile() const override { return m_nPieceValue; }
    void RemoveFromArea() override { Destroy(); }
    void Render(CGameArea* area, CVidMode* mode) override;

    const std::vector<Ray>& GetRays() const { return m_rays; }
    const std::vector<uint8_t>& GetRayStates() const { return m_rayStates; }
    int32_t GetStepsLeft() const { return m_nStepsLeft; }
    uint16_t GetCellSize() const { return m_nCellSize; }
    CSize GetGridHalfSize() const { return {m_nGridX, m_nGridY}; }
    bool HasSplash() const { return m_bSplash; }

private:
    void TakeKind(uint8_t kind);
    bool LayOutRays();
    // False when the ray is done with for this tick.
    bool MoveRay(int index, bool& allDone);
    void DropPieces(int index, bool& allDone);
    bool PassesCone(CPoint point) const;
    bool SplashPlaying() const { return m_bSplash && !m_splash.IsEndOfSequence(); }
    CPoint WallCell(int32_t x, int32_t y) const;
    uint8_t WallCost(CPoint cell, const TerrainTable& table) const;
    // A flame with the settings that all of them share; null when the registry is full.
    CGameTemporal* MakePiece(uint16_t animationId, const CResRef& sound, CPoint position, CPoint velocity,
                             int16_t lifetime, bool playSound);

    TerrainTable m_pieceTerrain{};
    TerrainTable m_wallTerrain{};
    uint16_t m_nMovingId = 0;
    uint16_t m_nLingeringId = 0;
    ColorRangeValues m_colors{};
    uint16_t m_nCellSize = DEFAULT_CELL_SIZE;
    CVidCell m_splash;
    bool m_bSplash = false;
    CVidPalette m_palette{CVidPalette::TYPE_RANGE};
    int16_t m_nLingeringBase = 0;
    int32_t m_nRadius = 1;
    int32_t m_nSpeed = 1;
    int32_t m_nStepsLeft = 1;
    uint8_t m_nWallMode = WALL_STOP;
    int32_t m_nGridX = 1;
    int32_t m_nGridY = 1;
    std::vector<uint8_t> m_grid;
    std::vector<Ray> m_rays;
    std::vector<uint8_t> m_rayStates;
    CSound m_sndExplosion;
    CResRef m_pieceSound;
    bool m_bPieceSoundOn = false;
    bool m_bGlow = false;
    bool m_bBrightest = false;
    bool m_bMovingOn = true;
    bool m_bLingeringOn = true;
    bool m_bScatter = false;
    bool m_bMovingOverrideFlag = false;
    bool m_bLingeringOverrideFlag = false;
    bool m_bConeOn = false;
    uint16_t m_nConeAngle = 0;
    CPoint m_ptCone;
    CVidBitmap m_bitmapPalette;
    bool m_bBitmapPalette = false;
    CResRef m_lingeringOverride;
    CResRef m_movingOverride;
    uint16_t m_nPieceValue = 0;
    bool m_bPermanent = false;
    bool m_bPiecesAllowSaving = false;
};
