// What the framework knows of each opcode: who makes its object, how its short record is read, how it is copied.
#pragma once

#include <memory>

#include "foundation/engine_settings.h"
#include "world/effects/effect.h"

// What the short record's last pair of words means.
enum class PairUse : uint8_t {
    Levels,
    Dice,
    DiceInCampaign,
    DiceByParam2,         // dice unless the second parameter is 0
    LevelsCalledDice,     // read as levels but said to be dice: never tested, and lost by a short copy
    LevelsUnlessSpecial,  // read as levels, said to be dice if the special value is set
    DiceWithSpecial,      // read as dice, and the factory sets bit 0 of the special value to say so
};

enum class CopyForm : uint8_t {
    Full,
    FullWithParentSpell,
    Short,  // through the short record: everything else starts afresh, the first-call flag too
};

struct OpcodeDescriptor {
    Opcode opcode = OPCODE_UNIMPLEMENTED;
    std::unique_ptr<CGameEffect> (*make)(Opcode) = nullptr;
    PairUse pairUse = PairUse::Levels;
    CopyForm copyForm = CopyForm::Full;

    // Whether the pair goes into the dice when a short record is read.
    bool DecodesDice(int32_t param2) const {
        switch (pairUse) {
            case PairUse::Dice:
            case PairUse::DiceWithSpecial: return true;
            case PairUse::DiceInCampaign: return IsCampaignMode();
            case PairUse::DiceByParam2: return param2 != 0;
            default: return false;
        }
    }

    // Whether it comes from the dice when one is written.
    bool UsesDice(int32_t param2, int32_t special) const {
        switch (pairUse) {
            case PairUse::LevelsCalledDice: return true;
            case PairUse::LevelsUnlessSpecial:
            case PairUse::DiceWithSpecial: return special != 0;
            default: return DecodesDice(param2);
        }
    }
};

// An unknown opcode gets the row of OPCODE_UNIMPLEMENTED.
const OpcodeDescriptor& DescribeOpcode(uint16_t opcode);
