// The campaign's lasting spells (engine mode 3): a picture that rides on the creature it protects, the protection's
// own count or flag on the creature, and the spell's statistic effects, all set up at once by one of fifteen built-in
// setups. The picture then lives on its own, and ends with its time or with the protection.
#include <algorithm>
#include <vector>

#include "campaign/ostravelle.h"
#include "foundation/engine_settings.h"
#include "foundation/random.h"
#include "net/messages/sound_messages.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/effects/opcodes/families.h"
#include "world/game/globals.h"
#include "world/projectiles/animating_object.h"
#include "world/projectiles/attached_object.h"
#include "world/rules/spell.h"

namespace {

using Stats = CDerivedStats;
using Attached = CProjectileOVKSpriteAttachedObject;

constexpr int32_t LOWEST_LIVING_HIT_POINTS = -9;
constexpr uint32_t STATE_DEAD_BIT = 0x800;
constexpr uint32_t SPELL_STATE_MANTLE = 182;
constexpr uint8_t PROTECTION_GLOW = 0x1, PROTECTION_SHINE = 0x2;  // of the file's attached-object flags
constexpr uint16_t TIMING_DISPELLABLE = CGameEffectBase::ITEM_EFFECTTYPE_DISPELLABLE;
constexpr int32_t RESISTANCE_THAT_SPARES = 49;

// How the picture is made, and what it is given after.
struct Picture {
    uint32_t cellFlags = 64;
    int32_t secondValue = 0;
    uint8_t loopMode = LOOP_COUNTED;
    bool followSequence = false;
    uint32_t expiry = 0;
    int32_t countdown = 0;
    uint32_t tint = 0;
    int32_t range = 0;
};

class CGameEffectAddAttachedObject final : public CGameEffect {
public:
    enum SubMode : int32_t {
        WARD,
        GLOW,
        SHINE,
        PAIN_MIRROR,
        MANTLE,
        SHROUD,
        WARPABLE,
        SHIELD,
        BARRIER,
        HOLY_FIRE = 11,
        HOLY_GLOW,
        HALO,
        WARD_GREATER,
        GLOW_GREATER,
        PAIN_MIRROR_GREATER,
    };

    bool ApplyEffect(CGameSprite* creature) override {
        if (!m_firstCall) {
            // Only the mantle stays, while the creature keeps its flag.
            if (m_param2 == MANTLE && creature->m_visuals.m_guardianMantle) {
                creature->m_derivedStats.SetSpellState(SPELL_STATE_MANTLE);
                return true;
            }
            m_done = true;
            return true;
        }
        m_firstCall = 0;
        const CCreatureFileHeader& file = creature->m_baseStats;
        if (file.m_hitPoints < LOWEST_LIVING_HIT_POINTS || (file.m_generalState & STATE_DEAD_BIT)) {
            m_done = true;
            return true;
        }
        m_done = false;
        CGameObject* caster = FindObject(m_sourceId);
        // A caster that has gone makes nothing and stops the rest of the list for this pass; the effect ends at its
        // next application.
        if (!caster) return false;

        Picture picture;
        SetUp(*creature, *caster, picture);
        if (!m_done) Attach(*creature, *caster, picture);
        if (m_param2 != MANTLE) m_done = true;
        return true;
    }

private:
    // The caster's level for the named spell; anything but a creature counts as of level 1.
    static int32_t LevelFor(const CGameObject& caster, const char* spell) {
        const auto* creature = ObjectAs<CGameSprite>(&caster);
        if (!creature) return 1;
        const CSpell named{CResRef(spell)};
        return creature->GetCasterLevel(&named, true);
    }

    // The statistic effects of a row, one record after another, each keeping what the one before set.
    struct Records {
        CGameSprite& creature;
        Item_effect_st record{.targetType = 0, .probability1 = 100, .probability2 = 0};

        Records& Set(uint16_t opcode, int32_t param1, int32_t param2) {
            record.opcode = opcode;
            record.param1 = param1;
            record.param2 = param2;
            return *this;
        }
        Records& Add() {
            creature.AddEffect(DecodeEffect(record, NO_POINT, NO_OBJECT, NO_POINT, NO_OBJECT),
                               CGameAIBase::EFFECT_LIST_TIMED, true, true);
            return *this;
        }
        // The armour class, then the five saving throws by one.
        Records& ArmourAndSaves(int32_t armour, int32_t armourMode, int32_t saves) {
            Set(OPCODE_AC, armour, armourMode).Add();
            for (uint16_t save = OPCODE_SAVE_VS_DEATH; save <= OPCODE_SAVE_VS_DEATH + 4; ++save) {
                record.opcode = save;
                if (saves) record.param1 = saves, record.param2 = 0;
                Add();
            }
            return *this;
        }
    };

    Records RecordsOf(CGameSprite& creature, uint8_t power, int32_t seconds, uint16_t timing = EFFECTTYPE_TIME) {
        Records records{creature};
        records.record.power = power;
        records.record.duration = seconds;
        records.record.timing = timing;
        return records;
    }

    void SetUp(CGameSprite& creature, CGameObject& caster, Picture& picture) {
        const uint32_t now = GameTime();
        SpriteVisuals& counts = creature.m_visuals;
        const auto expiresAt = [&](int64_t ticks) { return static_cast<uint32_t>(now + ticks); };
        const auto effectExpiry = static_cast<uint32_t>(m_duration);
        switch (m_param2) {
            case WARD: {
                const int32_t level = LevelFor(caster, "SPWI304");
                counts.m_cloakOfWarding = static_cast<int16_t>(level + Rand() % 10 + 3);
                picture.expiry = expiresAt(75 * level);
                break;
            }
            case GLOW:
            case GLOW_GREATER: {
                const bool greater = m_param2 == GLOW_GREATER;
                const int32_t level = LevelFor(caster, greater ? "SPWI119" : "SPWI111");
                creature.m_baseStats.m_attachedObjectFlags |= PROTECTION_GLOW;
                const int32_t seconds = greater ? 25 * level / 2 : 25 * level;
                RecordsOf(creature, 1, seconds).ArmourAndSaves(greater ? 2 : 3, 16, 1);
                picture.expiry = expiresAt(int64_t{15} * seconds);
                if (greater) picture.tint = 0x538D90;
                break;
            }
            case SHINE: {
                creature.m_baseStats.m_attachedObjectFlags |= PROTECTION_SHINE;
                const int32_t ticks = TICKS_PER_SECOND * (Rand() % 21) + 150;
                RecordsOf(creature, 2, ticks / TICKS_PER_SECOND).Set(OPCODE_AC, 2, 0).Add();
                picture.cellFlags = 2;
                picture.secondValue = 50;
                picture.loopMode = START_LOOP_END;
                picture.followSequence = true;
                picture.countdown = ticks;
                break;
            }
            case PAIN_MIRROR:
            case PAIN_MIRROR_GREATER: {
                const bool greater = m_param2 == PAIN_MIRROR_GREATER;
                const int32_t level = LevelFor(caster, greater ? "SPWI314" : "SPWI209");
                if (counts.m_painMirrorCount != 0) return Fizzle(creature);
                counts.m_painMirrorCount = static_cast<uint8_t>(greater ? (level + 3) / 4 : 1);
                RecordsOf(creature, greater ? 3 : 2, 5 * level)
                    .Set(OPCODE_COLOR_GLOW_PULSE, greater ? 0x615AB400 : static_cast<int32_t>(0xFAFF7000), 0x30000C)
                    .Add();
                picture.loopMode = PLAY_ONCE_HIDE;
                picture.expiry = expiresAt(75 * level);
                if (greater) picture.tint = 0x615AB4;
                break;
            }
            case MANTLE: {
                const int32_t level = LevelFor(caster, "SPWI704");
                creature.m_visuals.m_guardianMantle = true;
                creature.m_derivedStats.SetSpellState(SPELL_STATE_MANTLE);
                picture.expiry = expiresAt(750 + 75 * level);
                break;
            }
            case SHROUD:
                picture.loopMode = START_LOOP_END;
                picture.countdown = static_cast<int32_t>(effectExpiry - now);
                break;
            case WARPABLE:
                if (Warped(caster)) return;
                picture.loopMode = START_LOOP_END;
                picture.followSequence = true;
                picture.countdown = static_cast<int32_t>(effectExpiry - now);
                break;
            case SHIELD: {
                const int32_t level = LevelFor(caster, "SPWI102");
                counts.m_armorPoints = static_cast<int16_t>(level + 8);
                m_resource = CResRef("TRAVEL");
                // For as long as a game can last.
                const auto seconds = static_cast<int32_t>((UINT32_MAX - now) / TICKS_PER_SECOND);
                RecordsOf(creature, 1, seconds)
                    .Set(OPCODE_COLOR_GLOW_SOLID, static_cast<int32_t>(0x825A2800), -1)
                    .Add()
                    .Set(OPCODE_AC, 6, 16)
                    .Add();
                break;
            }
            case BARRIER: {
                const int32_t level = LevelFor(caster, "SPWI601");
                picture.loopMode = PLAY_ONCE_HOLD;
                picture.range = 6 * level;
                picture.expiry = effectExpiry;
                auto inner = std::make_unique<Attached>(CResRef("S061GLWB"), 64, 0, LOOP_COUNTED, 10, false);
                inner->m_endTime = effectExpiry;
                inner->m_sparkleColor = static_cast<int16_t>(6 * level);  // the radius of its ring
                creature.AddAttachedObject(std::move(inner));
                break;
            }
            case HOLY_FIRE: {
                const int32_t level = LevelFor(caster, "SPPR302");
                const int32_t seconds = 10 * level + 10;
                Records records = RecordsOf(creature, 3, seconds, TIMING_DISPELLABLE | EFFECTTYPE_PERMANENT);
                records.Set(OPCODE_SINGLE_COLOR_PULSE_ALL, 0xFF00, 0x400040).Add();
                records.record.timing = TIMING_DISPELLABLE | EFFECTTYPE_DELAYTIME;
                records.record.special = 35;
                records.Set(OPCODE_COLOR_GLOW_PULSE, 0x64FA00, 0x50005).Add();
                // The campaign spares a creature that its fire would hardly touch.
                const auto spared = [&](int offset) {
                    return IsCampaignMode() && creature.m_derivedStats.GetAtOffset(offset) > RESISTANCE_THAT_SPARES;
                };
                records.Set(OPCODE_RESIST_FIRE, 50, 1);
                if (!spared(Stats::OFFSET_RESISTFIRE)) records.Add();
                records.Set(OPCODE_RESIST_MAGIC_FIRE, 50, 1);
                if (!spared(Stats::OFFSET_RESISTMAGICFIRE)) records.Add();
                picture.expiry = expiresAt(int64_t{15} * seconds);
                break;
            }
            case HOLY_GLOW: {
                const int32_t level = LevelFor(caster, "SPPR106");
                RecordsOf(creature, 1, 10 * level, TIMING_DISPELLABLE).ArmourAndSaves(2, 0, 0);
                picture.loopMode = PLAY_ONCE_HOLD;
                picture.expiry = expiresAt(150 * level);
                break;
            }
            case HALO: picture.expiry = expiresAt(750); break;
            case WARD_GREATER: {
                const int32_t level = LevelFor(caster, "SPWI312");
                counts.m_cloakOfWarding = static_cast<int16_t>(level + Rand() % 10 + 3);
                RecordsOf(creature, 3, 5 * level)
                    .Set(OPCODE_RESIST_FIRE, 150, 1)
                    .Add()
                    .Set(OPCODE_RESIST_MAGIC_FIRE, 150, 1)
                    .Add();
                picture.tint = 0x5EC2FE;
                picture.expiry = expiresAt(75 * level);
                break;
            }
            default: break;
        }
    }

    // In a plane that warps it, the shroud's spell fails with a sound, and its caster is told.
    bool Warped(CGameObject& caster) {
        if (!g_OVK || !g_OVK->IsInZevezuz(&caster) || m_parentSpell != CResRef("SPWI504")) return false;
        m_done = true;
        PostMessage(CMessagePlaySoundRef(CResRef("MAGIC02"), true, m_sourceId, m_sourceTargetId), true);
        if (auto* creature = ObjectAs<CGameSprite>(&caster)) creature->FeedBack(CGameSprite::FEEDBACK_SPELLWARPED);
        return true;
    }

    // A mirror already up: the new one fizzles where the creature stands.
    void Fizzle(CGameSprite& creature) {
        m_done = true;
        CGameArea* area = creature.GetArea();
        if (!area) return;
        auto* fizzle = new CProjectileOVKGameAnimatingObject(CResRef("SE10FIZZ"), false, 64, 0, 0, PLAY_ONCE_REMOVE);
        fizzle->AddToArea(area, creature.GetPos(), creature.m_nHeight, CGameObject::LIST_FLIGHT, CResRef("MAGIC01"), 2,
                          false, 1);
    }

    void Attach(CGameSprite& creature, const CGameObject& caster, const Picture& picture) {
        auto object = std::make_unique<Attached>(m_resource, picture.cellFlags, picture.secondValue,
                                                 static_cast<ProjectileOVKAnimObjLoop>(picture.loopMode),
                                                 static_cast<uint8_t>(m_param2), picture.followSequence);
        // The effect's source, and the creature it rides on: the harm picture hurts its target each round.
        object->m_casterId = m_sourceId;
        object->m_targetId = creature.GetId();
        if (picture.expiry) object->m_endTime = picture.expiry;
        if (picture.countdown) object->m_nDuration = picture.countdown;
        if (picture.tint) {
            object->m_animation->SetTintColor(picture.tint);
            object->m_animation->AddResPaletteAffect(0, picture.tint, 1);
        }
        object->SetNewDirection(CGameSprite::GetDirection(caster.GetPos(), creature.GetPos()));
        object->m_sparkleColor = static_cast<int16_t>(picture.range);  // the radius of its pulse
        if (m_param2 == SHIELD) {
            // The shield stands still on its creature, and is not one of the lively ones.
            object->m_bPlaying = false;
            object->m_bActive = false;
        }
        creature.AddAttachedObject(std::move(object));
    }
};

}  // namespace

std::unique_ptr<CGameEffect> MakeAttachedObjectEffect(Opcode) {
    return std::make_unique<CGameEffectAddAttachedObject>();
}
