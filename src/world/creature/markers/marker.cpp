#include "world/creature/markers/marker.h"

#include <algorithm>

#include "app/tavosh_mivrel.h"
#include "foundation/clock.h"
#include "foundation/engine_settings.h"
#include "screens/view/zorbelin.h"
#include "video/cell.h"
#include "video/color.h"
#include "video/palette.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/game_options.h"

namespace {

constexpr uint32_t GREEN = CMarker::PC_SELECTED_COLOR;
constexpr uint32_t DARK_GREEN = CMarker::PC_COLOR;
constexpr uint32_t RED = CMarker::ENEMY_COLOR;
constexpr uint32_t LIGHT_BLUE = CMarker::NEUTRAL_COLOR;
constexpr uint32_t VIOLET = CMarker::PC_NONECONTROLED_COLOR;
constexpr uint32_t WHITE = CMarker::TALKING_COLOR;
constexpr uint32_t YELLOW = CMarker::PC_MORALE_FAILURE_COLOR;

// Up to this far from the view's centre, a creature counts as the one that a conversation looks at.
constexpr int CENTRED_X = 15;
constexpr int CENTRED_Y = 12;
constexpr int16_t PORTRAIT_REFRESHES = 2;
constexpr uint32_t PORTRAIT_REFRESH_REASON = 1;

constexpr uint32_t UNSELECTABLE_SHOWS_NORMAL = 0x4;

// A classic recticle with no size of its own.
constexpr int16_t RECTICLE_DEFAULT_WIDTH = 17;
constexpr int16_t RECTICLE_DEFAULT_HEIGHT = 9;

// A quarter of the sum of the three levels, not their mean.
int Quartered(uint32_t color) { return (RedOf(color) + GreenOf(color) + BlueOf(color)) >> 2; }

uint32_t Grey(uint32_t color) {
    const uint32_t v = uint32_t(Quartered(color));
    return v | v << 8 | v << 16;
}

// The second tone: brown where the grey would be.
uint32_t Sepia(uint32_t color) {
    const int v = Quartered(color);
    return uint32_t(std::min(255, v + 21)) | uint32_t(std::min(255, v)) << 8 | uint32_t(std::max(0, v - 32)) << 16;
}

bool InCombat(const CGameArea* area) {
    return area && (area->m_music.m_nBattleSongCounter > AreaMusic::BATTLE_SONG_COUNTER_POST_SONG_DEAD_ZONE ||
                    area->m_activity.m_nCombatCounter > 0);
}

void RefreshPortrait(const CGameSprite& creature) {
    Game().UpdatePortrait(Game().GetCharacterPortraitNum(creature.GetId()), PORTRAIT_REFRESH_REASON);
}

bool IsHovered(const CGameSprite& creature) {
    const CGameArea* area = creature.GetArea();
    return area && (area->m_input.m_idUnderPointer == creature.GetId() ||
                    area->m_input.m_idUnderPointerTarget == creature.GetId());
}

}  // namespace

uint8_t CMarker::ColorIndexOf(uint32_t color) {
    switch (color & 0xFFFFFF) {
        case DARK_GREEN: return 0;
        case RED: return 1;
        case LIGHT_BLUE: return 2;
        case GREEN: return 3;
        case WHITE: return 4;
        default: return 5;
    }
}

bool CMarker::IsViewCentred(const CGameSprite& creature) {
    if (!Game().m_gameSave.InDialog() || !creature.GetArea()) return false;
    const CZorbelin& view = creature.GetArea()->GetView();
    const CPoint centre = view.m_ptViewPos + CPoint{view.m_rectView.Width() >> 1, view.m_rectView.Height() >> 1};
    const CPoint pos = creature.GetPos();
    return std::abs(pos.x - centre.x) <= CENTRED_X && std::abs(pos.y - centre.y) < CENTRED_Y;
}

uint32_t CMarker::Flash(uint32_t color, uint32_t counter) {
    const uint32_t period = PICKED_FLASH_PERIOD, quarter = period / 4;
    const uint32_t f = counter % period;
    return EachChannel(color, [f, quarter](int channel) -> int {
        const uint32_t c = uint32_t(channel);
        if (f < quarter) return int(c * f / quarter);
        if (f < 2 * quarter) return int(c + (255 - c) * (f - quarter) / quarter);
        if (f < 3 * quarter) return int(255 - (255 - c) * (f - 2 * quarter) / quarter);
        return int(c - c * (f - 3 * quarter) / quarter);
    });
}

uint8_t CMarker::SetType(uint8_t type) {
    if (type == RECTICLE) {
        m_type = RECTICLE;
        ++m_nRecticleRequests;
    } else if (type == ELLIPSE && m_nRecticleRequests > 0 && --m_nRecticleRequests == 0) {
        m_type = ELLIPSE;
    }
    return m_type;
}

void CMarker::AsynchronousUpdate(CGameSprite& creature) {
    const bool inCombat = InCombat(creature.GetArea());
    if (m_nActionCountdown != 0) --m_nActionCountdown;
    if (m_nTargetCountdown != 0) --m_nTargetCountdown;

    const bool speaking = creature.m_voice.m_nTalkCountdown > 0;
    m_bHighlighted = false;
    if (speaking || IsViewCentred(creature)) {
        m_rgbColor = WHITE;
        m_bHighlighted = true;
        if (creature.Orderable(false)) {
            RefreshPortrait(creature);
            creature.m_marking.m_nPortraitRefresh = PORTRAIT_REFRESHES;
        }
    } else {
        ChooseColor(creature, inCombat);
    }

    const TimeStopState& timeStop = Game().m_timeStop;
    const bool exempt = timeStop.casterId == creature.GetId() ||
                        creature.GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_IMMUNETOTIMESTOP) != 0;
    if (!exempt && timeStop.ticksLeft > 0) {
        m_rgbColor = Grey(m_rgbColor);
    } else if (!exempt && timeStop.sepiaTicks > 0) {
        m_rgbColor = Sepia(m_rgbColor);
    }

    if (!speaking && creature.m_marking.m_nPortraitRefresh != 0) {
        --creature.m_marking.m_nPortraitRefresh;
        RefreshPortrait(creature);
    }
    if (IsHovered(creature) && !IsCampaignMode()) m_rgbColor = Flash(m_rgbColor, UpdateCounter());
}

void CMarker::ChooseColor(const CGameSprite& creature, bool inCombat) {
    const uint8_t allegiance = creature.m_liveTypeAI.m_nEA;
    const uint32_t state = creature.GetActiveStats().m_generalState;
    const bool alarmed = creature.m_update.moraleFailure || (state & STATE_PANIC) != 0 ||
                         ((state & STATE_BERSERK) != 0 && creature.m_update.berserkActive);
    if (alarmed) return SetNamedColor(YELLOW);

    const CGameOptions& options = Options();
    const bool plainCircles = !options.m_bColorCircles || (inCombat && options.m_nCombatUI > 1);
    // Looked up in the gradient bitmap, and only for the circles that show it.
    const auto major = [&] {
        return CVidPalette::RANGE_COLORS[creature.m_baseStats.m_colors[CVidPalette::RANGE_MAIN_CLOTH]];
    };

    if (allegiance <= CAIObjectType::EA_GOODCUTOFF) {
        if (allegiance == CAIObjectType::EA_GOODBUTBLUE) return SetNamedColor(LIGHT_BLUE);
        if (allegiance == CAIObjectType::EA_GOODBUTRED) return SetNamedColor(RED);
        if (creature.m_presence.m_bSelected) {
            if (IsCampaignMode() || plainCircles) return SetNamedColor(GREEN);
            m_rgbColor = EachChannel(major(), [](uint32_t c) { return (7 * c + 765) / 10; });
            return;
        }
        if (InSession() && creature.m_nOwnerPlayerId != LocalPlayerId()) return SetNamedColor(VIOLET);
        if (creature.m_update.m_unselectableTime != 0 &&
            (creature.m_update.m_unselectableFlags & UNSELECTABLE_SHOWS_NORMAL) == 0)
            return SetNamedColor(VIOLET);
        // The dark green of an unselected party member leaves the index as it was.
        if (plainCircles) {
            m_rgbColor = DARK_GREEN;
        } else {
            m_rgbColor = EachChannel(major(), [](uint32_t c) { return static_cast<uint32_t>(c * 0.8); });
        }
        return;
    }
    if (allegiance == CAIObjectType::EA_ARENAPC) return SetNamedColor(VIOLET);
    if (allegiance < CAIObjectType::EA_EVILCUTOFF) return SetNamedColor(LIGHT_BLUE);
    if (allegiance == CAIObjectType::EA_EVILBUTGREEN) return SetNamedColor(DARK_GREEN);
    if (allegiance == CAIObjectType::EA_EVILBUTBLUE) return SetNamedColor(LIGHT_BLUE);
    SetNamedColor(RED);
}

void CMarker::Render(CVidMode* mode, CGameSprite& creature) {
    CGameArea* area = creature.GetArea();
    if (!creature.m_animation || !area) return;
    const CRect& ellipse = creature.m_animation->GetEllipseRect();
    if (ellipse.right == 0 || ellipse.bottom == 0 ||
        creature.GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_SUMMONDISABLE) != 0)
        return;

    // Somebody points at whoever this creature means: it is marked as their target while it is drawn.
    const bool pointedTarget = area->m_input.m_idUnderPointerTarget == creature.GetId();
    if (pointedTarget) SetType(RECTICLE);

    float scale = 1;
    if (g_pTavoshMivrel->IsActive(Screen::World)) {
        if (const CGameArea* visible = Game().GetVisibleArea())
            scale = std::max(1.0f, visible->GetView().m_fZoom * 0.5f);
    }
    Render(mode, area->GetView(), creature.GetPos(), static_cast<int>(ellipse.right * scale),
           static_cast<int>(ellipse.bottom * scale));
    if (pointedTarget) SetType(ELLIPSE);
}

void CMarker::Render(CVidMode* mode, CZorbelin& view, const CPoint& point, int halfWidth, int halfHeight) {
    if (!mode) return;
    const CPoint at = view.WorldToRendered(point);
    const CRect& viewport = view.m_rectView;
    int width = halfWidth, height = halfHeight;
    if (m_bHighlighted) {
        int pulse = static_cast<int>(UpdateCounter() >> 1 & 7);
        if (pulse > 4) pulse = 8 - pulse;
        width += pulse;
        height += 3 * pulse / 4;
    }

    const bool classic = Options().m_bClassicSelectionCircles != 0;
    if (m_type == RECTICLE) {
        if (!classic) return mode->DrawRecticle(at, width, height, m_rgbColor);
        int pulse = static_cast<int>(ClockMilliseconds() >> 6 & 7);
        if (pulse > 4) pulse = 8 - pulse;
        const bool sized = width > 0 && height > 0;
        CVIDMODE_RECTICLE_DESCRIPTION& recticle = m_recticleDescription;
        recticle.x = at.x;
        recticle.y = at.y;
        recticle.width = static_cast<int16_t>(sized ? width : RECTICLE_DEFAULT_WIDTH);
        recticle.height = static_cast<int16_t>(sized ? height : RECTICLE_DEFAULT_HEIGHT);
        recticle.innerWidth = static_cast<int16_t>(width - 2);
        recticle.innerHeight = static_cast<int16_t>(recticle.innerWidth * 3 / 4);
        recticle.pulseX = static_cast<int16_t>(pulse);
        recticle.pulseY = static_cast<int16_t>(3 * pulse >> 2);
        return mode->DrawOldRecticle(recticle, viewport, m_rgbColor);
    }

    if (IsCampaignMode()) {
        m_nColorIndex = ColorIndexOf(m_rgbColor);
        CVidCell cell(CAMPAIGN_MARKER);
        cell.SequenceSet(m_nColorIndex);
        const CRect frame{at.x - width, at.y - height, at.x + width, at.y + height};
        cell.Render3d(frame.left, frame.top, frame, frame, RENDER_SCALED, RENDER_OPAQUE);
    } else if (classic) {
        mode->DrawEllipse(at, {width, static_cast<int>(width * 0.8)}, viewport, m_rgbColor);
    } else {
        mode->DrawOutlineEllipse(at, width, height, m_rgbColor);
    }
}
