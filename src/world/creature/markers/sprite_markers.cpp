// Where a creature is, and how it fares: its circles in the area, the health bar over it, and its dot on the map.
#include <algorithm>
#include <cmath>

#include "app/tavosh_mivrel.h"
#include "foundation/clock.h"
#include "screens/ingame/map_screen.h"
#include "screens/view/zorbelin.h"
#include "screens/world/button_array.h"
#include "screens/world/world_screen.h"
#include "video/color.h"
#include "video/draw.h"
#include "video/palette.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/area/fog_of_war/visibility_map.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/game_options.h"
#include "world/script/group.h"

namespace {

using Ids = CAIObjectType;

constexpr uint32_t FLAG_HIDE_HIT_POINTS = 0x1000;
constexpr uint32_t SPELL_STATE_HIDE_HIT_POINTS = 35;

constexpr int MARKER_LEVEL_ALL = 6;

constexpr uint32_t BAR_HOSTILE = 0x1700AF;
constexpr uint32_t BAR_FRIENDLY = 0x40A85D;
constexpr uint32_t BAR_HIGHLIGHTED = 0xFFCC80;
constexpr uint32_t BAR_OUTLINE = 0xFF333333;
constexpr uint32_t BAR_EMPTY = 0x88000000;
constexpr uint32_t BAR_SEPARATOR_LOW = 0xFF333333;
constexpr uint32_t BAR_SEPARATOR_HIGH = 0x88333333;
constexpr uint32_t BAR_FILL_ALPHA = 0xAA000000;
constexpr int BAR_SEGMENTS = 5;

// Both the circles and the bar keep to what the party has explored, and do not give away an invisible foe.
bool PassesVisibilityGate(const CGameSprite& creature) {
    const CGameArea* area = creature.GetArea();
    if (!area) return false;
    const CZorbelin& view = area->GetView();
    const CPoint at{std::clamp(creature.GetPos().x, 0, std::max(0, view.m_nAreaWidth - 1)),
                    std::clamp(creature.GetPos().y, 0, std::max(0, view.m_nAreaHeight - 1))};
    if (!area->GetVisibility().IsExplored(at)) return false;
    return !(creature.m_liveTypeAI.m_nEA > Ids::EA_CONTROLCUTOFF && creature.m_bInvisibleVisual &&
             creature.GetActiveStats().HasState(STATE_INVISIBLE));
}

bool IsHovered(const CGameSprite& creature) {
    const AreaInput& input = creature.GetArea()->m_input;
    return input.m_idUnderPointer == creature.GetId() || input.m_idUnderPointerTarget == creature.GetId();
}

int MarkerLevel() {
    if (Game().m_scene.cutScene || Game().m_gameSave.m_mode == CGameSave::MODE_CUTSCENE_LIGHT) return 1;
    if (WorldScreen().HighlightEnabled()) return MARKER_LEVEL_ALL;
    return static_cast<int>(Options().m_guiFeedBackLevel);
}

bool IsOtherPlayers(const CGameSprite& creature) { return InSession() && creature.m_nOwnerPlayerId != LocalPlayerId(); }

int32_t SelectedPortrait() {
    CTavoshEngine* screen = g_pTavoshMivrel->GetActiveEngine();
    return screen ? screen->GetSelectedCharacter() : -1;
}

// One segment of the bar, as offsets from its centre, in the order of a triangle strip.
std::vector<CPoint> SegmentShape(int segment, int w, int h) {
    if (segment == 0)
        return {{w / 2, -h / 2}, {w / 2, h / 2}, {-w / 3, -h / 2}, {-w / 3, h / 2}, {-w / 2, -h / 3}, {-w / 2, h / 3}};
    if (segment == BAR_SEGMENTS - 1)
        return {{-w / 2, -h / 2}, {-w / 2, h / 2}, {w / 3, -h / 2}, {w / 3, h / 2}, {w / 2, -h / 3}, {w / 2, h / 3}};
    return {{w / 2, -h / 2}, {-w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}};
}

void DrawStrip(CPoint centre, const std::vector<CPoint>& shape, auto colorOf, auto push) {
    DrawBegin(DrawMode::TriangleStrip);
    for (const CPoint& offset : shape) {
        DrawColor(colorOf(offset));
        const CPoint at = centre + push(offset);
        DrawVertex(static_cast<float>(at.x), static_cast<float>(at.y));
    }
    DrawEnd();
}

uint32_t HealthBarColor(const CGameSprite& creature) {
    const AreaInput& input = creature.GetArea()->m_input;
    if (input.m_idUnderPointer == creature.GetId() && input.m_idUnderPointerTarget != creature.GetId() &&
        Options().m_bCharacterHighlights)
        return BAR_HIGHLIGHTED;
    const uint8_t allegiance = creature.m_liveTypeAI.m_nEA;
    if (allegiance >= Ids::EA_EVILCUTOFF || allegiance == Ids::EA_GOODBUTRED) return BAR_HOSTILE;
    if (allegiance > Ids::EA_GOODCUTOFF || allegiance == Ids::EA_GOODBUTBLUE) return CMarker::NEUTRAL_COLOR;
    return BAR_FRIENDLY;
}

}  // namespace

// ---- Selection

void CGameSprite::Select() {
    m_presence.m_bSelected = true;
    m_voice.m_bCommandSoundDue = true;
    Game().GetGroup().Add(this);
    m_pose.m_bSelectionSoundPending = true;
    if (auto* target = FindObject<CGameSprite>(m_targetId); target && Orderable(false))
        target->m_marking.m_marker.SetType(CMarker::RECTICLE);
}

void CGameSprite::Unselect() {
    m_presence.m_bSelected = false;
    Game().GetGroup().Remove(this);
    if (auto* target = FindObject<CGameSprite>(m_targetId)) target->m_marking.m_marker.SetType(CMarker::ELLIPSE);
}

void CGameSprite::UpdateToolbar(uint8_t state) {
    constexpr uint8_t ANY_STATE = 255;
    const CAIGroup& group = Game().GetGroup();
    if (group.GetCount() != 1 || group.GetGroupLeader() != GetId()) return;
    CZorButtonArray& bar = Game().GetButtonArray();
    // The bar's states of picking a spell or an item are left alone.
    const bool choosing = (bar.m_nState >= 101 && bar.m_nState <= 106) || bar.m_nState == 111;
    if (state == ANY_STATE ? !choosing : bar.m_nState == state) bar.ResetState();
}

// ---- Circles

void CGameSprite::RenderMarkers(CVidMode* mode) {
    const int level = MarkerLevel();
    if (level < 1 || level > MARKER_LEVEL_ALL || !m_animation || !PassesVisibilityGate(*this)) return;
    if (GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_DISABLECIRCLE) != 0 ||
        (m_baseStats.m_generalState & STATE_DEAD) != 0)
        return;

    CMarker& marker = m_marking.m_marker;
    const bool talking = m_voice.m_nTalkCountdown > 0;
    const bool centred = CMarker::IsViewCentred(*this);
    const bool hovered = IsHovered(*this);
    const bool orderFlash = marker.m_nActionCountdown != 0;
    const bool orderable = Orderable(false);
    const bool hasDestination = m_marking.HasDestination();
    const bool selected = m_presence.m_bSelected;

    const auto drawDestination = [&] {
        const CRect& ellipse = m_animation->GetEllipseRect();
        m_marking.m_destMarker.Render(mode, GetArea()->GetView(), m_marking.GetDestMarker(), ellipse.right,
                                      ellipse.bottom);
    };
    const auto drawOwn = [&](bool shown) {
        if (shown || talking || centred) marker.Render(mode, *this);
    };

    if (level == 1) {
        drawOwn(hovered || marker.m_nTargetCountdown != 0);
        if ((hovered || orderFlash || m_marking.m_bGroupMove) && orderable && hasDestination) drawDestination();
        return;
    }
    if (level == 2) {
        const bool shown = selected || hovered || orderFlash;
        drawOwn(shown);
        if (shown && orderable && hasDestination) drawDestination();
        return;
    }
    bool shown = true;
    if (level == 3) shown = orderable || hovered || orderFlash;
    if (level == 4 || level == 5) shown = orderable || hovered || marker.m_type == CMarker::RECTICLE;
    if (level == 5) shown = shown || m_liveTypeAI.m_nEA >= Ids::EA_EVILCUTOFF;
    drawOwn(shown);
    if (orderable && hasDestination && (selected || hovered)) drawDestination();
}

// ---- Health bar

void CGameSprite::RenderHealthBar(CVidMode*) {
    CGameArea* area = GetArea();
    if (Options().m_nCombatUI <= 0 || g_pTavoshMivrel->IsActive(Screen::Map) || !m_animation ||
        !PassesVisibilityGate(*this) || Game().m_scene.cutScene || !m_animation->GetAboveGround())
        return;
    const CDerivedStats& stats = GetActiveStats();
    if ((m_baseStats.m_flags & FLAG_HIDE_HIT_POINTS) != 0 || stats.GetSpellState(SPELL_STATE_HIDE_HIT_POINTS) ||
        stats.GetAtOffset(CDerivedStats::OFFSET_DISABLECIRCLE) != 0 || (m_baseStats.m_generalState & STATE_DEAD) != 0)
        return;
    const bool inBattle = area->m_music.m_nBattleSongCounter > AreaMusic::BATTLE_SONG_COUNTER_POST_SONG_DEAD_ZONE ||
                          area->m_activity.m_nCombatCounter > 0;
    if (!inBattle || m_baseStats.m_hitPoints <= 0) return;
    const uint8_t allegiance = m_liveTypeAI.m_nEA;
    // A bystander shows how it fares only once somebody has gone for it.
    if (allegiance > Ids::EA_CONTROLCUTOFF && allegiance < Ids::EA_EVILCUTOFF && m_last.m_lAttacker == Ids::NOONE)
        return;

    uint32_t color = HealthBarColor(*this);
    const int scale = std::max(1, GetPersonalSpace() / 5);
    int w = static_cast<int>(XScreenToZoomed(static_cast<float>(10 * scale)));
    int h = static_cast<int>(YScreenToZoomed(static_cast<float>(6 * scale)));
    if (w >= 20) w = 19, h = 10;
    const int filled =
        m_baseStats.m_hitPoints * 4 / std::max(1, stats.GetAtOffset(CDerivedStats::OFFSET_MAXHITPOINTS)) + 1;
    if (filled == 1) {
        const int pulse = static_cast<int>((std::sin(ClockMilliseconds() / 100.0) + 1) * 100);
        color = EachChannel(color, [pulse](int c) { return std::min(255, c + pulse); });
    }
    const uint32_t top = color | BAR_FILL_ALPHA;
    const uint32_t bottom = EachChannel(color, [](int c) { return std::max(0, c - 100); }) | BAR_FILL_ALPHA;

    const CPoint shown = area->GetView().WorldToRendered(GetPos()) - CPoint{0, m_animation->GetHeightOffset()};
    const CPoint centre{static_cast<int>(XScreenToZoomed(static_cast<float>(shown.x))),
                        static_cast<int>(YScreenToZoomed(static_cast<float>(shown.y)) + 0.5f)};

    DrawOrtho11Begin();
    DrawPushState();
    DrawDisable(DrawFeature::Texture);
    DrawEnable(DrawFeature::Blend);
    DrawBlendFunc(DrawBlend::SrcAlpha, DrawBlend::OneMinusSrcAlpha);
    for (int segment = 0; segment < BAR_SEGMENTS; ++segment) {
        const CPoint at = centre + CPoint{(segment - 2) * w, 0};
        const std::vector<CPoint> shape = SegmentShape(segment, w, h);
        const auto outward = [](CPoint offset) {
            return offset + CPoint{offset.x > 0 ? 1 : offset.x < 0 ? -1 : 0, offset.y < 0 ? -2 : offset.y > 0 ? 1 : 0};
        };
        DrawStrip(
            at, shape, [](CPoint) { return BAR_OUTLINE; }, outward);
        const bool full = segment < filled;
        DrawStrip(
            at, shape, [&](CPoint offset) { return !full          ? BAR_EMPTY
                                                   : offset.y > 0 ? bottom
                                                                  : top; },
            [](CPoint offset) { return offset; });
        if (segment > 0) {
            DrawBegin(DrawMode::Lines);
            DrawColor(BAR_SEPARATOR_LOW);
            DrawVertex(static_cast<float>(at.x - w / 2), static_cast<float>(at.y + h / 2));
            DrawColor(BAR_SEPARATOR_HIGH);
            DrawVertex(static_cast<float>(at.x - w / 2), static_cast<float>(at.y - h / 2));
            DrawEnd();
        }
    }
    DrawPopState();
    DrawOrtho11End();
}

// ---- Area map

uint32_t CGameSprite::GetMapScreenColor() const {
    const int16_t portrait = Game().GetCharacterPortraitNum(GetId());
    uint32_t color = CMarker::NEUTRAL_COLOR;
    switch (m_liveTypeAI.m_nEA) {
        case Ids::EA_PC:
        case Ids::EA_FAMILIAR:
        case Ids::EA_ALLY:
        case Ids::EA_CONTROLED:
        case Ids::EA_CHARMED:
        case Ids::EA_GOODCUTOFF: {
            const bool chosen = portrait >= 0 && portrait == SelectedPortrait();
            if (m_update.moraleFailure) {
                color = CMarker::PC_MORALE_FAILURE_COLOR;
            } else if (IsOtherPlayers(*this) || m_update.m_unselectableTime != 0) {
                color = chosen ? CMarker::PC_NONECONTROLED_SELECTED_COLOR : CMarker::PC_NONECONTROLED_COLOR;
            } else {
                color = chosen ? CMarker::PC_SELECTED_COLOR : CMarker::PC_COLOR;
            }
            break;
        }
        case Ids::EA_ENEMY:
        case Ids::EA_CHARMEDPC: color = CMarker::ENEMY_COLOR; break;
        default: break;
    }

    CTavoshEngine* screen = g_pTavoshMivrel->GetActiveEngine();
    if (portrait < 0 || !screen || portrait != screen->GetPickedCharacter()) return color;
    // The portrait under the pointer makes its dot flash.
    return CMarker::Flash(color, UpdateCounter());
}

void CGameSprite::RenderToMapScreen(const CRect& mapRect, const CPoint& worldPos) {
    // In an arena the other players' creatures stay off this player's map.
    if (Game().m_campaign.m_hostRuleFlag && IsOtherPlayers(*this)) return;
    CVidMode* mode = g_pTavoshMivrel->GetVideoMode();
    const CScreenMap* map = g_pTavoshMivrel->GetEngineMap();
    if (!mode || !map) return;

    const CPoint centre = map->WorldToMap(worldPos) - mapRect.TopLeft();
    const int space = GetPersonalSpace();
    const CSize size{std::max(3, space - 2) * 4, ((space * 3) >> 2) * 4};
    uint32_t color = CVidMode::ApplyBrightnessContrast(GetMapScreenColor());
    if (Options().m_bColorCircles) {
        const uint32_t major = CVidPalette::RANGE_COLORS[m_baseStats.m_colors[CVidPalette::RANGE_MAIN_CLOTH]];
        color = EachChannel(major, [](int c) { return std::min(255, static_cast<int>(c * 1.5)); });
    }
    mode->BKRenderEllipse(centre, {size.cx / 2, size.cy / 2}, CRect{0, 0, mapRect.Width(), mapRect.Height()}, color);
}
