// Effects that act once through other parts of the game: a list of spells on the action bar to choose from, the
// setting of a snare, and the glow that tells of dispellable magic.
#include <algorithm>
#include <cstdlib>

#include "foundation/string.h"
#include "foundation/util.h"
#include "net/messages/sound_messages.h"
#include "res/2da.h"
#include "screens/world/button_array.h"
#include "world/area/area.h"
#include "world/area/object_query.h"
#include "world/creature/sprite.h"
#include "world/effects/opcodes/families.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/rule_tables.h"
#include "world/rules/spell.h"

namespace {

using Effect = CGameEffect;
using Stats = CDerivedStats;

// ---- Spell choice list (214)

class CGameEffectSecondaryCastList final : public Effect {
public:
    enum Source : int32_t { FROM_TABLE = 0, KNOWN_MAGE_SPELLS = 1, KNOWN_MAGE_SPELLS_BUT_HIDDEN = 2 };
    static constexpr uint32_t HIDDEN_FROM_CHOICE = 0x8000;
    static constexpr int16_t KNOWN_SPELL_BUTTON = 3;

    bool ApplyEffect(CGameSprite* creature) override {
        m_done = true;
        if (m_param2 == FROM_TABLE && !m_resource.IsValid()) return true;

        std::vector<CButtonData> list;
        if (m_param2 != FROM_TABLE) {
            const uint8_t klass = creature->GetAIType().m_nClass;
            const int32_t level = std::max<int32_t>(1, creature->GetActiveStats().GetWizardLevelCast(klass));
            creature->m_derivedStats.AddAtOffset(Stats::OFFSET_SURGEMOD, level);
            AddKnownMageSpells(creature, list);
        } else {
            const C2DArray table(m_resource);
            for (int row = 0; row < table.GetHeight(); ++row) {
                CString name = table.GetAt(0, row);
                name.MakeUpper();
                const auto kind = static_cast<int16_t>(std::atoi(table.GetAt(1, row).c_str()));
                AddButton(creature, CResRef(name.View()), kind, list);
            }
        }
        creature->m_quickUse.m_internalList = std::move(list);
        Game().GetButtonArray().SetState(CZorButtonArray::STATE_INTERNAL_LIST);
        return true;
    }

private:
    void AddKnownMageSpells(CGameSprite* creature, std::vector<CButtonData>& list) const {
        constexpr int MAGE_LEVELS = 9;
        for (int level = 0; level < MAGE_LEVELS; ++level)
            for (int index = 0;; ++index) {
                const CCreatureFileKnownSpell* known = creature->GetKnownSpellMage(level, index);
                if (!known) break;
                // Neither the spell that makes this list nor the one that answers it is on it.
                if (known->m_spell == CResRef("SPWI124") || known->m_spell == CResRef("SpWi110")) continue;
                const CSpell spell(known->m_spell);
                if (!spell.Demand()) continue;
                if (m_param2 == KNOWN_MAGE_SPELLS_BUT_HIDDEN && (spell.GetItemFlags() & HIDDEN_FROM_CHOICE)) continue;
                AddButton(creature, known->m_spell, KNOWN_SPELL_BUTTON, list);
            }
    }

    // The last ability that the caster's level reaches, if any does.
    static void AddButton(CGameSprite* creature, const CResRef& name, int16_t kind, std::vector<CButtonData>& list) {
        const CSpell spell(name);
        if (!spell.Demand()) return;
        const int32_t casterLevel = std::max<int32_t>(1, creature->GetCasterLevel(&spell, true));
        const Spell_ability_st* chosen = nullptr;
        for (int index = 0; index < spell.GetAbilityCount(); ++index) {
            const Spell_ability_st* ability = spell.GetAbility(index);
            if (!ability || ability->minCasterLevel > casterLevel) break;
            chosen = ability;
        }
        if (!chosen) return;
        list.push_back({.m_icon = chosen->icon,
                        .m_nName = spell.GetGenericName(),
                        .m_nCount = 1,
                        .m_abilityId = {.m_nKind = kind,
                                        .m_resRef = name,
                                        .m_nTargetType = chosen->targetType,
                                        .m_nTargetCount = chosen->targetCount}});
    }
};

// ---- Set snare (252)

class CGameEffectSetSnare final : public Effect {
public:
    static constexpr int32_t BACKFIRE_CHANCE = 24;  // of 100, after a failure

    bool ApplyEffect(CGameSprite* creature) override {
        CGameArea* area = creature->GetArea();
        if (!area) return true;
        m_done = true;

        const int32_t luck = creature->m_tempStats.GetAtOffset(Stats::OFFSET_LUCK);
        int32_t roll = CUtil::UtilRandInt(100, -luck);
        // The innate abilities that set traps never miss.
        if (m_sourceRes.View().starts_with("SPCL9")) roll = 0;

        const TickTally& traps = area->m_activity.areaProjectiles;
        if (Rules().GetSetSnareLimit(*creature) < traps.last + traps.beforeLast) {
            Report(creature, CGameSprite::FEEDBACK_SNAREFAILED_TOOMANY);
            return true;
        }
        const CAIObjectType enemies = creature->GetAIType().GetEnemyOf();
        const ObjectQuery query{.type = enemies,
                                .range = creature->GetVisualRange(),
                                .terrain = creature->GetVisibleTerrainTable(),
                                .checkSight = true};
        if (area->GetNearest(creature->GetId(), query) != NO_OBJECT) {
            Report(creature, CGameSprite::FEEDBACK_SNAREFAILED_ENEMIES);
        } else if (roll < creature->m_tempStats.GetAtOffset(Stats::OFFSET_SETTRAPS)) {
            Report(creature, CGameSprite::FEEDBACK_SNARESUCCEEDED);
            creature->FireSpellPoint(m_resource, m_targetPoint, false, UINT32_MAX, nullptr, true, false);
        } else {
            Report(creature, CGameSprite::FEEDBACK_SNAREFAILED);
            if (CUtil::UtilRandInt(100, luck) <= BACKFIRE_CHANCE)
                creature->FireSpell(Backfire(), creature, false, UINT32_MAX, nullptr, true, false);
        }
        return true;
    }

private:
    static void Report(CGameSprite* creature, uint32_t feedback) {
        creature->FeedBack(feedback, 0, 0, 0, UINT32_MAX, 0, {});
    }

    // The trap's own spell with its eighth letter an F: the one that goes off on whoever set it.
    CResRef Backfire() const {
        std::string name(m_resource.View());
        if (name.size() < CResRef::SIZE)
            name += 'F';
        else
            name[CResRef::SIZE - 1] = 'F';
        return CResRef(name);
    }
};

// ---- Reveal magic (225)

class CGameEffectRevealMagic final : public Effect {
public:
    bool ApplyEffect(CGameSprite* creature) override {
        m_done = true;
        const auto dispellable = [](const auto& list) {
            return std::ranges::any_of(
                list, [](const auto& effect) { return (effect->m_resistFlags & Effect::RESIST_DISPELLABLE) != 0; });
        };
        if (!dispellable(creature->m_timedEffectList) && !dispellable(creature->m_equipedEffectList)) return true;

        auto glow = Effect::Create({.opcode = OPCODE_SINGLE_COLOR_PULSE_ALL,
                                    .param1 = 0x0000FF00,
                                    .param2 = 0x001E0000,
                                    .probability1 = 100,
                                    .probability2 = 0});
        glow->m_sourcePoint = creature->GetPos();
        glow->m_sourceId = creature->GetId();
        glow->m_sourceTargetId = NO_OBJECT;
        glow->m_targetPoint = m_targetPoint;
        creature->AddEffect(std::move(glow), CGameAIBase::EFFECT_LIST_TIMED, false, true);
        PostMessage(CMessagePlaySoundRef(CResRef("EFF_M35A"), true, creature->GetId(), creature->GetId()));
        return true;
    }
};

}  // namespace

std::unique_ptr<CGameEffect> MakeSpellChoiceEffect(Opcode opcode) {
    switch (opcode) {
        case OPCODE_SECONDARY_CAST_LIST: return std::make_unique<CGameEffectSecondaryCastList>();
        case OPCODE_SET_SNARE: return std::make_unique<CGameEffectSetSnare>();
        case OPCODE_REVEAL_MAGIC: return std::make_unique<CGameEffectRevealMagic>();
        default: return nullptr;
    }
}
