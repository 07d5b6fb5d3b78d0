// How Vuzar Fury takes the freeze, darkens the view over the place, burns everybody in reach and lets the light back.
#include "world/projectiles/scenes/vuzar_fury.h"

#include <algorithm>
#include <memory>

#include "screens/view/zorbelin.h"
#include "world/area/area.h"
#include "world/area/object_query.h"
#include "world/creature/sprite.h"
#include "world/effects/effect.h"
#include "world/effects/opcodes.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/object_array.h"
#include "world/projectiles/animating_object.h"
#include "world/projectiles/builtin_projectiles.h"
#include "world/visuals/screen_flash.h"

namespace {

constexpr uint16_t INSTANT = 1;
constexpr uint8_t SCENE_MASK = 2;
constexpr int16_t JUMP_SPEED = 1024;
constexpr int32_t DARKENING_STEP = -4;
constexpr int32_t STRIKE_HEIGHT = 45;
constexpr int32_t FIRE_DAMAGE = 0x80000;

}  // namespace

CAIObjectType EnemiesUnlessNeutral(const CAIObjectType& casterType) {
    if (casterType.m_nEA == CAIObjectType::EA_NEUTRAL && casterType.GetClass() == CAIObjectType::C_NO_CLASS) {
        return CAIObjectType::ANYONE;
    }
    return casterType.GetEnemyOf();
}

COvSpellVuzarFury::COvSpellVuzarFury(const CAIObjectType& casterType, int16_t casterLevel)
    : m_casterLevel(casterLevel) {
    m_affectedType = EnemiesUnlessNeutral(casterType);
}

COvSpellVuzarFury::~COvSpellVuzarFury() = default;

bool COvSpellVuzarFury::Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint target, int32_t, int16_t) {
    if (!area) return Discard();
    if (!Game().GetObjectArray().Add(std::unique_ptr<CProjectile>(this))) return false;
    CGameObject::AddToArea(area, target, 0, LIST_FRONT);
    m_targetId = targetId;
    m_casterId = casterId;
    const CSize view = area->GetView().m_rectView.Size();
    m_targetPoint = {m_pos.x - view.cx / 2, m_pos.y - view.cy / 2};
    m_started = false;
    m_scene.Attach(area, m_nId);
    return true;
}

void COvSpellVuzarFury::AIUpdate() {
    if (!m_pArea) return;
    // An abort gives back the pointer, the markers and centring, and the freeze with them: left as they are, the
    // pointer and the markers would stay hidden and the view follow nobody for good. The darkening runs out by itself.
    if (m_scene.IsAbortRequested()) {
        m_scene.Abort();
        return RemoveSelf();
    }
    if (m_stage == STAGE_FREEZE) {
        if (!m_scene.TakeFreeze(*this)) return;
        m_stage = STAGE_DARKEN;
        m_nAISpeed = SCENE_MASK;
    }
    if (!m_started) {
        if (m_scene.GetView()->m_pFlashTint && !m_scene.CutSceneAtStart() &&
            Game().m_gameSave.m_mode != CGameSave::MODE_CUTSCENE) {
            m_scene.RestoreTint();
            return;
        }
        Begin();
    }
    switch (m_stage) {
        case STAGE_DARKEN:
            if (m_scene.WaitDark(m_stageCounter)) return;
            m_stage = STAGE_STRIKE;
            m_stageCounter = 0;
            return;
        case STAGE_STRIKE:
            m_stage = STAGE_LIGHTEN;
            Strike();
            m_scene.RestoreTint();
            return;
        case STAGE_LIGHTEN:
            if (m_scene.WaitLight(m_stageCounter)) return;
            m_scene.End(CSpellScene::SAVED_NONE);
            return RemoveSelf();
        default: return;
    }
}

void COvSpellVuzarFury::Begin() {
    m_started = true;
    PlaySound(CResRef("VUZFU05"), false, true);
    m_scene.HideMarkers();
    m_scene.HidePointer();
    m_scene.StopCentering();
    m_scene.StartScroll(m_targetPoint, JUMP_SPEED);
    auto* flames = new CProjectileOVKGameAnimatingObject(
        CResRef("S084IGHD"), false, CProjectileOVKGameAnimatingObject::RENDER_FADING_CELL, 0, 0, PLAY_ONCE_REMOVE);
    flames->AddToArea(m_pArea, m_pos, 0, LIST_FLIGHT, CResRef(), SOUND_CHANNEL, false, 1);
    m_scene.Darken(RangeFlashType::Jump, 1, DARKENING_STEP, DARKENING_STEP, DARKENING_STEP);
}

void COvSpellVuzarFury::Strike() {
    Item_effect_st record;
    CGameEffect::ClearItemEffect(&record, OPCODE_DAMAGE);
    record.targetType = CGameEffect::TARGET_BY_PROJECTILE;
    record.power = 8;
    record.param1 = m_casterLevel;
    record.param2 = FIRE_DAMAGE;
    record.timing = CGameEffect::EFFECTTYPE_DELAYPERMANENT | CGameEffect::ITEM_EFFECTTYPE_DISPELLABLE;
    record.duration = 15;
    record.diceCount = 10;
    record.diceSize = 10;
    record.saveType = 1;
    const ObjectQuery query{
        .type = m_affectedType, .range = STRIKE_RANGE, .terrain = m_terrainTable, .checkSight = true};
    for (const int32_t id : m_pArea->GetAllInRange(m_pos, query)) {
        auto* creature = dynamic_cast<CGameAIBase*>(FindObject(id));
        if (!creature) continue;
        m_targetId = id;
        CProjectile* fire = DecodeProjectile(INSTANT, creature, 1, nullptr);
        // The spell's own effects keep the spell's projectile type, which a creature may bounce.
        for (const auto& effect : m_effectList) fire->m_effectList.AddTail(effect->Copy());
        if (auto damage = CGameEffect::DecodeEffect(&record, {-1, -1}, NO_OBJECT, {-1, -1}, NO_OBJECT)) {
            fire->AddEffect(std::move(damage));
        }
        fire->m_sendsHitTrigger = m_sendsHitTrigger;
        fire->Fire(m_pArea, m_casterId, id, creature->GetPos(), STRIKE_HEIGHT, 0);
    }
}

// ---- Making

namespace BuiltInProjectiles {

CProjectile* VuzarFury(const BuiltInRequest& request) {
    const CAIObjectType& type = request.caster ? request.caster->GetAIType() : CAIObjectType::ANYONE;
    const auto level = static_cast<int16_t>(std::clamp(request.casterLevel, int32_t{INT16_MIN}, int32_t{INT16_MAX}));
    return new COvSpellVuzarFury(type, level);
}

}  // namespace BuiltInProjectiles
