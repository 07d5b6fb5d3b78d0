// Damage: the roll, the striker's bonuses, the victim's resistances and wards, the difficulty, the texts, the
// reactions and the visuals, and the death that hit points below one bring.
#include "world/effects/opcodes/damage.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <initializer_list>
#include <optional>

#include "app/tavosh_mivrel.h"
#include "campaign/ostravelle.h"
#include "foundation/engine_settings.h"
#include "foundation/random.h"
#include "foundation/util.h"
#include "net/messages/action_messages.h"
#include "net/messages/appearance_messages.h"
#include "net/messages/dialog_messages.h"
#include "net/messages/effect_messages.h"
#include "net/messages/sound_messages.h"
#include "net/messages/text_messages.h"
#include "res/tlk_table.h"
#include "screens/world/world_screen.h"
#include "sound/sound.h"
#include "video/palette.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/object_array.h"
#include "world/projectiles/animating_object.h"
#include "world/rules/game_options.h"
#include "world/rules/rule_tables.h"
#include "world/script/trigger.h"
#include "world/visuals/blood.h"
#include "world/visuals/float_message.h"

namespace {

using D = CGameEffectDamage;
using Stats = CDerivedStats;
using enum SpriteSequences::Sequence;

constexpr uint32_t STRREF_DAMAGE_TAKEN = 22036;
constexpr uint32_t STRREF_HEALED = 28895;
constexpr uint32_t STRREF_DAMAGE_NONE = 0xF00081;
constexpr uint32_t STRREF_DAMAGE_NOT_RESISTED = 0xF000CE;
constexpr uint32_t STRREF_DAMAGE_RESISTED = 0xF000CF;
constexpr uint32_t STRREF_DAMAGE_RAISED = 0xF000D0;
constexpr uint32_t FEEDBACK_COLOR = 0xBED7D7;
constexpr uint32_t HEALED_COLOR = 64000;
constexpr uint32_t PARTY_DAMAGE_COLOR = 0x0000FF;
constexpr uint32_t OTHER_DAMAGE_COLOR = 0xFFFFFF;
constexpr FloatType PARTY_DAMAGE_FLOAT = static_cast<FloatType>(2);
constexpr FloatType OTHER_DAMAGE_FLOAT = static_cast<FloatType>(3);
constexpr uint32_t FLOAT_FLAGS = CFloatMessage::FADE_IN | CFloatMessage::FADE_OUT | CFloatMessage::RISE;
constexpr int32_t FLOAT_TICKS = 52;
constexpr uint8_t TEXT_CHANNEL = 15;

// "Effect Text Level"
constexpr uint32_t TEXT_DETAILED_DAMAGE = 0x2;
constexpr uint32_t TEXT_EFFECTS = 0x8;

constexpr uint32_t SPELL_STATE_NO_WAKING = 36;
constexpr uint32_t SPELL_STATE_NEGATION = 182;
constexpr int16_t DEAD_BEYOND_HELP = -9;  // below it a body takes no more harm
constexpr int32_t PARTY_SPARED_DEATH = -19;
constexpr int32_t SMALL_CREATURE_HIT_POINTS = 13;  // the difficulty never kills one of these at a blow
constexpr int32_t BADLY_WOUNDED_PERCENT = 30;
constexpr int32_t BADLY_WOUNDED_CHANCE = 3277;  // of 32768, one in ten
constexpr uint32_t AUTOPAUSE_WOUNDED = 8;
constexpr uint32_t AUTOPAUSE_KILLED = 32;
constexpr int32_t BLOOD_MEDIUM_LOSS = 5;
constexpr int32_t CRY_DELAY = 100;
constexpr int32_t PAIN_MIRROR_TINT = 0x30000C;
constexpr int32_t PAIN_MIRROR_RANGE = 120;
constexpr uint8_t SHIELD_VISUAL_BITS = 0x3;  // of the file's attached-object flags

// The death kinds that heavy damage gives, as Death carries them.
constexpr int32_t DEATH_ORDINARY = 4;
constexpr int32_t DEATH_BURNT = 1;
constexpr int32_t DEATH_CHUNKED = 8;
constexpr int32_t DEATH_FROZEN_SHATTERED = 32;
constexpr int32_t DEATH_ELECTRIFIED = 256;
constexpr int32_t DEATH_DISSOLVED = 0;
constexpr int32_t DEATH_STONE_SHATTERED = 64;
constexpr int32_t DEATH_ICE_SHATTERED = 128;

enum class Visual : uint8_t { None, Blood, Sprite };

// One row of the damage types.
struct DamageKind {
    uint32_t type;
    std::optional<Stats::StatId> resistance;
    int bonusSlot;  // into the striker's m_specificDamageMod; -1 for none
    int nameSlot;   // row of the damage-type names
    uint32_t color;
    Visual visual;
    uint8_t spriteEffect;
    bool physical;  // stoneskins stop it
};

constexpr DamageKind KINDS[] = {
    {D::TYPE_CRUSHING, Stats::OFFSET_RESISTCRUSHING, 9, 3, 0xBED7D7, Visual::Blood, 0, true},
    {D::TYPE_ACID, Stats::OFFSET_RESISTACID, 4, 8, 0x19BBA8, Visual::Sprite, CGameSprite::EFFECT_ACID, false},
    {D::TYPE_COLD, Stats::OFFSET_RESISTCOLD, 2, 6, 0xFFBF00, Visual::Sprite, CGameSprite::EFFECT_COLD, false},
    {D::TYPE_ELECTRICITY, Stats::OFFSET_RESISTELECTRICITY, 3, 5, 0xFFF97D, Visual::Sprite, CGameSprite::EFFECT_SPARKS,
     false},
    {D::TYPE_FIRE, Stats::OFFSET_RESISTFIRE, 1, 0, 0x002A9C, Visual::Sprite, CGameSprite::EFFECT_FLAMES, false},
    {D::TYPE_PIERCING, Stats::OFFSET_RESISTPIERCING, 8, 1, 0xBED7D7, Visual::Blood, 0, true},
    {D::TYPE_POISON, Stats::OFFSET_RESISTPOISON, 6, 9, 0x76E4C7, Visual::None, 0, false},
    {D::TYPE_MAGIC, Stats::OFFSET_MAGICDAMAGERESISTANCE, 5, 7, 0x00D7FF, Visual::None, 0, false},
    {D::TYPE_MISSILE, Stats::OFFSET_RESISTMISSILE, 10, 4, 0xBED7D7, Visual::Blood, 0, true},
    {D::TYPE_SLASHING, Stats::OFFSET_RESISTSLASHING, 7, 2, 0xBED7D7, Visual::Blood, 0, true},
    {D::TYPE_MAGIC_FIRE, Stats::OFFSET_RESISTMAGICFIRE, 1, 10, 0x002A9C, Visual::Sprite, CGameSprite::EFFECT_FLAMES,
     false},
    {D::TYPE_MAGIC_COLD, Stats::OFFSET_RESISTMAGICCOLD, 2, 11, 0xFFBF00, Visual::Sprite, CGameSprite::EFFECT_COLD,
     false},
    {D::TYPE_STUNNING, Stats::OFFSET_RESISTCRUSHING, 9, 12, 0xBED7D7, Visual::None, 0, true},
};
constexpr DamageKind UNKNOWN_KIND{0xFFFFFFFF, std::nullopt, -1, 0, 0xBED7D7, Visual::None, 0, false};

const DamageKind& KindOf(uint32_t type) {
    for (const DamageKind& kind : KINDS)
        if (kind.type == type) return kind;
    return UNKNOWN_KIND;
}

bool IsMagical(uint32_t type) {
    return type == D::TYPE_MAGIC || type == D::TYPE_MAGIC_FIRE || type == D::TYPE_MAGIC_COLD;
}

int32_t PercentOf(int64_t amount, int64_t percent) { return static_cast<int32_t>(amount * percent / 100); }

// The death kind that the blow's type and the hit points it left give, outside engine mode 3.
int32_t DeathKind(uint32_t type, int32_t hitPoints) {
    switch (type) {
        case D::TYPE_CRUSHING:
        case D::TYPE_PIERCING:
        case D::TYPE_SLASHING: return hitPoints <= -9 ? DEATH_CHUNKED : DEATH_ORDINARY;
        case D::TYPE_COLD:
        case D::TYPE_MAGIC_COLD: return hitPoints <= -6 ? DEATH_FROZEN_SHATTERED : DEATH_ORDINARY;
        case D::TYPE_FIRE:
        case D::TYPE_MAGIC_FIRE: return hitPoints <= -6 ? DEATH_BURNT : DEATH_ORDINARY;
        case D::TYPE_ELECTRICITY: return hitPoints <= -6 ? DEATH_ELECTRIFIED : DEATH_ORDINARY;
        case D::TYPE_ACID: return hitPoints <= -6 ? DEATH_DISSOLVED : DEATH_ORDINARY;
        case D::TYPE_POISON:
        case D::TYPE_MAGIC:
        case D::TYPE_MISSILE: return DEATH_ORDINARY;
        default: return 0;
    }
}

// Engine mode 3 knows only the ordinary death, for the types that have a death of their own elsewhere.
int32_t CampaignDeathKind(uint32_t type) {
    const bool listed = &KindOf(type) != &UNKNOWN_KIND && type != D::TYPE_STUNNING;
    return listed ? DEATH_ORDINARY : 0;
}

bool InCutSceneState() {
    if (Game().m_gameSave.InCutScene()) return true;
    const CScreenWorld& world = WorldScreen();
    return world.m_bStateOverride && world.m_nStateOverrideTicks <= 0;
}

CTlkTable& Strings() { return g_pTavoshMivrel->GetTlkTable(); }

bool WorldScreenActive() { return g_pTavoshMivrel && g_pTavoshMivrel->IsActive(Screen::World); }

uint32_t NameColor(const CGameSprite& creature) {
    return CVidPalette::RANGE_COLORS[creature.m_baseStats.m_colors[CGameSprite::COLOR_MAJOR]];
}

// An effect the damage makes for the creature: it comes from the same striker, and from the same place.
std::unique_ptr<CGameEffect> Follower(const CGameEffect& damage, uint16_t opcode, int32_t param2) {
    auto effect = CGameEffect::Create({.opcode = opcode, .param2 = param2}, damage.m_sourcePoint, damage.m_sourceId);
    effect->m_sourceTargetId = damage.m_sourceTargetId;
    effect->m_targetPoint = damage.m_targetPoint;
    return effect;
}

void AddAtOnce(CGameSprite& creature, std::unique_ptr<CGameEffect> effect) {
    creature.AddEffect(std::move(effect), CGameAIBase::EFFECT_LIST_TIMED, true, true);
}

// A counted protection takes the blow: every effect that holds the count learns the new one.
void UseUpProtection(CGameSprite& creature, uint16_t opcode, int32_t remaining) {
    creature.m_timedEffectList.ModifyAllOfType(opcode, remaining, false);
    creature.m_equipedEffectList.ModifyAllOfType(opcode, remaining, false);
    creature.m_rebuild.m_bEffectsChanged = true;
}

// A number as "%d" writes it, without printf: every hit writes two or more.
CString NumberText(int32_t number) {
    std::array<char, 12> digits{};
    const char* end = std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr;
    return CString(std::string_view(digits.data(), end));
}

// A fetched text, cut at its first nothing as "%s" reads it, with more after it.
CString Joined(const CString& text, std::initializer_list<std::string_view> more) {
    CString joined(std::string_view(text.c_str()));
    for (const std::string_view part : more) joined += part;
    return joined;
}

void FloatOver(CGameSprite& creature, const CString& text, uint32_t color, FloatType type, bool replaceOwner) {
    CGameArea* area = Game().GetVisibleArea();
    if (!area) return;
    auto message = std::make_unique<CFloatMessage>(text, CPoint{-1, -1}, creature.GetId(), color, FLOAT_FLAGS, type);
    message->SetDuration(FLOAT_TICKS);
    area->AddToFloaterList(std::move(message), replaceOwner, false);
}

void PlayTextSound(const CResRef& name, const CGameSprite& creature) {
    if (name.View().empty()) return;
    CSound sound;
    sound.SetResRef(name);
    if (!sound.GetLooping()) sound.SetFireForget(true);
    sound.SetChannel(TEXT_CHANNEL, creature.GetArea() ? creature.GetArea()->GetSoundAreaId() : SOUND_AREA_NONE);
    sound.Play(creature.GetPos().x, creature.GetPos().y, 0, false);
}

// ---- Engine mode 3: where the striker stands changes the roll.

struct PlaneRoll {
    bool warped = false;  // the striker is told that its spell was warped
    bool maximised = false;
    int32_t extra = 0;
    bool doubledMirror = false;
    bool magicSound = false;
    int32_t ironFistExtra = 6;
};

PlaneRoll PlaneRollOf(const CGameSprite* source, const CResRef& parentSpell) {
    if (!source || !g_OVK) return {};
    const auto spell = [&](const char* name) { return parentSpell == CResRef(name); };
    if (g_OVK->IsInZevezuz(source)) {
        if (spell("SPWI101") || spell("SPWI104") || spell("SPWI305")) return {true, true, 0, true, true, 6};
        if (spell("SPWI803")) return {true, false, 1, true, true, 7};
        return {false, false, 0, true, false, 6};
    }
    if (g_OVK->IsInVizado(source) && spell("SPWI803")) return {true, false, 6, false, true, 12};
    if (g_OVK->IsInNegativeMaterialPlane(source) && spell("SPWI803")) return {true, false, 1, false, true, 7};
    return {};
}

}  // namespace

// ---- Landing

void CGameEffectDamage::OnAddSpecific(CGameSprite* creature) {
    if (m_sourceId == NO_OBJECT) return;
    CGameObject* source = FindObject(m_sourceId);
    if (!source) return;
    const CAIObjectType& attacker = source->GetAIType();
    const int32_t type = static_cast<int32_t>(DamageType() >> 16);
    PostMessage(CMessageSetTrigger(CAITrigger(CAITrigger::HITBY, attacker, type), m_sourceId, creature->GetId()));
    PostMessage(CMessageSetTrigger(CAITrigger(CAITrigger::ATTACKEDBY, attacker, 0), m_sourceId, creature->GetId()));
    if (attacker.IsGood() && (creature->m_talk.inDialog || creature->m_talk.m_nDialogWait > 0))
        PostMessage(CMessageCheckForForcedDialogEnd(false, m_sourceId, creature->GetId()));
}

bool CGameEffectDamage::CheckSave(CGameSprite* creature, CSaveRolls& rolls) {
    if (creature->m_mirrorImageCount != 0) {
        const uint8_t left = creature->m_mirrorImageCount - 1;
        PostMessage(
            CMessageVisualEffect(CMessageVisualEffect::MIRROR_IMAGES, left, creature->GetId(), creature->GetId()));
        UseUpProtection(*creature, OPCODE_MIRROR_IMAGE_RUN, left);
        return false;
    }
    if (KindOf(DamageType()).physical && !(m_saveType & SAVE_IGNORES_STONESKINS)) {
        const int32_t stoneskins = creature->m_derivedStats.GetAtOffset(Stats::OFFSET_STONESKINS);
        const int32_t golem = creature->GetActiveStats().GetAtOffset(Stats::OFFSET_STONESKINSGOLEM);
        if (stoneskins > 0) {
            UseUpProtection(*creature, OPCODE_STONE_SKINS, stoneskins - 1);
            return false;
        }
        if (golem > 0) {
            UseUpProtection(*creature, OPCODE_STONE_SKINS_GOLEM, golem - 1);
            return false;
        }
    }
    if (CGameEffect::CheckSave(creature, rolls)) return true;

    if (IsCampaignMode()) {
        if (m_saveType == 0 || m_resource == CResRef("NEG")) return false;
        m_targetType = 255;
        return true;
    }
    if (rolls.magicResistance & CSaveRolls::REPORTED) return false;
    if (!(m_special & SPECIAL_HALF_ON_SAVE)) return false;
    m_special |= SPECIAL_SAVED;
    return true;
}

// ---- Applying

bool CGameEffectDamage::ApplyEffect(CGameSprite* creature) {
    if (creature->m_rebuild.m_bUnmarshalling) return true;

    CGameSprite* source = FindObject<CGameSprite>(m_sourceId);
    creature->m_rebuild.m_bClearColorEffects = true;
    CCreatureFileHeader& file = creature->m_baseStats;
    const int16_t hitPointsBefore = file.m_hitPoints;

    m_done = true;
    if ((creature->m_animation.Get() && creature->m_animation->IsInvulnerable()) || creature->IsInvulnerable())
        return true;
    if (InCutSceneState() && m_sourceRes == CResRef("SPIN823")) return true;

    int16_t direction = 0;
    if (m_sourceId == NO_OBJECT) {
        direction = creature->GetDirection(m_sourcePoint);
    } else if (CGameObject* striker = FindObject(m_sourceId)) {
        direction = creature->GetDirection(striker->GetPos());
    }

    if (!IsCampaignMode() && !creature->m_derivedStats.GetSpellState(SPELL_STATE_NO_WAKING) &&
        !(m_special & SPECIAL_NO_WAKE)) {
        auto awaken = CGameEffect::Create({.opcode = OPCODE_AWAKEN}, m_sourcePoint, m_sourceId);
        awaken->m_sourceTargetId = m_sourceTargetId;
        AddAtOnce(*creature, std::move(awaken));
    }

    if (file.m_generalState & STATE_STONE) {
        AddAtOnce(*creature, Follower(*this, OPCODE_DEATH, DEATH_STONE_SHATTERED));
        return true;
    }
    if (file.m_generalState & STATE_FROZEN) {
        AddAtOnce(*creature, Follower(*this, OPCODE_DEATH, DEATH_ICE_SHATTERED));
        return true;
    }
    if (file.m_hitPoints < DEAD_BEYOND_HELP || (file.m_generalState & STATE_DEAD)) return true;

    // The roll. A lucky target takes a point less on every die, but never less than one.
    const int32_t luck = creature->m_tempStats.GetAtOffset(Stats::OFFSET_LUCK);
    const PlaneRoll plane = IsCampaignMode() ? PlaneRollOf(source, m_parentSpell) : PlaneRoll{};
    const bool ironFist = IsCampaignMode() && source && source->HasIronFist();
    const bool inZevezuz = ironFist && g_OVK && g_OVK->IsInZevezuz(source);
    const bool maximised = plane.maximised || inZevezuz;
    const int32_t dice = std::clamp(m_diceCount, 0, 255);
    int64_t rolled = 0;
    if (maximised) {
        rolled = int64_t{m_diceSize - luck} * dice;
    } else {
        for (int32_t die = 0; die < dice; ++die) rolled += CUtil::UtilRandInt(m_diceSize, -luck) + 1;
    }
    if (IsCampaignMode()) {
        rolled += ironFist ? plane.ironFistExtra : plane.extra;
        if ((plane.warped || inZevezuz) && source) source->FeedBack(CGameSprite::FEEDBACK_SPELLWARPED);
    }
    const bool magicSound = plane.magicSound || inZevezuz;
    m_param1 = static_cast<int32_t>(std::clamp<int64_t>(m_param1 + rolled, INT32_MIN, INT32_MAX));
    const int32_t raw = m_param1;

    bool showText = raw != 0;
    if ((m_special & SPECIAL_NO_TEXT) && !IsCampaignMode()) showText = false;

    const uint32_t type = DamageType();
    const DamageKind& kind = KindOf(type);
    bool negated = false;
    if (!IsMagical(type) && creature->m_derivedStats.GetSpellState(SPELL_STATE_NEGATION) && source &&
        source != creature) {
        CSaveRolls rolls;
        for (uint8_t* roll : {&rolls.death, &rolls.wands, &rolls.polymorph, &rolls.breath, &rolls.spell})
            *roll = static_cast<uint8_t>(1 + ((Rand() * 5) >> 13));
        rolls.magicResistance = static_cast<uint8_t>((Rand() * 100) >> 15);
        std::unique_ptr<CGameEffect> test = Copy();
        test->m_timing = EFFECTTYPE_PERMANENT;
        test->m_resistFlags = (test->m_resistFlags | 0x1) & ~0x2;
        test->m_resource = CResRef("NEG");
        test->m_saveType = 0x5000001;
        test->m_saveBonus = -4;
        std::swap(test->m_sourceId, test->m_sourceTargetId);
        std::swap(test->m_sourcePoint, test->m_targetPoint);
        negated = test->CheckSave(source, rolls);
    }

    int64_t amount = m_param1;
    const uint16_t mode = static_cast<uint16_t>(m_param2 & 0xFFFF);
    if (mode == DAMAGE_NORMAL) {
        if (source) {
            const auto& bonus = source->m_derivedStats.m_specificDamageMod;
            amount += amount * bonus[0] / 100;
            if (kind.bonusSlot >= 0) amount += amount * bonus[kind.bonusSlot] / 100;
        }
        if (negated) {
            amount -= amount * 100 / 100;
        } else if (kind.resistance) {
            amount -= amount * creature->m_derivedStats.GetAtOffset(*kind.resistance) / 100;
        }
        if (Game().IsPartyMember(creature->GetId()) && !(m_saveType & SAVE_IGNORES_DIFFICULTY) &&
            Options().m_bSuppressExtraDifficultyDamage == 0) {
            amount += amount * DifficultyPercent() / 100;
            const int32_t maximum = creature->m_tempStats.GetAtOffset(Stats::OFFSET_MAXHITPOINTS);
            if (maximum < amount && maximum <= SMALL_CREATURE_HIT_POINTS) amount = maximum - 1;
        }
    } else if (negated) {
        amount = 0;
    }

    // Wards wear down before the body does.
    const int16_t cloakBefore = creature->m_visuals.m_cloakOfWarding;
    if (amount > 0 && !(mode != DAMAGE_NORMAL && negated)) {
        if (creature->m_visuals.m_cloakOfWarding > 0) {
            const int64_t cloak = creature->m_visuals.m_cloakOfWarding;
            creature->m_visuals.m_cloakOfWarding = static_cast<int16_t>(std::max<int64_t>(0, cloak - amount));
            amount = std::max<int64_t>(0, amount - cloak);
            UseUpProtection(*creature, OPCODE_CLOAK_OF_WARDING, creature->m_visuals.m_cloakOfWarding);
        }
        if (amount > 0 && creature->m_visuals.m_armorPoints > 0) {
            int16_t& armor = creature->m_visuals.m_armorPoints;
            armor = static_cast<int16_t>(std::max<int64_t>(0, armor - amount));
            UseUpProtection(*creature, OPCODE_ARMOR, creature->m_visuals.m_armorPoints);
        }
    }
    amount = std::clamp<int64_t>(amount, INT32_MIN, INT32_MAX);
    m_param1 = static_cast<int32_t>(amount);

    bool painMirrored = false;
    if (IsCampaignMode() && creature->m_visuals.m_painMirrorCount != 0 && creature->GetArea()) {
        painMirrored = true;
        CGameArea* area = creature->GetArea();
        auto picture = std::make_unique<CProjectileOVKGameAnimatingObject>(CResRef("S013SMSH"), CResRef("PAINM05"));
        if (auto* placed = Game().GetObjectArray().Add(std::move(picture)))
            placed->AddToArea(area, creature->GetPos(), 0, CGameObject::LIST_FLIGHT);
        const ObjectQuery query{.type = creature->GetAIType().GetEnemyOf(), .range = PAIN_MIRROR_RANGE};
        for (int32_t enemyId : area->GetAllInRange(creature->GetPos(), query)) {
            auto reflected = std::make_unique<CGameEffectDamage>();
            CGameEffectBase& record = *reflected;
            record.m_opcode = OPCODE_DAMAGE;
            record.m_param1 = plane.doubledMirror ? m_param1 * 2 : m_param1;
            record.m_param2 = static_cast<int32_t>(TYPE_MAGIC);
            record.m_timing = EFFECTTYPE_PERMANENT;
            record.m_targetType = 2;
            record.m_sourcePoint = creature->GetPos();
            reflected->m_sourceId = creature->GetId();
            reflected->CheckForIncreasedSpellLevel();
            PostMessage(CMessageAddEffect(std::move(reflected), creature->GetId(), enemyId));
        }
        // The count goes back into the mirror's effects too, or the next rebuild would draw it whole again.
        UseUpProtection(*creature, OPCODE_PAIN_MIRROR, --creature->m_visuals.m_painMirrorCount);
        if (creature->m_visuals.m_painMirrorCount == 0)
            creature->m_timedEffectList.RemoveAllOfType(creature, OPCODE_COLOR_GLOW_PULSE, PAIN_MIRROR_TINT);
    }
    if (IsCampaignMode() && (painMirrored || magicSound))
        PostMessage(CMessagePlaySoundRef(CResRef("MAGIC02"), true, m_sourceId, m_sourceTargetId));

    if ((file.m_attachedObjectFlags & SHIELD_VISUAL_BITS) || creature->m_visuals.m_guardianMantle || cloakBefore > 0) {
        if (CGameArea* area = creature->GetArea()) {
            auto shield = std::make_unique<CProjectileOVKGameAnimatingObject>(
                CResRef("S034DMG2"), true, CProjectileOVKGameAnimatingObject::RENDER_FADING_CELL, 0, 0,
                PLAY_ONCE_REMOVE);
            shield->SetLRMirroring(true);
            shield->SetNewDirection(direction);
            // A blow from the front shows the ward before the creature, one from behind beneath it.
            const bool inFront = direction >= 5 && direction <= 11;
            if (auto* placed = Game().GetObjectArray().Add(std::move(shield)))
                placed->AddToArea(area, creature->GetPos(), 0,
                                  inFront ? CGameObject::LIST_FLIGHT : CGameObject::LIST_BACK);
        }
    }

    if (negated || m_param1 == 0) return true;

    if (IsCampaignMode() && m_param1 < 0) {
        // The amount is halved as a negative number, as a blow's is: -5 heals 3.
        const int32_t healed = -(m_targetType == 255 ? m_param1 >> 1 : m_param1);
        file.m_hitPoints = static_cast<int16_t>(std::min<int32_t>(file.m_hitPoints + healed, file.m_maxHitPoints));
        if (WorldScreenActive() && file.m_hitPoints > hitPointsBefore &&
            creature->GetAIType().m_nEA == CAIObjectType::EA_PC) {
            CString text =
                Joined(Strings().FetchText(STRREF_HEALED), {" ", NumberText(file.m_hitPoints - hitPointsBefore)});
            FloatOver(*creature, text, HEALED_COLOR, FloatType::Plain, true);
        }
        return true;
    }

    creature->m_talk.m_nDialogWait = 0;
    creature->m_talk.m_nDialogWaitId = 0;
    creature->m_update.m_spellDisrupted = true;
    if (CGameSprite* puppet = FindObject<CGameSprite>(creature->GetActiveStats().GetAtOffset(Stats::OFFSET_PUPPETID))) {
        puppet->m_network.m_bSendSpriteUpdate = true;
        creature->m_rebuild.m_bEffectsChanged = true;
    }

    if (type == TYPE_POISON) {
        if (creature->m_aiStep.m_damageCryDelay <= 0) {
            creature->m_aiStep.m_damageCryDelay = CRY_DELAY;
            PostMessage(CMessagePlaySound(CGameSpriteVoice::SOUND_DAMAGE, true, false, false, creature->GetId(),
                                          creature->GetId()));
        }
    } else {
        Rand();  // a draw that a replayed fight counts on
    }

    const int32_t maximum = creature->m_tempStats.GetAtOffset(Stats::OFFSET_MAXHITPOINTS);
    int32_t hitPoints = file.m_hitPoints;
    switch (mode) {
        case DAMAGE_SET: hitPoints = std::min(m_param1, maximum); break;
        case DAMAGE_KEEP_PERCENT: hitPoints = PercentOf(hitPoints, m_param1); break;
        case DAMAGE_LOSE_PERCENT_OF_MAXIMUM: hitPoints -= PercentOf(maximum, m_param1); break;
        case DAMAGE_NORMAL: {
            const int32_t beforeHalving = m_param1;
            if (IsCampaignMode() ? m_targetType == 255 : (m_special & SPECIAL_SAVED) != 0)
                m_param1 = IsCampaignMode() ? m_param1 >> 1 : m_param1 / 2;
            if (showText) DisplayDamageAmount(creature, raw - beforeHalving);
            if (m_param1 > 0)
                PostMessage(
                    CMessageSetTrigger(CAITrigger(CAITrigger::HURT, m_param1), creature->GetId(), creature->GetId()));
            hitPoints = static_cast<int32_t>(std::clamp<int64_t>(int64_t{hitPoints} - m_param1, INT32_MIN, INT32_MAX));
            break;
        }
        default: break;
    }
    file.m_hitPoints = static_cast<int16_t>(std::clamp(hitPoints, -32768, 32767));

    creature->m_highlight.m_bDeathFlashPending = true;
    creature->m_highlight.m_nPortraitFlash = creature->m_highlight.m_nColorCycle = 128;
    if (WorldScreenActive()) {
        CGameArea* area = creature->GetArea();
        if (area && area->m_input.m_idUnderPointer == creature->GetId() && Game().IsPartyMember(creature->GetId()))
            creature->SetCharacterToolTip();
    }

    const int32_t lost = hitPointsBefore - file.m_hitPoints;
    // Three updates of the body's flames or frost a hit point, as many as a byte holds: taken as a byte, a loss of 86
    // would burn for two updates where one of 85 burns for 255.
    const auto burn = static_cast<uint8_t>(std::clamp(lost * 3, 0, 255));
    if (IsCampaignMode()) {
        if (g_OVK) g_OVK->EffectDamageDecodeHitSound(type, *creature);
        if (type == TYPE_ACID) {
            creature->PlaySound(CResRef("ADDER06"), false);
        } else if (kind.physical) {
            DisplayCriticalBam(creature, direction, hitPointsBefore);
        } else if (kind.visual == Visual::Sprite) {
            creature->StartSpriteEffect(kind.spriteEffect, CGameSprite::INTENSITY_LOW, burn);
        }
    } else if (kind.visual == Visual::Sprite) {
        creature->StartSpriteEffect(kind.spriteEffect, CGameSprite::INTENSITY_LOW, burn);
    } else if (kind.visual == Visual::Blood) {
        creature->AddBlood(0, direction, lost > BLOOD_MEDIUM_LOSS ? CBlood::GUSH_MEDIUM : CBlood::GUSH_LOW);
    }

    const int16_t sequence = creature->m_pose.m_nSequence;
    bool keepsSequence =
        sequence == SEQ_DAMAGE || sequence == SEQ_DIE || sequence == SEQ_TWITCH || sequence == SEQ_SLEEP;
    if (IsCampaignMode()) {
        keepsSequence = keepsSequence || lost <= 0 || sequence == SEQ_ATTACK || sequence == SEQ_SHOOT ||
                        sequence == SEQ_ATTACK_SLASH || sequence == SEQ_ATTACK_BACKSLASH ||
                        sequence == SEQ_ATTACK_JAB || sequence == SEQ_ATTACK1 || sequence == SEQ_ATTACK2 ||
                        sequence == SEQ_ATTACK3 || sequence == SEQ_GETUP;
    }
    if (!keepsSequence) creature->SetSequence(SEQ_DAMAGE);
    const int32_t minimum = creature->m_tempStats.GetAtOffset(Stats::OFFSET_MINHITPOINTS);
    if (minimum > 0 && file.m_hitPoints <= 0) file.m_hitPoints = static_cast<int16_t>(minimum);

    if (!IsCampaignMode() || lost > 0) {
        const bool member = creature->GetAIType().m_nEA == CAIObjectType::EA_PC;
        CString text =
            Joined(Strings().FetchText(STRREF_DAMAGE_TAKEN), {" ", NumberText(hitPointsBefore - file.m_hitPoints)});
        FloatOver(*creature, text, member ? PARTY_DAMAGE_COLOR : OTHER_DAMAGE_COLOR,
                  member ? PARTY_DAMAGE_FLOAT : OTHER_DAMAGE_FLOAT, false);
    }

    if (file.m_hitPoints < 1) {
        if (Game().IsPartyMember(creature->GetId()) && file.m_hitPoints >= PARTY_SPARED_DEATH) file.m_hitPoints = 0;
        std::unique_ptr<CGameEffect> after;
        if (type == TYPE_STUNNING && !IsCampaignMode()) {
            Item_effect_st sleep{.opcode = OPCODE_SLEEP, .timing = 0, .duration = 15 - 15 * file.m_hitPoints};
            after = CGameEffect::DecodeEffect(sleep, creature->GetPos(), creature->GetId(), m_targetPoint, NO_OBJECT);
            file.m_hitPoints = 1;
        } else {
            const int32_t deathKind = IsCampaignMode() ? CampaignDeathKind(type) : DeathKind(type, file.m_hitPoints);
            after = Follower(*this, OPCODE_DEATH, deathKind);
            if (source && !IsCampaignMode()) source->AutoPause(AUTOPAUSE_KILLED);
        }
        AddAtOnce(*creature, std::move(after));
    }

    const int32_t base = std::max(1, maximum);
    const int32_t percentBefore = hitPointsBefore * 100 / base;
    const int32_t percentNow = file.m_hitPoints * 100 / base;
    const bool wounded = percentNow > 0 && percentNow < BADLY_WOUNDED_PERCENT;
    if (wounded && (percentBefore > BADLY_WOUNDED_PERCENT || Rand() < BADLY_WOUNDED_CHANCE)) {
        PostMessage(
            CMessagePlaySound(CGameSpriteVoice::SOUND_HURT, true, false, false, creature->GetId(), creature->GetId()));
        creature->AutoPause(AUTOPAUSE_WOUNDED);
    }
    return true;
}

// ---- Texts

void CGameEffectDamage::DisplayDamageAmount(CGameSprite* creature, int32_t resisted) {
    CTlkTable& talk = Strings();
    const bool detailed = (Options().m_nEffectTextLevel & TEXT_DETAILED_DAMAGE) != 0;
    const bool fromItself = m_sourceId == NO_OBJECT || m_sourceId == creature->GetId();
    CGameSprite* source = fromItself ? nullptr : FindObject<CGameSprite>(m_sourceId);
    const bool namedSource = source && !source->GetName().IsEmpty();
    const bool protagonist = source && COstravelle::OVGetCharacterIDFromScriptName(source->m_szScriptName.View()) ==
                                           COstravelle::CHARACTER_ZORUREZI;
    CString speaker = creature->GetName();
    CString text;
    // Every line shown plays the sound that the string table gives it.
    const auto fetch = [&](uint32_t strref) {
        STR_RES fetched;
        talk.Fetch(strref, fetched);
        PlayTextSound(fetched.sound, *creature);
        return fetched.text;
    };

    if (m_param1 > 0) {
        if (!detailed) return;
        const int32_t strref =
            Rules().Table(CRuleTables::EFFECT_TEXT).GetAtLong(CRuleTables::STRREF_STR, NumberText(m_opcode).View());
        if (strref == -1) return;
        talk.m_tokens["TYPE"] = talk.FetchText(Rules().GetDamageType(KindOf(DamageType()).nameSlot).name);
        const auto plain = [&] {
            return Joined(fetch(static_cast<uint32_t>(strref)), {" (", NumberText(m_param1), ")"});
        };
        if (fromItself) {
            text = plain();
        } else {
            talk.m_tokens["DAMAGEE"] = creature->GetName();
            talk.m_tokens["AMOUNT"] = NumberText(m_param1);
            talk.m_tokens["RESISTED"] = NumberText(std::abs(resisted));
            talk.m_tokens["ORIGDMG"] = NumberText(resisted + m_param1);
            if (namedSource && !protagonist) {
                talk.m_tokens["DAMAGER"] = source->GetName();
                const uint32_t line = resisted > 0    ? STRREF_DAMAGE_RESISTED
                                      : resisted == 0 ? STRREF_DAMAGE_NOT_RESISTED
                                                      : STRREF_DAMAGE_RAISED;
                text = fetch(line);
            } else {
                text = plain();
            }
        }
    } else {
        if (fromItself || !namedSource) return;
        talk.m_tokens["DAMAGEE"] = creature->GetName();
        talk.m_tokens["TYPE"] = talk.FetchText(Rules().GetDamageType(KindOf(DamageType()).nameSlot).name);
        speaker = source->GetName();
        text = fetch(STRREF_DAMAGE_NONE);
    }
    if (text.IsEmpty()) return;
    const LineStyle style{.nameColor = NameColor(*creature), .textColor = KindOf(DamageType()).color};
    PostMessage(CMessageDisplayText(speaker, text, style, creature->GetId(), creature->GetId()));
}

void CGameEffectDamage::DisplayString(CGameSprite* creature) {
    if (IsCampaignMode()) return;
    const uint32_t level = Options().m_nEffectTextLevel;
    if (!(level & TEXT_EFFECTS) || (level & TEXT_DETAILED_DAMAGE)) return;
    const int32_t strref = Rules().Table(CRuleTables::EFFECT_TEXT).GetAtLong(CRuleTables::STRREF_STR, "12");
    if (strref == -1) return;
    const LineStyle style{.nameColor = NameColor(*creature), .textColor = FEEDBACK_COLOR};
    PostMessage(CMessageDisplayTextRef(creature->GetNameRef(), static_cast<uint32_t>(strref), style, creature->GetId(),
                                       creature->GetId()));
}

// ---- The campaign's warped spells and critical blows

int32_t CGameEffectDamage::CheckForIncreasedSpellLevel() {
    CGameObject* source = FindObject(m_sourceId);
    if (m_parentSpell != CResRef("SPWI803") || !source || !g_OVK || !g_OVK->IsInVizado(source)) return 0;
    PostMessage(CMessagePlaySoundRef(CResRef("MAGIC02"), true, m_sourceId, m_sourceTargetId));
    if (auto* caster = ObjectAs<CGameSprite>(source)) caster->FeedBack(CGameSprite::FEEDBACK_SPELLWARPED);
    if (m_power < 127) ++m_power;
    return m_power;
}

bool CGameEffectDamage::DisplayCriticalBam(CGameSprite* creature, int16_t direction, int16_t hitPointsBefore) {
    for (int16_t kind = 0; kind < 8; ++kind) {
        if (m_special == (64 << kind)) {
            creature->AddBlood(0, direction, static_cast<int16_t>(CBlood::CRITICAL_EFFECT1 + kind));
            return true;
        }
    }
    const int32_t lost = hitPointsBefore - creature->m_baseStats.m_hitPoints;
    if (lost <= 0) {
        creature->AddBlood(0, direction, CBlood::GLANCING_SPARKS);
        return false;
    }
    creature->AddBlood(0, direction, lost < 6 ? CBlood::GUSH_LOW : CBlood::GUSH_MEDIUM);
    return true;
}
