// A spell's picture on a creature: it lives while the protection it stands for lasts, circles or pulses as its spell
// asks, plays by its loop kind, and tells the creature when it has finished. The creature drives and draws it.
#include "world/projectiles/attached_object.h"

#include "campaign/ostravelle.h"
#include "foundation/random.h"
#include "net/messages/effect_messages.h"
#include "screens/view/zorbelin.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/area/object_query.h"
#include "world/creature/sprite.h"
#include "world/effects/effect.h"
#include "world/effects/opcodes.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/projectiles/animating_object.h"
#include "world/projectiles/spell_missiles.h"
#include "world/rules/angle_tables.h"

namespace {

using Attached = CProjectileOVKSpriteAttachedObject;

constexpr int32_t OPAQUE_MAXIMUM = 254;
constexpr int32_t MOST_SHOWN = 4;  // a picture shows while the creature shows no more than this many others
constexpr int32_t CIRCLE_STEP = 15;
constexpr double CIRCLE_LIFT = 22.0;  // the ring lies this far above the feet
constexpr double SQUASH = 0.75;
constexpr int32_t HARM_RANGE = 120;
constexpr uint16_t UNHARMED_ANIMATION = 0xF041;
constexpr uint8_t FILE_GLOW = 0x1, FILE_SHINE = 0x2;
constexpr const char* SHROUD_CLOSING_SOUND = "SHROU05";
constexpr const char* SHROUD_ANIMATION = "S048CRTR";
constexpr uint16_t SHROUD_PROJECTILE = 229;

// The spell of each kind of picture, by its number.
constexpr const char* SPELLS[] = {"SPWI304", "SPWI111", "SPWI203", "SPWI209", "SPWI704", "SPWI408",
                                  "SPWI504", "SPWI102", "SPWI601", "",        "SPWI601", "SPPR302",
                                  "SPPR106", "SPWI902", "SPWI312", "SPWI119", "SPWI314"};

ProjectileOVKAnimObjLoop LoopKind(uint8_t mode) { return static_cast<ProjectileOVKAnimObjLoop>(mode); }

// The effects that the pulse of the barrier hands out, in order: opcode, first and second parameter, special.
struct PulseRecord {
    uint16_t opcode;
    int32_t param1;
    int32_t param2;
    int32_t special;
};

std::vector<PulseRecord> PulseRecords() {
    std::vector<PulseRecord> records = {{58, 0, 0, 0}, {60, 100, 0, 0}, {60, 100, 1, 0}, {328, 100, 134, 1}};
    for (int32_t level = 1; level <= 9; ++level) records.push_back({102, level, 134, 0});
    records.push_back({31, 100, 1, 0});
    return records;
}

}  // namespace

CProjectileOVKSpriteAttachedObject::CProjectileOVKSpriteAttachedObject(const CResRef& animation, uint32_t renderFlags,
                                                                       int32_t translucency,
                                                                       ProjectileOVKAnimObjLoop loopKind, uint8_t kind,
                                                                       bool paired)
    : m_loopMode(loopKind), m_kind(kind), m_bPaired(paired), m_renderFlags(renderFlags), m_translucency(translucency) {
    if (renderFlags & CProjectileOVKGameAnimatingObject::RENDER_FADING_CELL) {
        m_vidCell = std::make_unique<CVidCellFade>(animation);
    } else {
        m_vidCell = std::make_unique<CVidCell>(animation);
    }
    m_vidCell->Demand();
}

CResRef CProjectileOVKSpriteAttachedObject::GetSpellRes() const {
    return m_kind < std::size(SPELLS) ? CResRef(SPELLS[m_kind]) : CResRef();
}

// The switch says which of the two words the picture's update reads.
void CProjectileOVKSpriteAttachedObject::AskToFinish() {
    if (m_bFinishSwitch) {
        m_finishRequest = 1;
    } else {
        m_finishRequestAlt = 1;
    }
}

bool CProjectileOVKSpriteAttachedObject::SequenceEnded() const {
    // The drawing library says no for a missing picture: without this its object would never end, and would hold
    // a place on its creature for good.
    return !m_vidCell || !m_vidCell->DemandRes() || m_vidCell->IsEndOfSequence();
}

void CProjectileOVKSpriteAttachedObject::End() {
    if (m_fadeStep != 0) {
        m_bFading = true;
    } else {
        m_bDone = true;
    }
}

bool CProjectileOVKSpriteAttachedObject::StillProtects(const CGameSprite& creature) const {
    switch (m_kind) {
        case KIND_WARD:
        case KIND_WARD_GREATER: return creature.m_visuals.m_cloakOfWarding > 0;
        case KIND_GLOW:
        case KIND_GLOW_GREATER: return (creature.m_baseStats.m_attachedObjectFlags & FILE_GLOW) != 0;
        case KIND_SHINE: return (creature.m_baseStats.m_attachedObjectFlags & FILE_SHINE) != 0;
        case KIND_FIRST_AURA:
        case KIND_FIRST_AURA_GREATER: return creature.m_visuals.m_painMirrorCount != 0;
        case KIND_SECOND_AURA: return creature.m_visuals.m_guardianMantle;
        case KIND_SHIELD: return creature.m_visuals.m_armorPoints > 0;
        default: return true;
    }
}

void CProjectileOVKSpriteAttachedObject::AIUpdate(CGameSprite* creature) {
    if (!creature) return;
    m_pArea = creature->GetArea();
    if (!m_pArea) return;
    // Asked to end by its creature, a dispel or a rest: it goes as it would when its protection does.
    if ((m_finishRequest || m_finishRequestAlt) && !m_bFading && !m_bDone) End();
    if (m_bFading || m_bDone) {
        if (m_fadeStep != 0) {
            m_translucency += m_fadeStep;
            if (m_translucency > OPAQUE_MAXIMUM) m_bDone = true;
        }
        return;
    }
    SpriteAttachedObjects& attached = creature->m_status.m_attachedObjects;
    if (m_startDelay > 0) {
        if (--m_startDelay == 0) {
            m_bShown = true;
            ++attached.shownCount;
        }
        return;
    }

    if (m_kind == KIND_PULSE) Pulse(*creature);
    if (m_kind == KIND_CIRCLE) Circle();
    if (m_kind == KIND_HARM) Harm(*creature);
    if (!StillProtects(*creature)) return End();

    const auto ended = [&] { return m_endTime != 0 && Game().m_worldTime.m_gameTime >= m_endTime; };
    if (!m_bPlaying) {
        if (ended()) End();
        return;
    }
    if (!m_bShown && attached.shownCount <= MOST_SHOWN) {
        m_bShown = true;
        ++attached.shownCount;
    }
    if (LoopKind(m_loopMode) == START_LOOP_END) return StepStartLoopEnd(*creature);
    Animate(*creature);
    if (ended()) End();
}

void CProjectileOVKSpriteAttachedObject::Animate(CGameSprite&) {
    m_vidCell->FrameAdvance();
    if (!SequenceEnded()) return;
    switch (LoopKind(m_loopMode)) {
        case PLAY_ONCE_HOLD: m_bPlaying = false; break;
        case PLAY_ONCE_HIDE: m_bShown = m_bPlaying = false; break;
        case PLAY_ONCE_REMOVE: End(); break;
        case LOOP_COUNTED:
            if (m_loopCount != 0 && --m_loopCount == 0) End();
            break;
        default: break;
    }
}

void CProjectileOVKSpriteAttachedObject::StepStartLoopEnd(CGameSprite& creature) {
    CVidCell& cell = *m_vidCell;
    const auto partLength = static_cast<uint8_t>(static_cast<uint16_t>(cell.GetNumberSequences()) / 3);
    const uint16_t loopPart = partLength;
    const auto endPart = static_cast<uint16_t>(2 * partLength);
    const auto show = [&](uint16_t sequence) {
        m_currentPart = static_cast<uint8_t>(sequence);
        cell.SequenceSet(sequence);
        cell.FrameSet(0);
    };
    const auto closing = [&](bool shroud) {
        if (cell.m_nCurrentSequence != endPart) {
            show(endPart);
            if (shroud && m_pArea) {
                CSound sound(CResRef(SHROUD_CLOSING_SOUND), CProjectile::SOUND_RANGE, CProjectile::SOUND_CHANNEL);
                sound.SetChannel(CProjectile::SOUND_CHANNEL, m_pArea->GetSoundAreaId());
                sound.SetFireForget(true);
                sound.Play(m_pos.x, m_pos.y, m_posZ);
            }
        } else if (SequenceEnded()) {
            End();
            // The ring spreads from the creature that the sphere was on: the sphere is given no target of its own,
            // and a ring fired at nobody would never leave.
            if (shroud) {
                CProjectile* cloak = CProjectile::DecodeProjectile(SHROUD_PROJECTILE, &creature, 1, nullptr);
                if (cloak)
                    cloak->Fire(m_pArea, creature.GetId(), creature.GetId(), m_pos, 0,
                                COvSpellShroudOfShadows::SPREADING);
            }
        } else {
            cell.FrameAdvance();
        }
    };

    if (m_holdTicks > 1) {
        --m_holdTicks;
        if (SequenceEnded()) {
            show(loopPart);
        } else {
            cell.FrameAdvance();
        }
    } else if (m_holdTicks == 1) {
        closing(m_kind == KIND_SHROUD);
    } else if (m_loopCount > 0) {
        if (SequenceEnded()) {
            if (cell.m_nCurrentSequence == loopPart) --m_loopCount;
            show(loopPart);
        } else {
            cell.FrameAdvance();
        }
    } else {
        closing(false);
    }
}

void CProjectileOVKSpriteAttachedObject::Circle() {
    if (s_circleAngle < 0) s_circleAngle = RandMod(360);
    s_circleAngle = (s_circleAngle + CIRCLE_STEP) % 360;
    const auto degree = static_cast<size_t>(s_circleAngle);
    const double r = m_radius;
    m_offset = {static_cast<int32_t>(r * Angles().m_cosTable[degree]),
                static_cast<int32_t>(r * SQUASH * Angles().m_sinTable[degree] - CIRCLE_LIFT)};
}

void CProjectileOVKSpriteAttachedObject::Pulse(CGameSprite& creature) {
    if (m_pulseCounter > 0) --m_pulseCounter;
    if (!m_bPulseEffectsReady) {
        Item_effect_st record;
        CGameEffect::ClearItemEffect(&record, 0);
        record.power = 10;
        record.timing = CGameEffect::EFFECTTYPE_TIME;
        record.duration = CGameAnimationType::ROUND_LENGTH / 15 + 1;
        for (const PulseRecord& pulse : PulseRecords()) {
            record.opcode = pulse.opcode;
            record.param1 = pulse.param1;
            record.param2 = pulse.param2;
            record.special = pulse.special;
            if (auto effect = CGameEffect::DecodeEffect(record, CGameEffect::NO_POINT, NO_OBJECT, CGameEffect::NO_POINT,
                                                        NO_OBJECT))
                m_effectList.AddTail(std::move(effect));
        }
        m_bPulseEffectsReady = true;
        return;
    }
    if (m_pulseCounter != 0) return;
    const ObjectQuery query{.range = m_radius, .terrain = creature.GetTerrainTable(), .checkSight = true};
    for (const int32_t id : m_pArea->GetAllInRange(m_pos, query)) {
        m_targetId = id;
        if (id != m_casterId && g_OVK) g_OVK->SendHitTrigger(m_casterId, id, 0);
        for (const auto& effect : m_effectList) PostMessage(CMessageAddEffect(effect->Copy(), m_casterId, id));
    }
    m_pulseCounter = static_cast<uint16_t>(CGameAnimationType::ROUND_LENGTH);
}

void CProjectileOVKSpriteAttachedObject::Harm(CGameSprite& creature) {
    if (m_pulseCounter > 0) {
        --m_pulseCounter;
        return;
    }
    m_pulseCounter = static_cast<uint16_t>(CGameAnimationType::ROUND_LENGTH);
    Item_effect_st record;
    CGameEffect::ClearItemEffect(&record, OPCODE_DAMAGE);
    record.targetType = 2;
    record.power = 9;
    record.param2 = 0x2000000;
    record.diceCount = 2;
    record.diceSize = 6;
    record.timing = CGameEffect::EFFECTTYPE_PERMANENT | CGameEffect::ITEM_EFFECTTYPE_DISPELLABLE;
    if (auto effect =
            CGameEffect::DecodeEffect(record, CGameEffect::NO_POINT, m_casterId, CGameEffect::NO_POINT, NO_OBJECT)) {
        effect->m_sourceRes = CResRef("SPWI902");
        PostMessage(CMessageAddEffect(std::move(effect), m_casterId, m_targetId));
    }
    record.saveType = 1;
    const ObjectQuery query{.range = HARM_RANGE, .terrain = creature.GetTerrainTable(), .checkSight = true};
    for (const int32_t id : m_pArea->GetAllInRange(creature.GetVertListPos(), m_pos, query)) {
        auto* near = FindObject<CGameSprite>(id);
        if (!near || near->IsDead()) continue;
        if (near->m_animation && near->m_animation->GetAnimationId() == UNHARMED_ANIMATION) continue;
        if (id != m_casterId && g_OVK) g_OVK->SendHitTrigger(m_casterId, id, 0);
        if (auto effect = CGameEffect::DecodeEffect(record))
            near->AddEffect(std::move(effect), CGameAIBase::EFFECT_LIST_TIMED, false, true);
    }
}

// ---- Place and picture

void CProjectileOVKSpriteAttachedObject::SetPosition(CGameSprite* creature, const CRect& rFx, CPoint ptReference) {
    if (!creature) return;
    if (creature->IsDead() && creature->m_animation) {
        const CRect bounds = creature->m_animation->CalculateGCBoundsRect(creature->GetPos(), ptReference,
                                                                          creature->m_nHeight, rFx.Size());
        m_pos = {(bounds.left + bounds.right) / 2, bounds.bottom};
    } else {
        m_pos = creature->GetPos() + m_offset;
    }
    m_posZ = creature->m_nHeight;
    m_fixedPos = {m_pos.x << RESOLUTION_INC, (m_pos.y << RESOLUTION_INC) * 4 / 3};
}

void CProjectileOVKSpriteAttachedObject::Render(CGameArea* area, CVidMode*, bool back) {
    if (!area || !m_vidCell || !m_bShown) return;
    m_pView = &area->GetView();
    if (m_bPaired) m_vidCell->SequenceSet(static_cast<uint16_t>(m_currentPart + (back ? 1 : 0)));
    if (m_direction != m_shownDirection && m_directionCount > 1) {
        const int32_t sequence =
            CProjectileOVKGameAnimatingObject::SequenceOfHeading(m_directionCount, m_direction, m_mirrorLeftRight);
        if (sequence >= 0) m_vidCell->SequenceSet(static_cast<uint16_t>(sequence));
        m_shownDirection = m_direction;
    }
    CSize size;
    CPoint centre;
    m_vidCell->GetCurrentFrameSize(size);
    m_vidCell->GetCurrentCenterPoint(centre);
    // A border of a pixel, as every animated picture has on the effect surface.
    const CRect frame{0, 0, size.cx + 2, size.cy + 2};
    centre += CPoint{1, 1};
    const CPoint at{m_pos.x, m_pos.y - m_posZ};
    // Past north the other side's sequence is drawn the other way round, about its centre.
    uint32_t effectFlags = 0;
    int32_t left = at.x - centre.x;
    if (m_mirrorLeftRight && m_shownDirection > CGameSprite::DIR_N) {
        effectFlags |= CZorbelin::MIRROR_FX;
        left = centre.x + at.x - frame.Width();
    }
    const CRect screen = CRect::FromSize({left, at.y - centre.y}, frame.Size());
    const CRect view = m_pView->GetRenderedRect();
    if (!(screen.left < view.right && screen.right >= view.left && screen.top < view.bottom &&
          screen.bottom >= view.top)) {
        return;
    }
    m_pView->FXPrep(frame, effectFlags | CZorbelin::FXPREP_COPYFROMBACK, at, centre);
    if (m_pView->FXLock(frame, m_renderFlags)) {
        m_pView->FXRender(m_vidCell.get(), centre.x, centre.y, m_renderFlags | effectFlags, m_translucency);
        m_pView->FXRenderClippingPolys(at.x, at.y, 0, screen, false, effectFlags);
    }
    m_pView->FXUnlock(m_renderFlags, nullptr, {0, 0});
    m_pView->FXBltFromClipped(frame, at.x, at.y, centre.x, centre.y, effectFlags,
                              CRect{1, 1, frame.right - 1, frame.bottom - 1});
}
