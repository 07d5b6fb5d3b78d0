// The effects of a few spells last by the caster's level, whatever their files say.
#include "foundation/util.h"
#include "world/creature/sprite.h"
#include "world/effects/effect.h"
#include "world/effects/opcodes.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/ai_base.h"
#include "world/rules/variable_hash.h"

namespace {

constexpr const char* TAUNT_VARIABLE = "Zodez_Taunt";
constexpr int32_t SPREAD = 15;

// Both the running duration and the one the effect remembers.
void SetDuration(CGameEffect& effect, int64_t duration) {
    effect.m_duration = static_cast<int32_t>(duration);
    effect.m_baseDuration = static_cast<int32_t>(duration);
}

}  // namespace

void CGameAIBase::ApplyLevelBasedDurationMods(CGameEffect* effect, int16_t level, int32_t spellNumber) {
    if (!effect) return;
    const int64_t lv = level;
    const int32_t opcode = effect->m_opcode;
    switch (spellNumber) {
        case 1104: SetDuration(*effect, lv < 10 ? 25 * lv + 50 : 300); break;
        case 2104:
            SetDuration(*effect, 5 * lv + 5);
            effect->m_special = 15;
            break;
        case 2114: {
            if (opcode != OPCODE_COLOR_GLOW_SOLID) {
                const auto* creature = ObjectAs<CGameSprite>(this);
                const int32_t roll =
                    creature
                        ? CUtil::UtilRandInt(16, creature->GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_LUCK))
                        : CUtil::UtilRandInt(16);
                SetDuration(*effect, 5 * lv + 5 + roll);
            }
            effect->m_special = 15;
            break;
        }
        case 2214:
            SetDuration(*effect, 5 * lv);
            effect->m_special = 15;
            break;
        case 2216:
            SetDuration(*effect, 5 * lv + 15);
            effect->m_special = 15;
            break;
        case 2308: {
            // A value of the object's own, so that each caster's images differ and stay the same.
            const int32_t own = static_cast<int32_t>(static_cast<uint32_t>(m_nId) % SPREAD);
            if (opcode == OPCODE_TINT_SCREEN || opcode == OPCODE_FREEZE_GAME) break;
            if (opcode == OPCODE_PLAY_SOUND) {
                SetDuration(*effect, 1);
                effect->m_special = 27 + own;
            } else if (opcode == OPCODE_GENERIC_ANIMATION_4) {
                SetDuration(*effect, 5);
                effect->m_special = 27 + own;
            } else {
                SetDuration(*effect, 5 * lv);
                effect->m_special = 160;
            }
            break;
        }
        case 2311:
            SetDuration(*effect, 5 * lv);
            if (opcode == OPCODE_CRITICAL_HIT_BONUS) {
                effect->m_duration = 25;
            } else {
                effect->m_special = 25;
            }
            break;
        case 2401:
            if (opcode == OPCODE_SLEEP) {
                SetDuration(*effect, 10);
                effect->m_special = 100;
            }
            break;
        case 2402:
            SetDuration(*effect, lv + 10);
            effect->m_special = 25;
            break;
        case 3101: {
            if (opcode == OPCODE_STUN) break;
            SetDuration(*effect, 10 * lv);
            // The global comes into being at 0 the first time it is asked for.
            const int32_t taunt = Game().GetVariables().GetKeyValue(TAUNT_VARIABLE, 0);
            effect->m_saveBonus = static_cast<int32_t>(-int64_t{taunt});
            break;
        }
        default: break;
    }
}
