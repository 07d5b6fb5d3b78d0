// The flask of the ague, which a script hands out: for two bouts of six seconds after it is drunk, its drinker is
// shaken at the end of a bout by dice of harm, the more the longer the ague has still to run, and by the spell of the
// shivers, which says so over him.
#include "generator/item_icons.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/effects/effect_records.h"
#include "world/effects/opcodes.h"
#include "writers/canvas.h"

namespace {

// The texts are "ru4_ague.NAME" and "ru4_ague.NAME_about".
constexpr std::string_view TOPIC = "ru4_ague";

using Effect = CGameEffectBase;

constexpr uint32_t GREY_GREEN = Rgb(130, 150, 120);
constexpr uint32_t PALE = Rgb(220, 226, 210);

constexpr const char* SHIVERS = "RU4SHIV";
// The disease's way of striking every six seconds with a spell of its own, for as many bouts of six seconds as its
// first parameter says.
constexpr int32_t BY_BLOWS_FOR_BOUTS = 12;
constexpr int32_t BOUTS = 2;
constexpr int32_t BOUTS_SECONDS = 12;

}  // namespace

SAMPLE_TOPIC(Ru4Ague) {
    AddSayingSpell(sample, SHIVERS, CString(TOPIC) + ".shivers");
    AddPotion(sample, TOPIC, "ru4ague", Flask(GREY_GREEN).Ellipse({16, 20}, {4, 2}, PALE), 5,
              {{.opcode = OPCODE_DISEASE,
                .targetType = ON_SELF,
                .param1 = BOUTS,
                .param2 = BY_BLOWS_FOR_BOUTS,
                .timing = Effect::EFFECTTYPE_TIME,
                .duration = BOUTS_SECONDS,
                .resource = SHIVERS}});
}
