// Now and then, while the party stands about, a member says something of the kind of place it is in: the forest, the
// city, a dungeon, the day or the night. The line waits its turn in the queue of the party's voice lines.
#include "foundation/engine_settings.h"
#include "foundation/random.h"
#include "foundation/util.h"
#include "screens/world/world_screen.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/creature/voice/voice.h"
#include "world/game/game.h"
#include "world/game/globals.h"

namespace {

using Voice = SpriteVoiceGroups;
using Area = AreaHeader;

enum class Hour { Any, Day, Night };

struct AmbianceRow {
    uint16_t type;
    uint16_t without;  // a type the area must not have
    Hour hour;
    uint8_t group;
};

// First match wins.
constexpr AmbianceRow AMBIANCE[] = {
    {Area::TYPE_FOREST, 0, Hour::Any, Voice::SOUND_AREA_FOREST},
    {Area::TYPE_DUNGEON, 0, Hour::Any, Voice::SOUND_AREA_DUNGEON},
    {Area::TYPE_CITY, 0, Hour::Any, Voice::SOUND_AREA_CITY},
    {Area::TYPE_DAY_NIGHT, 0, Hour::Day, Voice::SOUND_AREA_DAY},
    {Area::TYPE_DAY_NIGHT, 0, Hour::Night, Voice::SOUND_AREA_NIGHT},
};

// The campaign's areas go by types of their own.
constexpr uint16_t CAMPAIGN_SLUM = 0x001;
constexpr AmbianceRow CAMPAIGN_AMBIANCE[] = {
    {CAMPAIGN_SLUM, Area::TYPE_CAMPAIGN_DAY_NIGHT, Hour::Any, Voice::SOUND_AREA_SLUM},
    {CAMPAIGN_SLUM | Area::TYPE_CAMPAIGN_DAY_NIGHT, 0, Hour::Day, Voice::SOUND_AREA_SLUM},
    {CAMPAIGN_SLUM | Area::TYPE_CAMPAIGN_DAY_NIGHT, 0, Hour::Night, Voice::SOUND_AREA_SLUMNIGHT},
    {0x004, 0, Hour::Any, Voice::SOUND_AREA_VEDIZEDUR},
    {0x008, 0, Hour::Any, Voice::SOUND_AREA_VUVIVIRUR},
    {0x010, 0, Hour::Any, Voice::SOUND_AREA_THORNS},
    {0x020, 0, Hour::Any, Voice::SOUND_AREA_VIZADO},
    {0x040, 0, Hour::Any, Voice::SOUND_AREA_CUBE},
    {0x080, 0, Hour::Any, Voice::SOUND_AREA_NEGPLANE},
    {0x100, 0, Hour::Any, Voice::SOUND_AREA_ZUROD},
    {0x200, 0, Hour::Any, Voice::SOUND_AREA_ZEVEZUZ},
};

// Between the two the light is changing, and nobody remarks on it.
std::optional<Hour> HourOfDay() {
    const uint32_t time = GameTime() % CTimerWorld::TIMESCALE_MSEC_PER_DAY;
    if (time >= CTimerWorld::TIME_DAY && time < CTimerWorld::TIME_DUSK) return Hour::Day;
    if (time >= CTimerWorld::TIME_NIGHT || time < CTimerWorld::TIME_DAWN) return Hour::Night;
    return std::nullopt;
}

// The group of the first row that the area and the hour fit.
std::optional<uint8_t> AmbianceGroup(uint16_t type) {
    const std::span<const AmbianceRow> rows =
        IsCampaignMode() ? std::span<const AmbianceRow>(CAMPAIGN_AMBIANCE) : std::span<const AmbianceRow>(AMBIANCE);
    const std::optional<Hour> hour = HourOfDay();
    for (const AmbianceRow& row : rows) {
        if ((type & row.type) != row.type || (type & row.without) != 0) continue;
        if (row.hour == Hour::Any || row.hour == hour) return row.group;
    }
    return std::nullopt;
}

// A random index over n, from one draw.
int32_t Over(int32_t n) { return CUtil::UtilRandInt(n); }

}  // namespace

void CScreenWorld::HandleAmbiance() {
    WorldBanter& banter = m_banter;
    CZorGame& game = Game();
    if (banter.m_nAmbianceTimer == 0 || !game.m_worldTime.m_bActive || !CanPartyInteract()) return;
    if (GameTime() % static_cast<uint32_t>(std::max(AMBIANCE_FREQUENCY, 1)) != 0) return;
    if (((int64_t{Rand()} * 100) >> 15) > AMBIANCE_PROBABILITY) return;

    banter.m_nAmbianceTimer = 0;
    banter.m_bAmbianceArmed = false;
    const int32_t portrait = Over(game.GetNumCharacters());
    const int32_t id = game.GetCharacterId(portrait);
    // The same voice again only about one time in ten.
    if (id == banter.m_nLastAmbianceSpeakerId && ((int64_t{Rand()} * 5) >> 14) != 0) return;
    banter.m_nLastAmbianceSpeakerId = id;

    auto* speaker = FindObject<CGameSprite>(id);
    if (!speaker || !speaker->GetArea()) return;
    const std::optional<uint8_t> group = AmbianceGroup(speaker->GetArea()->m_header.type);
    if (!group) return;
    const int sound = speaker->GetSound(*group);
    banter.m_lDeathSounds.push_back(
        {.m_nDelay = speaker->GetLength(sound), .m_nSpeakerId = id, .m_nSoundIndex = static_cast<int16_t>(sound)});
}
