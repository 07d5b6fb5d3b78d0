// One step of a round of attacks on a creature. The round's frames, read from the attack-frame pictures, say when the
// weapon is raised, when it strikes and with which hand; a strike rolls to hit and to damage and sends the blow's
// effects, or fires the missile that carries them.
#include <algorithm>

#include "foundation/engine_settings.h"
#include "foundation/util.h"
#include "net/messages/action_messages.h"
#include "net/messages/dialog_messages.h"
#include "net/messages/effect_messages.h"
#include "net/messages/movement_messages.h"
#include "world/animation/animation_type.h"
#include "world/creature/attack/delivery.h"
#include "world/creature/attack/strike.h"
#include "world/creature/inventory/slots.h"
#include "world/creature/sprite.h"
#include "world/creature/stat_ids.h"
#include "world/effects/effect.h"
#include "world/effects/opcodes/damage.h"
#include "world/effects/weapon_identification.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/projectiles/projectile.h"
#include "world/rules/button_data.h"
#include "world/rules/game_options.h"
#include "world/rules/item.h"

namespace {

using A = CAIAction;
using Stats = CDerivedStats;
using enum SpriteSequences::Sequence;
using Effect = CGameEffectBase;

constexpr int16_t FASTEST_ROUND = 0;
constexpr int16_t SLOWEST_ROUND = 10;
constexpr int32_t MOST_WHOLE_ATTACKS = 5;  // 6 to 10 stand for a half attack more than 0 to 4
constexpr uint16_t ITEM_TYPE_SHIELD = 12;
constexpr uint32_t MAIN_WEAPON_ALONE = 0x2000;  // a made weapon with this file flag fights without the off hand
constexpr int32_t ONE_AND_A_HALF = 7;

// The burrowing kind of animation, and whether a creature of it is under the ground.
constexpr uint16_t BURROWER_MASK = 0xF000;
constexpr uint16_t BURROWER_KIND = 0x3000;

// What the attack-frame table says of a frame of the round.
constexpr uint8_t FRAME_NONE = 0;
constexpr uint8_t FRAME_COSMETIC = 6;
constexpr uint8_t FRAME_START = 7;
constexpr uint8_t FRAME_RELEASE = 8;
constexpr uint8_t FRAME_STRIKE = 9;
constexpr uint8_t FRAME_ROUND_OVER = 15;

// Opcodes of the blow's own effects.
constexpr uint8_t RETALIATES_FLAG = 0x2;  // of the attached-object flags in the creature file
constexpr uint32_t RETALIATION_PIERCING = 0x100000;
constexpr uint32_t MELEE_HIT_FIST_ONLY = 0x4;  // a melee-hit effect with this special bit serves the fist alone

constexpr uint8_t ALL_TOOLBAR = 255;
constexpr uint32_t AUTOPAUSE_WEAPON_UNUSABLE = 0x1;

bool Burrower(const CGameSprite& creature) {
    return creature.m_animation && (creature.m_animation->GetAnimationId() & BURROWER_MASK) == BURROWER_KIND;
}

bool Burrowed(const CGameSprite& creature) { return Burrower(creature) && !creature.IsAboveGround(); }

bool Shows(const CGameSprite& creature, std::initializer_list<int16_t> sequences) {
    return std::ranges::find(sequences, creature.m_pose.m_nSequence) != sequences.end();
}

void Queue(CGameSprite& creature, int16_t sequence) {
    PostMessage(CMessageSetSequence(sequence, creature.GetId(), creature.GetId()));
}

void QueueUnlessShown(CGameSprite& creature, int16_t sequence) {
    if (creature.m_pose.m_nSequence != sequence) Queue(creature, sequence);
}

void SendOwnEffect(CGameSprite& creature, uint16_t opcode) {
    Item_effect_st record;
    CGameEffect::ClearItemEffect(&record, opcode);
    record.timing = Effect::EFFECTTYPE_PERMANENT;
    auto effect = CGameEffect::DecodeEffect(record, creature.GetPos(), creature.GetId(), Effect::NO_POINT, NO_OBJECT);
    PostMessage(CMessageAddEffect(std::move(effect), creature.GetId(), creature.GetId()));
}

bool SilentAction(const CGameSprite& creature) {
    return creature.m_curAction.OfType(A::ATTACKNOSOUND) || creature.m_curAction.OfType(A::RUNNINGATTACKSILENT);
}

bool AnyMadeWeapon(const CGameSprite& creature) {
    return std::ranges::any_of(SlotsOf(SLOT_MAGIC_WEAPON), [&](const InventorySlot& slot) {
        return creature.m_equipment.GetItem(slot.offset) != nullptr;
    });
}

void PrepareAttack(CGameSprite& creature, int32_t k, int32_t attacks) {
    SpriteSwing& swing = creature.m_swing;
    const auto clearAll = [&] { swing.busy = swing.strikeCounts = swing.offHand = false; };
    if (attacks <= MOST_WHOLE_ATTACKS) {
        if (k > attacks) return clearAll();
        swing.strikeCounts = swing.busy = true;
        if (k == attacks) swing.offHand = attacks != 1;
        return;
    }
    const int32_t markers = attacks - MOST_WHOLE_ATTACKS;
    if (k > markers) return clearAll();
    swing.busy = swing.strikeCounts = true;
    if (k == markers) {
        // The half attack is real every other round, from the first.
        swing.offHand = false;
        if (swing.halfAttackRounds & 1) swing.strikeCounts = false;
        ++swing.halfAttackRounds;
    } else if (k == markers - 1) {
        swing.offHand = !(attacks == ONE_AND_A_HALF && AnyMadeWeapon(creature));
    }
}

// One counted strike, once the frame has come.
struct Strike {
    CGameSprite& attacker;
    CGameSprite& target;
    CItem* weapon;
    CItem* launcher;
    int16_t abilityIndex;
    const CWeaponIdentification& identity;
    const CAITrigger& hitBy;

    bool Immune() const { return target.GetActiveStats().m_immunityWeapon.OnList(identity); }

    std::unique_ptr<CGameEffect> Damage(int critical) const {
        return attacker.Damage(weapon, launcher, abilityIndex, critical, target.GetAIType(), target.m_pose.m_nDirection,
                               attacker.GetDirection(target.GetPos()), &target, attacker.m_swing.offHand);
    }

    void Shoot() const {
        CProjectile& missile = *attacker.m_loadedProjectile;
        int critical = 0;
        if (!attacker.Hit(&target, weapon, abilityIndex, critical, attacker.m_swing.offHand)) {
            missile.ClearEffects();
        } else if (Immune()) {
            if (!SilentAction(attacker)) attacker.FeedBack(CGameSprite::FEEDBACK_IMMUNE_TO_WEAPON);
            missile.ClearEffects();
        } else {
            missile.AddEffect(Damage(critical));
            attacker.LoadProjectile(&missile, weapon, abilityIndex, target.GetPos(), target.GetId());
        }
        attacker.DecodeSwingSound(weapon, launcher);
        const int32_t height = missile.DetermineHeight(&attacker);
        PostMessage(CMessageFireProjectile(missile.GetProjectileType(), target.GetId(), target.GetPos(), height,
                                           attacker.GetId(), attacker.GetId()));
        // The area owns it now, if it is still there at all. It goes in front, not on the list that its purple sparkle
        // colour 6 would name: there is no list 6, and a shot placed in none is never updated, so it would never fly
        // nor deliver its damage.
        CProjectile* flying = attacker.m_loadedProjectile.release();
        flying->Fire(attacker.GetArea(), attacker.GetId(), target.GetId(), target.GetPos(), height,
                     CGameObject::LIST_FRONT);
        const Item_ability_st& ability = StrikingAbility(weapon, abilityIndex);
        attacker.m_loadedProjectile.reset(CProjectile::DecodeProjectile(ability.projectile, &attacker, 1, nullptr));
    }

    void Melee() const {
        int critical = 0;
        if (!attacker.Hit(&target, weapon, abilityIndex, critical, attacker.m_swing.offHand)) return;
        PostMessage(CMessageSetTrigger(hitBy, attacker.GetId(), target.GetId()));
        if (Immune()) {
            attacker.FeedBack(CGameSprite::FEEDBACK_IMMUNE_TO_WEAPON);
            return;
        }
        PostMessage(CMessageAddEffect(Damage(critical), attacker.GetId(), target.GetId()));

        const EffectDelivery delivery{.user = attacker, .target = &target, .targetPoint = target.GetPos()};
        const bool fist = attacker.m_equipment.m_selectedWeapon == FistSlot();
        for (const COwnedEffect& entry : attacker.GetActiveStats().m_meleeEffects) {
            if (!entry || (!fist && (entry->m_special & MELEE_HIT_FIST_ONLY))) continue;
            auto copy = entry.Copy();
            if (!copy) continue;
            delivery.Stamp(*copy);
            PostMessage(CMessageAddEffect(std::move(copy), attacker.GetId(), target.GetId()));
        }
        if (weapon) {
            for (int index = 0;; ++index) {
                auto effect = weapon->GetAbilityEffect(abilityIndex, index, &attacker);
                if (!effect) break;
                delivery.Deliver(std::move(effect));
            }
        }
        if (IsCampaignMode()) Retaliate();
    }

    // Engine mode 3: a creature so marked strikes back at whoever hits it, unless it wears the mantle that comes with
    // its spell state.
    void Retaliate() const {
        if (target.m_visuals.m_guardianMantle) return;
        if (!(target.m_baseStats.m_attachedObjectFlags & RETALIATES_FLAG)) return;
        Item_effect_st record;
        CGameEffect::ClearItemEffect(&record, OPCODE_DAMAGE);
        record.param2 = static_cast<int32_t>(RETALIATION_PIERCING);
        record.power = 1;
        record.diceCount = 1;
        record.diceSize = 6;
        auto effect =
            CGameEffect::DecodeEffect(record, attacker.GetPos(), target.GetId(), Effect::NO_POINT, attacker.GetId());
        if (auto* damage = dynamic_cast<CGameEffectDamage*>(effect.get())) damage->CheckForIncreasedSpellLevel();
        PostMessage(CMessageAddEffect(std::move(effect), target.GetId(), attacker.GetId()));
    }
};

}  // namespace

int16_t CGameSprite::Swing(CGameSprite* target) {
    if (!target) return ACTION_ERROR;
    const CAITrigger attacked(CAITrigger::ATTACKEDBY, GetAIType(), 0);
    const CAITrigger hitBy(CAITrigger::HITBY, GetAIType(), 0);
    if (Burrowed(*target)) return ACTION_ERROR;

    // The weapon: the selected one, or the second in the shield hand when this strike is the off hand's.
    int16_t shieldSlot = NO_SLOT;
    CItem* offHandItem = nullptr;
    for (const InventorySlot& held : SlotsOf(SLOT_SHIELD)) {
        if ((offHandItem = m_equipment.GetItem(held.offset))) {
            shieldSlot = static_cast<int16_t>(held.offset);
            break;
        }
    }
    int16_t slot = m_equipment.m_selectedWeapon;
    int16_t abilityIndex = static_cast<int16_t>(m_equipment.m_selectedAbility);
    if (IsSlotOf(slot, SLOT_MAGIC_WEAPON)) {
        if (const CItem* made = m_equipment.GetItem(slot); made && (made->GetFlagsFile() & MAIN_WEAPON_ALONE))
            m_swing.offHand = false;
    }
    if (offHandItem && m_swing.offHand && offHandItem->GetItemType() != ITEM_TYPE_SHIELD) {
        if (DisableOffhand(offHandItem->GetItemType())) {
            m_swing.offHand = false;
        } else {
            slot = shieldSlot;
            abilityIndex = 0;
        }
    }

    // A burrower comes up before it fights.
    if (Burrowed(*this)) {
        if (m_pose.m_nSequence != SEQ_EMERGE) Queue(*this, SEQ_EMERGE);
        return ACTION_INTERRUPTABLE;
    }
    if (Burrower(*this) && m_pose.m_nSequence == SEQ_EMERGE) return ACTION_INTERRUPTABLE;

    CItem* item = m_equipment.GetItem(slot);
    if (!item) {
        EquipMostDamagingMelee();
        slot = FistSlot();
        abilityIndex = 0;
        item = m_equipment.GetItem(slot);
    }
    if (item) m_stats.RecordWeaponUse(item->GetResRef());

    const Item_ability_st& ability = StrikingAbility(item, abilityIndex);
    if (ability.attackType == Item_ability_st::ATTACK_LAUNCHER) return ACTION_ERROR;
    const bool ranged = ability.attackType == Item_ability_st::ATTACK_RANGED;
    CItem* launcher = nullptr;
    if (ranged) {
        int16_t launcherSlot = NO_SLOT;
        launcher = GetLauncher(&ability, launcherSlot);
    }

    const CPoint targetPoint = target->GetPos();
    if (m_pose.m_nDirection != GetDirection(targetPoint))
        PostMessage(CMessageSetDirection(targetPoint, GetId(), GetId()));

    CWeaponIdentification identity;
    if (item) item->LoadWeaponIdentification(identity);
    GetActiveStats().m_weaponTypeOverrides.OverrideWeaponType(
        target->GetAIType(), slot, static_cast<int16_t>(item ? item->GetItemType() : 0), identity);

    const Stats& stats = GetActiveStats();
    if (m_swing.frame == SpriteSwing::ROUND_STARTS) {
        m_swing.frame = 0;
        const int32_t base = std::max(0, ability.speed - stats.GetAtOffset(Stats::OFFSET_PHYSICALSPEED));
        const int32_t spread = CUtil::UtilRandInt(INITIATIVE_RANGE, -stats.GetAtOffset(Stats::OFFSET_LUCK));
        m_swing.speed = static_cast<int16_t>(
            std::clamp<int32_t>(base - INITIATIVE_RANGE / 2 + spread, FASTEST_ROUND, SLOWEST_ROUND));
        m_swing.strikeCounts = false;
        m_swing.offHand = false;
        if (ranged) m_loadedProjectile.reset(CProjectile::DecodeProjectile(ability.projectile, this, 1, nullptr));
    }

    const int32_t attacks = stats.GetAtOffset(Stats::OFFSET_NUMBEROFATTACKS);
    uint8_t frameType = FRAME_NONE;
    if (attacks > 0 && m_animation) {
        const int32_t count = attacks > MOST_WHOLE_ATTACKS ? attacks - MOST_WHOLE_ATTACKS : attacks;
        frameType = m_animation->GetAttackFrameType(static_cast<uint8_t>(count), static_cast<uint8_t>(m_swing.speed),
                                                    static_cast<uint8_t>(m_swing.frame & 0xFF));
    }
    if (frameType == FRAME_COSMETIC && Options().m_bDisableCosmeticAttacks) frameType = FRAME_NONE;

    switch (frameType) {
        case FRAME_NONE:
            m_swing.busy = false;
            if (!Shows(*this, {SEQ_READY, SEQ_SHOOT, SEQ_ATTACK, SEQ_DIE})) Queue(*this, SEQ_READY);
            return ACTION_INTERRUPTABLE;
        case FRAME_COSMETIC:
            if (!ranged) {
                QueueUnlessShown(*this, SEQ_ATTACK);
                DecodeSwingSound(item, launcher);
                PostMessage(CMessageSetLastAttacker(GetAIType(), GetId(), target->GetId()));
            }
            return ACTION_INTERRUPTABLE;
        case FRAME_START:
            m_swing.busy = true;
            if (ranged) {
                if (m_pose.m_nSequence != SEQ_SHOOT && m_swing.strikeCounts) Queue(*this, SEQ_SHOOT);
            } else {
                QueueUnlessShown(*this, SEQ_ATTACK);
            }
            return ACTION_NORMAL;
        case FRAME_RELEASE: m_swing.busy = false; return ACTION_NORMAL;
        case FRAME_ROUND_OVER:
            m_swing.busy = false;
            if (!Shows(*this, {SEQ_READY, SEQ_SHOOT, SEQ_ATTACK})) Queue(*this, SEQ_READY);
            if (ranged) m_loadedProjectile.reset();
            m_swing.frame = SpriteSwing::NO_ROUND;
            return ACTION_INTERRUPTABLE;
        case FRAME_STRIKE: break;
        default: {
            if (frameType < FRAME_STRIKE) return ACTION_INTERRUPTABLE;  // nothing happens on this frame
            PrepareAttack(*this, frameType - ATTACK_NUM_OFFSET, attacks);
            if (ranged) {
                if (m_pose.m_nSequence != SEQ_SHOOT && m_swing.strikeCounts) Queue(*this, SEQ_SHOOT);
            } else if (m_pose.m_nSequence != SEQ_ATTACK) {
                DecodeSwingSound(item, launcher);
                Queue(*this, SEQ_ATTACK);
            }
            return ACTION_NORMAL;
        }
    }

    // The strike.
    m_swing.busy = true;
    PostMessage(CMessageSetLastAttacker(GetAIType(), GetId(), target->GetId()));
    if (stats.HasState(STATE_INVISIBLE)) SendOwnEffect(*this, OPCODE_FORCE_VISIBLE);
    if (stats.GetAtOffset(Stats::OFFSET_SANCTUARY) != 0) SendOwnEffect(*this, OPCODE_DISPEL_SANCTUARY);

    const Strike strike{*this, *target, item, launcher, abilityIndex, identity, hitBy};
    const bool counts = m_swing.strikeCounts;
    if (ranged) {
        if (m_pose.m_nSequence != SEQ_SHOOT && counts) Queue(*this, SEQ_SHOOT);
        if (!m_loadedProjectile)
            m_loadedProjectile.reset(CProjectile::DecodeProjectile(ability.projectile, this, 1, nullptr));
        if (m_loadedProjectile && counts) strike.Shoot();
    } else {
        QueueUnlessShown(*this, SEQ_ATTACK);
        if (counts) strike.Melee();
    }

    // Every counted strike spends a charge, hit or miss.
    if (counts && ability.maxCharges != 0 && item) {
        item->SetUsageCount(abilityIndex, static_cast<uint16_t>(std::max(0, item->GetUsageCount(abilityIndex) - 1)));
        CheckQuickLists({.m_nKind = CAbilityId::KIND_ITEM, .m_nSlot = slot, .m_nAbility = abilityIndex}, -1, false);
        UpdateToolbar(ALL_TOOLBAR);
    }

    if (CheckIfUsedUp(slot, abilityIndex)) AutoPause(AUTOPAUSE_WEAPON_UNUSABLE);
    PostMessage(CMessageSetTrigger(attacked, GetId(), target->GetId()));
    if (GetAIType().m_nEA <= CAIObjectType::EA_GOODCUTOFF && (target->InDialog() || target->m_talk.dialogState != 0))
        PostMessage(CMessageCheckForForcedDialogEnd(false, GetId(), target->GetId()));
    return ACTION_NORMAL;
}
