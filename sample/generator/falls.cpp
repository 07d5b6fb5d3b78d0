// Two wands of the mage's that fire projectiles the engine builds itself: the wand of the falling stone drops a
// boulder from the top of the view onto whom it points at (projectile 189, which asks for the picture ACOWG1, the
// sound AMB_E42A and the dust of SPCOMEX1 and SPCOMEX2 where it lands), and the wand of the silent dart sends a dart
// that nobody sees (projectile 79): its wound comes when it would have arrived.
#include "generator/item_icons.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "generator/synthesizer.h"
#include "world/effects/effect.h"
#include "world/effects/opcodes.h"
#include "world/rules/item.h"
#include "world/visuals/visual_effect.h"
#include "writers/canvas.h"
#include "writers/effect_writers.h"
#include "writers/image_writers.h"
#include "writers/item_writers.h"

namespace {

using Ability = Item_ability_st;

constexpr uint16_t FALLING_STONE = 189;
constexpr uint16_t UNSEEN_DART = 79;
constexpr int32_t CRUSHING = 0;
constexpr int32_t PIERCING = 0x100000;

constexpr uint32_t STONE = Rgb(128, 124, 116);
constexpr uint32_t DUST = Rgb(170, 150, 118);
constexpr uint32_t BLACKTHORN = Rgb(92, 64, 48);
constexpr uint32_t IRON = Rgb(118, 126, 138);

constexpr int STONE_FRAMES = 4;
constexpr int STONE_SIDE = 40;
constexpr int DUST_FRAMES = 10;
constexpr CSize DUST_SIZE = {96, 56};

// A rough boulder, turning a quarter of its bumps a frame as it falls.
Image Boulder(int frame) {
    Canvas canvas(STONE_SIDE, STONE_SIDE);
    const CPoint middle{STONE_SIDE / 2, STONE_SIDE / 2};
    canvas.Ellipse(middle, {15, 13}, STONE);
    for (int bump = 0; bump < 4; ++bump) {
        const int turn = (bump + frame) % 4;
        const CPoint at =
            middle + CPoint{turn % 2 == 0 ? (turn == 0 ? 9 : -9) : 0, turn % 2 == 1 ? (turn == 1 ? 8 : -8) : 0};
        canvas.Ellipse(at, {4, 3}, Shaded(STONE, bump % 2 == 0 ? -0.25f : 0.2f));
    }
    canvas.Ellipse(middle + CPoint{-5, -5}, {3, 2}, Shaded(STONE, 0.35f));
    return canvas.Outline(Shaded(STONE, -0.5f));
}

// A cloud of dust that spreads low over the ground and thins out.
Image DustCloud(int frame) {
    Canvas canvas(DUST_SIZE.cx, DUST_SIZE.cy);
    const float left = 1.0f - float(frame) / float(DUST_FRAMES);
    const int spread = 10 + frame * (DUST_SIZE.cx / 2 - 12) / DUST_FRAMES;
    const uint32_t dust = Shaded(DUST, -0.4f * (1.0f - left));
    for (const int side : {-1, 1})
        canvas.Ellipse({DUST_SIZE.cx / 2 + side * spread / 2, DUST_SIZE.cy - 14}, {spread / 2 + 4, 8 + frame / 2},
                       dust);
    canvas.Ellipse({DUST_SIZE.cx / 2, DUST_SIZE.cy - 18 - frame}, {spread / 3 + 4, 10}, dust);
    return canvas;
}

// Chips of stone that fly out and fall.
Image Chips(int frame) {
    Canvas canvas(DUST_SIZE.cx, DUST_SIZE.cy);
    for (int chip = 0; chip < 6; ++chip) {
        const int x = DUST_SIZE.cx / 2 + (chip - 3) * (3 + frame * 2);
        const int y = DUST_SIZE.cy - 12 - (frame * (DUST_FRAMES - frame)) / 3 - chip % 2 * 3;
        canvas.Ellipse({x, y}, {2, 2}, Shaded(STONE, chip % 2 == 0 ? 0.1f : -0.2f));
    }
    return canvas;
}

AnimationArt Frames(Image (*paint)(int), int count, CPoint centre) {
    AnimationArt art;
    for (int frame = 0; frame < count; ++frame) art.frames.push_back({paint(frame), centre});
    return art;
}

// Plays its frames once where the stone lands.
void AddLandingCell(Sample& sample, const CString& name, const CString& animation) {
    CVEFVidCellBase cell;
    cell.m_animation = animation;
    cell.m_firstSequence = 1;
    cell.m_frameRate = 15;
    sample.AddResource(name + ".vvc", WriteVvc(cell));
}

void AddWand(Sample& sample, const CString& name, const Canvas& icon, uint16_t projectile, int32_t damageKind,
             int32_t dice, int32_t sides, uint16_t charges) {
    const ItemAbilityPlan zap{{.attackType = Ability::ATTACK_MAGICAL,
                               .usage = Ability::USAGE_ITEM,
                               .targetType = ITEM_TARGET_CREATURE,
                               .range = WAND_RANGE,
                               .speed = 3,
                               .maxCharges = charges,
                               .depletion = Ability::DEPLETED_STAYS,
                               .projectile = projectile},
                              {{.opcode = OPCODE_DAMAGE,
                                .targetType = ON_TARGET,
                                .param2 = damageKind,
                                .timing = CGameEffectBase::EFFECTTYPE_PERMANENT,
                                .diceCount = dice,
                                .diceSize = sides}}};
    AddItem(sample, "falls", name, icon,
            {.flags = ItemHeader::FLAG_MAGICAL, .type = ITEM_WAND, .price = 200, .weight = 1}, {zap});
}

}  // namespace

SAMPLE_TOPIC(Falls) {
    sample.AddResource("acowg1.bam", WriteBam(Frames(Boulder, STONE_FRAMES, {STONE_SIDE / 2, STONE_SIDE / 2})));
    // A whistle that drops in pitch, then the thud.
    Synthesizer fall(1, 0.9);
    for (int step = 0; step < 6; ++step) fall.Note(FLUTE, 88 - step * 3, step * 0.09, 0.1, 0.12f);
    fall.Noise(0.55, 0.3, 0.5f, 0.15f).Note(::WOOD, 36, 0.55, 0.2, 0.6f);
    sample.AddResource("amb_e42a.wav", WriteWav(fall.Take()));

    const CPoint onTheGround{DUST_SIZE.cx / 2, DUST_SIZE.cy - 8};
    sample.AddResource("spcomexd.bam", WriteBam(Frames(DustCloud, DUST_FRAMES, onTheGround)));
    sample.AddResource("spcomexc.bam", WriteBam(Frames(Chips, DUST_FRAMES, onTheGround)));
    AddLandingCell(sample, "SPCOMEX1", "SPCOMEXD");
    AddLandingCell(sample, "SPCOMEX2", "SPCOMEXC");

    AddWand(sample, "stonewd", Icon().Line({6, 26}, {22, 10}, 3, BLACKTHORN).Ellipse({24, 8}, {6, 5}, STONE),
            FALLING_STONE, CRUSHING, 2, 6, 5);
    AddWand(sample, "dartwd", Icon().Line({6, 26}, {24, 8}, 2, IRON).Line({20, 8}, {26, 6}, 1, Rgb(230, 230, 240)),
            UNSEEN_DART, PIERCING, 1, 6, 8);
}
