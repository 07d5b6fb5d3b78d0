// The temporal objects and the chunks: how they are made, how they move and age each tick, and how they are drawn.
#include "world/creature/debris/debris.h"

#include <algorithm>

#include "foundation/random.h"
#include "screens/view/view_host.h"
#include "screens/view/zorbelin.h"
#include "screens/world/world_screen.h"
#include "video/draw.h"
#include "video/render_flags.h"
#include "world/area/area.h"
#include "world/area/fog_of_war/visibility_map.h"
#include "world/area/search/grid.h"
#include "world/area/search/search_bitmap.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/object_array.h"
#include "world/objects/placing.h"
#include "world/rules/game_options.h"

namespace {

constexpr uint8_t SOUND_CHANNEL = 15;
constexpr int EXACT_SHIFT = 10;  // positions of temporal objects are kept in 1/1024 pixel
constexpr uint8_t FADING_TRANSPARENCY = 128;
// A landing on this ground ends a chunk: it sinks.
constexpr int16_t TERRAIN_WATER = 12;
// One draw in 32768 starts a silent temporal object's sound again.
constexpr int SOUND_CHANCE = 164;
constexpr uint32_t STRREF_CANNOT_SAVE_WITH_DEBRIS = 0xF00378;

// Walls, closed doors and the world's edge stop them; all other ground lets them pass.
constexpr TerrainTable DEBRIS_TERRAIN = {0xFF, 5, 5, 5, 5, 5, 5, 5, 5, 5, 0xFF, 5, 5, 0xFF, 5, 5};

bool HeldByTimeStop(const CGameObject& object) {
    const TimeStopState& timeStop = Game().m_timeStop;
    return timeStop.IsActive() && timeStop.casterId != object.GetId();
}

bool IsBlocked(const CGameArea& area, CPoint cell) {
    int16_t terrain = 0;
    return area.GetSearchMap().GetLOSCost(cell, DEBRIS_TERRAIN, terrain, false) == TERRAIN_BLOCKED;
}

CPoint ToPixels(CPoint exact) { return {exact.x >> EXACT_SHIFT, exact.y >> EXACT_SHIFT}; }

void PrepareSound(CSound& sound, const CResRef& name, const CGameArea& area) {
    sound.SetResRef(name);
    sound.SetChannel(SOUND_CHANNEL, area.GetSoundAreaId());
}

void PlayIfSilent(CSound& sound, CPoint at) {
    if (sound.GetResRef().IsValid() && !sound.IsSoundPlaying()) sound.Play(at.x, at.y, 0);
}

// Of a step that ended in a wall: each coordinate whose cell changed goes back the way it came.
bool Rebound(CPoint& position, CPoint& velocity, CPoint cellBefore, CPoint cellAfter) {
    bool changed = false;
    if (cellAfter.x != cellBefore.x) {
        position.x -= 2 * velocity.x;
        velocity.x = -velocity.x;
        changed = true;
    }
    if (cellAfter.y != cellBefore.y) {
        position.y -= 2 * velocity.y;
        velocity.y = -velocity.y;
        changed = true;
    }
    return changed;
}

struct DebrisLook {
    bool dither = false;
    bool fading = false;
    bool greyOnPause = false;
};

// Only where the party sees, and only where it meets the view.
void RenderDebris(const CGameObject& object, CGameAnimationType& animation, CGameArea& area, const DebrisLook& look) {
    const CPoint pos = object.GetPos();
    const CZorbelin& view = area.GetView();
    const CPoint onMap = {std::clamp(pos.x, 0, std::max(0, view.m_nAreaWidth - 1)),
                          std::clamp(pos.y, 0, std::max(0, view.m_nAreaHeight - 1))};
    if (!area.GetVisibility().IsVisible(onMap)) return;

    const uint8_t list = object.GetVertListType();
    AnimationDraw draw = animation.Place({pos.x, pos.y + area.GetHeightOffset(pos, list)}, object.m_nHeight);
    if (!draw.rGCBounds.Intersects(view.GetRenderedRect())) return;

    draw.flags = RENDER_TINT | RENDER_GLOBAL_TINT;
    const AreaInput& input = area.m_input;
    if (input.m_idUnderPointer == object.GetId() && input.m_idUnderPointerTarget != object.GetId() &&
        Options().m_bCharacterHighlights) {
        draw.flags |= RENDER_HIGHLIGHT;
    }
    draw.tint = area.GetTintColor(pos, list);
    draw.dither = look.dither;
    if (look.fading) draw.transparency = FADING_TRANSPARENCY;

    const DrawStateScope state;
    if (look.greyOnPause) DrawColorTone(DrawTone::Grey);
    animation.Render(area.GetView(), draw);
    DrawColorTone(DrawTone::None);
}

// Its id leaves the registry, and the registry frees it once the frame is over.
void RemoveDebris(CGameObject& object) {
    if (object.GetId() != NO_OBJECT) object.Destroy();
}

}  // namespace

// ---- Temporal objects

CGameTemporal* CGameTemporal::Create(CGameArea& area, const Making& making) {
    auto made = std::make_unique<CGameTemporal>(making);
    PrepareSound(made->m_sound, making.sound, area);
    CGameTemporal* temporal =
        PlaceObject(std::move(made), area, ToPixels(making.position1024), making.height, making.listType);
    if (!temporal) return nullptr;
    if (making.playSound) {
        temporal->m_sound.SetLoopingFlag(true);
        temporal->m_sound.Play(temporal->m_pos.x, temporal->m_pos.y, 0);
    }
    return temporal;
}

CGameTemporal::CGameTemporal(const Making& making)
    : CGameObject(TYPE_TEMPORAL),
      m_exactPos(making.position1024),
      m_velocity(making.velocity1024),
      m_nLifetime(making.lifetime),
      m_nFadeLimit(making.fadeLimit),
      m_nWallMode(making.wallMode),
      m_bEndless(making.lifetime == LIFETIME_ENDLESS),
      m_nExtraValue(making.extraValue) {
    const int16_t direction = making.velocity1024 == CPoint{} ? 0 : directionBetween({}, making.velocity1024);
    m_animation = CGameAnimationType::SetAnimationType(making.animationId, making.colors, direction);
    m_animation->SetListType(making.listType);
}

CGameTemporal::~CGameTemporal() { m_sound.Stop(); }

void CGameTemporal::AIUpdate() {
    if (!m_pArea || HeldByTimeStop(*this)) return;
    if (!m_bEndless) {
        if (m_nLifetime != LIFETIME_ANIMATION) {
            if (m_nLifetime-- == 1) return RemoveFromArea();
        } else if (m_animation->IsEndOfSequence()) {
            return RemoveFromArea();
        }
    }
    if (!Move()) return;
    m_animation->IncrementFrame();
    if (Rand() < SOUND_CHANCE) PlayIfSilent(m_sound, m_pos);
}

bool CGameTemporal::Move() {
    const CPoint cellBefore = SearchGrid::CellOf(m_pos);
    m_exactPos += m_velocity;
    m_pos = ToPixels(m_exactPos);
    const CPoint cellAfter = SearchGrid::CellOf(m_pos);
    if (cellAfter == cellBefore) return true;
    if (!IsBlocked(*m_pArea, cellAfter)) {
        m_bShown = true;
        return true;
    }
    switch (m_nWallMode) {
        case COLLISION_DESTROY: RemoveFromArea(); return false;
        case COLLISION_REBOUND: {
            const CPoint before = m_exactPos;
            if (Rebound(m_exactPos, m_velocity, cellBefore, cellAfter)) {
                m_pos = ToPixels(m_exactPos);
                m_animation->ChangeDirection(directionBetween(before, m_exactPos));
            }
            return true;
        }
        default: m_bShown = false; return true;
    }
}

void CGameTemporal::Render(CGameArea* area, CVidMode*) {
    if (!area || area != m_pArea || !m_bShown) return;
    const DebrisLook look{.dither = m_nRenderFlag != 0,
                          // Counted against the ticks left, so one that lasts its sequence or for ever and has
                          // a fade limit stays translucent throughout.
                          .fading = m_nLifetime < m_nFadeLimit,
                          .greyOnPause = ViewHost::Current().IsPausedGrey()};
    RenderDebris(*this, *m_animation, *area, look);
}

void CGameTemporal::RemoveFromArea() {
    CGameObject::RemoveFromArea();
    RemoveDebris(*this);
}

bool CGameTemporal::CompressTime(uint32_t ticks) { return m_bEndless || CGameObject::CompressTime(ticks); }

bool CGameTemporal::CanSaveGame(uint32_t& reason, bool, bool) {
    if (m_bEndless || m_bAllowSaving) return AllowSaving(reason);
    reason = STRREF_CANNOT_SAVE_WITH_DEBRIS;
    return false;
}

// ---- Chunks

CGameChunk* CGameChunk::Create(CGameArea& area, const Making& making) {
    auto made = std::make_unique<CGameChunk>(making);
    PrepareSound(made->m_sound, making.sound, area);
    return PlaceObject(std::move(made), area, making.position, making.height, LIST_FRONT);
}

CGameChunk::CGameChunk(const Making& making)
    : CGameObject(TYPE_NONE),
      m_animation(CGameAnimationType::SetAnimationType(making.animationId, making.colors, 0)),
      m_velocity(making.velocity),
      m_nVerticalSpeed(making.verticalSpeed),
      m_nGroundTime(making.groundTime),
      m_nFadeLimit(making.fadeLimit) {}

CGameChunk::~CGameChunk() { m_sound.Stop(); }

void CGameChunk::AIUpdate() {
    if (!m_pArea || HeldByTimeStop(*this)) return;
    bool bounced = false;
    if (!m_bFlying) {
        // A ground time of 0 ends at once rather than wrapping round to 255 more ticks.
        if (m_nGroundTime <= 1) return RemoveFromArea();
        --m_nGroundTime;
    } else {
        const uint8_t bouncesBefore = m_nBounces;
        if (!Fall()) return;
        bounced = m_nBounces != bouncesBefore;
    }
    // On free ground it is drawn at the area's height where it now lies.
    const bool hitWall = Move();
    m_animation->IncrementFrame();
    if (bounced || hitWall) PlayIfSilent(m_sound, m_pos);
}

bool CGameChunk::Fall() {
    m_nHeight -= m_nVerticalSpeed;
    --m_nVerticalSpeed;
    if (m_nHeight < 0) return true;
    m_nHeight = 0;
    if (m_pArea->GetSearchMap().GetTerrain(SearchGrid::CellOf(m_pos)) == TERRAIN_WATER) {
        RemoveFromArea();
        return false;
    }
    if (m_nBounces > 0) {
        // b, 2b or 3b, each a third of the time.
        m_nVerticalSpeed = m_nBounces + m_nBounces * (Rand() / 10923);
        --m_nBounces;
    } else {
        m_bFlying = false;
    }
    return true;
}

bool CGameChunk::Move() {
    const CPoint cellBefore = SearchGrid::CellOf(m_pos);
    CPoint next = m_pos + m_velocity;
    const CPoint cellAfter = SearchGrid::CellOf(next);
    const bool hitWall = cellAfter != cellBefore && IsBlocked(*m_pArea, cellAfter);
    if (hitWall) Rebound(next, m_velocity, cellBefore, cellAfter);
    m_pos = next;
    return hitWall;
}

void CGameChunk::Render(CGameArea* area, CVidMode*) {
    if (!area || area != m_pArea) return;
    const bool paused = WorldScreen().m_pause.m_bPaused;
    const DebrisLook look{.dither = area->m_input.m_idUnderPointer == m_nId || Options().m_bAlwaysDither != 0 || paused,
                          .fading = m_nGroundTime < m_nFadeLimit};
    RenderDebris(*this, *m_animation, *area, look);
}

void CGameChunk::RemoveFromArea() {
    CGameObject::RemoveFromArea();
    RemoveDebris(*this);
}

bool CGameChunk::CanSaveGame(uint32_t& reason, bool, bool) {
    reason = STRREF_CANNOT_SAVE_WITH_DEBRIS;
    return true;
}
