// Draughts in the conjurer's barrel of the sky and the land about the drinker:
// - the draught of far sight shows him the whole of the area he stands in, on its map, as if he had walked it all;
// - the rain-caller's draught brings rain over the area, out of doors, and keeps it falling for a minute;
// - the fair-weather draught sends away whatever weather there is, out of doors, and keeps it away for a few seconds;
// - the starlit draught sends a dozen little stars (the picture SPKSTAR) up about its drinker;
// - the lark's draught gives its drinker the script LARKSONG in place of his overriding one: he sings out once.
#include "generator/item_icons.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/effects/effect_records.h"
#include "world/effects/opcodes.h"
#include "writers/canvas.h"
#include "writers/image_writers.h"
#include "writers/item_writers.h"

namespace {

// The texts are "far_sight.NAME" and "far_sight.NAME_about".
constexpr std::string_view TOPIC = "far_sight";

using Effect = CGameEffectBase;

constexpr uint32_t CLEAR_BLUE = Rgb(140, 200, 240);
constexpr uint32_t STORM_GREY = Rgb(90, 100, 120);
constexpr uint32_t WHITE = Rgb(250, 250, 240);
constexpr uint32_t NIGHT_BLUE = Rgb(30, 30, 80);

constexpr int32_t NO_WEATHER = 0;  // of the kinds of weather
constexpr int32_t RAIN = 1;
constexpr int32_t RAIN_SECONDS = 60;
constexpr int32_t FAIR_SECONDS = 5;
constexpr uint32_t SUN_YELLOW = Rgb(250, 220, 90);

// A star of the bright cyan that nothing in the village wears, five pixels across.
constexpr uint32_t STAR_CYAN = Rgb(40, 250, 250);
constexpr int32_t RISING_SPARKLES = 2;  // of the sparkle kinds
constexpr int32_t STAR_COUNT = 12;      // a sparkle of pictures takes the count where a plain one takes its colour
constexpr int32_t STAR_SECONDS = 3;
constexpr int32_t OVERRIDE_SCRIPT = 0;  // of the script levels
constexpr uint32_t SONG_GOLD = Rgb(230, 200, 60);

void AddStar(Sample& sample) {
    Canvas star(7, 7);
    star.Rect({3, 0, 4, 7}, STAR_CYAN).Rect({0, 3, 7, 4}, STAR_CYAN).Ellipse({3, 3}, {1, 1}, STAR_CYAN);
    sample.AddResource("SPKSTAR.bam", WriteBam({.frames = {{star, {3, 3}}}, .sequences = {{0}}}));
}

}  // namespace

SAMPLE_TOPIC(FarSight) {
    AddPotion(sample, TOPIC, "potfars",
              Flask(CLEAR_BLUE).Ellipse({16, 20}, {4, 2}, WHITE).Ellipse({16, 20}, {1, 1}, STORM_GREY), 100,
              {{.opcode = OPCODE_SHOW_AREA,
                .targetType = ON_SELF,
                .timing = static_cast<uint16_t>(Effect::EFFECTTYPE_PERMANENT)}});
    AddPotion(sample, TOPIC, "potrain",
              Flask(STORM_GREY).Line({12, 16}, {11, 22}, 1, WHITE).Line({18, 16}, {17, 22}, 1, WHITE), 40,
              {{.opcode = OPCODE_CHANGE_WEATHER,
                .targetType = ON_SELF,
                .param1 = RAIN,
                .timing = static_cast<uint16_t>(Effect::EFFECTTYPE_TIME),
                .duration = RAIN_SECONDS}});
    AddPotion(sample, TOPIC, "potfair", Flask(CLEAR_BLUE).Ellipse({16, 20}, {3, 3}, SUN_YELLOW), 40,
              {{.opcode = OPCODE_CHANGE_WEATHER,
                .targetType = ON_SELF,
                .param1 = NO_WEATHER,
                .timing = static_cast<uint16_t>(Effect::EFFECTTYPE_TIME),
                .duration = FAIR_SECONDS}});
    AddStar(sample);
    AddPotion(sample, TOPIC, "potstar", Flask(NIGHT_BLUE).Dot(12, 18, STAR_CYAN).Dot(19, 22, STAR_CYAN), 30,
              {{.opcode = OPCODE_SPARKLE,
                .targetType = ON_SELF,
                .param1 = STAR_COUNT,
                .param2 = RISING_SPARKLES,
                .timing = static_cast<uint16_t>(Effect::EFFECTTYPE_TIME),
                .duration = STAR_SECONDS,
                .resource = "SPKSTAR"}});
    AddPotion(sample, TOPIC, "potlark", Flask(SONG_GOLD).Ellipse({16, 20}, {3, 2}, NIGHT_BLUE), 30,
              {{.opcode = OPCODE_SET_AI_SCRIPT,
                .targetType = ON_SELF,
                .param2 = OVERRIDE_SCRIPT,
                .timing = static_cast<uint16_t>(Effect::EFFECTTYPE_PERMANENT),
                .resource = "LARKSONG"}});
}
