// What the world sees and hears of a cast: the chant and the glow as it begins, the spell's casting effects, and the
// spell's own sound as it is released.
#include <array>
#include <cmath>
#include <optional>

#include "foundation/engine_settings.h"
#include "net/messages/effect_messages.h"
#include "net/messages/sound_messages.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/effects/effect.h"
#include "world/effects/opcodes.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/game_options.h"
#include "world/rules/spell.h"

namespace {

using Effect = CGameEffect;
using enum CGameEffectBase::TargetType;

constexpr int CHANT_CHANNEL = 5;
constexpr int SECOND_SPELL_SOUND_CHANNEL = 2;
constexpr int32_t HAND_DISTANCE = 15;
// Outside engine mode 3 a glow outlasts its cast by a few ticks.
constexpr int32_t GLOW_AFTERGLOW = 4;
// A cast this quick is only whispered.
constexpr int32_t WHISPERED_CASTING_TIME = 2;

// The casting animations of the spell header: the first eight chant and glow, the next eighteen sparkle, and the
// last ten are the campaign's auras.
constexpr uint16_t FIRST_CHANTING_ANIMATION = 9;
constexpr uint16_t LAST_CHANTING_ANIMATION = 16;
constexpr uint16_t FIRST_SPARKLE_ANIMATION = 17;
constexpr uint16_t LAST_SPARKLE_ANIMATION = 34;
constexpr uint16_t FIRST_AURA_ANIMATION = 35;
constexpr uint16_t LAST_AURA_ANIMATION = 44;

constexpr int32_t SPARKLE_PARTICLES = 3;
constexpr int32_t AURA_FLAGS = 0x331000;
constexpr int32_t AURA_FLAGS_LOW = 0x321000;

bool Chants(uint16_t animation) {
    return animation >= FIRST_CHANTING_ANIMATION && animation <= LAST_CHANTING_ANIMATION;
}

// The two digits of the chant by the casting animation.
const char* ChantNumber(uint16_t animation) {
    constexpr std::array<const char*, 8> NUMBERS = {"07", "08", "05", "02", "01", "03", "06", "04"};
    return Chants(animation) ? NUMBERS[animation - FIRST_CHANTING_ANIMATION] : "05";
}

char VoiceLetter(int32_t castingTime, uint8_t sex) {
    if (castingTime <= WHISPERED_CASTING_TIME) return 'S';
    switch (sex) {
        case CAIObjectType::SEX_FEMALE: return 'F';
        case CAIObjectType::SEX_OTHER:
        case CAIObjectType::SEX_NIETHER: return 'S';
        default: return 'M';
    }
}

// The sparkle colour of each sparkling animation, from 17 on; the last nine repeat the first nine.
constexpr std::array<int32_t, 9> SPARKLE_COLORS = {2, 1, 2, 4, 5, 11, 6, 7, 8};

struct Aura {
    int32_t flags;
    int32_t duration;
    const char* animation;
    const char* sound;
};
constexpr std::array<Aura, 10> AURAS = {{
    {AURA_FLAGS, 3, "A001ABJN", "AURA01"},
    {AURA_FLAGS, 3, "A002AALT", "AURA02"},
    {AURA_FLAGS, 0, "A008CNJR", "AURA07"},
    {AURA_FLAGS, 3, "A004ENCH", "AURA04"},
    {AURA_FLAGS_LOW, 3, "A005LDIV", "AURA06"},
    {AURA_FLAGS, 3, "A006ILLU", "AURA05"},
    {AURA_FLAGS_LOW, 3, "A003INTR", "AURA03"},
    {AURA_FLAGS, 3, "A009NECR", "AURA08"},
    {AURA_FLAGS_LOW, 3, "A005LDIV", "AURA06"},
    {AURA_FLAGS, 0, "A009SKIL", "AURA09"},
}};

// The glow of the casting animation, with the aura's sound for engine mode 3; nothing for an animation without one.
struct Glow {
    Item_effect_st record;
    CResRef auraSound;
};

std::optional<Glow> GlowFor(uint16_t animation, int16_t duration) {
    const auto expiry = static_cast<int32_t>(duration + GameTime());
    Glow glow;
    Item_effect_st& record = glow.record;
    if (Chants(animation)) {
        record = {.opcode = OPCODE_CASTING_GLOW,
                  .param2 = animation,
                  .timing = Effect::EFFECTTYPE_EXPIRE,
                  .duration = expiry};
    } else if (animation >= FIRST_SPARKLE_ANIMATION && animation <= LAST_SPARKLE_ANIMATION) {
        const size_t row = (animation - FIRST_SPARKLE_ANIMATION) % SPARKLE_COLORS.size();
        record = {.opcode = OPCODE_SPARKLE,
                  .param1 = SPARKLE_COLORS[row],
                  .param2 = SPARKLE_PARTICLES,
                  .timing = Effect::EFFECTTYPE_EXPIRE,
                  .duration = expiry};
    } else if (animation >= FIRST_AURA_ANIMATION && animation <= LAST_AURA_ANIMATION) {
        const Aura& aura = AURAS[animation - FIRST_AURA_ANIMATION];
        record = {.opcode = OPCODE_GENERIC_ANIMATION_4,
                  .param2 = aura.flags,
                  .timing = Effect::EFFECTTYPE_DELAYPERMANENT,
                  .duration = aura.duration,
                  .resource = CResRef(aura.animation)};
        glow.auraSound = CResRef(aura.sound);
    } else {
        return std::nullopt;
    }
    return glow;
}

bool GlowsSwitchedOff() {
    return Options().m_bDisableCastingGlows != 0 || Game().m_presentation.automated.disableCastingGlows;
}

// Here at the creature, and at the creature on the other machines.
void PlayAt(CGameSprite& creature, CSound& sound, int channel, const CResRef& name) {
    CGameArea* area = creature.GetArea();
    sound.SetChannel(channel, area ? area->GetSoundAreaId() : SOUND_AREA_NONE);
    sound.SetResRef(name);
    const CPoint at = creature.GetPos();
    sound.Play(at.x, at.y, 0);
    CMessagePlaySoundRef message(name, false, creature.GetId(), creature.GetId());
    message.m_channel = static_cast<uint8_t>(channel);
    PostMessage(std::move(message));
}

void DeliverCastingEffect(CGameSprite& caster, std::unique_ptr<CGameEffect> effect) {
    CGameArea* area = caster.GetArea();
    const auto copies = [&](auto give) {
        effect->m_resistFlags |= Effect::RESIST_AREA_DELIVERY;
        give(*effect);
    };
    const auto toArea = [&](bool skipParty, std::optional<uint8_t> specific, const CGameObject* excluded) {
        copies([&](const CGameEffect& copy) {
            if (area) area->ApplyEffect(copy, skipParty, specific, excluded);
        });
    };
    switch (effect->m_targetType) {
        case TARGET_CREATURE:
        case TARGET_PROJECTILE_OR_CREATURE:
            PostMessage(CMessageAddEffect(std::move(effect), caster.GetId(), caster.GetId()));
            return;
        case TARGET_BY_PROJECTILE: {
            const int32_t target = effect->m_sourceTargetId;
            PostMessage(CMessageAddEffect(std::move(effect), caster.GetId(), target));
            return;
        }
        case TARGET_PARTY: return copies([&](const CGameEffect& copy) { caster.ApplyEffectToParty(copy); });
        case TARGET_AREA: return toArea(false, std::nullopt, nullptr);
        case TARGET_AREA_BUT_PARTY: return toArea(true, std::nullopt, nullptr);
        case TARGET_OWN_SIDE:
            if (Game().IsPartyMember(caster.GetId()))
                return copies([&](const CGameEffect& copy) { caster.ApplyEffectToParty(copy); });
            return toArea(false, caster.m_aiType.m_nSpecific, nullptr);
        case TARGET_OWN_KIND: return toArea(false, caster.GetAIType().m_nSpecific, nullptr);
        case TARGET_AREA_BUT_CREATURE: return toArea(false, std::nullopt, &caster);
        default: return;  // reaches no one
    }
}

}  // namespace

void CGameSprite::ApplyCastingEffect(CSpell* spell, const Spell_ability_st* ability, const CPoint& target,
                                     CGameSprite* targetCreature) {
    if (!spell || !ability) return;
    const int32_t castingTime = GetActiveStats().GetCastingTime(static_cast<int16_t>(ability->castingSpeed));
    const uint16_t animation = spell->GetAnimationType();
    const bool priest = spell->GetCasterType() == SpellHeader::TYPE_PRIEST;
    const CResRef chant(FormatString("CHA_%c%c%s", VoiceLetter(castingTime, m_baseStats.m_sex), priest ? 'P' : 'M',
                                     ChantNumber(animation))
                            .View());

    if (IsCampaignMode()) m_voice.PlaySound(CGameSpriteVoice::SOUND_ATTACK, false, false, false);
    if (Chants(animation) && castingTime > 0) PlayAt(*this, m_sounds.m_castingSound, CHANT_CHANNEL, chant);

    const auto duration = static_cast<int16_t>(castingTime * CGameAnimationType::ROUND_LENGTH / 10);
    std::optional<Glow> glow = GlowFor(animation, duration);
    if (IsCampaignMode()) {
        PlayAt(*this, m_sounds.m_castingSound, CHANT_CHANNEL, glow ? glow->auraSound : CResRef());
    } else if (glow) {
        glow->record.duration += GLOW_AFTERGLOW;
    }

    if (glow && !GetActiveStats().HasState(STATE_INVISIBLE) && !GlowsSwitchedOff()) {
        auto effect = CGameEffect::DecodeEffect(glow->record, target, m_nId, Effect::NO_POINT, NO_OBJECT);
        PostMessage(CMessageAddEffect(std::move(effect), m_nId, m_nId));
    }

    for (int index = 0; index < spell->GetCastingEffectNo(); ++index) {
        std::unique_ptr<CGameEffect> effect = spell->GetCastingEffect(index);
        if (!effect) continue;
        effect->m_sourcePoint = effect->m_targetPoint = m_pos;
        effect->m_sourceId = m_nId;
        effect->m_sourceTargetId = targetCreature ? targetCreature->GetId() : m_nId;
        effect->m_sourceRes = spell->GetResRef();
        DeliverCastingEffect(*this, std::move(effect));
    }
}

void CGameSprite::ApplyCastingEffectPost(CSpell* spell, const Spell_ability_st* ability) {
    if (!spell || !ability) return;
    const CResRef sound = spell->GetCastingSound();
    if (IsCampaignMode()) {
        if (!sound.IsValid()) return;
        PlayAt(*this, m_sounds.m_secondSpellSound, SECOND_SPELL_SOUND_CHANNEL, sound);
        return;
    }
    m_sounds.m_castingSound.Stop();
    PlayAt(*this, m_sounds.m_castingSound, CHANT_CHANNEL, sound);
}

void CGameSprite::ApproximateHandOffset(CPoint& offset, const CPoint& target) {
    const int64_t dx = int64_t{target.x} - m_pos.x;
    const int64_t dy = int64_t{target.y} - m_pos.y;
    const auto distance = static_cast<int64_t>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
    // A point under the hand itself has no way to point, and the hand stays where the creature stands.
    if (distance == 0) {
        offset = {0, 0};
        return;
    }
    offset = {static_cast<int32_t>(dx * HAND_DISTANCE / distance), static_cast<int32_t>(dy * HAND_DISTANCE / distance)};
}
