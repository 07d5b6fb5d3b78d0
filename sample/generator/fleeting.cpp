// Draughts in the conjurer's barrel that give and take what their drinker holds:
// - the draught of the snapping: the thorn club in its drinker's hand (or wherever he keeps it) snaps and is gone,
//   and he takes up his own weapon again;
// - the draught of the brief gift: a throwing knife in its drinker's pack, worn for ten seconds.
#include "generator/item_icons.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/effects/effect_records.h"
#include "world/effects/opcodes.h"
#include "writers/canvas.h"

namespace {

// The texts are "fleeting.NAME" and "fleeting.NAME_about".
constexpr std::string_view TOPIC = "fleeting";

using Effect = CGameEffectBase;

constexpr uint32_t SAP = Rgb(120, 90, 40);
constexpr uint32_t SPLINTER = Rgb(220, 200, 150);
constexpr uint32_t SILVER = Rgb(190, 200, 210);
constexpr uint32_t GIFT_RIBBON = Rgb(200, 40, 60);

constexpr int32_t SNAP_SOUND = 0;  // of the sounds the snapping may make
constexpr int32_t ONE_KNIFE = 1;
constexpr int32_t GIFT_SECONDS = 10;

}  // namespace

SAMPLE_TOPIC(Fleeting) {
    AddPotion(sample, TOPIC, "potsnap", Flask(SAP).Line({12, 22}, {20, 16}, 2, SPLINTER), 30,
              {{.opcode = OPCODE_DESTROY_WEAPON,
                .targetType = ON_SELF,
                .param1 = SNAP_SOUND,
                .timing = Effect::EFFECTTYPE_PERMANENT,
                .resource = "THORNCL"}});
    AddPotion(sample, TOPIC, "potbrif", Flask(SILVER).Line({14, 20}, {18, 20}, 2, GIFT_RIBBON), 30,
              {{.opcode = OPCODE_CREATE_ITEM_SHORT_LIVED,
                .targetType = ON_SELF,
                .param1 = ONE_KNIFE,
                .timing = Effect::EFFECTTYPE_TIME,
                .duration = GIFT_SECONDS,
                .resource = "KNIFE"}});
}
