// Messages that deliver effects, spells and projectiles, and that share what effects have made a creature immune to.
#pragma once

#include "net/messages/message.h"
#include "world/effects/effect.h"
#include "world/effects/immunity_lists.h"

// Only part of the effect's record travels: what an item's effect holds, and a few fields more.
struct CMessageAddEffect final : MessageOf<MSG_SUBTYPE_CMESSAGE_ADD_EFFECT> {
    CMessageAddEffect() = default;
    CMessageAddEffect(std::unique_ptr<CGameEffect> effect, bool noSave, int32_t source, int32_t target)
        : MessageOf(source, target), m_effect(std::move(effect)), m_noSave(noSave) {}
    CMessageAddEffect(std::unique_ptr<CGameEffect> effect, int32_t source, int32_t target)
        : CMessageAddEffect(std::move(effect), false, source, target) {}
    void Fields(MessageCodec& io) override;
    void Run() override;

    std::unique_ptr<CGameEffect> m_effect;
    bool m_noSave = false;
};

// Lets the creature's effects run out as if that much time had passed.
struct CMessageFakeExpireCheck final : ValueMessage<MSG_SUBTYPE_CMESSAGE_FAKE_EXPIRE_CHECK, int32_t> {
    using ValueMessage::ValueMessage;
    void Run() override;
};

// The target is the caster.
struct CMessageFireSpell final : MessageOf<MSG_SUBTYPE_CMESSAGE_FIRE_SPELL> {
    CMessageFireSpell() = default;
    CMessageFireSpell(CString spell, int32_t victimId, int32_t source, int32_t target)
        : MessageOf(source, target), m_spell(std::move(spell)), m_victimId(victimId) {}
    void Fields(MessageCodec& io) override;
    void Run() override;

    CString m_spell;
    int32_t m_victimId = NO_OBJECT;
};

// The target is the caster, whose machine fires a projectile of its own: this shows one on the others.
struct CMessageFireProjectile final : MessageOf<MSG_SUBTYPE_CMESSAGE_FIRE_PROJECTILE> {
    CMessageFireProjectile() = default;
    CMessageFireProjectile(uint16_t projectile, int32_t victimId, CPoint point, int32_t height, int32_t source,
                           int32_t target)
        : MessageOf(source, target),
          m_projectileId(static_cast<uint16_t>(projectile + 1)),
          m_victimId(victimId),
          m_point(point),
          m_height(height) {}
    void Fields(MessageCodec& io) override;
    void Run() override;

    uint16_t m_projectileId = 0;
    int32_t m_victimId = NO_OBJECT;
    CPoint m_point;
    int32_t m_height = 0;
};

// The target is the caster.
struct CMessageSetTimeStop final : MessageOf<MSG_SUBTYPE_CMESSAGE_SET_TIME_STOP> {
    CMessageSetTimeStop() = default;
    CMessageSetTimeStop(int32_t ticks, bool greyPicture, int32_t source, int32_t target)
        : MessageOf(source, target), m_ticks(ticks), m_greyPicture(greyPicture) {}
    void Fields(MessageCodec& io) override;
    void Run() override;

    int32_t m_ticks = 0;
    bool m_greyPicture = false;  // does not travel
};

struct CMessageWeaponImmumityUpdate final : MessageOf<MSG_SUBTYPE_CMESSAGE_WEAPON_IMMUNITIES_UPDATE> {
    CMessageWeaponImmumityUpdate() = default;
    CMessageWeaponImmumityUpdate(const CGameSprite* creature, int32_t source, int32_t target);
    void Fields(MessageCodec& io) override;
    void Run() override;

    CImmunitiesWeapon m_immunities;
};

struct CMessageUpdateImmunities final : MessageOf<MSG_SUBTYPE_CMESSAGE_UPDATE_IMMUNITIES> {
    CMessageUpdateImmunities() = default;
    CMessageUpdateImmunities(CImmunitiesAIType immunities, int32_t source, int32_t target)
        : MessageOf(source, target), m_immunities(immunities) {}
    void Fields(MessageCodec& io) override;
    void Run() override;

    CImmunitiesAIType m_immunities;
};
