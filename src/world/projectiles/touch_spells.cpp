#include "world/projectiles/touch_spells.h"

#include <algorithm>
#include <memory>

#include "campaign/ostravelle.h"
#include "foundation/random.h"
#include "res/tlk_table.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/projectiles/animating_object.h"
#include "world/projectiles/builtin_projectiles.h"
#include "world/visuals/string_list.h"

namespace {

constexpr int8_t OWN_TO_HIT = -127;  // the attacker's own
constexpr int32_t TAUNT_RANGE = 6000;

void Fizzle(CGameArea* area, CPoint at, int32_t height) {
    if (!area) return;
    auto* fizzle = new CProjectileOVKGameAnimatingObject(
        CResRef("SE10FIZZ"), false, CProjectileOVKGameAnimatingObject::RENDER_FADING_CELL, 0, 0, PLAY_ONCE_REMOVE);
    fizzle->AddToArea(area, at, height, CGameObject::LIST_FLIGHT, CResRef("MAGIC01"), CProjectile::SOUND_CHANNEL, false,
                      1);
}

// The touch: a hit hands the effects over, a miss fizzles where the spell was aimed.
void Touch(CProjectile& spell, CGameArea* area, int32_t casterId, int32_t targetId, CPoint point, int32_t bonus,
           bool feedback) {
    spell.m_casterId = casterId;
    spell.m_targetId = targetId;
    spell.m_callBackId = NO_OBJECT;
    spell.m_pArea = area;
    spell.m_pos = spell.m_targetPoint = point;
    int32_t critical = 0;
    if (g_OVK && g_OVK->ProjectileRollToHit(nullptr, casterId, targetId, critical, bonus, OWN_TO_HIT, feedback)) {
        spell.DeliverEffects();
    } else {
        Fizzle(area, point, 0);
    }
    spell.m_pArea = nullptr;
}

bool IsUndead(const CGameSprite& creature) { return creature.GetAIType().m_nGeneral == CAIObjectType::G_UNDEAD; }

}  // namespace

bool COvSpellVampiricTouch::Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint point, int32_t, int16_t) {
    const std::unique_ptr<COvSpellVampiricTouch> self(this);
    // The campaign's delivery spares the undead.
    m_excludedType = CAIObjectType();
    m_excludedType.m_nGeneral = CAIObjectType::G_UNDEAD;
    m_excludedType.m_nInstance = CAIObjectType::INSTANCE_NONE;
    Touch(*this, area, casterId, targetId, point, 0, false);
    return false;
}

bool CProjectileOVKAbilityZezarsKiss::Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint point, int32_t,
                                           int16_t) {
    const std::unique_ptr<CProjectileOVKAbilityZezarsKiss> self(this);
    Touch(*this, area, casterId, targetId, point, 1, true);
    return false;
}

bool COvSpellEmbalming::Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint point, int32_t, int16_t) {
    const std::unique_ptr<COvSpellEmbalming> self(this);
    m_casterId = casterId;
    m_targetId = targetId;
    m_pos = m_targetPoint = point;
    const auto* target = FindObject<CGameSprite>(targetId);
    if (!FindObject(targetId)) return false;
    const bool takes = target && !target->IsDead() && (target->GetActiveStats().m_perClassXP || IsUndead(*target));
    if (!takes) {
        const CGameObject* object = FindObject(targetId);
        Fizzle(area, object->GetPos(), object->m_nHeight);
        return false;
    }
    m_pArea = area;
    DeliverEffects();
    m_pArea = nullptr;
    return false;
}

bool COvAbilityLitanyOfCurses::Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint, int32_t, int16_t) {
    const std::unique_ptr<COvAbilityLitanyOfCurses> self(this);
    CStrRefContainer taunts;
    taunts.Load(CResRef(TAUNTS));
    STR_RES taunt;
    const int32_t strref = taunts.Find();
    if (strref >= 0) TalkTable().Fetch(static_cast<uint32_t>(strref), taunt);
    m_casterId = casterId;
    m_targetId = targetId;
    m_pArea = area;

    if (auto* caster = FindObject<CGameSprite>(casterId)) {
        uint32_t silence = 0;
        if (!caster->CanSpeak(false, silence)) {
            Fizzle(caster->GetArea() ? caster->GetArea() : area, caster->GetPos(), caster->m_nHeight);
            m_pArea = nullptr;
            return false;
        }
        m_pos = caster->GetPos();
        m_nHeight = caster->m_nHeight;
        CSound shout(taunt.sound, TAUNT_RANGE, caster->GetChannel(), false, INT32_MAX);
        shout.SetFireForget(true);
        shout.SetChannel(caster->GetChannel(), area ? area->GetSoundAreaId() : SOUND_AREA_NONE);
        if (m_pos.x != 0 && m_pos.y != 0 && m_nHeight != 0) {
            shout.Play(m_pos.x, m_pos.y, m_nHeight);
        } else {
            shout.Play();
        }
        caster->m_voice.m_nTalkCountdown =
            std::min<int32_t>(static_cast<int32_t>(shout.GetPlayTime()) / MS_PER_TALK_TICK,
                              CGameSpriteVoice::STANDARD_VERBAL_CONSTANT_LENGTH);
        caster->SetSequence(static_cast<int16_t>(CGameSprite::SEQ_TALK1 + Rand() % 3));
    }

    CGameObject* object = FindObject(targetId);
    if (!object) {
        m_pArea = nullptr;
        return false;
    }
    auto* target = ObjectAs<CGameSprite>(object);
    const bool refused = !target || target->IsDead() || IsUndead(*target) ||
                         (target->m_animation && target->m_animation->IsInvulnerable()) || target->IsInvulnerable() ||
                         Game().GetCharacterPortraitNum(targetId) != -1;
    if (refused) {
        Fizzle(area, object->GetPos(), object->m_nHeight);
    } else {
        target->PlaySound(CGameSprite::SOUND_BATTLE_CRY, false, false, false);
        if (g_OVK) g_OVK->SendHitTrigger(casterId, targetId, 0);
        DeliverEffects();
        if (g_OVK) g_OVK->SendHitTrigger(casterId, targetId, 0);
    }
    m_pArea = nullptr;
    return false;
}

// ---- The makers

namespace BuiltInProjectiles {

CProjectile* VampiricTouch(const BuiltInRequest&) { return new COvSpellVampiricTouch(); }
CProjectile* ZezarsKiss(const BuiltInRequest&) { return new CProjectileOVKAbilityZezarsKiss(); }
CProjectile* Embalming(const BuiltInRequest&) { return new COvSpellEmbalming(); }
CProjectile* LitanyOfCurses(const BuiltInRequest&) { return new COvAbilityLitanyOfCurses(); }

}  // namespace BuiltInProjectiles
