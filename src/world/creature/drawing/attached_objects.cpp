// Engine mode 3's pictures that spells attach to a creature, and its auras: each plays on every tick, and an attached
// picture that has played out takes with it what its spell gave.
#include "world/creature/drawing/attached_objects.h"

#include <algorithm>
#include <iterator>

#include "foundation/random.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/effects/effect_list.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/object_array.h"
#include "world/projectiles/animating_object.h"
#include "world/projectiles/attached_object.h"

namespace {

using enum CProjectileOVKSpriteAttachedObject::Kind;

// Which aura each kind that ends one stands for.
constexpr int FIRST_AURA = 0, SECOND_AURA = 1, SHIELD_AURA = 2, WARD_AURA = 3;
// This one never returns to its opening sequence's other variant.
constexpr int STEADY_AURA = SpriteAuras::COUNT - 1;
constexpr const char* AURA_WAVES[] = {"AFT_P01", "AFT_M02", "AFT_M01"};
constexpr int AURA_CHANNEL = 15;

constexpr uint8_t FILE_GLOW = 0x1, FILE_SHINE = 0x2;
constexpr uint32_t SPELL_STATE_SECOND_AURA = 182;
constexpr uint16_t OPCODE_PARRY = 8, OPCODE_ARMOR_CLASS = 0;
constexpr int32_t AC_SET_BY_SHIELD = 16;

constexpr const char* END_PICTURE = "S034DSPR";
constexpr const char* END_SOUND = "SHIEL06";

bool LeavesEndPicture(uint8_t kind, const SpriteVisuals& counts) {
    switch (kind) {
        case KIND_WARD:
        case KIND_WARD_GREATER:
        case KIND_GLOW:
        case KIND_GLOW_GREATER:
        case KIND_SECOND_AURA:
        case KIND_SHIELD:
        case KIND_BARRIER:
        case KIND_BARRIER_GREATER: return true;
        case KIND_FIRST_AURA:
        case KIND_FIRST_AURA_GREATER: return counts.m_painMirrorCount != 0;
        default: return false;
    }
}

// What a spell's picture takes with it when it has played out.
void EndAttachedObject(CGameSprite& creature, uint8_t kind) {
    SpriteAuras& auras = creature.m_auras;
    if (LeavesEndPicture(kind, creature.m_visuals) && creature.GetArea()) {
        auto picture = std::make_unique<CProjectileOVKGameAnimatingObject>(END_PICTURE, END_SOUND);
        if (CProjectileOVKGameAnimatingObject* placed = Game().GetObjectArray().Add(std::move(picture)))
            placed->AddToArea(creature.GetArea(), creature.GetPos(), creature.m_nHeight, CGameObject::LIST_FLIGHT);
    }
    uint8_t& recorded = creature.m_baseStats.m_attachedObjectFlags;
    switch (kind) {
        case KIND_GLOW:
        case KIND_GLOW_GREATER: recorded &= static_cast<uint8_t>(~FILE_GLOW); break;
        case KIND_SHINE: recorded &= static_cast<uint8_t>(~FILE_SHINE); break;
        case KIND_FIRST_AURA:
        case KIND_FIRST_AURA_GREATER:
            auras.on[FIRST_AURA] = false;
            creature.m_visuals.m_painMirrorCount = 0;
            break;
        case KIND_SECOND_AURA:
            auras.on[SECOND_AURA] = false;
            creature.m_visuals.m_guardianMantle = false;
            creature.m_derivedStats.ResetSpellState(SPELL_STATE_SECOND_AURA);
            break;
        case KIND_SHIELD:
            auras.on[SHIELD_AURA] = false;
            creature.m_visuals.m_armorPoints = 0;
            creature.m_timedEffectList.RemoveAllOfType(&creature, OPCODE_PARRY);
            creature.m_timedEffectList.RemoveAllOfType(&creature, OPCODE_ARMOR_CLASS, AC_SET_BY_SHIELD);
            creature.m_rebuild.m_bStatsChanged = true;
            break;
        case KIND_WARD:
        case KIND_WARD_GREATER:
            auras.on[WARD_AURA] = false;
            creature.m_visuals.m_cloakOfWarding = 0;
            break;
        default: break;
    }
}

}  // namespace

void UpdateAttachedObjects(CGameSprite& creature) {
    SpriteAttachedObjects& attached = creature.m_status.m_attachedObjects;
    for (int i = 0; i < attached.count;) {
        auto& entry = attached.entries[static_cast<size_t>(i)];
        if (entry) entry->AIUpdate(&creature);
        if (entry && !entry->m_bDone) {
            ++i;
            continue;
        }
        if (entry) {
            EndAttachedObject(creature, entry->m_kind);
            if (entry->m_bActive && attached.activeCount > 0) --attached.activeCount;
        }
        auto& last = attached.entries[static_cast<size_t>(attached.count - 1)];
        entry.reset();
        std::swap(entry, last);
        --attached.count;
    }
}

// An aura opens with its first sequence, then breathes in one of two others for as long as it lasts.
void UpdateAuras(CGameSprite& creature) {
    SpriteAuras& auras = creature.m_auras;
    for (int i = 0; i < SpriteAuras::COUNT; ++i) {
        if (!auras.on[static_cast<size_t>(i)]) continue;
        if (i < static_cast<int>(std::size(AURA_WAVES)) && !auras.sound.IsSoundPlaying() && creature.GetArea()) {
            auras.sound.SetResRef(AURA_WAVES[i]);
            auras.sound.SetChannel(AURA_CHANNEL, creature.GetArea()->GetSoundAreaId());
            auras.sound.SetLoopingFlag(true);
            auras.sound.Play(creature.GetPos().x, creature.GetPos().y, 0);
        }
        CVidCell& cell = auras.cells[static_cast<size_t>(i)];
        if (cell.m_nCurrentSequence != 0 || !cell.IsEndOfSequence()) {
            cell.FrameAdvance();
            continue;
        }
        cell.SequenceSet(i == STEADY_AURA ? 1 : (Rand() & 0x4000) ? 2 : 1);
        cell.FrameSet(0);
    }
}
