// The campaign's auras and curse (engine mode 3): each hands its work to an effect of the creature that acts as time
// passes, and stays on the list for as long as its timing says.
#include <algorithm>
#include <memory>

#include "world/creature/sprite.h"
#include "world/effects/opcodes/families.h"
#include "world/effects/persistent_effect.h"
#include "world/game/globals.h"

namespace {

// Ticks from now to the effect's end.
int32_t RemainingTicks(const CGameEffect& effect) { return static_cast<int32_t>(effect.m_duration - GameTime()); }

class CGameEffectDetectEvil final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override {
        m_done = false;
        if (!m_firstCall) return true;
        m_firstCall = 0;
        auto detection = std::make_unique<CPersistantEffectDetectEvil>(RemainingTicks(*this));
        detection->m_sourceId = m_sourceId;
        detection->Init(creature);
        creature->m_standingPersistantEffects.push_back(std::move(detection));
        return true;
    }
};

class CGameEffectPrayer final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override {
        m_done = false;
        if (!m_firstCall) return true;
        m_firstCall = 0;
        auto prayer = std::make_unique<CPersistantEffectPrayer>(RemainingTicks(*this), m_param1);
        prayer->m_sourceId = m_sourceId;
        creature->m_standingPersistantEffects.push_back(std::move(prayer));
        return true;
    }
};

// The babbling never ends by itself, so however many curses a creature carries, one babbles for all.
class CGameEffectJumbleCurse final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override {
        m_done = false;
        CPersistantEffectList& standing = creature->m_standingPersistantEffects;
        const bool cursed = std::ranges::any_of(standing, [](const std::unique_ptr<CPersistantEffect>& effect) {
            return effect->m_type == CPersistantEffect::TYPE_JUMBLE_CURSE;
        });
        if (cursed) return true;
        auto curse = std::make_unique<CPersistantEffectJumbleCurse>();
        curse->m_sourceId = m_sourceId;
        standing.push_back(std::move(curse));
        return true;
    }
};

}  // namespace

std::unique_ptr<CGameEffect> MakeCampaignAuraEffect(Opcode opcode) {
    switch (opcode) {
        case OPCODE_DETECT_EVIL: return std::make_unique<CGameEffectDetectEvil>();
        case OPCODE_PRAYER: return std::make_unique<CGameEffectPrayer>();
        default: return std::make_unique<CGameEffectJumbleCurse>();
    }
}
