// The campaign's small wizard's spells that the play tests cast at a creature: one ability that flies as its
// projectile says and does one thing, at once, to whom it reaches.
#pragma once

#include "generator/item_making.h"
#include "generator/sample.h"
#include "writers/canvas.h"

struct WizardSpell {
    const char* spell;  // its resource, and with "B" after it, its icon's
    CString texts;      // its name, and with "_about" after it, its description
    uint16_t level = 1;
    uint16_t projectile = 1;  // by default the instant one
    uint16_t opcode = 0;
    int32_t param1 = 0;
    int32_t param2 = 0;
    uint8_t reaches = ON_TARGET;    // whom its effect reaches: by default whom it is cast at
    uint16_t castingAnimation = 0;  // the glow, sparkles or aura about its caster as it is cast
    uint32_t flags = 0;             // of its header: a hostile one starts a fight where it lands
};

void AddWizardSpell(Sample& sample, const WizardSpell& spell, const Canvas& icon);
