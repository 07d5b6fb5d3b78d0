// The creature's actions that look like fighting without rolling a blow: a swing for show, a recoil, playing dead,
// panic and rage, facing; and what combat asks of a creature's weapons and of its eyes against incoming effects.
#include <algorithm>

#include "foundation/engine_settings.h"
#include "foundation/random.h"
#include "net/messages/message.h"
#include "net/messages/movement_messages.h"
#include "net/messages/text_messages.h"
#include "screens/world/button_array.h"
#include "screens/world/world_screen.h"
#include "video/palette.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/area/vision.h"
#include "world/creature/inventory/slots.h"
#include "world/creature/sprite.h"
#include "world/creature/stat_ids.h"
#include "world/effects/effect.h"
#include "world/effects/weapon_identification.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/game_options.h"
#include "world/rules/item.h"
#include "world/rules/rule_tables.h"
#include "world/script/group.h"

namespace {

using A = CAIAction;
using enum SpriteSequences::Sequence;

constexpr int16_t INITIATIVE_RANGE = 6;
constexpr int16_t FASTEST_SWING = 0;
constexpr int16_t SLOWEST_SWING = 10;
constexpr int32_t MOST_WHOLE_ATTACKS = 5;  // 6 to 10 stand for a half attack more than 0 to 4

// What the attack-frame table says of the round's frame.
constexpr uint8_t FRAME_NONE = 0;
constexpr uint8_t FRAME_COSMETIC = 6;
constexpr uint8_t FRAME_START = 7;
constexpr uint8_t FRAME_STRIKE = 9;
constexpr uint8_t FRAME_ROUND_OVER = 15;

constexpr int32_t RAGE_TURN_SHARE = 8192;  // of 32768: how often a rage strikes at whoever is nearest
constexpr int32_t RAGE_PAUSE = 6;
constexpr int32_t PANIC_RUN = 450;

constexpr uint16_t OPCODE_EYE = 335;
constexpr uint16_t OPCODE_PROTECTION_FROM_SPELL = 206;
// A main weapon with this file flag fights without the off hand.
constexpr uint32_t MAIN_WEAPON_ALONE = 0x2000;
constexpr int16_t FULL_RESISTANCE = 100;
constexpr uint32_t EYE_TEXT_COLOR = 0xBED7D7;

// The damage types of a weapon ability, as the resistances meet them.
enum DamageType : uint16_t {
    DAMAGE_NONE,
    DAMAGE_PIERCING,
    DAMAGE_CRUSHING,
    DAMAGE_SLASHING,
    DAMAGE_MISSILE,
    DAMAGE_BLUNT,              // crushing
    DAMAGE_PIERCING_CRUSHING,  // the lower of the two
    DAMAGE_PIERCING_SLASHING,  // the lower of the two
    DAMAGE_SLASHING_CRUSHING,  // the higher of the two
};

void ShowSequence(CGameSprite& creature, int16_t sequence) {
    if (creature.m_pose.m_nSequence != sequence)
        PostMessage(CMessageSetSequence(sequence, creature.GetId(), creature.GetId()));
}

// Unless another player's machine speaks for it, the others are told how it now faces.
void TellFacing(CGameSprite& creature) {
    const bool placed = creature.GetPos() != CPoint{-1, -1} || creature.GetArea();
    if (placed && (!InSession() || creature.IsControlledHere())) creature.m_network.m_bSendSpriteUpdate = true;
}

// The party's leader does not take up a song or a turning while the player picks a target for an order.
bool LeadsWhilePicking(const CGameSprite& creature) {
    return Game().GetGroup().GetGroupLeader() == creature.GetId() && Game().m_pointer.mode != PointerMode::Normal;
}

bool Placed(const CGameSprite& creature) { return creature.GetArea() != nullptr; }

int32_t NearestSeen(const CGameSprite& creature, const CAIObjectType& kind) {
    if (!Placed(creature)) return NO_OBJECT;
    return creature.GetArea()->GetNearest(creature.GetId(), {.type = kind,
                                                             .range = creature.GetVisualRange(),
                                                             .terrain = creature.GetVisibleTerrainTable(),
                                                             .checkSight = true,
                                                             .seeInvisible = creature.GetCanSeeInvisible(),
                                                             .skipDead = true});
}

CAIAction AttackOn(int32_t id) {
    CAIAction attack(A::ATTACK);
    attack.m_target = CAIObjectType::WithInstance(id);
    return attack;
}

// The second weapon, when it strikes too: a melee weapon in the shield hand beside a main weapon that allows one.
const CItem* OffHandWeapon(const CGameSprite& creature, const CItem* main) {
    for (const InventorySlot& slot : SlotsOf(SLOT_SHIELD)) {
        const CItem* item = creature.m_equipment.GetItem(slot.offset);
        if (!item) continue;
        const Item_ability_st* first = item->GetAbility(0);
        const bool melee = first && first->attackType == Item_ability_st::ATTACK_MELEE;
        return melee && !(main && (main->GetFlagsFile() & MAIN_WEAPON_ALONE)) ? item : nullptr;
    }
    return nullptr;
}

bool PassesImmunities(const CGameSprite& attacker, const CGameSprite& target, const CItem& weapon, int32_t slot) {
    CWeaponIdentification identity;
    weapon.LoadWeaponIdentification(identity);
    attacker.GetActiveStats().m_weaponTypeOverrides.OverrideWeaponType(
        target.GetAIType(), slot, static_cast<int16_t>(weapon.GetItemType()), identity);
    return !target.GetActiveStats().m_immunityWeapon.OnList(identity);
}

}  // namespace

// ---- Blows for show

int16_t CGameSprite::OneSwing() {
    const bool swingAction = m_curAction.OfType(A::ONESWING);
    // It plays on the weapon swing's own round, which a blow under way shares; with none running it starts one, as
    // an attack would.
    SpriteSwing& swing = m_swing;
    if (swing.frame < 0) swing.frame = 0;
    if (swing.frame == 0) {
        const int32_t spread = (Rand() & RANDOM_MAX) * INITIATIVE_RANGE >> 15;
        swing.speed =
            static_cast<int16_t>(std::clamp<int32_t>(5 - INITIATIVE_RANGE / 2 + spread, FASTEST_SWING, SLOWEST_SWING));
    }

    int32_t attacks = GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_NUMBEROFATTACKS);
    if (attacks <= 0) {
        if (swingAction) return ACTION_DONE;
        ShowSequence(*this, SEQ_READY);
        return ACTION_INTERRUPTABLE;
    }
    if (attacks > MOST_WHOLE_ATTACKS) attacks -= MOST_WHOLE_ATTACKS;
    const uint8_t frame =
        m_animation ? m_animation->GetAttackFrameType(static_cast<uint8_t>(attacks), static_cast<uint8_t>(swing.speed),
                                                      static_cast<uint8_t>(swing.frame))
                    : FRAME_NONE;
    const bool cosmeticOff = Options().m_bDisableCosmeticAttacks;
    if (frame == FRAME_NONE || (frame == FRAME_COSMETIC && cosmeticOff)) {
        if (swingAction && m_curAction.m_nParam1 != 0) return ACTION_DONE;
        ShowSequence(*this, SEQ_READY);
        return ACTION_INTERRUPTABLE;
    }
    switch (frame) {
        case FRAME_COSMETIC:
            if (!swingAction) ShowSequence(*this, SEQ_ATTACK);
            return ACTION_NORMAL;
        case FRAME_START:
            ShowSequence(*this, SEQ_ATTACK);
            if (swingAction) m_curAction.m_nParam1 = 1;  // the swing has begun
            return ACTION_NORMAL;
        case FRAME_STRIKE: ShowSequence(*this, SEQ_ATTACK); return ACTION_NORMAL;
        case FRAME_ROUND_OVER: return ACTION_DONE;
        default: return ACTION_NORMAL;
    }
}

int16_t CGameSprite::Recoil() {
    int16_t& ticks = m_action.recoilTicks;
    bool& finished = m_pose.m_bDamageSequenceDone;
    if (ticks == 0 && m_baseStats.m_hitPoints == 0) {
        finished = false;
        return ACTION_DONE;
    }
    ShowSequence(*this, SEQ_DAMAGE);
    ++ticks;
    if (!finished) return ACTION_NORMAL;
    finished = false;
    ticks = 0;
    ShowSequence(*this, SEQ_READY);
    return ACTION_DONE;
}

// The first integer counts the ticks it lies still; only the action of that name may not be interrupted meanwhile.
int16_t CGameSprite::PlayDead() {
    if (m_pose.m_nSequence != SEQ_DIE && m_pose.m_nSequence != SEQ_TWITCH) ShowSequence(*this, SEQ_DIE);
    if (m_nActionTicks == 0) PlaySound(SOUND_DYING, true, false, false);
    int32_t& ticksLeft = m_curAction.m_nParam1;
    if (ticksLeft > 0) {
        --ticksLeft;
        return m_curAction.OfType(A::PLAYDEAD) ? ACTION_NORMAL : ACTION_INTERRUPTABLE;
    }
    ShowSequence(*this, SEQ_AWAKE);
    return ACTION_DONE;
}

int16_t CGameSprite::LayHands(CGameSprite*) { return ACTION_DONE; }

// ---- Fear and rage

int16_t CGameSprite::Panic() {
    const CScreenWorld& world = WorldScreen();
    if (Game().m_scene.afterCutSceneTicks > 0 || (world.m_bStateOverride && world.m_nStateOverrideTicks <= 0))
        return ACTION_DONE;
    if (m_nActionTicks == 0) {
        PostMessage(CMessageDropPath(m_nId, m_nId));
        ShowSequence(*this, SEQ_READY);
    }
    CAIAction flight = m_aiDoAction;
    flight.m_ptDest = {-1, -1};
    if (IsCampaignMode()) {
        flight.m_nActionID = A::RUNAWAYFROMNOINTERRUPT;
        flight.m_nParam1 = PANIC_RUN;
    } else {
        flight.m_nActionID = A::RANDOMWALKCONTINUOUS;
    }
    AddAction(flight);
    return ACTION_DONE;
}

// The first integer counts the steps of the rage; each queues an attack, or a pause, before the rage again.
int16_t CGameSprite::Berserk() {
    // The count is lowered only while it goes on, so that no count can wrap.
    int32_t& left = m_curAction.m_nParam1;
    if (!m_update.berserkActive || left < 2) return ACTION_DONE;
    --left;

    const bool blind = (Rand() & RANDOM_MAX) < RAGE_TURN_SHARE ||
                       GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_BERSERKSTAGE2) != 0;
    const CAIAction rage = m_curAction;
    if (blind) {
        const int32_t anyone = NearestSeen(*this, CAIObjectType::ANYONE);
        if (anyone == NO_OBJECT) {
            // Nobody is left to rage at.
            AddAction(CAIAction::NULL_ACTION);
            return ACTION_DONE;
        }
        AddAction(rage);
        AddAction(AttackOn(anyone));
        return ACTION_DONE;
    }
    AddAction(rage);
    if (const int32_t enemy = NearestSeen(*this, GetAIType().GetEnemyOf()); enemy != NO_OBJECT) {
        AddAction(AttackOn(enemy));
    } else {
        AddAction(CAIAction(A::WAIT, {-1, -1}, RAGE_PAUSE, 0));
    }
    return ACTION_DONE;
}

// ---- Modal states

int16_t CGameSprite::BattleSong() {
    if (LeadsWhilePicking(*this)) return ACTION_ERROR;
    SetModalState(GetAIType().GetClass() == CAIObjectType::C_BARD ? CZorButtonArray::MODAL_BATTLESONG
                                                                  : CZorButtonArray::MODAL_SHAMANDANCE,
                  true);
    return ACTION_DONE;
}

int16_t CGameSprite::Turn() {
    if (LeadsWhilePicking(*this)) return ACTION_ERROR;
    SetModalState(CZorButtonArray::MODAL_TURNUNDEAD, true);
    return ACTION_DONE;
}

// ---- Facing

int16_t CGameSprite::Face() {
    if (m_curAction.OfType(A::FACEANYWHERE)) m_curAction.m_nParam1 = (Rand() >> 11) & SpriteDirections::DIR_MASK;
    // A script's number beyond the sixteen directions wraps round to one of them: a direction outside them is never
    // reached, and the creature would turn for ever.
    SetDirection(static_cast<int16_t>(m_curAction.m_nParam1 & SpriteDirections::DIR_MASK));
    TellFacing(*this);
    return ACTION_DONE;
}

int16_t CGameSprite::FaceObject(CGameAIBase* target) {
    if (!target) return ACTION_ERROR;
    if (IsCampaignMode()) {
        // Degrees counted the campaign's way round, in sixteenths of the circle.
        const int32_t degrees = ((630 - CVision::GetAngle(m_pos, target->GetPos())) % 360 + 360) % 360;
        m_curAction.m_nParam1 = degrees * 2 / 45;
        return Face();
    }
    SetDirection(GetDirection(target->GetPos()));
    TellFacing(*this);
    return ACTION_DONE;
}

// ---- Surfacing and hiding: the sequence plays until the animation is where it was sent.

int16_t CGameSprite::AnkhegEmerge() {
    if (!m_animation || m_animation->GetAboveGround()) return ACTION_DONE;
    ShowSequence(*this, SEQ_EMERGE);
    return ACTION_NORMAL;
}

int16_t CGameSprite::AnkhegHide() {
    if (m_animation && !m_animation->GetAboveGround()) return ACTION_DONE;
    ShowSequence(*this, SEQ_HIDE);
    return ACTION_NORMAL;
}

// ---- What combat asks of its weapons

bool CGameSprite::WeaponEffectiveVs(const CGameSprite* target, int which) const {
    if (!target) return false;
    const int32_t selected = m_equipment.m_selectedWeapon;
    const CItem* main = m_equipment.GetItem(selected);
    if ((which & WEAPON_MAIN) && main && PassesImmunities(*this, *target, *main, selected)) return true;
    if (which & WEAPON_OFF_HAND) {
        if (const CItem* off = OffHandWeapon(*this, main))
            return PassesImmunities(*this, *target, *off, FirstSlotOf(SLOT_SHIELD));
    }
    return false;
}

bool CGameSprite::WeaponCanDamage(const CGameSprite* target, int which) const {
    const CItem* main = m_equipment.GetItem(m_equipment.m_selectedWeapon);
    if ((which & WEAPON_MAIN) && main && main->GetAbilityCount() > 0) {
        const Item_ability_st* ability = main->GetAbility(m_equipment.m_selectedAbility);
        if (ability && static_cast<int16_t>(GetResistance(target, ability)) < FULL_RESISTANCE) return true;
    }
    if (which & WEAPON_OFF_HAND) {
        const CItem* off = OffHandWeapon(*this, main);
        if (off && static_cast<int16_t>(GetResistance(target, off->GetAbility(0))) < FULL_RESISTANCE) return true;
    }
    return false;
}

uint16_t CGameSprite::GetResistance(const CGameSprite* target, const Item_ability_st* ability) {
    if (!target || !ability) return 0;
    const CDerivedStats& stats = target->GetActiveStats();
    const auto resist = [&](int16_t stat) { return stats.GetAtOffset(stat); };
    const int32_t piercing = resist(CDerivedStats::OFFSET_RESISTPIERCING);
    const int32_t crushing = resist(CDerivedStats::OFFSET_RESISTCRUSHING);
    const int32_t slashing = resist(CDerivedStats::OFFSET_RESISTSLASHING);
    int32_t value = 0;
    switch (ability->damageType) {
        case DAMAGE_PIERCING: value = piercing; break;
        case DAMAGE_CRUSHING:
        case DAMAGE_BLUNT: value = crushing; break;
        case DAMAGE_SLASHING: value = slashing; break;
        case DAMAGE_MISSILE: value = resist(CDerivedStats::OFFSET_RESISTMISSILE); break;
        case DAMAGE_PIERCING_CRUSHING: value = std::min(crushing, piercing); break;
        case DAMAGE_PIERCING_SLASHING: value = std::min(slashing, piercing); break;
        case DAMAGE_SLASHING_CRUSHING: value = std::max(slashing, crushing); break;
        default: break;
    }
    return static_cast<uint16_t>(value);
}

// ---- Its eyes against incoming effects

void CGameSprite::CheckSevenEyes(std::unique_ptr<CGameEffect>& effect) {
    if (!effect) return;
    uint32_t message = 0;
    const int eye = Rules().SevenEyesImmunity(*this, effect->m_opcode, effect->m_param2,
                                              effect->m_resource.GetResRefStr().View(), message);
    if (eye < 0) return;

    const LineStyle style = {.nameColor = CVidPalette::RANGE_COLORS[m_baseStats.m_colors[COLOR_MAJOR]],
                             .textColor = EYE_TEXT_COLOR};
    CMessageDisplayTextRef line(GetNameRef(), message, style, m_nId, m_nId);
    line.m_playSound = true;
    PostMessage(std::move(line));
    m_timedEffectList.RemoveAllOfType(this, OPCODE_EYE, eye);
    m_equipedEffectList.RemoveAllOfType(this, OPCODE_EYE, eye);

    // The eye takes the blow, and wards the creature from the rest of what sent it.
    Item_effect_st ward = {.opcode = OPCODE_PROTECTION_FROM_SPELL,
                           .timing = CGameEffectBase::EFFECTTYPE_TIME,
                           .resource = effect->m_resource};
    effect = CGameEffect::DecodeEffect(ward, m_pos, m_nId, CGameEffectBase::NO_POINT);
}
