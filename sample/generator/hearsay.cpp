// Draughts in the conjurer's barrel of what is said and noted:
// - the draught of the dead's tongue: for ten seconds the party may speak with the dead (the game's variable
//   Speak_with_Dead is one, through the effect file DEADTONG), and its drinker keeps a word of them among his own
//   variables, DEADWORD, of one; when the ten seconds are over the dead are silent again;
// - the draught of the passing note: a note of its own on the area's map where it was drunk, which is struck from
//   the map if the map is open five seconds later.
#include "generator/item_icons.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/effects/effect_records.h"
#include "world/effects/opcodes.h"
#include "writers/canvas.h"
#include "writers/effect_writers.h"

namespace {

// The texts are "hearsay.NAME" and "hearsay.NAME_about".
constexpr std::string_view TOPIC = "hearsay";

using Effect = CGameEffectBase;

constexpr uint32_t GRAVE = Rgb(90, 100, 90);
constexpr uint32_t BONE = Rgb(230, 225, 200);
constexpr uint32_t INK = Rgb(40, 40, 80);
constexpr uint32_t PAPER = Rgb(240, 230, 200);

// The game's variable is longer than one resource name, so it is told in two.
constexpr const char* SPEAK_WITH = "Speak_wi";
constexpr const char* THE_DEAD = "th_Dead";
constexpr int32_t SET = 0;
constexpr int32_t DEAD_SECONDS = 10;
constexpr const char* THEIR_WORD = "DEADWORD";
constexpr int32_t ONE = 1;
// Whom the file's effect is for: any general kind, which is anyone.
constexpr int32_t ANY = 0;
constexpr int32_t BY_GENERAL_KIND = 3;

constexpr int32_t NOTE_BLUE = 3;  // of the map notes' colours
constexpr int32_t NOTE_SECONDS = 5;

}  // namespace

SAMPLE_TOPIC(Hearsay) {
    Effect tongue;
    tongue.m_opcode = OPCODE_SET_GLOBAL;
    tongue.m_targetType = Effect::TARGET_CREATURE;
    tongue.m_param1 = ONE;
    tongue.m_param2 = SET;
    tongue.m_timing = Effect::EFFECTTYPE_PERMANENT;
    tongue.m_resource = SPEAK_WITH;
    tongue.m_resource2 = THE_DEAD;
    sample.AddResource("deadtong.eff", WriteEff(tongue));

    AddPotion(sample, TOPIC, "potdead", Flask(GRAVE).Ellipse({16, 20}, {3, 2}, BONE), 60,
              {{.opcode = OPCODE_APPLY_EFFECT,
                .targetType = ON_SELF,
                .param1 = ANY,
                .param2 = BY_GENERAL_KIND,
                .timing = Effect::EFFECTTYPE_PERMANENT,
                .resource = "DEADTONG"},
               {.opcode = OPCODE_SPEAK_WITH_DEAD,
                .targetType = ON_SELF,
                .timing = Effect::EFFECTTYPE_TIME,
                .duration = DEAD_SECONDS},
               {.opcode = OPCODE_SET_LOCAL_EXTERNAL,
                .targetType = ON_SELF,
                .param1 = ONE,
                .param2 = SET,
                .timing = Effect::EFFECTTYPE_PERMANENT,
                .resource = THEIR_WORD}});

    const auto note = static_cast<int32_t>(sample.StrRef("hearsay.note"));
    AddPotion(sample, TOPIC, "potnote",
              Flask(INK).Line({13, 18}, {19, 18}, 1, PAPER).Line({13, 21}, {19, 21}, 1, PAPER), 20,
              {{.opcode = OPCODE_ADD_MAP_NOTE,
                .targetType = ON_SELF,
                .param1 = note,
                .param2 = NOTE_BLUE,
                .timing = Effect::EFFECTTYPE_PERMANENT},
               {.opcode = OPCODE_REMOVE_MAP_NOTE,
                .targetType = ON_SELF,
                .param1 = note,
                .timing = Effect::EFFECTTYPE_DELAYPERMANENT,
                .duration = NOTE_SECONDS}});
}
