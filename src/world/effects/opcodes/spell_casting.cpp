// The opcodes that make a spell happen from inside an effect: cast it at the creature or at a point, queue a forced
// cast on the effect's source, or let the spell's effects reach the creature as if it had been struck by it. Each
// works once and goes, but that the spell that waits for a walk waits until the creature walks.
#include <algorithm>

#include "foundation/engine_settings.h"
#include "net/messages/action_messages.h"
#include "net/messages/effect_messages.h"
#include "world/creature/sprite.h"
#include "world/effects/opcodes/families.h"
#include "world/game/globals.h"
#include "world/objects/ai_base.h"
#include "world/rules/rule_tables.h"
#include "world/rules/spell.h"

namespace {

using A = CAIAction;

constexpr int32_t MODE_FORCED_CAST = 0;
constexpr int32_t MODE_AT_ONCE = 2;
constexpr uint32_t NO_TEXT = UINT32_MAX;
constexpr int16_t CAMPAIGN_QUIET_CAST = A::FORCESPELLQUIETLY;

CString SpellText(const CResRef& spell) { return CString(spell.GetResRefStr()); }

// The campaign casts its spells at no less than the level that their first ability asks for; the effect keeps it.
int32_t CampaignLevel(const CResRef& spell, int32_t& level) {
    if (!IsCampaignMode()) return level;
    const CSpell file(spell);
    if (file.Demand()) {
        if (const Spell_ability_st* first = file.GetAbility(0)) level = std::max<int32_t>(level, first->minCasterLevel);
    }
    return level;
}

class CGameEffectCastSpell final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override {
        if (m_sourceId == NO_OBJECT) m_sourceId = creature->GetId();
        switch (m_param2) {
            case MODE_AT_ONCE: FireSpell(m_resource, creature, 0, static_cast<uint32_t>(m_param1), m_sourceId); break;
            case MODE_FORCED_CAST: {
                const int32_t level = CampaignLevel(m_resource, m_param1);
                CAIAction cast(IsCampaignMode() && m_special != 0 ? CAMPAIGN_QUIET_CAST : A::FORCESPELL);
                cast.m_nParam1 = level;
                // The forced cast is aimed through the action's target, as a script's would be.
                cast.m_target = creature->GetAIType();
                cast.m_sString1 = SpellText(m_resource);
                PostMessage(CMessageInsertAction(cast, creature->GetId(), m_sourceId));
                break;
            }
            default:
                PostMessage(CMessageFireSpell(SpellText(m_resource), creature->GetId(), creature->GetId(), m_sourceId));
                break;
        }
        m_done = true;
        return true;
    }
};

class CGameEffectCastSpellPoint final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override {
        if (m_param2 != 0) {
            creature->FireSpellPoint(m_resource, m_targetPoint, true, NO_TEXT, nullptr, true, true);
        } else {
            const int32_t level = CampaignLevel(m_resource, m_param1);
            CAIAction cast(A::FORCESPELLPOINT, m_targetPoint, level, -1);
            cast.m_sString1 = SpellText(m_resource);
            // A source that is gone takes nothing; the creature is not put in its place.
            PostMessage(CMessageInsertAction(cast, creature->GetId(), m_sourceId));
        }
        m_done = true;
        return true;
    }
};

class CGameEffectApplySpell final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override {
        const CGameSprite* source = m_sourceId == NO_OBJECT ? nullptr : FindObject<CGameSprite>(m_sourceId);
        if (Rules().IsProtectedFromSpell(m_param2, creature, source, m_param1))
            FireSpell(m_resource, creature, 0, static_cast<uint32_t>(m_casterLevel), m_sourceId);
        m_done = true;
        return true;
    }
};

class CGameEffectApplySpellOnMove final : public CGameEffect {
public:
    // Runs at every rebuild; the request makes the first update of a walk rebuild, so the spell lands as it starts.
    bool ApplyEffect(CGameSprite* creature) override {
        creature->m_rebuild.m_bMoveEffectsPending = true;
        if (creature->m_movement.path.empty()) return true;
        m_done = true;
        FireSpell(m_resource, creature, 0, static_cast<uint32_t>(m_casterLevel), m_sourceId);
        return true;
    }
};

}  // namespace

std::unique_ptr<CGameEffect> MakeSpellCastingEffect(Opcode opcode) {
    switch (opcode) {
        case OPCODE_CAST_SPELL: return std::make_unique<CGameEffectCastSpell>();
        case OPCODE_CAST_SPELL_POINT: return std::make_unique<CGameEffectCastSpellPoint>();
        case OPCODE_APPLY_SPELL: return std::make_unique<CGameEffectApplySpell>();
        case OPCODE_APPLY_SPELL_ON_MOVE: return std::make_unique<CGameEffectApplySpellOnMove>();
        default: return nullptr;
    }
}
