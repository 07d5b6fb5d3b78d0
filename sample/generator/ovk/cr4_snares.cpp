// A snare of the campaign on a wizard's spell that the play tests cast at a foe: the trap for men (CR4TRAP), whose bolt
// is one of the engine's traps and so rolls to hit as a trap does, and which takes only men. Its bolt is row 270 of
// data/ids/projectl.ids; the engine knows a trap by its projectile's number.
#include "generator/creature_values.h"
#include "generator/item_icons.h"
#include "generator/ovk/campaign_spells.h"
#include "generator/sample.h"
#include "world/effects/opcodes.h"
#include "writers/canvas.h"
#include "writers/projectile_writers.h"

namespace {

constexpr uint16_t TRAP_BOLT = 271;    // a projectile number, one more than its row
constexpr uint16_t CHECK_GENERAL = 3;  // of the campaign's target checks: the general byte of the selector
constexpr uint16_t BOLT_SPEED = 16;
constexpr int32_t SMITTEN = 24;  // hit points
constexpr uint16_t LEVEL = 5;

constexpr uint32_t RUST = Rgb(170, 90, 40);

// A spark that flies, its pictures the wand's, and takes only creatures whose general byte is `general`.
Bytes Bolt(uint8_t general) {
    CProjectileBAMFileFormat record;
    record.common.kind = CProjectileFileCommon::KIND_BAM;
    record.common.speed = BOLT_SPEED;
    record.common.firstCheckKind = CHECK_GENERAL;
    record.common.firstCheckValue = general;
    record.bam.animation = "wandspk";
    record.bam.directionCount = 1;
    return WritePro(record);
}

}  // namespace

GAME_TOPIC(ovk, Cr4Snares) {
    sample.AddResource("cr4trap.pro", Bolt(PERSON));
    AddWizardSpell(sample,
                   {.spell = "CR4TRAP",
                    .texts = "cr4_snares.trap",
                    .level = LEVEL,
                    .projectile = TRAP_BOLT,
                    .opcode = OPCODE_DAMAGE,
                    .param1 = SMITTEN},
                   Icon().Ellipse({16, 16}, {13, 13}, RUST));
}
