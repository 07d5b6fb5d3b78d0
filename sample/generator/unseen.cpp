// Draughts in the conjurer's barrel of being seen and unseen:
// - the draught of the hidden makes its drinker invisible for a minute, and for as long no magic can find him out;
// - the draught of the seen makes its drinker visible again, unless something hides him from being found out;
// - the draught of the bared face makes him visible even then, though only of the plain invisibility;
// - the draught of the open face ends whatever hides him from being found out, and his sight in the dark with it.
#include "generator/item_icons.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/effects/effect_records.h"
#include "world/effects/opcodes.h"
#include "writers/canvas.h"

namespace {

// The texts are "unseen.NAME" and "unseen.NAME_about".
constexpr std::string_view TOPIC = "unseen";

using Effect = CGameEffectBase;

constexpr uint32_t CLEAR = Rgb(220, 230, 235);
constexpr uint32_t SEEN = Rgb(240, 200, 80);
constexpr uint32_t BARED = Rgb(230, 140, 60);
constexpr uint32_t OPEN = Rgb(120, 190, 120);
constexpr uint32_t EYE = Rgb(40, 40, 60);

constexpr auto TIMED = static_cast<uint16_t>(Effect::EFFECTTYPE_TIME);
constexpr auto PERMANENT = static_cast<uint16_t>(Effect::EFFECTTYPE_PERMANENT);
constexpr int32_t HIDDEN_SECONDS = 60;
constexpr int32_t PLAIN_INVISIBILITY = 0;

Canvas Eyed(uint32_t liquid) { return Flask(liquid).Ellipse({16, 20}, {4, 2}, EYE); }

}  // namespace

SAMPLE_TOPIC(Unseen) {
    AddPotion(sample, TOPIC, "pothide", Flask(CLEAR), 150,
              {{.opcode = OPCODE_INVISIBLE,
                .targetType = ON_SELF,
                .param2 = PLAIN_INVISIBILITY,
                .timing = TIMED,
                .duration = HIDDEN_SECONDS},
               {.opcode = OPCODE_NON_DETECTION, .targetType = ON_SELF, .timing = TIMED, .duration = HIDDEN_SECONDS}});
    AddPotion(sample, TOPIC, "potseen", Eyed(SEEN), 30,
              {{.opcode = OPCODE_VISIBLE, .targetType = ON_SELF, .timing = PERMANENT}});
    AddPotion(sample, TOPIC, "potbald", Eyed(BARED), 60,
              {{.opcode = OPCODE_FORCE_VISIBLE, .targetType = ON_SELF, .timing = PERMANENT}});
    AddPotion(sample, TOPIC, "potopen", Eyed(OPEN), 40,
              {{.opcode = OPCODE_END_NON_DETECTION, .targetType = ON_SELF, .timing = PERMANENT},
               {.opcode = OPCODE_INFRAVISION_OFF, .targetType = ON_SELF, .timing = PERMANENT}});
}
