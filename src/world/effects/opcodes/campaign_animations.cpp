// The campaign's animations on or near a creature: the generic animation, the luminous one, and the picture that a
// saved creature's protection is attached again with (engine mode 3). Each acts once and ends.
#include <memory>
#include <type_traits>
#include <utility>

#include "foundation/engine_settings.h"
#include "foundation/random.h"
#include "world/animation/animation_type.h"
#include "world/creature/sprite.h"
#include "world/effects/opcodes/families.h"
#include "world/game/globals.h"
#include "world/projectiles/animating_object.h"
#include "world/projectiles/attached_object.h"

namespace {

using Placed = CProjectileOVKGameAnimatingObject;
using Blurred = CProjectileOVKGameAnimatingObjectMotionBlur;
using Attached = CProjectileOVKSpriteAttachedObject;

constexpr int32_t LOWEST_LIVING_HIT_POINTS = -9;
constexpr uint32_t STATE_DEAD_BIT = 0x800;
constexpr uint32_t SPELL_STATE_MANTLE = 182;
constexpr uint32_t NO_TINT = 0xFFFFFF;

// The bits of the generic animation's second parameter.
constexpr uint32_t AT_RANDOM_OFFSET = 0x1;
constexpr uint32_t CLIPPED_BY_WALLS = 0x10;
constexpr uint32_t MOTION_BLUR = 0x100;
constexpr uint32_t ATTACHED = 0x1000;
constexpr int LIST_SHIFT = 16;
constexpr uint32_t LIST_MASK = 0x3;
constexpr uint32_t LIST_TWO_PARTS = 3;
constexpr int KIND_SHIFT = 20;
constexpr uint32_t KIND_MASK = 0x3;
// The object's type value by kind; the second kind takes the first parameter as its palette instead of a tint.
constexpr uint32_t TYPE_VALUES[] = {1, 2, 8, 64};
constexpr uint32_t KIND_WITH_PALETTE = 1;

// The luminous animation's bits.
constexpr uint32_t LUMINOUS_TWO_PARTS = 0x1;
constexpr uint32_t LUMINOUS_PLACED = 0x2;
constexpr uint32_t LUMINOUS_TYPE_VALUE = 64;

// The trail of the blurred picture.
constexpr uint8_t TRAIL_MAXIMUM = 1, TRAIL_SHIFT = 2;

// A sequence count divisible by three is a picture that opens, loops and closes.
constexpr int32_t PARTS_HOLD_TICKS = 45;

bool IsAlive(const CGameSprite& creature) {
    return creature.m_baseStats.m_hitPoints >= LOWEST_LIVING_HIT_POINTS &&
           !(creature.m_baseStats.m_generalState & STATE_DEAD_BIT);
}

// The offset inside the creature's effect rectangle that a picture may be placed at: across it, and up it.
struct RandomOffset {
    int32_t dx = 0;
    int32_t up = 0;
};
RandomOffset DrawOffset(CGameSprite& creature) {
    CRect rFx;
    CPoint reference;
    if (creature.m_animation) creature.m_animation->CalculateFxRect(rFx, reference, creature.m_nHeight);
    const int32_t width = rFx.Width(), height = rFx.Height();
    RandomOffset offset;
    offset.dx = Rand() % (width | 1) - width / 2;
    // An empty frame has no height to be placed up, and a draw taken modulo its height of 0 would crash.
    const int drawn = Rand();
    offset.up = height > 0 ? drawn % height : 0;
    return offset;
}

uint8_t LoopModeOf(const CGameEffect& effect) {
    return effect.m_timing == CGameEffect::EFFECTTYPE_PERMANENT ? PLAY_ONCE_REMOVE : LOOP_COUNTED;
}

void Tint(CVidCell* cell, uint32_t tint) {
    if (!cell || tint == 0) return;
    cell->SetTintColor(tint);
    cell->AddResPaletteAffect(0, tint, 1);
}

// What a picture's sequence count says of it: halved for a picture of two parts, which lie side by side.
int32_t SequencesOf(const CVidCell* cell, bool twoParts) {
    const int32_t n = cell ? cell->GetNumberSequences() : 0;
    return twoParts ? n >> 1 : n;
}

struct Directions {
    int16_t count;
    bool mirrored;
};
Directions DirectionsOf(int32_t sequences) {
    switch (sequences) {
        case 5: return {8, true};
        case 8: return {8, false};
        case 9: return {16, true};
        case 16: return {16, false};
        default: return {1, false};
    }
}

void ApplySequenceRule(Placed& object, bool twoParts, const CGameEffect& effect, uint32_t tint, int16_t facing) {
    const int32_t sequences = SequencesOf(object.m_animation.get(), twoParts);
    if (sequences % 3 == 0) {
        object.m_loopKind = START_LOOP_END;
        object.m_nDuration = PARTS_HOLD_TICKS;
    }
    const Directions directions = DirectionsOf(sequences);
    object.m_directionCount = directions.count;
    object.SetLRMirroring(directions.mirrored);
    Tint(object.m_animation.get(), tint);
    if (effect.m_timing != CGameEffect::EFFECTTYPE_PERMANENT)
        object.m_endTime = static_cast<uint32_t>(effect.m_duration);
    object.SetNewDirection(facing);
}

// A picture that rides on the creature knows the effect's source as its caster, and the creature as its target.
void GiveIds(Attached& object, const CGameEffect& effect, const CGameSprite& creature) {
    object.m_casterId = effect.m_sourceId;
    object.m_targetId = creature.GetId();
}

// The first application makes the pictures, and only on a creature still alive; every application ends it.
class CampaignAnimation : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override {
        m_done = true;
        if (!m_firstCall) return true;
        m_firstCall = 0;
        if (IsAlive(*creature)) Make(*creature);
        return true;
    }

protected:
    virtual void Make(CGameSprite& creature) = 0;
};

class CGameEffectGenericAnimationEffect final : public CampaignAnimation {
    void Make(CGameSprite& creature) override {
        const auto bits = static_cast<uint32_t>(m_param2);
        const uint32_t kind = (bits >> KIND_SHIFT) & KIND_MASK;
        const uint32_t typeValue = TYPE_VALUES[kind];
        const bool hasPalette = kind == KIND_WITH_PALETTE;
        const int32_t palette = hasPalette ? m_param1 : 0;
        const uint32_t tint = hasPalette ? 0 : static_cast<uint32_t>(m_param1);
        const uint32_t list = (bits >> LIST_SHIFT) & LIST_MASK;
        const bool twoParts = list == LIST_TWO_PARTS;
        const auto loop = static_cast<ProjectileOVKAnimObjLoop>(LoopModeOf(*this));
        const int16_t facing = creature.m_pose.m_nDirection;

        RandomOffset offset;
        if (bits & AT_RANDOM_OFFSET) offset = DrawOffset(creature);

        if (bits & ATTACHED) {
            auto object = std::make_unique<Attached>(m_resource, typeValue, palette, loop,
                                                     CProjectileOVKSpriteAttachedObject::NO_KIND, twoParts);
            if (hasPalette) object->m_nLoopLimit = static_cast<uint32_t>(m_diceSize);
            ApplySequenceRule(*object, twoParts, *this, tint, facing);
            GiveIds(*object, *this, creature);
            creature.AddAttachedObject(std::move(object));
            return;
        }

        const bool clipped = bits & CLIPPED_BY_WALLS;
        for (int part = 0; part < (twoParts ? 2 : 1); ++part) {
            Placed* object = bits & MOTION_BLUR ? new Blurred(m_resource, clipped, typeValue, 1, palette, loop,
                                                              TRAIL_MAXIMUM, TRAIL_SHIFT)
                                                : new Placed(m_resource, clipped, typeValue, 1, palette, loop);
            if (hasPalette) object->m_nLoopLimit = static_cast<uint32_t>(m_diceSize);
            ApplySequenceRule(*object, twoParts, *this, tint, facing);
            if (twoParts && object->m_animation) object->m_animation->SequenceSet(static_cast<uint16_t>(part));
            const CPoint at = creature.GetPos() + CPoint{offset.dx, -offset.up};
            if (!object->AddToArea(creature.GetArea(), at, creature.m_nHeight, ListOf(part, list), CResRef(), 2, false,
                                   1))
                return;
        }
    }

    static uint8_t ListOf(int part, uint32_t list) {
        if (IsCampaignMode()) {
            if (list != LIST_TWO_PARTS) return static_cast<uint8_t>(list);
            return part == 0 ? CGameObject::LIST_FLIGHT : CGameObject::LIST_BACK;
        }
        return part == 0 ? CGameObject::LIST_FLIGHT : CGameObject::LIST_BACK;
    }
};

class CGameEffectLuminocityAnimationEffect final : public CampaignAnimation {
    void Make(CGameSprite& creature) override {
        const auto bits = static_cast<uint32_t>(m_param2);
        const bool twoParts = bits & LUMINOUS_TWO_PARTS;
        const auto tint = static_cast<uint32_t>(m_param1);
        const auto loop = static_cast<ProjectileOVKAnimObjLoop>(LoopModeOf(*this));
        const int16_t facing = creature.m_pose.m_nDirection;

        if (!(bits & LUMINOUS_PLACED)) {
            auto object = std::make_unique<Attached>(m_resource, LUMINOUS_TYPE_VALUE, 0, loop,
                                                     CProjectileOVKSpriteAttachedObject::NO_KIND, twoParts);
            ApplySequenceRule(*object, twoParts, *this, tint, facing);
            GiveIds(*object, *this, creature);
            creature.AddAttachedObject(std::move(object));
            return;
        }
        // Drawn once for both parts.
        const RandomOffset offset = DrawOffset(creature);
        for (int part = 0; part < (twoParts ? 2 : 1); ++part) {
            auto* object = new Placed(m_resource, true, LUMINOUS_TYPE_VALUE, 1, 0, loop);
            ApplySequenceRule(*object, twoParts, *this, tint, facing);
            if (twoParts && object->m_animation) object->m_animation->SequenceSet(static_cast<uint16_t>(part));
            const CPoint at = creature.GetPos() + CPoint{offset.dx, -offset.up};
            const uint8_t list = part == 0 ? CGameObject::LIST_FLIGHT : CGameObject::LIST_BACK;
            if (!object->AddToArea(creature.GetArea(), at, creature.m_nHeight, list, CResRef(), 2, false, 1)) return;
        }
    }
};

// Puts back a saved protection's picture, with the count or flag of the protection it stands for.
class CGameEffectOVKSpriteAttachedObjectVFX final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override {
        m_done = true;
        const auto kind = static_cast<uint8_t>(m_school & 0xFF);
        auto object =
            std::make_unique<Attached>(m_resource, static_cast<uint32_t>(m_param2), m_param1,
                                       static_cast<ProjectileOVKAnimObjLoop>(m_targetType), kind, m_power != 0);
        object->SetLRMirroring(false);
        object->SetUDMirroring(false);
        object->m_endTime = static_cast<uint32_t>(GameTime() + m_duration);
        // The values that the creature's file kept beside the effect's fields; a 16-bit one is the low half.
        const auto in = [](auto& field, const auto& value) {
            field = static_cast<std::remove_cvref_t<decltype(field)>>(value);
        };
        Attached::SavedFields(in, *object, std::as_const(*this));
        if ((static_cast<uint32_t>(m_diceSize) & NO_TINT) != NO_TINT) Tint(object->m_animation.get(), m_diceSize);
        if (kind == Attached::KIND_SHIELD) {
            // As the shield was made: it stands still, and is not one of the lively ones.
            object->m_bPlaying = false;
            object->m_bActive = false;
        }
        // The greater ward and mirror show in their own colours.
        if (m_school == Attached::KIND_WARD_GREATER) Tint(object->m_animation.get(), 0x5EC2FE);
        if (m_school == Attached::KIND_FIRST_AURA_GREATER) Tint(object->m_animation.get(), 0x615AB4);
        GiveIds(*object, *this, *creature);
        creature->AddAttachedObject(std::move(object));

        SpriteVisuals& counts = creature->m_visuals;
        switch (m_school) {
            case Attached::KIND_WARD:
            case Attached::KIND_WARD_GREATER: counts.m_cloakOfWarding = static_cast<int16_t>(m_secondaryType); break;
            case Attached::KIND_SHIELD: counts.m_armorPoints = static_cast<int16_t>(m_secondaryType); break;
            case Attached::KIND_FIRST_AURA:
            case Attached::KIND_FIRST_AURA_GREATER:
                counts.m_painMirrorCount = static_cast<uint8_t>(m_secondaryType & 0xFF);
                break;
            case Attached::KIND_SECOND_AURA:
                creature->m_visuals.m_guardianMantle = true;
                creature->m_derivedStats.SetSpellState(SPELL_STATE_MANTLE);
                break;
            case Attached::KIND_GLOW: creature->m_baseStats.m_attachedObjectFlags |= 0x1; break;
            case Attached::KIND_SHINE: creature->m_baseStats.m_attachedObjectFlags |= 0x2; break;
            default: break;
        }
        return true;
    }
};

}  // namespace

std::unique_ptr<CGameEffect> MakeCampaignAnimationEffect(Opcode opcode) {
    switch (opcode) {
        case OPCODE_ATTACHED_OBJECT_VFX: return std::make_unique<CGameEffectOVKSpriteAttachedObjectVFX>();
        case OPCODE_LUMINOSITY_ANIMATION: return std::make_unique<CGameEffectLuminocityAnimationEffect>();
        default: return std::make_unique<CGameEffectGenericAnimationEffect>();
    }
}
