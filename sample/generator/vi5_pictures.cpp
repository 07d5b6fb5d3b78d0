// Pictures that a script brings into the village, each drawn in another way than the village's own animations:
// - "Vi5Candles", the About page's candle movie (SNCANDLE) played over a rectangle twice its width, so that two
//   candles burn side by side; while the game is paused it plays on in grey;
// - "Vi5Runes", the page of the sign-painter's letters (MOS7301), a texture with sharp transparency drawn at half its
//   size, so that the letters alone show.
// Both stand in the village's ground once more, drawn from compressed texture pages as later installations keep their
// ground (VI5HAM, its tiles made by generator/art/place_files.cpp): an empty area of it, where the console sends the
// party. Both are hidden there until a script shows them (EnableCorpseContainer).
// The five puzzled signs that float up over whoever is lost for words (REBUS1 to REBUS5, by the engine's own names):
// each a sign of its own in rose, rising. And the dyer's word (VI5DYE), a spell that dyes the whole of whom it is laid
// on one colour and tints a part of him, for the marsh mote, whose light neither reaches.
#include "generator/art/places.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/area/file/area_file.h"
#include "world/effects/effect_records.h"
#include "world/effects/opcodes.h"
#include "world/rules/spell_file.h"
#include "writers/canvas.h"
#include "writers/image_writers.h"
#include "writers/item_writers.h"

namespace {

using Static = CAreaFileStaticObject;

constexpr CSize CANDLE_PICTURE{48, 64};  // the movie's own size
constexpr int CANDLES = 2;
constexpr int16_t NATURAL_SIZE = 100;  // hundredths of the movie's size, for each picture repeated
constexpr CSize RUNES_SIZE{128, 128};  // the whole page of 256, at half its size

// Where the party stands by the pond, and on either side of the view of it from there.
constexpr CPoint BY_THE_POND{900, 620};
constexpr CPoint CANDLES_AT = BY_THE_POND + CPoint{-340, -220};
constexpr CPoint RUNES_AT = BY_THE_POND + CPoint{250, -240};

constexpr int32_t WHOLE_FIGURE = 255;
constexpr int32_t DYE_ROW = 60;      // a row of the colour gradients
constexpr int32_t TINTED_RANGE = 4;  // a figure's leather
constexpr int32_t DYE_SECONDS = 20;
constexpr uint8_t SPELL_TARGET_CREATURE = 1;

constexpr uint32_t REBUS_INK = Rgb(240, 60, 200);  // a rose that nothing else of the village wears
constexpr uint32_t REBUS_EDGE = Rgb(70, 10, 60);
constexpr int REBUS_SIDE = 28;
constexpr int REBUS_FRAMES = 12;
constexpr int REBUS_RISE = 2;  // pixels a frame

// A question mark, a star, two crossed lines, a ball and a diamond: what a puzzled head floats.
void PaintSign(Canvas& picture, int sign) {
    const CPoint mid{REBUS_SIDE / 2, REBUS_SIDE / 2};
    switch (sign) {
        case 0:
            picture.Line({8, 8}, {20, 8}, 3, REBUS_INK).Line({20, 8}, {20, 14}, 3, REBUS_INK);
            picture.Line({20, 14}, {14, 16}, 3, REBUS_INK).Line({14, 16}, {14, 19}, 3, REBUS_INK);
            picture.Rect({12, 22, 16, 26}, REBUS_INK);
            break;
        case 1:
            picture.Polygon(
                {{14, 2}, {18, 11}, {26, 12}, {19, 17}, {21, 26}, {14, 21}, {7, 26}, {9, 17}, {2, 12}, {10, 11}},
                REBUS_INK);
            break;
        case 2: picture.Line({6, 22}, {22, 6}, 4, REBUS_INK).Line({6, 6}, {22, 22}, 4, REBUS_INK); break;
        case 3: picture.Ellipse(mid, {10, 10}, REBUS_INK); break;
        default: picture.Polygon({{14, 3}, {25, 14}, {14, 25}, {3, 14}}, REBUS_INK); break;
    }
    picture.Outline(REBUS_EDGE);
}

AnimationArt Rebus(int sign) {
    AnimationArt art;
    std::vector<ArtFrame> sequence;
    for (int frame = 0; frame < REBUS_FRAMES; ++frame) {
        Canvas picture(REBUS_SIDE, REBUS_SIDE);
        PaintSign(picture, sign);
        // It rises from over the head.
        sequence.push_back({picture, {REBUS_SIDE / 2, REBUS_SIDE + frame * REBUS_RISE}});
    }
    art.AddSequence(std::move(sequence));
    return art;
}

// A colour of these effects keeps its red, green and blue in the three upper bytes.
constexpr int32_t Colour(uint32_t red, uint32_t green, uint32_t blue) {
    return static_cast<int32_t>(blue << 24 | green << 16 | red << 8);
}

void AddPictures(AreaContents& area) {
    Static& candles = area.statics.emplace_back();
    candles.name = "Vi5Candles";
    candles.position = CAreaPoint::From(CANDLES_AT);
    candles.image = "SNCANDLE";
    candles.flags = Static::FLAG_MOVIE | Static::FLAG_ALL_SEQUENCES;
    candles.sequence = candles.frame = NATURAL_SIZE;
    candles.drawWidth = static_cast<uint16_t>(CANDLE_PICTURE.cx * CANDLES);
    candles.drawHeight = static_cast<uint16_t>(CANDLE_PICTURE.cy);

    Static& runes = area.statics.emplace_back();
    runes.name = "Vi5Runes";
    runes.position = CAreaPoint::From(RUNES_AT);
    runes.image = "MOS7301";
    runes.flags = Static::FLAG_TEXTURE;
    runes.drawWidth = static_cast<uint16_t>(RUNES_SIZE.cx);
    runes.drawHeight = static_cast<uint16_t>(RUNES_SIZE.cy);
}

}  // namespace

SAMPLE_TOPIC(Vi5Pictures) {
    for (int sign = 0; sign < 5; ++sign)
        sample.AddResource(FormatString("rebus%d.bam", sign + 1).c_str(), WriteBam(Rebus(sign)));

    AreaContents paged;
    paged.header.layout = VI5_PAGED_VILLAGE;
    paged.header.type = AreaHeader::TYPE_OUTDOOR;
    paged.entrances.push_back({{}, static_cast<uint16_t>(VILLAGE_START.x), static_cast<uint16_t>(VILLAGE_START.y)});
    AddPictures(paged);
    if (const std::optional<Bytes> bytes = paged.Write()) {
        sample.AddResource(CString(VI5_PAGED_VILLAGE) + ".are", *bytes);
    } else {
        sample.Fail("%s cannot be written", VI5_PAGED_VILLAGE);
    }

    constexpr uint8_t ON_WHOM = CGameEffectBase::TARGET_BY_PROJECTILE;
    const SpellAbilityPlan dye{
        {.location = Spell_ability_st::LOCATION_SPELL,
         .targetType = SPELL_TARGET_CREATURE,
         .minCasterLevel = 1,
         .projectile = PROJECTILE_INSTANT},
        {EffectForAWhile(ON_WHOM, OPCODE_COLOR_CHANGE, DYE_ROW, WHOLE_FIGURE, DYE_SECONDS),
         EffectForAWhile(ON_WHOM, OPCODE_COLOR_TINT_SOLID, Colour(120, 60, 160), TINTED_RANGE, DYE_SECONDS)}};
    const uint32_t name = sample.StrRef("vi5_pictures.dye");
    sample.AddResource("vi5dye.spl", WriteSpell({.name = name, .type = SpellHeader::TYPE_INNATE, .level = 1}, {dye}));
}
