// The campaign's spell missiles built on the wobbling missile (engine mode 3): the adder, whose head circles its caster
// while its body grows and then strikes; the force missile, which gives its caster further shots to fire one by one
// and hurts all near where it lands; and the shroud of shadows, a ring that closes in on a creature and wraps it in
// protection. Speak with dead, built on the same missile, is in speak_with_dead.h.
#pragma once

#include <cstdint>
#include <vector>

#include "world/projectiles/missile.h"

class CProjectileAdder : public CProjectileOVKMissile {
public:
    static constexpr size_t BODY_LENGTH = 20;

    CProjectileAdder();

    bool Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint target, int32_t height,
              int16_t list) override;
    void AIUpdate() override;
    void OnArrival() override;
    // Every way out takes the body with it.
    void RemoveSelf() override;

    bool m_launched = false;  // the head has left its caster
    uint8_t m_arrivalCount = 0;
    // Where the next segment moves to.
    CPoint m_follow;
    int32_t m_followHeight = 0;
    // The segments, from the head, by id: they are area objects of their own.
    std::vector<int32_t> m_body;

private:
    void Coil(const CGameObject& caster);
    void Strike();
    void FollowHead();
    void RemoveBody();
};

class COvSpellForceMissile : public CProjectileOVKMissile {
public:
    static constexpr uint16_t PROJECTILE_TYPE = 226;
    static constexpr int32_t OWN_LEVEL = -1;  // a level override that takes the caster's

    // A first missile comes from the spell's projectile; a follow-up shot is the campaign rules' for each pick. The
    // selector picks the spell: 1 the first, 0 the second.
    COvSpellForceMissile(bool firstMissile, const CResRef& animation, int16_t directionCount, bool spellSelector,
                         int32_t levelOverride);

    bool Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint target, int32_t height,
              int16_t list) override;
    void AIUpdate() override;
    // Runs as the missile itself lands.
    void CallBack() override;
    // The effects of the spell's ability for the caster's power, carried or given to the caster; a first missile
    // also gives its caster the further shots.
    void TransferEffects(int32_t casterId, int32_t targetId, CPoint point);

    int16_t m_power = 0;
    bool m_firstMissile = true;
    bool m_casterIsCreature = false;
    bool m_casterIsPartyMember = false;
    int32_t m_levelOverride = OWN_LEVEL;

private:
    void WaitForCaster();
};

class COvSpellShroudOfShadows : public CProjectileOVKMissile {
public:
    static constexpr uint16_t PROJECTILE_TYPE = 228;
    // The stage codes given to Fire, below the leader's 0 and up, and kept in the wobble mode.
    static constexpr int16_t FOLLOWER = -1;
    static constexpr int16_t SPREADING = -2;
    static constexpr int16_t SPREADING_FOLLOWER = -3;
    static constexpr int32_t LEADER = -1;     // as the wobble mode
    static constexpr int32_t DELIVERED = -2;  // as the wobble mode

    explicit COvSpellShroudOfShadows(const CResRef& animation);

    // The last argument is the stage code.
    bool Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint target, int32_t height,
              int16_t stage) override;
    void AIUpdate() override;

    uint8_t m_shadowCount = 3;  // 3 to 6

private:
    void Protect(CPoint target);
    void MakeFollowers(CGameArea* area, int32_t casterId, int32_t targetId, CPoint target, int16_t stage);
};
