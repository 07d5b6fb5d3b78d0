// A creature's frame: whether it is drawn at all, in what light and how see-through, and then, from back to front,
// its planned actions and path, the blood behind it, its mirror images, the covers and attached pictures, the figure
// itself, its sprite effect and the blood in front.
#include <algorithm>

#include "app/tavosh_mivrel.h"
#include "foundation/engine_settings.h"
#include "screens/view/zorbelin.h"
#include "screens/world/world_screen.h"
#include "video/color.h"
#include "video/draw.h"
#include "video/vid_mode.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/area/fog_of_war/visibility_map.h"
#include "world/area/search/search_bitmap.h"
#include "world/creature/sprite.h"
#include "world/creature/stat_ids.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/projectiles/attached_object.h"
#include "world/rules/game_options.h"
#include "world/visuals/blood.h"

namespace {

constexpr int16_t VISIBLE_DELAY = CGameObject::VISIBLE_DELAY;
constexpr int16_t SEEN_BY_RULES_OFF = VISIBLE_DELAY * 4 + 4;

// Who may see what the creature is about to do.
enum RenderActionsMode { ACTIONS_NEVER, ACTIONS_PAUSED_PARTY, ACTIONS_PARTY, ACTIONS_PAUSED_DEBUG, ACTIONS_DEBUG };

// The invisibility shimmer swings between these translucencies, once every so many updates.
constexpr int SHIMMER_PERIOD = 80;
constexpr uint8_t SHIMMER_MOST = 180;
constexpr uint8_t BLUR_TRANSLUCENCY = 180;

// Mirror image i is there while there are more than i; these stand behind the figure, in this order, and the rest in
// front of it.
constexpr int MIRRORS_BEHIND[] = {2, 4, 6, 0, 1};
constexpr int MIRRORS_IN_FRONT[] = {7, 5, 3};
constexpr CPoint MIRROR_OFFSETS[] = {{-25, 0}, {25, 0}, {0, -25}, {0, 25}, {-18, -18}, {18, 18}, {18, -18}, {-18, 18}};
constexpr uint8_t MIRROR_TRANSLUCENCY = 96;
// In engine mode 3 they stand in a row, three search cells apart.
constexpr int MIRROR_ROW_STEP = 48;

constexpr int16_t TERRAIN_WAY_OUT = 14;

// Blood sprayed towards the viewer is drawn in front of the figure.
bool SpraysBehind(int16_t direction) { return direction >= 4 && direction <= 12; }

bool TakesGlobalLighting(const CGameArea& area) {
    const AreaHeader& header = area.m_header;
    if (IsCampaignMode()) return header.Is(AreaHeader::TYPE_CAMPAIGN_DAY_NIGHT);
    if (!header.Is(AreaHeader::TYPE_DAY_NIGHT)) return false;
    return !(header.Is(AreaHeader::TYPE_EXTENDED_NIGHT) && (area.GetView().m_nDayNight & CZorbelin::NIGHT));
}

// Those who see in the dark see warm bodies as red.
uint32_t InfravisionTint(uint32_t tint, const CGameArea& area, const CVidMode* mode) {
    const uint32_t global = TakesGlobalLighting(area) && mode ? mode->GetGlobalTintColor() : RGB_WHITE;
    constexpr uint32_t NIGHT = CZorbelin::RGB_NIGHT_COLOR;
    const auto channel = [&](int (*of)(uint32_t)) { return of(NIGHT) + 25 + of(tint) * of(global) / -255; };
    const int red = channel(RedOf);
    const int green = channel(GreenOf);
    const int blue = channel(BlueOf);
    const int luminance =
        static_cast<int>(static_cast<int>(static_cast<int>(0.299f * red) + 0.587f * green) + 0.114f * blue);
    if (luminance <= 0) return tint;
    return MakeColor(std::min(255, 3 * luminance + 100), 100, 100);
}

uint32_t Halved(uint32_t color) { return MakeColor(RedOf(color) >> 1, GreenOf(color) >> 1, BlueOf(color) >> 1); }

bool ShowsActions(const CGameSprite& creature, bool paused) {
    const bool party = creature.GetAIType().m_nEA <= CAIObjectType::EA_CONTROLCUTOFF;
    const bool debug = Options().m_bDebugMode != 0;
    switch (Options().m_bRenderActions) {
        case ACTIONS_PAUSED_PARTY: return paused && party;
        case ACTIONS_PARTY: return party;
        case ACTIONS_PAUSED_DEBUG: return paused && debug;
        case ACTIONS_DEBUG: return debug;
        default: return false;
    }
}

// The centre of a search cell, by its code in a path.
CPoint PathNodePoint(int32_t node) {
    const int column = node % SearchGrid::GRID_ACTUALX;
    const int row = SearchGrid::GRID_ACTUALY - 1 - node / SearchGrid::GRID_ACTUALX;
    return {column * SearchGrid::GRID_SQUARE_SIZEX + SearchGrid::GRID_SQUARE_SIZEX / 2,
            row * SearchGrid::GRID_SQUARE_SIZEY + SearchGrid::GRID_SQUARE_SIZEY / 2};
}

void RenderPath(const std::vector<int32_t>& path, uint32_t color, CVidMode* mode) {
    const CGameArea* visible = Game().GetVisibleArea();
    if (!visible || !mode || path.size() <= 1) return;
    const CZorbelin& view = visible->GetView();
    for (size_t i = 1; i < path.size(); ++i) {
        const CPoint from = view.WorldToRendered(PathNodePoint(path[i - 1]));
        const CPoint to = view.WorldToRendered(PathNodePoint(path[i]));
        mode->DrawLine2d(from.x, from.y, to.x, to.y, view.m_rectView, color, 1.0f, 0, 0, -1.0f, 0, true);
    }
}

// Whether a picture there would lie on open, explored ground.
bool StandsInTheOpen(CPoint point, const CGameArea& area, const TerrainTable& terrain) {
    const CZorbelin& view = area.GetView();
    const CPoint clamped = {std::clamp(point.x, 0, std::max(0, view.m_nAreaWidth - 1)),
                            std::clamp(point.y, 0, std::max(0, view.m_nAreaHeight - 1))};
    int16_t code = 0;
    const uint8_t cost = area.GetSearchMap().GetLOSCost(SearchGrid::CellOf(clamped), terrain, code, false);
    if (cost == SearchGrid::COST_IMPASSABLE && code != TERRAIN_WAY_OUT) return false;
    return area.GetVisibility().IsExplored(clamped);
}

bool IsHighlighted(const CGameSprite& creature) {
    const AreaInput& input = creature.GetArea()->m_input;
    return input.m_idUnderPointer == creature.GetId() && input.m_idUnderPointerTarget != creature.GetId() &&
           Options().m_bCharacterHighlights;
}

// A copy of the figure near it, unless that spot is out of view, walled in or unexplored.
void RenderImageAt(CGameSprite& creature, CPoint pos, CPoint ground, const AnimationDraw& figure, const CRect& viewRect,
                   CRect& bounds) {
    CGameArea& area = *creature.GetArea();
    CGameAnimationType& animation = *creature.m_animation.Get();
    bounds = animation.CalculateGCBoundsRect(pos, figure.ptReference, figure.posZ, figure.rFx.Size());
    if (!bounds.Intersects(viewRect) || !StandsInTheOpen(ground, area, creature.m_terrainTable)) return;
    AnimationDraw draw = figure;
    draw.pos = pos;
    draw.rGCBounds = bounds;
    if (IsHighlighted(creature)) draw.flags |= RENDER_HIGHLIGHT;
    animation.Render(area.GetView(), draw);
}

void RenderMirrorRow(CGameSprite& creature, uint8_t count, int y, const AnimationDraw& figure, const CRect& viewRect) {
    AnimationDraw solid = figure;
    solid.transparency = 0;
    int x = creature.GetPos().x - MIRROR_ROW_STEP * (count / 2 + 1);
    for (int i = 0; i <= count; ++i) {
        x += MIRROR_ROW_STEP;
        if (x == creature.GetPos().x) continue;
        CRect bounds;
        RenderImageAt(creature, {x, y}, {x, y}, solid, viewRect, bounds);
    }
}

// Only the first cover that is on shows.
void RenderFrontCover(CGameSprite& creature, CVidMode* mode, bool clipMode) {
    constexpr uint32_t LIT = RENDER_TINT | RENDER_GLOBAL_TINT;
    constexpr uint8_t GLOBE_TRANSLUCENCY = 128;
    SpriteVisuals& visuals = creature.m_visuals;
    const auto cover = [&](SpriteVisuals::Cover& which, uint32_t flags, bool copyFromBack, uint8_t translucent) {
        creature.RenderSpriteCover(mode, &which.cell, flags, copyFromBack, translucent, false, clipMode);
    };
    if (visuals.sanctuary.on) return cover(visuals.sanctuary, LIT, true, 0);
    if (visuals.minorGlobe.on) return cover(visuals.minorGlobe, 0, false, GLOBE_TRANSLUCENCY);
    if (visuals.shieldGlobe.on) return cover(visuals.shieldGlobe, 0, false, GLOBE_TRANSLUCENCY);
    if (visuals.entangle.on) return cover(visuals.entangle, LIT, true, 0);
    if (visuals.webHold.on) return cover(visuals.webHold, LIT, false, 0);
}

// Engine mode 3's pictures that ride on the creature: a paired one has a part behind the figure and one in front.
void RenderAttachedObjects(CGameSprite& creature, bool behind, const CRect& rFx, CPoint ptReference, CVidMode* mode) {
    SpriteAttachedObjects& attached = creature.m_status.m_attachedObjects;
    for (int i = 0; i < attached.count; ++i) {
        using Attached = CProjectileOVKSpriteAttachedObject;
        Attached* object = attached.entries[static_cast<size_t>(i)].get();
        if (!object) continue;
        if (behind) {
            object->SetPosition(&creature, rFx, ptReference);
            if (object->m_visible && object->m_bPaired) object->Render(creature.GetArea(), mode, Attached::BACK);
        } else if (object->m_visible) {
            object->Render(creature.GetArea(), mode, Attached::FRONT);
        }
    }
}

}  // namespace

void CGameSprite::Render(CGameArea* area, CVidMode* mode) {
    if (IsCampaignMode() && !m_presence.m_bActive) return;
    if (!m_animation || !m_pArea) return;
    if (m_highlight.m_nTrackingTimer > 0 && m_presence.m_bScheduled && m_presence.m_bActiveAI &&
        m_presence.m_bActiveImprisonment && GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_SUMMONDISABLE) == 0 &&
        m_pArea == area) {
        RenderTrackingArrow(area, mode);
    }

    const CZorGame& game = Game();
    const bool rules = game.m_presentation.creatureVisibilityRules;
    if ((!m_presence.m_bScheduled && rules) || !m_presence.m_bActiveAI || !m_presence.m_bActiveImprisonment) return;
    const CDerivedStats& stats = GetActiveStats();
    const bool dead = stats.HasState(STATE_DEAD);
    if (!dead && m_nVisibleTimer <= 0 && rules) return;
    if (m_pArea != area) return;
    if (m_aiType.m_nEA > CAIObjectType::EA_CONTROLCUTOFF && m_visuals.invisibility && stats.HasState(STATE_INVISIBLE))
        return;
    if (stats.GetAtOffset(CDerivedStats::OFFSET_SUMMONDISABLE) != 0 ||
        stats.GetAtOffset(CDerivedStats::OFFSET_DONOTDRAW) != 0)
        return;

    // Fog of war.
    CZorbelin& view = area->GetView();
    const CVisibilityMap& fog = area->GetVisibility();
    const CPoint onMap = {std::clamp(m_pos.x, 0, std::max(0, view.m_nAreaWidth - 1)),
                          std::clamp(m_pos.y, 0, std::max(0, view.m_nAreaHeight - 1))};
    bool seen = fog.IsVisible(onMap);
    if (rules) {
        if (!fog.IsExplored(onMap)) return;
    } else {
        seen = seen || !game.m_presentation.fogOfWar;
        m_nVisibleTimer = SEEN_BY_RULES_OFF;
    }

    const bool paused = WorldScreen().m_pause.m_bPaused;
    const bool cutScene = m_presence.m_bInCutScene || game.m_scene.cutScene;
    if (ShowsActions(*this, paused) && !cutScene) RenderActions();
    if (Options().m_bRenderPath && !cutScene) RenderPath(m_movement.path, m_marking.m_marker.m_rgbColor, mode);
    if (g_pTavoshMivrel->IsActive(Screen::Map)) return;

    for (const auto& blood : m_bloodList) {
        if (blood->HasParticles() && SpraysBehind(blood->GetDirection())) blood->Render(mode);
    }

    CRect rFx;
    CPoint ptReference;
    m_animation->CalculateFxRect(rFx, ptReference, m_nHeight);
    const CPoint pos = {m_pos.x, m_pos.y + area->GetHeightOffset(m_pos, m_nVertListType)};
    const bool clipMode = area->m_input.m_idUnderPointer == m_nId || Options().m_bAlwaysDither || paused;

    // Light and tint.
    uint32_t tint = area->GetTintColor({pos.x, pos.y + m_nHeight}, m_nVertListType);
    if (area->m_census.m_nInfravisionCount != 0 && m_animation.DetectedByInfravision() && !dead)
        tint = InfravisionTint(tint, *area, mode);
    uint32_t flags = RENDER_TINT;
    if (TakesGlobalLighting(*area)) flags |= RENDER_GLOBAL_TINT;
    if (view.m_rgbFlashTint != 0) flags |= RENDER_GLOBAL_TINT;
    if ((!dead && m_nVisibleTimer <= VISIBLE_DELAY) || !seen) tint = Halved(tint);

    const TimeStopState& timeStop = game.m_timeStop;
    if (timeStop.casterId == m_nId || stats.GetAtOffset(CDerivedStats::OFFSET_IMMUNETOTIMESTOP) != 0) {
        if (timeStop.ticksLeft > 0) flags |= RENDER_EXEMPT_GREY;
        if (timeStop.sepiaTicks > 0) flags |= RENDER_EXEMPT_SEPIA;
    }
    if (area->m_input.m_idUnderPointer == m_nId && area->m_input.m_idUnderPointerTarget != m_nId &&
        Options().m_bCharacterHighlights) {
        flags |= RENDER_HIGHLIGHT;
    }
    if (!Options().m_bLinearScaling) flags |= RENDER_NEAREST;

    uint8_t transparency = 0;
    if (m_visuals.blur && !Options().m_bFasterBlur) transparency = BLUR_TRANSLUCENCY;
    if (m_visuals.invisibility) {
        const int t = static_cast<int>(UpdateCounter() % SHIMMER_PERIOD);
        transparency = static_cast<uint8_t>(t < SHIMMER_PERIOD / 2 ? SHIMMER_MOST - t : t + 100);
    }
    if (const int translucent = stats.GetAtOffset(CDerivedStats::OFFSET_TRANSLUCENT); translucent > 0)
        transparency = std::max(transparency, static_cast<uint8_t>(translucent & 0xFF));

    const CRect worldRect = view.GetRenderedRect();
    const CRect areaRect = {0, 0, view.m_nAreaWidth, view.m_nAreaHeight};
    const uint8_t mirrors = m_mirrorImageCount;
    const auto renderMirrors = [&](std::span<const int> order) {
        for (const int index : order) {
            CRect bounds;
            if (mirrors > index)
                RenderMirrorImage(index, rFx, bounds, worldRect, ptReference, area->GetSearchMap(), fog, tint, clipMode,
                                  flags);
        }
    };
    AnimationDraw figure{pos, m_nHeight, rFx, ptReference};
    figure.flags = flags;
    figure.tint = tint;
    figure.dither = clipMode;
    figure.transparency = transparency;
    if (!IsCampaignMode()) {
        renderMirrors(MIRRORS_BEHIND);
    } else if (mirrors > 0) {
        RenderMirrorRow(*this, mirrors, pos.y, figure, worldRect);
    }

    if (m_visuals.greasePool.on)
        RenderSpriteCover(mode, &m_visuals.greasePool.cell, RENDER_TINT | RENDER_GLOBAL_TINT, false, 0, false,
                          clipMode);
    RenderAttachedObjects(*this, true, rFx, ptReference, mode);
    DrawSetSelectionColor(static_cast<DrawSelectionColor>(m_marking.m_marker.m_nColorIndex));

    // The figure, and with the blur the copies that trail it.
    const auto drawAt = [&](CPoint at) {
        AnimationDraw draw = figure;
        draw.pos = at;
        draw.rGCBounds = m_animation->CalculateGCBoundsRect(at, ptReference, m_nHeight, rFx.Size());
        if (draw.rGCBounds.Intersects(worldRect) && draw.rGCBounds.Intersects(areaRect))
            m_animation->Render(view, draw);
    };
    const CPoint moved = m_pos - m_pose.m_posLastStep;
    if (!m_visuals.blur || moved == CPoint{}) {
        drawAt(pos);
    } else {
        const CPoint half = {moved.x >> 1, moved.y >> 1};
        for (int copy = 0; copy < 4; ++copy) drawAt({pos.x - copy * half.x, pos.y - copy * half.y});
    }

    if (!IsCampaignMode()) renderMirrors(MIRRORS_IN_FRONT);
    RenderSpriteEffect(mode, false, clipMode);
    RenderAttachedObjects(*this, false, rFx, ptReference, mode);
    RenderFrontCover(*this, mode, clipMode);

    for (const auto& blood : m_bloodList) {
        if (blood->HasParticles() && !SpraysBehind(blood->GetDirection())) blood->Render(mode);
    }
}

void CGameSprite::RenderMirrorImage(int index, const CRect& rFx, CRect& bounds, const CRect& viewRect,
                                    CPoint ptReference, const CSearchBitmap&, const CVisibilityMap&, uint32_t tint,
                                    bool clipMode, uint32_t flags) {
    if (!m_pArea || !m_animation || index < 0 || index >= static_cast<int>(std::size(MIRROR_OFFSETS))) return;
    const CPoint at = m_pos + MIRROR_OFFSETS[index];
    AnimationDraw figure{{}, m_nHeight, rFx, ptReference};
    figure.flags = flags | RENDER_TRANSLUCENT;
    figure.tint = tint;
    figure.dither = clipMode;
    figure.transparency = MIRROR_TRANSLUCENCY;
    RenderImageAt(*this, {at.x, at.y + m_pArea->GetHeightOffset(at, m_nVertListType)}, at, figure, viewRect, bounds);
}
