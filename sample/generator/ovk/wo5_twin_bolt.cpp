// A bolt on a wizard's spell that the play tests cast at a foe (WO5TWIN): its projectile file takes the walking dead by
// its first target check and men by its second, either one enough, so that a man who fails the first is struck by
// the second. Its bolt is row 301 of data/ids/projectl.ids.
#include "generator/creature_values.h"
#include "generator/item_icons.h"
#include "generator/ovk/campaign_spells.h"
#include "generator/sample.h"
#include "world/effects/opcodes.h"
#include "writers/canvas.h"
#include "writers/projectile_writers.h"

namespace {

constexpr uint16_t TWIN_BOLT = 302;    // a projectile number, one more than its row
constexpr uint16_t CHECK_GENERAL = 3;  // of the campaign's target checks: the general byte of the selector
constexpr uint16_t BOLT_SPEED = 16;
constexpr int32_t SMITTEN = 24;  // hit points
constexpr uint16_t LEVEL = 4;

constexpr uint32_t BONE_WHITE = Rgb(226, 220, 200);

Bytes Bolt() {
    CProjectileBAMFileFormat record;
    record.common.kind = CProjectileFileCommon::KIND_BAM;
    record.common.speed = BOLT_SPEED;
    record.common.firstCheckKind = CHECK_GENERAL;
    record.common.firstCheckValue = UNDEAD;
    record.common.secondCheckKind = CHECK_GENERAL;
    record.common.secondCheckValue = PERSON;
    record.bam.animation = "wandspk";
    record.bam.directionCount = 1;
    return WritePro(record);
}

}  // namespace

GAME_TOPIC(ovk, Wo5TwinBolt) {
    sample.AddResource("wo5twin.pro", Bolt());
    AddWizardSpell(sample,
                   {.spell = "WO5TWIN",
                    .texts = "wo5.twin_bolt",
                    .level = LEVEL,
                    .projectile = TWIN_BOLT,
                    .opcode = OPCODE_DAMAGE,
                    .param1 = SMITTEN},
                   Icon().Ellipse({16, 16}, {13, 13}, BONE_WHITE).Line({8, 8}, {24, 24}, 2, 0u));
}
