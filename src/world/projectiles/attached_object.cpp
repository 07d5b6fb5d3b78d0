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

// The spell of each kind of picture, by its number.
constexpr const char* SPELLS[] = {"SPWI304", "SPWI111", "SPWI203", "SPWI209", "SPWI704", "SPWI408",
                                  "SPWI504", "SPWI102", "SPWI601", "",        "SPWI601", "SPPR302",
                                  "SPPR106", "SPWI902", "SPWI312", "SPWI119", "SPWI314"};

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

CProjectileOVKSpriteAttachedObject::CProjectileOVKSpriteAttachedObject()
    : CProjectileOVKSpriteAttachedObject(CResRef(), 0, 0, PLAY_ONCE_HOLD, NO_KIND, false) {}

CProjectileOVKSpriteAttachedObject::CProjectileOVKSpriteAttachedObject(const CResRef& animation, uint32_t renderFlags,
                                                                       int32_t translucency,
                                                                       ProjectileOVKAnimObjLoop loopKind, uint8_t kind,
                                                                       bool paired)
    : CProjectileOVKGameAnimatingObject(animation, true, renderFlags, 0, translucency, loopKind),
      m_kind(kind),
      m_bPaired(paired) {}

// It is on no list of its area, and its creature may outlive that area: it must not reach into it as it goes.
CProjectileOVKSpriteAttachedObject::~CProjectileOVKSpriteAttachedObject() { m_pArea = nullptr; }

CResRef CProjectileOVKSpriteAttachedObject::GetSpellRes() const {
    return m_kind < std::size(SPELLS) ? CResRef(SPELLS[m_kind]) : CResRef();
}

// Its creature takes it away once it has finished: it only ever ends.
void CProjectileOVKSpriteAttachedObject::RemoveSelf() {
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
            m_visible = true;
            ++attached.shownCount;
        }
        return;
    }

    if (m_kind == KIND_PULSE) Pulse(*creature);
    if (m_kind == KIND_CIRCLE) Circle();
    if (m_kind == KIND_HARM) Harm(*creature);
    if (!StillProtects(*creature)) return RemoveSelf();

    const auto ended = [&] { return m_endTime != 0 && Game().m_worldTime.m_gameTime >= m_endTime; };
    if (!m_bPlaying) {
        if (ended()) RemoveSelf();
        return;
    }
    if (!m_visible && attached.shownCount <= MOST_SHOWN) {
        m_visible = true;
        ++attached.shownCount;
    }
    // Its end time counts for every loop kind but the one that closes by itself.
    if (m_loopKind == START_LOOP_END) return StepStartLoopEnd();
    PlayOn();
    if (ended()) RemoveSelf();
}

void CProjectileOVKSpriteAttachedObject::BeginEndPart(bool held) {
    if (held && m_kind == KIND_SHROUD) {
        PlaySound(CResRef(SHROUD_CLOSING_SOUND), false, true, SOUND_CHANNEL, true, SOUND_RANGE);
    }
}

// The shroud spreads from the creature that its sphere rode on, whether the sphere fades or is gone at once.
void CProjectileOVKSpriteAttachedObject::EndPartPlayedOut(bool held) {
    RemoveSelf();
    if (held && m_kind == KIND_SHROUD && m_pArea) {
        auto* shroud = new COvSpellShroudOfShadows(CResRef(SHROUD_ANIMATION));
        shroud->Fire(m_pArea, m_targetId, m_targetId, m_pos, 0, COvSpellShroudOfShadows::SPREADING);
    }
}

void CProjectileOVKSpriteAttachedObject::Circle() {
    if (s_circleAngle < 0) s_circleAngle = RandMod(360);
    s_circleAngle = (s_circleAngle + CIRCLE_STEP) % 360;
    const auto degree = static_cast<size_t>(s_circleAngle);
    const double r = m_sparkleColor;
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
    const ObjectQuery query{.range = m_sparkleColor, .terrain = creature.GetTerrainTable(), .checkSight = true};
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
    m_nHeight = creature->m_nHeight;
}

void CProjectileOVKSpriteAttachedObject::Render(CGameArea* area, CVidMode* mode,
                                                ProjectileOVKAnimObjPairedSeq pairedSeq) {
    if (!area) return;
    m_pView = &area->GetView();
    if (!m_bPaired) return CProjectileOVKGameAnimatingObject::Render(area, mode);
    const int16_t frame = m_animation->m_nCurrentFrame;
    m_animation->SequenceSet(static_cast<uint16_t>(m_currentPart + pairedSeq));
    CProjectileOVKGameAnimatingObject::Render(area, mode);
    // Drawing brings the frame back within the sequence drawn. The part behind, shorter than the one in front, would
    // turn the front back at every drawing, and a picture that waits for the end of its part would never end.
    if (pairedSeq == BACK) m_animation->FrameSet(frame);
}
