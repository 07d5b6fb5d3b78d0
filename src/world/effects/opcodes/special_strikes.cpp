// Three opcodes with a piece of behaviour each: the campaign's built-in strikes (acid, falling objects, a raising of
// the dead), a static charge that strikes its creature again and again, and an immunity to one spell for the creatures
// that a row of the protection table picks out.
#include <algorithm>

#include "app/tavosh_mivrel.h"
#include "foundation/engine_settings.h"
#include "foundation/random.h"
#include "foundation/util.h"
#include "net/messages/effect_messages.h"
#include "net/messages/text_messages.h"
#include "res/tlk_table.h"
#include "video/palette.h"
#include "world/creature/sprite.h"
#include "world/effects/opcodes/damage.h"
#include "world/effects/opcodes/families.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/projectiles/projectile.h"
#include "world/projectiles/raise_dead.h"
#include "world/rules/item.h"
#include "world/rules/rule_tables.h"
#include "world/rules/spell.h"

namespace {

using Stats = CDerivedStats;

constexpr int32_t LOWEST_LIVING_HIT_POINTS = -9;
constexpr uint32_t STATE_DEAD_BIT = 0x800;

bool IsDeadOrDying(const CGameSprite& creature) {
    const CCreatureFileHeader& file = creature.m_baseStats;
    return file.m_hitPoints < LOWEST_LIVING_HIT_POINTS || (file.m_generalState & STATE_DEAD_BIT);
}

// ---- The campaign's strikes

class CGameEffectSpecial final : public CGameEffect {
public:
    enum SubMode : int32_t { ACID, FALLING_OBJECTS, RAISE_DEAD };

    static constexpr uint16_t FALLING_OBJECTS_PROJECTILE = 224;
    static constexpr uint16_t ACID_PROJECTILE = 39;
    static constexpr uint16_t TIMING_DISPELLABLE = ITEM_EFFECTTYPE_DISPELLABLE;
    static constexpr int32_t ACID_DELAY = 75;  // between the blows of the acid

    bool ApplyEffect(CGameSprite* creature) override {
        m_done = true;
        if (!m_firstCall) return true;
        m_firstCall = 0;
        if (m_param2 == RAISE_DEAD) {
            // Fired at the fallen as well: that is what it is for.
            auto* raise = new CProjectileRaiseDead(CResRef("SP62RDED"));
            raise->Fire(creature->GetArea(), m_sourceId, m_sourceTargetId, creature->GetPos(), creature->m_nHeight,
                        CGameObject::LIST_FLIGHT);
            return true;
        }
        if (IsDeadOrDying(*creature)) return true;
        if (m_param2 == FALLING_OBJECTS) FallingObjects(*creature);
        if (m_param2 == ACID) Acid(*creature);
        return true;
    }

private:
    struct Dice {
        int32_t count;
        int32_t sides;
    };
    static constexpr Dice FALLING_DICE[] = {{4, 12}, {5, 4}, {2, 6}, {2, 4}};

    // A record of the strike, aimed by the projectile, from the creature itself.
    std::unique_ptr<CGameEffect> Made(const CGameSprite& creature, Item_effect_st record,
                                      uint16_t timing = TIMING_DISPELLABLE | EFFECTTYPE_PERMANENT) const {
        record.timing = timing;
        record.targetType = TARGET_BY_PROJECTILE;
        return DecodeEffect(record, creature.GetPos(), creature.GetId(), creature.GetPos(), NO_OBJECT);
    }

    static std::unique_ptr<CGameEffect> Damage(std::unique_ptr<CGameEffect> effect) {
        if (auto* damage = dynamic_cast<CGameEffectDamage*>(effect.get())) damage->CheckForIncreasedSpellLevel();
        return effect;
    }

    void FallingObjects(CGameSprite& creature) {
        const int32_t row = Rand() % 4;
        CProjectile* projectile =
            CProjectile::DecodeProjectile(FALLING_OBJECTS_PROJECTILE, &creature, row + 1, nullptr);
        projectile->AddEffect(Made(
            creature, {.opcode = OPCODE_GENERIC_ANIMATION_4, .power = 3, .param2 = 0x320001, .resource = "S031DELC"}));
        projectile->AddEffect(Damage(Made(creature, {.opcode = OPCODE_DAMAGE,
                                                     .power = 3,
                                                     .param2 = 0x40000,
                                                     .diceCount = FALLING_DICE[row].count,
                                                     .diceSize = FALLING_DICE[row].sides,
                                                     .saveType = SAVE_SPELL})));
        projectile->Fire(creature.GetArea(), m_sourceId, m_sourceTargetId, creature.GetPos(), creature.m_nHeight,
                         CGameObject::LIST_FLIGHT);
    }

    void Acid(CGameSprite& creature) {
        CProjectile* projectile = CProjectile::DecodeProjectile(ACID_PROJECTILE, &creature, 1, nullptr);
        const CSpell spell{CResRef("SPWI201")};
        const int32_t blows = creature.GetCasterLevel(&spell, true) / 3;

        Item_effect_st colour{.targetType = TARGET_BY_PROJECTILE,
                              .power = 2,
                              .param1 = 0x6E6400,
                              .param2 = 0x100000,
                              .timing = TIMING_DISPELLABLE,
                              .duration = 5 * blows + 5};
        for (uint16_t opcode : {OPCODE_COLOR_GLOW_PULSE, OPCODE_COLOR_TINT_SOLID}) {
            colour.opcode = opcode;
            projectile->AddEffect(DecodeEffect(colour, creature.GetPos(), m_sourceId, creature.GetPos(), NO_OBJECT));
        }
        projectile->AddEffect(Made(
            creature, {.opcode = OPCODE_GENERIC_ANIMATION_4, .power = 2, .param2 = 0x320001, .resource = "S019ACID"}));
        for (int32_t blow = 0; blow <= blows; ++blow) {
            // Each after a delay, which the framework counts in ticks under the campaign.
            std::unique_ptr<CGameEffect> damage = Damage(Made(creature,
                                                              {.opcode = OPCODE_DAMAGE,
                                                               .power = 2,
                                                               .param2 = 0x10000,
                                                               .duration = ACID_DELAY * blow,
                                                               .diceCount = 2,
                                                               .diceSize = 4},
                                                              TIMING_DISPELLABLE | EFFECTTYPE_DELAYPERMANENT));
            damage->m_parentSpell = CResRef("SPWI201");
            projectile->AddEffect(std::move(damage));
        }
        projectile->Fire(creature.GetArea(), m_sourceId, m_sourceTargetId, creature.GetPos(), creature.m_nHeight,
                         CGameObject::LIST_FRONT);
    }
};

// ---- Static charge

// Strikes once, and leaves the next strike to a delayed copy of itself with a charge fewer.
class CGameEffectStaticCharge final : public CGameEffect {
public:
    static constexpr int32_t DEFAULT_INTERVAL = 6;  // seconds; ticks in the campaign

    bool ApplyEffect(CGameSprite* creature) override {
        m_done = true;
        // Fewer than none ends too: counted down from below zero, the charges would never reach it, and strike for
        // ever.
        if (m_param1 <= 0 || (creature->m_baseStats.m_generalState & STATE_DEAD_BIT)) return true;

        int32_t level = m_param2;
        uint32_t damage = 0;
        if (m_param2 == 0) {
            level = 1;
            // A luckier creature takes less.
            const int32_t luck = creature->m_tempStats.GetAtOffset(Stats::OFFSET_LUCK);
            for (int32_t die = 0; die < std::clamp(m_diceCount, 0, 255); ++die)
                damage += static_cast<uint32_t>(CUtil::UtilRandInt(m_diceSize, -luck) + 1);
        }
        if (m_resource.View().empty()) m_resource = SecondSpell();
        const int32_t caster = m_special != 0 ? creature->GetId() : m_sourceId;
        // Without a spell of its own, it strikes with none.
        if (!m_resource.View().empty()) FireSpell(m_resource, creature, damage, static_cast<uint32_t>(level), caster);

        std::unique_ptr<CGameEffect> next = Copy();
        next->m_sourceId = m_sourceId;
        next->m_sourceTargetId = m_sourceTargetId;
        --next->m_param1;
        if (next->m_param1 > 0) {
            next->m_timing = EFFECTTYPE_DELAYPERMANENT;
            next->m_duration = m_special != 0 ? m_special : DEFAULT_INTERVAL;
            PostMessage(CMessageAddEffect(std::move(next), false, m_sourceId, m_sourceTargetId));
        }
        return true;
    }

private:
    // The source's name with "B" after it; none when that does not fit. Cut to eight letters it would be the source
    // spell again, and a spell that gives the charge would give itself anew at every strike, without end.
    CResRef SecondSpell() const {
        const std::string_view source = m_sourceRes.View();
        if (source.size() >= CResRef::SIZE) return {};
        return CResRef(std::string(source) + "B");
    }
};

// ---- Immunity to one spell, for the creatures of a protection row

class CGameEffectImmunitySpellDVL final : public CGameEffect {
public:
    static constexpr int32_t STAT_THAT_NAMES_ITS_SOURCE = 265;
    static constexpr uint32_t STRREF_IMMUNE_FROM_SOURCE = 0xF00074;
    static constexpr uint32_t STRREF_IMMUNE_TO_SOURCE = 0xF00080;
    static constexpr uint32_t STRREF_IMMUNE = 0xF00073;
    static constexpr uint32_t FEEDBACK_COLOR = 0xBED7D7;
    static constexpr uint32_t NO_NAME = UINT32_MAX;

    bool ApplyEffect(CGameSprite* creature) override {
        const CGameSprite* source = m_sourceId == NO_OBJECT ? nullptr : FindObject<CGameSprite>(m_sourceId);
        if (!Rules().IsProtectedFromSpell(m_param2, creature, source, m_param1)) {
            m_done = true;
            return true;
        }
        creature->m_derivedStats.m_immunitySpell.push_back({m_resource, NO_MESSAGE, true});
        if (m_opcode == OPCODE_IMMUNITY_SPELL_DVL_TEXT && m_firstCall) {
            m_firstCall = 0;
            Tell(*creature);
        }
        return true;
    }

private:
    uint32_t SourceName() const {
        if (m_sourceType == SOURCE_ITEM) return CItem(m_sourceRes).GetGenericName();
        return CSpell(m_sourceRes).GetGenericName();
    }

    void Tell(const CGameSprite& creature) const {
        CTlkTable& strings = g_pTavoshMivrel->GetTlkTable();
        const bool namesSource = Rules().GetSpellProtectionStat(m_param2) == STAT_THAT_NAMES_ITS_SOURCE;
        uint32_t message = namesSource ? STRREF_IMMUNE_FROM_SOURCE : STRREF_IMMUNE_TO_SOURCE;
        if (!m_sourceRes.View().empty()) {
            const uint32_t name = SourceName();
            if (name != NO_NAME) {
                Game().SetToken(CZorGame::TOKEN_RESOURCE, strings.FetchText(name));
            } else if (namesSource) {
                message = STRREF_IMMUNE;
            } else {
                return;
            }
        }
        const LineStyle style{
            .nameColor = CVidPalette::RANGE_COLORS[creature.m_baseStats.m_colors[CGameSprite::COLOR_MAJOR]],
            .textColor = FEEDBACK_COLOR};
        PostMessage(CMessageDisplayText(creature.GetName(), strings.FetchText(message), style, creature.GetId(),
                                        creature.GetId()));
    }
};

}  // namespace

std::unique_ptr<CGameEffect> MakeSpecialStrikeEffect(Opcode opcode) {
    switch (opcode) {
        case OPCODE_SPECIAL: return std::make_unique<CGameEffectSpecial>();
        case OPCODE_STATIC_CHARGE: return std::make_unique<CGameEffectStaticCharge>();
        case OPCODE_IMMUNITY_SPELL_DVL:
        case OPCODE_IMMUNITY_SPELL_DVL_TEXT: return std::make_unique<CGameEffectImmunitySpellDVL>();
        default: return nullptr;
    }
}
