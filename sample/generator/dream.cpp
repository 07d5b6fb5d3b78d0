// The draught of the waking dream, in the conjurer's barrel: whoever drinks it sees a golden light fade before his
// eyes, a movie of its own that holds the whole screen for a second and a half, and then the game goes on.
#include "generator/item_icons.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/effects/effect_records.h"
#include "world/effects/opcodes.h"
#include "writers/canvas.h"
#include "writers/webm_writer.h"

namespace {

// The texts are "dream.NAME" and "dream.NAME_about".
constexpr std::string_view TOPIC = "dream";

using Effect = CGameEffectBase;

constexpr uint32_t HONEY = Rgb(226, 180, 70);
constexpr uint32_t PALE = Rgb(250, 240, 200);

constexpr CSize MOVIE_SIZE{64, 48};
constexpr int PICTURES = 38;  // a second and a half
constexpr uint32_t GOLD_RED = 240, GOLD_GREEN = 190, GOLD_BLUE = 60;

// 0xAABBGGRR, the gold dimmed by the share of the movie that has passed.
uint32_t FadingGold(int picture) {
    const auto left = static_cast<uint32_t>(PICTURES - picture);
    const auto dim = [&](uint32_t channel) { return channel * left / PICTURES; };
    return 0xFF000000u | dim(GOLD_BLUE) << 16 | dim(GOLD_GREEN) << 8 | dim(GOLD_RED);
}

Bytes Dream() {
    MovieSource movie{.size = MOVIE_SIZE};
    const auto area = static_cast<size_t>(MOVIE_SIZE.cx * MOVIE_SIZE.cy);
    for (int picture = 0; picture < PICTURES; ++picture) movie.pictures.emplace_back(area, FadingGold(picture));
    return WriteWebm(movie);
}

}  // namespace

SAMPLE_TOPIC(Dream) {
    sample.AddResource("dream.wbm", Dream());
    const Item_effect_st dream{.opcode = OPCODE_PLAY_MOVIE,
                               .targetType = ON_SELF,
                               .timing = Effect::EFFECTTYPE_PERMANENT,
                               .resource = "DREAM"};
    AddPotion(sample, TOPIC, "potdrem", Flask(HONEY).Ellipse({16, 20}, {4, 3}, PALE), 60, {dream});
}
