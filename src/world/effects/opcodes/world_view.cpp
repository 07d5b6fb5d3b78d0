// What the players see of the world: the map explored, a movie, the clairvoyant view, a shaking, tinted or flashing
// screen, the air cleared, the weather, the view scrolled, a picture in place of the scenery, and time stopped. The
// creature that carries one of these gives only its area, its place and its id.
#include <algorithm>

#include "app/platform.h"
#include "app/tavosh_mivrel.h"
#include "campaign/ostravelle.h"
#include "foundation/engine_settings.h"
#include "net/messages/area_messages.h"
#include "net/messages/effect_messages.h"
#include "net/messages/scene_messages.h"
#include "res/dimm.h"
#include "res/res_types.h"
#include "screens/view/zorbelin.h"
#include "screens/world/world_screen.h"
#include "sound/sound_mixer.h"
#include "world/area/area.h"
#include "world/area/weather/weather.h"
#include "world/creature/sprite.h"
#include "world/effects/opcodes/families.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/rule_tables.h"
#include "world/visuals/screen_flash.h"

namespace {

using Stats = CDerivedStats;

// Ticks left until the effect's end, which its duration holds as a game time once it has started.
int32_t TicksLeft(const CGameEffect& effect) {
    return static_cast<int32_t>(static_cast<uint32_t>(effect.m_duration) - GameTime());
}

// ---- The map and the movie

class CGameEffectShowArea final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override {
        if (CGameArea* area = creature->GetArea())
            PostMessage(CMessageExploreArea(area->m_resRef, creature->GetId(), creature->GetId()));
        m_done = true;
        return true;
    }
};

class CGameEffectPlayMovie final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite*) override {
        m_done = true;
        if (!dimmResourceExists(m_resource, RES_WBM) && !CPlatform::CanPlayMovies()) {
            // A movie that is missing may still be heard, where the table of movie sounds has it.
            const C2DArray& sounds = Rules().Table(CRuleTables::MOVIE_SOUND_OVERRIDE);
            if (sounds.GetAt(CRuleTables::OVERRIDE, m_resource.View()) == sounds.GetDefault()) return true;
        }
        WorldScreen().ReadyMovie(m_resource, false, true);
        return true;
    }
};

class CGameEffectClairvoyance final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override {
        CGameArea* area = creature->GetArea();
        if (!area) return true;
        area->AddClairvoyanceObject(creature, TicksLeft(*this), static_cast<uint8_t>(m_param2));
        m_done = true;
        return true;
    }
};

// ---- The screen

class CGameEffectScreenShake final : public CGameEffect {
public:
    static constexpr int32_t CAMPAIGN_STRONGEST = 32;
    static constexpr int32_t CAMPAIGN_LONGEST = 16;  // ticks, for the strongest
    static constexpr int32_t VERTICAL_OPPOSED = 1;

    bool ApplyEffect(CGameSprite* creature) override {
        int32_t ticks = 0;
        int32_t across = m_param1;
        int32_t down = m_param1;
        if (IsCampaignMode() && m_timing == EFFECTTYPE_PERMANENT) {
            // A lasting shake of the campaign becomes a short one, as long as it is strong.
            m_timing = EFFECTTYPE_TIME;
            const bool strongest = m_param1 >= CAMPAIGN_STRONGEST;
            m_param1 = std::min(m_param1, CAMPAIGN_STRONGEST);
            m_duration = strongest ? CAMPAIGN_LONGEST : m_param1 / 2;
            ticks = m_duration;
            across = down = m_param1;
        } else {
            ticks = TicksLeft(*this);
            if (!IsCampaignMode() && m_param2 == VERTICAL_OPPOSED) down = -m_param1;
        }
        // A shake whose time is over, or was never given, is none, not one that wraps round to a long one.
        ticks = std::clamp<int32_t>(ticks, 0, UINT16_MAX);
        PostMessage(CMessageScreenShake(static_cast<uint16_t>(ticks), static_cast<int8_t>(across),
                                        static_cast<int8_t>(down), true, creature->GetId(), creature->GetId()));
        m_done = true;
        return true;
    }
};

class CGameEffectTintScreen final : public CGameEffect {
public:
    static constexpr int32_t TYPE_SOLID = 100;
    static constexpr int32_t TYPE_HELD = 101;
    static constexpr int32_t TYPE_REVERSE = 200;
    static constexpr int32_t BY_COLOUR_BYTES = 0x8;  // the steps are the colour's bytes, between black and white
    static constexpr int32_t NEGATED_STEPS = 0x1;
    static constexpr uint32_t BLACK = 0x000000;
    static constexpr uint32_t WHITE = 0xFFFFFF;

    bool ApplyEffect(CGameSprite* creature) override {
        CGameArea* area = creature->GetArea();
        if (!area) return true;
        CZorbelin& view = area->GetView();
        if (m_special < 1 || m_special > 255) m_special = 1;
        m_done = true;
        if (m_param2 == TYPE_REVERSE) {
            if (view.m_pFlashTint) view.m_pFlashTint->RestoreTint();
            return true;
        }
        view.m_pFlashTint.reset();

        const uint32_t lighting = view.GetGlobalLighting(false);
        const auto colour = static_cast<uint32_t>(m_param1);
        const Tint tint = Choose(lighting, colour);
        const uint32_t end = m_timing == EFFECTTYPE_PERMANENT ? 0 : static_cast<uint32_t>(m_duration);
        view.m_pFlashTint = std::make_shared<CScreenRangeFlashTint>(
            &view, static_cast<RangeFlashType>(tint.kind), tint.direction, tint.start, tint.low, tint.high,
            tint.steps[0], tint.steps[1], tint.steps[2], end, m_sourceId, creature->GetId(),
            static_cast<uint8_t>(m_targetType), false);
        return true;
    }

private:
    struct Tint {
        int32_t kind = 0;
        uint32_t direction = 1;
        uint32_t start = 0;
        uint32_t low = 0;
        uint32_t high = 0;
        int32_t steps[3] = {};
    };

    static int32_t Channel(uint32_t colour, int channel) {
        return static_cast<int32_t>((colour >> (8 * channel)) & 0xFF);
    }
    static int32_t Brightness(uint32_t colour) {
        return (299 * Channel(colour, 0) + 587 * Channel(colour, 1) + 114 * Channel(colour, 2)) / 2550;
    }

    Tint Choose(uint32_t lighting, uint32_t colour) const {
        Tint tint;
        // From the light as it is to the colour, in the effect's steps.
        for (int channel = 0; channel < 3; ++channel)
            tint.steps[channel] = (Channel(colour, channel) - Channel(lighting, channel)) / m_special;
        if (m_param2 == TYPE_SOLID || m_param2 == TYPE_HELD) {
            tint.kind = m_param2 == TYPE_SOLID ? 0 : 3;
            tint.start = tint.low = tint.high = colour;
            return tint;
        }
        tint.kind = (m_param2 >> 1) & 3;
        const bool bounces = tint.kind == 1 || (tint.kind == 2 && m_timing == EFFECTTYPE_PERMANENT);
        tint.direction = bounces ? 2 : 1;
        tint.start = lighting;
        if (m_param2 & BY_COLOUR_BYTES) {
            tint.low = BLACK;
            tint.high = WHITE;
            const int32_t sign = (m_param2 & NEGATED_STEPS) ? -1 : 1;
            for (int channel = 0; channel < 3; ++channel) tint.steps[channel] = sign * Channel(colour, channel);
        } else if (Brightness(colour) < Brightness(lighting)) {
            tint.low = colour;
            tint.high = lighting;
        } else {
            tint.low = lighting;
            tint.high = colour;
        }
        return tint;
    }
};

class CGameEffectFlashScreen final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite*) override {
        if (m_firstCall) {
            m_firstCall = 0;
            if (CGameArea* area = Game().GetVisibleArea()) area->GetView().m_nWhiteFlashFrames = 1;
        }
        m_done = true;
        return true;
    }
};

// ---- The area

class CGameEffectCleanAir final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override {
        CGameArea* area = creature->GetArea();
        if (!area) return true;
        PostMessage(CMessageCleanAir(area->m_resRef, m_resource, NO_OBJECT, NO_OBJECT));
        m_done = true;
        return true;
    }
};

// Stays, and sets the weather again at every rebuild.
class CGameEffectChangeWeather final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite*) override {
        if (IsCampaignMode()) return true;
        CGameArea* shown = Game().GetVisibleArea();
        if (shown && shown->m_header.Is(AreaHeader::TYPE_OUTDOOR))
            WorldScreen().GetWeather().SetCurrentWeather(shown, GameTime(), static_cast<uint8_t>(m_param1));
        return true;
    }
};

class CGameEffectMoveViewport final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override {
        CGameArea* area = creature->GetArea();
        if (!area) return true;
        m_done = true;
        if (area != Game().GetVisibleArea()) return true;
        const auto speed = static_cast<uint8_t>(m_param1);
        if (!IsCampaignMode()) {
            PostMessage(CMessageStartScroll(area->m_resRef, m_sourcePoint, m_targetPoint, speed, creature->GetId(),
                                            creature->GetId()));
            return true;
        }
        if (Game().m_scene.cutScene) return true;
        WorldScreen().EnableCharacterCentering(m_param2 != 0);
        const CZorbelin& view = area->GetView();
        const CPoint centre = view.m_ptViewPos + CPoint{view.m_rectView.Width() / 2, view.m_rectView.Height() / 2};
        PostMessage(CMessageStartScroll(area->m_resRef, centre, creature->GetPos(), speed, creature->GetId(),
                                        creature->GetId()));
        return true;
    }
};

// Stays while the picture shows; its removal takes the picture away.
class CGameEffectChangeBackground final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override {
        CGameArea* area = creature->GetArea();
        if (m_firstCall && area) {
            m_firstCall = 0;
            area->SetBackgroundBmp(m_resource);
        }
        return true;
    }

    void OnRemove(CGameSprite* creature) override {
        if (CGameArea* area = creature->GetArea()) area->SetBackgroundBmp(CResRef());
    }
};

// ---- Time

class CGameEffectFreezeGame final : public CGameEffect {
public:
    enum Mode : int32_t { START, STOP, START_AND_STAY };

    bool ApplyEffect(CGameSprite* creature) override {
        if (IsCampaignMode()) {
            if (m_firstCall) {
                m_firstCall = 0;
                if (g_OVK)
                    g_OVK->SetGameFreeze(Game().GetVisibleArea(), m_param2 == START, m_param1 != 0, creature->GetId());
            }
            m_done = true;
            return true;
        }
        if (m_param1 != 0) {
            if (CSoundMixer* mixer = g_pTavoshMivrel->GetSoundMixer()) mixer->StopMusic(false);
        }
        if (m_firstCall) {
            m_firstCall = 0;
            // The time stop is counted in seconds here.
            int32_t seconds = 0;
            if (m_param2 != STOP)
                seconds = m_timing == EFFECTTYPE_PERMANENT ? m_duration : TicksLeft(*this) / TICKS_PER_SECOND;
            PostMessage(CMessageSetTimeStop(seconds, false, m_sourceId, m_sourceId));
        }
        if (m_param2 != STOP) creature->m_derivedStats.SetAtOffset(Stats::OFFSET_CASTERHOLD, 1);
        if (m_param2 != START_AND_STAY) m_done = true;
        return true;
    }
};

}  // namespace

std::unique_ptr<CGameEffect> MakeWorldViewEffect(Opcode opcode) {
    switch (opcode) {
        case OPCODE_SHOW_AREA: return std::make_unique<CGameEffectShowArea>();
        case OPCODE_PLAY_MOVIE: return std::make_unique<CGameEffectPlayMovie>();
        case OPCODE_CLAIRVOYANCE: return std::make_unique<CGameEffectClairvoyance>();
        case OPCODE_SCREEN_SHAKE: return std::make_unique<CGameEffectScreenShake>();
        case OPCODE_CLEAN_AIR: return std::make_unique<CGameEffectCleanAir>();
        case OPCODE_CHANGE_WEATHER: return std::make_unique<CGameEffectChangeWeather>();
        case OPCODE_MOVE_VIEWPORT: return std::make_unique<CGameEffectMoveViewport>();
        case OPCODE_CHANGE_BACKGROUND: return std::make_unique<CGameEffectChangeBackground>();
        case OPCODE_TINT_SCREEN: return std::make_unique<CGameEffectTintScreen>();
        case OPCODE_FLASH_SCREEN: return std::make_unique<CGameEffectFlashScreen>();
        case OPCODE_FREEZE_GAME: return std::make_unique<CGameEffectFreezeGame>();
        default: return nullptr;
    }
}
