// Effects that a projectile carries, each told apart by its first parameter, and the marks they leave on a creature.
#pragma once

#include <memory>
#include <vector>

#include "world/creature/sprite.h"
#include "world/effects/effect.h"
#include "world/effects/opcodes.h"

inline std::unique_ptr<CGameEffect> Marked(int32_t mark, int32_t targetType, uint16_t opcode = OPCODE_BLUR) {
    return CGameEffect::Create(
        {.opcode = opcode, .targetType = static_cast<uint8_t>(targetType), .param1 = mark, .duration = 60});
}

inline std::vector<int32_t> MarksIn(const CGameSprite& creature, uint16_t opcode = OPCODE_BLUR) {
    std::vector<int32_t> marks;
    for (const auto& effect : creature.m_timedEffectList) {
        if (effect->m_opcode == opcode) marks.push_back(effect->m_param1);
    }
    return marks;
}
