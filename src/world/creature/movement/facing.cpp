// Which way a creature faces, and which of its sequences it shows, with the sounds that a change of sequence brings.
#include <algorithm>

#include "app/tavosh_mivrel.h"
#include "foundation/random.h"
#include "sound/sound_mixer.h"
#include "world/animation/animation_type.h"
#include "world/animation/types/monster.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/creature/stat_ids.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/game_options.h"
#include "world/rules/item.h"
#include "world/rules/item_file.h"
#include "world/rules/rule_tables.h"

namespace {

using Seq = SpriteSequences;

constexpr int16_t HALF_TURN = 8;
constexpr int16_t HALF_TURN_SPEED = 4;  // the facing turns faster right after a half turn
constexpr int16_t TURN_CLOCKWISE = 1;

// The figure whose attacks are chosen by chance rather than by its weapon.
constexpr uint16_t ANIMATION_RANDOM_ATTACKS = 0x7F3D;

constexpr uint32_t FROZEN_STATES = STATE_STONE | STATE_FROZEN;

constexpr uint16_t DAMAGE_FLASH_START = 128;
constexpr uint32_t PORTRAIT_REFRESH = 1;

// Nearer sounds win their channel.
uint8_t PriorityByDistance(CPoint at) {
    CPoint listener;
    int height = 0;
    if (CSoundMixer* mixer = g_pTavoshMivrel->GetSoundMixer()) mixer->GetListenPosition(listener, height);
    const int64_t dx = listener.x - at.x;
    const int64_t dy = listener.y - at.y;
    const int64_t cellsSquared = dx * dx / 256 + dy * dy / 144;
    return static_cast<uint8_t>(std::max<int64_t>(0, 99 - cellsSquared * 99 / 6400));
}

// 0 to 99.
int RollPercent() { return (Rand() & RANDOM_MAX) * 100 >> 15; }

int16_t ChooseAttackSequence(CGameSprite& sprite) {
    const CGameSpriteEquipment& equipment = sprite.m_equipment;
    Item_ability_st::Swings swings = CGameSprite::DEFAULT_ATTACK.swings;
    if (const CItem* weapon = equipment.GetItem(equipment.m_selectedWeapon)) {
        if (const Item_ability_st* ability = weapon->GetAbility(equipment.m_selectedAbility)) swings = ability->swings;
    } else if (const int32_t fist = Rules().GetInventorySlotEquipmentOffsetFromType(SLOT_FIST, 0); fist != NO_SLOT) {
        sprite.SelectWeaponAbility(static_cast<uint8_t>(fist), 0, false, false);
    }

    const int roll = RollPercent();
    CGameAnimationType& animation = *sprite.m_animation.Get();
    if (animation.GetAnimationId() == ANIMATION_RANDOM_ATTACKS) {
        if (roll <= 24) return Seq::SEQ_ATTACK_SLASH;
        if (roll <= 49) return Seq::SEQ_ATTACK_BACKSLASH;
        if (roll <= 74) return Seq::SEQ_ATTACK_JAB;
        const bool first = roll <= 87;
        animation.SetCurrentShootSequence(first ? CGameAnimationTypeMonster::SEQ_SHOOT1_BAM
                                                : CGameAnimationTypeMonster::SEQ_SHOOT2_BAM);
        animation.SetCurrentShootSplit(first ? CGameAnimationTypeMonster::SEQ_SHOOT1_SPLIT
                                             : CGameAnimationTypeMonster::SEQ_SHOOT2_SPLIT);
        return Seq::SEQ_SHOOT;
    }

    // Slash, backslash and jab by their shares; the launchers' weights only ever give the plain attack.
    constexpr int16_t SWINGS[] = {Seq::SEQ_ATTACK_SLASH, Seq::SEQ_ATTACK_BACKSLASH, Seq::SEQ_ATTACK_JAB,
                                  Seq::SEQ_ATTACK,       Seq::SEQ_ATTACK,           Seq::SEQ_ATTACK};
    int share = 0;
    for (size_t i = 0; i < swings.size(); ++i) {
        share += swings[i];
        if (roll < share) return SWINGS[i];
    }
    return Seq::SEQ_READY;
}

// What the animation is asked to show: an attack becomes one of the weapon's swings.
int16_t MapSequence(CGameSprite& sprite, int16_t sequence) {
    switch (sequence) {
        case Seq::SEQ_ATTACK: return ChooseAttackSequence(sprite);
        case Seq::SEQ_DAMAGE:
            sprite.m_highlight.m_bDamageFlash = true;
            sprite.m_highlight.m_nDamageFlash = DAMAGE_FLASH_START;
            Game().UpdatePortrait(Game().GetCharacterPortraitNum(sprite.GetId()), PORTRAIT_REFRESH);
            return sequence;
        case Seq::SEQ_TWITCH: sprite.m_pose.m_nTwitchCount = 0; return sequence;
        default: return sequence;
    }
}

void PlayArmorSound(CGameSprite& sprite) {
    CSound& sound = sprite.m_sounds.m_armorSound[0];
    if (sound.GetRes()) sound.Stop();
    const CResRef name = sprite.m_animation->GetSndArmor();
    if (!name.IsValid()) return;
    sound.SetResRef(name);
    sound.SetPriority(PriorityByDistance(sprite.GetPos()));
    sound.Play(sprite.GetPos().x, sprite.GetPos().y, 0);
}

void PlayDeathSound(CGameSprite& sprite) {
    CGameAnimationType& animation = *sprite.m_animation.Get();
    CSequenceSoundList& fall = animation.m_sequenceSounds[CGameAnimationType::SOUND_FALL];
    if (!fall.IsEmpty()) {
        animation.PickSound(CGameAnimationType::SOUND_FALL);
        fall.PlaySound(CSequenceSoundList::AT_ONCE, sprite);
        return;
    }
    CSound& death = sprite.m_sounds.m_deathSound;
    const CResRef name = animation.GetSndDeath();
    if (!name.IsValid() || death.IsSoundPlaying()) return;
    death.SetResRef(name);
    death.SetPriority(PriorityByDistance(sprite.GetPos()));
    death.Play(sprite.GetPos().x, sprite.GetPos().y, 0);
}

// The breathing and creaking of one who stands ready loops until it moves, lies down or dies.
void UpdateReadySound(CGameSprite& sprite, int16_t sequence, bool changes) {
    CSound& ready = sprite.m_sounds.m_readySound;
    if (!sprite.FootstepsAllowed()) {
        ready.Stop();
        return;
    }
    if (!changes || !sprite.GetArea()) return;
    switch (sequence) {
        case Seq::SEQ_AWAKE:
        case Seq::SEQ_DIE:
        case Seq::SEQ_TWITCH:
        case Seq::SEQ_WALK:
        case Seq::SEQ_SLEEP: ready.Stop(); return;
        default: break;
    }
    const CResRef name = sprite.m_animation->GetSndReady();
    if (ready.IsSoundPlaying()) {
        if (!name.IsValid()) ready.Stop();
        return;
    }
    if (!name.IsValid()) return;
    ready.SetResRef(name);
    ready.SetLoopingFlag(true);
    ready.Play(sprite.GetPos().x, sprite.GetPos().y, sprite.m_nHeight);
}

}  // namespace

int16_t CGameSprite::GetDirection(CPoint from, CPoint to) { return from == to ? 0 : directionBetween(from, to); }

int16_t CGameSprite::GetDirection(CPoint target) const {
    if (target == m_pos) return m_pose.m_nDesiredDirection;
    // A point to face may be named by another machine, and lie far outside any area.
    const auto stretched = [](int32_t y) { return int64_t{4} * y / 3; };
    return directionOf(int64_t{target.x} - m_pos.x, stretched(target.y) - stretched(m_pos.y));
}

void CGameSprite::SetDirection(int16_t direction) {
    m_pose.m_nDesiredDirection = direction;
    const int16_t difference = direction - m_pose.m_nDirection;

    // The short way round; a half turn goes clockwise.
    int16_t step = difference > 0 ? 1 : -1;
    if (difference + 7 < 0 || difference + 7 > DIR_MASK) step = -step;
    const bool halfTurn = std::abs(difference) == HALF_TURN;
    m_pose.m_nTurnStepSign = halfTurn ? TURN_CLOCKWISE : step;
    m_pose.m_nTurnSpeed = halfTurn ? HALF_TURN_SPEED : 0;

    // On a short path walked backwards, turning right round means walking on backwards.
    if (m_pose.m_nSequence != SEQ_WALK || !m_movement.m_bWalkBackwards) return;
    if (halfTurn) {
        m_pose.m_nDesiredDirection = (direction + HALF_TURN) & DIR_MASK;
        m_pose.m_nTurnStepSign = -m_pose.m_nTurnStepSign;
    } else {
        m_movement.m_bWalkBackwards = false;
    }
}

void CGameSprite::SetFacing(int16_t direction) {
    m_pose.m_nDesiredDirection = direction;
    m_pose.m_nDirection = direction;
    if (m_animation) m_animation->ChangeDirection(direction);
    if (m_visuals.blur) InitBlur();
}

// The blur's trailing copy stands one step behind the facing.
void CGameSprite::InitBlur() {
    const int step = m_animation ? m_animation->GetMoveScale() : 0;
    const int16_t facing = m_pose.m_nDirection;
    CPoint& trail = m_pose.m_posLastStep;
    trail = m_pos;
    if (facing >= DIR_SW && facing <= DIR_NNW) trail.x += step;
    if (facing >= DIR_NE) trail.x -= step;
    if (facing <= DIR_SWW || facing >= DIR_SE) trail.y -= 3 * step / 4;
    if (facing >= DIR_NW && facing <= DIR_NEE) trail.y += 3 * step / 4;
}

bool CGameSprite::FootstepsAllowed() const {
    if (GetActiveStats().HasState(STATE_SILENCED)) return false;
    if (Options().m_bDisableFootStepsDuringCombat && m_pArea && m_pArea->m_music.m_nBattleSongCounter > 0) return false;
    return !Game().IsPartyMember(m_nId) || (Options().m_soundFootStepsOn && Game().m_presentation.automated.footsteps);
}

void CGameSprite::SetSequence(int16_t sequence) {
    if (sequence != SEQ_READY && sequence == m_pose.m_nSequence) return;
    if (GetActiveStats().m_generalState & FROZEN_STATES) {
        if (m_pose.m_nSequence == -1) m_pose.m_nSequence = SEQ_DIE;
        return;
    }
    if (!m_animation) return;

    const bool changes = sequence != m_pose.m_nSequence;
    const bool heard =
        !GetActiveStats().HasState(STATE_SILENCED) && changes && m_pArea && m_pArea == Game().GetVisibleArea();
    if (heard && FootstepsAllowed()) PlayArmorSound(*this);
    if (heard && (sequence == SEQ_SLEEP || sequence == SEQ_DIE)) PlayDeathSound(*this);
    UpdateReadySound(*this, sequence, changes);

    const int16_t facing = sequence == SEQ_WALK ? m_pose.m_nDirection : m_pose.m_nDirection & ~1;
    const int16_t shown = MapSequence(*this, sequence);

    m_animation->m_requestedSequence = sequence;
    m_pose.m_nSequence = m_animation->SetSequence(shown);
    m_animation->PickSound(m_pose.m_nSequence);
    if (m_pose.m_nSequence == SEQ_ATTACK) m_animation->PickSound(shown);

    if (m_pose.m_nDirection != m_pose.m_nDesiredDirection && m_pose.m_nDirection != facing) {
        m_pose.m_nDirection = facing;
        m_animation->ChangeDirection(facing);
    }
}
