// The area projectile's life: how it is made, flies to its place, waits there, runs its passes and goes.
#include "world/projectiles/projectile_area.h"

#include <algorithm>

#include "foundation/random.h"
#include "net/messages/scene_messages.h"
#include "res/projectile_file.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/effects/opcodes.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/game_object.h"

namespace {

constexpr int FRACTION_BITS = 10;
constexpr uint16_t WIDEST_CONE = 359;
constexpr int16_t LAST_WAITED_FRAME = 28;  // a picture shown while it waits holds the passes this long

// The projectile types of the snares, which the area counts so that nobody lays too many at once.
bool IsSnare(uint16_t projectileType) {
    constexpr uint16_t SNARES[] = {213, 244, 266, 267, 268};
    return std::ranges::find(SNARES, projectileType) != std::end(SNARES);
}

// What the override effect changes, by its second parameter.
constexpr int32_t OVERRIDE_EXPLOSION_RANGE = 0;
constexpr int32_t OVERRIDE_REPETITIONS = 1;
constexpr int32_t OVERRIDE_PALETTE = 2;
constexpr uint8_t UNCHANGED_PALETTE_PERIOD = 1;

// Every die of the resource adds its roll to the hits that a pass may spend.
uint32_t RollHitBudget(uint16_t diceCount, uint16_t diceSize) {
    if (diceCount == 0) return 1;
    uint32_t budget = 0;
    for (uint16_t die = 0; die < diceCount; ++die) {
        const uint32_t r = Rand() & 0x7FFF;
        budget += ((uint32_t{diceSize} * r) >> 15) + 1;
    }
    return budget;
}

// Whom it affects by the caster's allegiance: the caster's own side, or the side against it.
uint8_t AffectedAllegiance(uint8_t casterAllegiance, bool casterSide) {
    if (casterSide) {
        if (casterAllegiance <= CAIObjectType::EA_GOODCUTOFF) return CAIObjectType::EA_GOODCUTOFF;
        if (casterAllegiance >= CAIObjectType::EA_EVILCUTOFF) return CAIObjectType::EA_EVILCUTOFF;
        return CAIObjectType::EA_NEUTRAL;
    }
    if (casterAllegiance <= CAIObjectType::EA_GOODCUTOFF) return CAIObjectType::EA_EVILCUTOFF;
    if (casterAllegiance >= CAIObjectType::EA_EVILCUTOFF) return CAIObjectType::EA_GOODCUTOFF;
    return CAIObjectType::EA_NOTNEUTRAL;
}

}  // namespace

CProjectileArea::CProjectileArea(const CResRef& animation) : CProjectileBAM(animation) { m_areaLit = false; }

CProjectileArea::CProjectileArea(const CProjectileBAMFileFormat& record, CGameAIBase* caster, const CResRef& name)
    : CProjectileBAM(record) {
    const CProjectileFileArea& area = record.area;
    const uint16_t flags = area.areaFlags;
    m_nObjectType = TYPE_AREA_PROJECTILE;
    m_resourceName = name;
    m_repetitions = 0;

    if (const auto* creature = ObjectAs<CGameSprite>(caster)) {
        const uint8_t klass = creature->GetAIType().GetClass();
        if (flags & AREA_WIZARD_REPETITIONS) m_repetitions = creature->GetActiveStats().GetWizardLevel(klass);
        if (flags & AREA_PRIEST_REPETITIONS) m_repetitions = creature->GetActiveStats().GetPriestLevel(klass);
    }
    if (m_repetitions == 0) m_repetitions = area.repetitions;

    m_delay = static_cast<int16_t>(area.delay);
    m_explosionType = area.explosionType;
    m_explosionColor = area.explosionColor;
    m_triggerRange = static_cast<int16_t>(area.triggerRange);
    m_explosionRange = static_cast<int16_t>(area.explosionRange);
    m_fragmentAnimation = area.fragmentAnimation;
    m_explosionSound = area.explosionSound;
    m_explosionProjectile = static_cast<int16_t>(area.explosionProjectile);
    m_hitProjectile = static_cast<int16_t>(area.hitProjectile - 1);

    m_waitsForFrame = (flags & AREA_WAITS_FOR_FRAME) != 0;
    m_delayedFirstPass = (flags & AREA_DELAYED_FIRST_PASS) != 0;
    if (m_delayedFirstPass) m_countdown = static_cast<uint16_t>(m_delay);
    m_limitedTargets = (flags & AREA_LIMITED_TARGETS) != 0;

    if (area.areaExtendedFlags & AREA_EXT_COST_BY_HIT_POINTS) {
        m_hitBudget = area.diceCount;
        m_hitPointLimit = area.diceSize;
    } else {
        m_hitPointLimit = 0;
        m_hitBudget = RollHitBudget(area.diceCount, area.diceSize);
    }

    m_shownWhileWaiting = (flags & AREA_SHOWN_WHILE_WAITING) != 0;
    m_needsTargets = (flags & AREA_NEEDS_TARGETS) != 0;
    m_launchesOnExplosion = (flags & AREA_LAUNCHES_ON_EXPLOSION) != 0;
    m_fragments = (flags & AREA_FRAGMENTS) != 0;
    m_checkForNonSprites = (flags & AREA_CHECKS_NON_SPRITES) != 0;
    m_noProbePasses = (flags & AREA_NO_PROBE_PASSES) != 0;
    m_explosionEffect = (flags & AREA_EXPLOSION_EFFECT) != 0;
    m_explosionAnimation = area.explosionAnimation;
    m_cone = (flags & AREA_CONE) != 0;
    m_coneWidth = std::clamp<uint16_t>(area.coneWidth, 1, WIDEST_CONE);
    m_ignoresSight = (flags & AREA_IGNORES_SIGHT) != 0;

    m_affectedType = CAIObjectType::ANYONE;
    if (caster && (flags & AREA_BY_ALLEGIANCE)) {
        m_affectedType.m_nEA = AffectedAllegiance(caster->GetAIType().m_nEA, (flags & AREA_CASTER_SIDE) != 0);
    }

    m_rayCount = area.rayCount;
    m_fireballSound = area.fireballSound;
    m_centreAnimation = area.centreAnimation;
    m_pieceAnimation = area.pieceAnimation;
    m_areaExtendedFlags = area.areaExtendedFlags;
    m_animationGranularity = static_cast<int16_t>(area.animationGranularity);
    m_granularityDivider = static_cast<int16_t>(area.granularityDivider);
}

CProjectileArea::~CProjectileArea() = default;

// ---- Flight and arrival

bool CProjectileArea::Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint target, int32_t height,
                           int16_t list) {
    // Nowhere to go: it frees itself rather than be lost with what it carries.
    if (!area) return Discard();
    if (!CProjectileBAM::Fire(area, casterId, targetId, target, height, list)) return false;
    // A cone lies where its caster stands, and never flies. One that arrived in the launch already is not arrived
    // again: its parent would be called back twice and the view shaken twice.
    if (m_cone && !m_placed) OnArrival();
    return IsRegistered();
}

void CProjectileArea::OnArrival() {
    // A parent that has gone never comes back: waiting for it would keep the projectile unplaced for good, its passes
    // never run and its effects never delivered. It misses only its call, and the arrival goes on.
    if (m_callBackId != NO_OBJECT) {
        if (auto* parent = dynamic_cast<CProjectile*>(FindObject(m_callBackId))) parent->CallBack();
    }
    PlaySound(m_arrivalSound, m_arrivalSoundLoops, true);
    if (m_travelEffectId != NO_OBJECT) {
        if (CGameObject* travel = FindObject(m_travelEffectId)) travel->Destroy();
    }
    if (m_screenShake != 0) {
        const auto strength = static_cast<int8_t>(m_screenShake);
        PostMessage(std::make_unique<CMessageScreenShake>(m_screenShake, strength, strength, true, m_nId, m_nId));
    }
    m_placed = true;
    if (!m_shownWhileWaiting) m_visible = false;
    // Its passes search outwards from its own place in the front list, which is still where the last sort saw it in
    // flight; a small circle would find nobody past the first one who stands between there and here.
    if (m_pArea && GetVertListType() == LIST_FRONT) m_pArea->AskFrontListSort();
}

// ---- Waiting and passes

void CProjectileArea::AIUpdate() {
    if (m_pArea && IsSnare(m_projectileType)) ++m_pArea->m_activity.areaProjectiles.now;

    // A trap from an area file credits its hits to whoever stands in its caster's party slot now.
    if (m_rebindCaster && m_casterPortrait != -1) {
        m_rebindCaster = false;
        const int32_t member =
            m_casterPortrait < Game().GetNumCharacters() ? Game().GetCharacterId(m_casterPortrait) : NO_OBJECT;
        if (member != NO_OBJECT) {
            m_casterId = member;
            for (const auto& effect : m_effectList) effect->m_sourceId = member;
        }
    }

    if (!m_placed) return CProjectileBAM::AIUpdate();

    const TimeStopState& timeStop = Game().m_timeStop;
    if (timeStop.IsActive() && timeStop.casterId != m_nId) return;

    if (m_shownWhileWaiting) {
        m_animation->FrameAdvance();
        if (m_shadow && m_shadowCell) m_shadowCell->FrameAdvance();
        if (m_waitsForFrame) {
            // Drawing brings a looping picture's frame back round: one of 29 frames or fewer would never get past
            // frame 28 and its passes would never come, and a longer one would wait again at every turn. The wait
            // ends once, at frame 29 or where the picture has played through.
            if (m_animation->m_nCurrentFrame <= LAST_WAITED_FRAME && !m_animation->IsEndOfSequence()) return;
            m_waitsForFrame = false;
        }
    }

    if (m_countdown > 0) {
        if (!m_noProbePasses) AreaEffect(true);
        --m_countdown;
        return;
    }
    m_countdown = static_cast<uint16_t>(m_delay);
    if (AreaEffect(false)) --m_repetitions;
    if (m_repetitions <= 0) RemoveSelf();
}

void CProjectileArea::AddEffect(std::unique_ptr<CGameEffect> effect) {
    if (!effect) return;
    if (effect->m_opcode != OPCODE_OVERRIDE_PROJECTILE) return CProjectile::AddEffect(std::move(effect));
    const int32_t value = effect->m_param1 + effect->m_special * effect->m_casterLevel;
    switch (effect->m_param2) {
        case OVERRIDE_EXPLOSION_RANGE: m_explosionRange = static_cast<int16_t>(value); break;
        case OVERRIDE_REPETITIONS: m_repetitions = static_cast<int16_t>(value); break;
        case OVERRIDE_PALETTE:
            m_animation->AddResPaletteAffect(0, static_cast<uint32_t>(value), UNCHANGED_PALETTE_PERIOD);
            break;
        default: break;
    }
}

// ---- Time skips and saving

bool CProjectileArea::CompressTime(uint32_t ticks) {
    if (ticks <= LONGEST_HARMLESS_SKIP) return true;
    if (!IsTrap()) {
        // Gone with what it carries, and its id with it: only taken out of its area, it would stay in the registry for
        // good, never updated again.
        RemoveSelf();
        return false;
    }
    if (!m_placed) {
        m_pos = m_targetPoint;
        m_precisePos = {m_pos.x << FRACTION_BITS, (m_pos.y << (FRACTION_BITS + 2)) / 3};
        OnArrival();
    }
    return true;
}

bool CProjectileArea::CanSaveGame(uint32_t& reason, bool, bool) {
    if ((m_placed && IsTrap()) || m_effectList.IsEmpty() || (m_resourceFlags & FLAG_SAVE_IN_FLIGHT)) {
        return AllowSaving(reason);
    }
    reason = STRREF_CANNOT_SAVE_IN_FLIGHT;
    return false;
}

bool CProjectileArea::SaveProjectile() const { return IsTrap(); }
