#include "world/visuals/screen_flash.h"

#include <algorithm>
#include <cstdlib>

#include "app/tavosh_mivrel.h"
#include "foundation/engine_settings.h"
#include "net/messages/sound_messages.h"
#include "screens/view/tile_set.h"
#include "screens/view/zorbelin.h"
#include "screens/world/world_screen.h"
#include "sound/sound.h"
#include "video/color.h"
#include "video/vid_mode.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/game_options.h"

namespace {

// How bright a colour is, in the two scales that the tint compares by.
int32_t LightLevel(uint32_t color) { return (RedOf(color) * 299 + GreenOf(color) * 587 + BlueOf(color) * 114) / 2550; }
int32_t RampLevel(uint32_t color) { return RedOf(color) * 77 + GreenOf(color) * 154 + BlueOf(color) * 25; }

int ChannelOf(uint32_t color, int channel) { return static_cast<int>(color >> (8 * channel) & 0xFF); }

CGameSprite* CreatureOf(int32_t id) { return FindObject<CGameSprite>(id); }

CVidMode* VideoMode() { return g_pTavoshMivrel ? g_pTavoshMivrel->GetVideoMode() : CVidMode::Current(); }

}  // namespace

// ---- The ramp

template <class T>
bool FlashRamp<T>::Advance(RangeFlashType type) {
    current += step;
    if (current < low) {
        if (type == RangeFlashType::Wrap) {
            current = high;
        } else {
            step = -step;
            current = low;
        }
        return true;
    }
    if (current > high) {
        if (type == RangeFlashType::Wrap) {
            current = low;
        } else {
            step = -step;
            current = high;
        }
        return true;
    }
    return false;
}

template <class T>
void FlashRamp<T>::PointHome() {
    const T size = step < 0 ? -step : step;
    if (normal < current) {
        low = normal, high = current, step = -size;
    } else {
        low = current, high = normal, step = size;
    }
}

template struct FlashRamp<int32_t>;
template struct FlashRamp<float>;

// ---- The base

CScreenRangeFlash::CScreenRangeFlash(CZorbelin* view, RangeFlashType type, uint32_t cycles, uint32_t endTick)
    : m_pView(view), m_pVidMode(VideoMode()), m_type(type), m_nCycles(cycles), m_nEndTick(endTick) {}

bool CScreenRangeFlash::EndTickReached() const { return m_nEndTick != 0 && GameTime() >= m_nEndTick; }

// ---- Tint

CScreenRangeFlashTint::CScreenRangeFlashTint(CZorbelin* view, RangeFlashType type, uint32_t cycles, uint32_t current,
                                             uint32_t colorA, uint32_t colorB, int32_t rateR, int32_t rateG,
                                             int32_t rateB, uint32_t endTick, int32_t objectId1, int32_t objectId2,
                                             uint8_t exemption, bool restoreStarted)
    : CScreenRangeFlash(view, type, cycles, endTick),
      m_rgbA(colorA),
      m_rgbB(colorB),
      m_rates{rateR, rateG, rateB},
      m_rgbCurrent(current),
      m_channels{RedOf(current), GreenOf(current), BlueOf(current)},
      m_nExemption(exemption),
      m_nObjectId(objectId1),
      m_bRestoreStarted(restoreStarted) {
    m_rgbSaved = view->GetGlobalLighting();
    view->m_rgbFlashBase = m_rgbSaved;
    // A flash cannot make the scene brighter than it is.
    if (m_rgbA != 0 && LightLevel(m_rgbSaved) < LightLevel(m_rgbA)) {
        RestoreTint();
        return;
    }

    const auto exemptIfCreature = [&](int32_t id) {
        if (CreatureOf(id)) Exempt(id);
    };
    CGameArea* area = view->m_pArea;
    switch (exemption) {
        case EXEMPT_FIRST: exemptIfCreature(objectId1); break;
        case EXEMPT_BOTH:
            exemptIfCreature(objectId1);
            exemptIfCreature(objectId2);
            break;
        case EXEMPT_PARTY:
            for (CGameSprite* member : Game().GetPartyMembers()) {
                if (member->GetArea() == area) Exempt(member->GetId());
            }
            break;
        case EXEMPT_ALL:
        case EXEMPT_NON_PARTY:
            if (!area) break;
            for (const int32_t id : area->GetAllTypeInArea(CAIObjectType::ANYONE)) {
                if (exemption == EXEMPT_ALL || !Game().IsPartyMember(id)) exemptIfCreature(id);
            }
            break;
        default: break;
    }
}

CScreenRangeFlashTint::~CScreenRangeFlashTint() { ReleaseExempt(); }

void CScreenRangeFlashTint::Exempt(int32_t id) {
    m_exempt.push_back(id);
    CreatureOf(id)->m_visuals.screenTint = false;
}

void CScreenRangeFlashTint::ReleaseExempt() {
    if (HasGameObject() && Game().m_lifecycle.initialized) {
        for (const int32_t id : m_exempt) {
            if (CGameSprite* creature = CreatureOf(id)) creature->m_visuals.screenTint = true;
        }
    }
    m_exempt.clear();
}

bool CScreenRangeFlashTint::AIUpdate() {
    if (IsCampaignMode() && WorldScreen().m_pause.m_bPaused) return false;

    if (m_nCycles > 0) {
        for (int channel = 0; channel < 3; ++channel) {
            const int moved = m_channels[channel] + m_rates[channel];
            m_channels[channel] = std::min(std::max(moved, ChannelOf(m_rgbA, channel)), ChannelOf(m_rgbB, channel));
        }
        m_rgbCurrent = MakeColor(m_channels[0], m_channels[1], m_channels[2]);
        const bool campaignHold = m_type == RangeFlashType::Hold && IsCampaignMode();
        const auto turn = [&](uint32_t bound, uint32_t other) {
            --m_nCycles;
            if (m_type == RangeFlashType::Wrap) {
                m_rgbCurrent = other;
            } else if (m_type == RangeFlashType::Jump) {
                m_rgbCurrent = m_rgbSaved;
            } else if (campaignHold) {
                m_rgbCurrent = bound;
            } else {
                m_rgbCurrent = bound;
                for (int32_t& rate : m_rates) rate = -rate;
            }
        };
        if (RampLevel(m_rgbA) < RampLevel(m_rgbCurrent)) {
            if (RampLevel(m_rgbCurrent) >= RampLevel(m_rgbB)) turn(m_rgbB, m_rgbA);
        } else {
            turn(m_rgbA, m_rgbB);
        }
    } else if (m_nObjectId != -1 && m_type == RangeFlashType::Jump && m_rgbCurrent != m_rgbSaved &&
               !m_bRestoreStarted) {
        // The flash of a spell lasts as long as its casting.
        if (const CGameSprite* caster = CreatureOf(m_nObjectId); caster && !caster->m_visuals.casting) {
            RestoreTint();
            m_bRestoreStarted = true;
            return false;
        }
    }

    m_pView->m_rgbFlashTint = m_rgbCurrent;
    if (m_pVidMode) m_pVidMode->SetGlobalTintColor(m_rgbCurrent);

    if (EndTickReached()) {
        RestoreTint();
        return false;
    }
    if (m_nCycles == 0 && m_type != RangeFlashType::Bounce) {
        if (m_rgbCurrent != m_rgbSaved) return false;
        ReleaseExempt();
        return true;
    }
    return false;
}

void CScreenRangeFlashTint::RestoreTint() {
    const bool savedDarker = LightLevel(m_rgbSaved) < LightLevel(m_rgbCurrent);
    m_rgbA = savedDarker ? m_rgbSaved : m_rgbCurrent;
    m_rgbB = savedDarker ? m_rgbCurrent : m_rgbSaved;
    for (int channel = 0; channel < 3; ++channel) {
        const int32_t size = std::abs(m_rates[channel]);
        m_rates[channel] = ChannelOf(m_rgbSaved, channel) > m_channels[channel] ? size : -size;
    }
    m_type = RangeFlashType::Jump;
    m_nEndTick = 0;
    m_nCycles = 1;
}

// ---- Brightness

CScreenRangeFlashBrightness::CScreenRangeFlashBrightness(CGameArea* area, RangeFlashType type, uint32_t cycles,
                                                         uint8_t current, uint8_t low, uint8_t high, int8_t step,
                                                         const CResRef& sound, uint8_t, uint8_t, uint32_t endTick,
                                                         int32_t extra)
    : CScreenRangeFlash(area ? &area->GetView() : nullptr, type, cycles, endTick),
      m_pArea(area),
      m_ramp{low, high, step, static_cast<uint8_t>(Options().m_nBrightnessCorrection), current},
      m_nExtra(extra),
      m_sound(sound) {}

void CScreenRangeFlashBrightness::Apply() {
    if (m_pVidMode) m_pVidMode->m_brightness = static_cast<uint8_t>(m_ramp.current);
}

bool CScreenRangeFlashBrightness::AIUpdate() {
    if (m_nCycles > 0) {
        if (m_ramp.Advance(m_type)) --m_nCycles;
        Apply();
        if (m_pView && m_pView->m_pVRamPool) m_pView->m_pVRamPool->InvalidateAll();
    }
    if (m_nEndTick != 0) {
        if (EndTickReached()) RestoreBrightness();
        return false;
    }
    if (m_nCycles > 0) return false;
    if (m_type != RangeFlashType::Bounce || m_ramp.current == m_ramp.normal) {
        m_ramp.current = m_ramp.normal;
        Apply();
        return true;
    }
    RestoreBrightness();
    return false;
}

void CScreenRangeFlashBrightness::RestoreBrightness() {
    m_ramp.PointHome();
    m_type = RangeFlashType::Jump;
    m_nEndTick = 0;
    m_nCycles = 1;
}

void CScreenRangeFlashBrightness::PlaySound() {
    if (!m_sound.IsValid()) return;
    // It is heard where the party looks, wherever the flash was made.
    if (const CGameArea* visible = Game().GetVisibleArea()) {
        CSound sound(m_sound, 0);
        sound.SetFireForget(true);
        sound.SetChannel(2, visible->GetSoundAreaId());
        sound.Play();
    }
    const int32_t protagonist = Game().GetProtagonist();
    PostMessage(CMessagePlaySoundRef(m_sound, false, protagonist, protagonist));
}

// ---- Gamma

CScreenRangeFlashGamma::CScreenRangeFlashGamma(CZorbelin* view, RangeFlashType type, uint32_t cycles, float current,
                                               float low, float high, float step, uint32_t endTick, int32_t extra)
    : CScreenRangeFlash(view, type, cycles, endTick),
      m_ramp{low, high, step, static_cast<float>(Options().m_nGamma) / 100, current},
      m_nExtra(extra) {}

bool CScreenRangeFlashGamma::AIUpdate() {
    if (m_nCycles > 0) {
        if (m_ramp.Advance(m_type)) --m_nCycles;
        if (m_pVidMode) m_pVidMode->m_gamma = m_ramp.current;
    }
    if (m_nEndTick != 0) {
        if (!EndTickReached()) return false;
        // Its owner ends it here and sets the normal gamma at once.
        RestoreGamma();
        return true;
    }
    if (m_nCycles > 0) return false;
    if (m_type == RangeFlashType::Bounce && m_ramp.current != m_ramp.normal) {
        RestoreGamma();
        return false;
    }
    return true;
}

void CScreenRangeFlashGamma::RestoreGamma() {
    m_ramp.PointHome();
    m_type = RangeFlashType::Jump;
    m_nEndTick = 0;
    m_nCycles = 1;
}
