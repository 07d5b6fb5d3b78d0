// Draughts in the conjurer's barrel whose blessing rides on the drinker as a picture of its own (the animation
// GLOWAURA, of generator/auras.cpp) while it lasts:
// - the hallowed glow, of the holy kind: armour and saving throws the better by two, ten seconds a level;
// - the warding glow, of the wizard's kind: armour at least as good as 3, saving throws the better by one, twenty-five
//   seconds a level;
// - the shining, which betters armour by two for ten to thirty seconds, as chance has it;
// - the greater warding glow: armour at least as good as 2, saving throws the better by one, twelve and a half seconds
//   a level;
// - the pain mirror, a gleam that pulses about him for five seconds a level and sets a mirror in him that stays; a
//   second mirror on one who bears one already fizzles.
#include "generator/item_icons.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/effects/effect_records.h"
#include "world/effects/opcodes.h"
#include "writers/canvas.h"
#include "writers/item_writers.h"

namespace {

// The texts are "hallow.NAME" and "hallow.NAME_about".
constexpr std::string_view TOPIC = "hallow";

using Effect = CGameEffectBase;

constexpr uint32_t PALE_GOLD = Rgb(244, 226, 150);
constexpr uint32_t WHITE = Rgb(250, 250, 240);
constexpr uint32_t SKY = Rgb(120, 170, 230);

// Of the pictures that ride on a creature, the setups that bring their own armour and saving throws.
constexpr int32_t WARDING_GLOW = 1;
constexpr int32_t SHINING = 2;
constexpr int32_t GREATER_WARDING_GLOW = 15;
constexpr int32_t PAIN_MIRROR = 3;
constexpr int32_t HOLY_GLOW = 12;

void AddDraught(Sample& sample, const char* name, const Canvas& icon, int32_t glow, uint32_t price) {
    AddPotion(sample, TOPIC, name, icon, price,
              {{.opcode = OPCODE_ADD_ATTACHED_OBJECT,
                .targetType = ON_SELF,
                .param2 = glow,
                .timing = Effect::EFFECTTYPE_PERMANENT,
                .resource = "GLOWAURA"}});
}

}  // namespace

SAMPLE_TOPIC(Hallow) {
    AddDraught(sample, "pothalw", Flask(PALE_GOLD).Ellipse({16, 20}, {3, 3}, WHITE), HOLY_GLOW, 90);
    AddDraught(sample, "potward", Flask(SKY).Ellipse({16, 20}, {4, 3}, WHITE).Ellipse({16, 20}, {2, 1}, SKY),
               WARDING_GLOW, 120);
    AddDraught(sample, "potshin", Flask(PALE_GOLD).Ellipse({16, 20}, {5, 2}, WHITE), SHINING, 60);
    AddDraught(sample, "potgwrd", Flask(SKY).Ellipse({16, 20}, {5, 4}, WHITE).Ellipse({16, 20}, {3, 2}, SKY),
               GREATER_WARDING_GLOW, 200);
    AddDraught(sample, "potmirr", Flask(WHITE).Ellipse({16, 20}, {4, 4}, SKY).Ellipse({15, 19}, {1, 1}, WHITE),
               PAIN_MIRROR, 150);
}
