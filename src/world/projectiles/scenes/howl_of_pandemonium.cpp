#include "world/projectiles/scenes/howl_of_pandemonium.h"

#include <algorithm>
#include <vector>

#include "campaign/ostravelle.h"
#include "foundation/random.h"
#include "net/messages/effect_messages.h"
#include "net/messages/message.h"
#include "screens/view/zorbelin.h"
#include "world/area/area.h"
#include "world/area/object_query.h"
#include "world/creature/sprite.h"
#include "world/effects/opcodes.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/object_array.h"
#include "world/projectiles/animating_object.h"
#include "world/projectiles/builtin_projectiles.h"
#include "world/projectiles/missile.h"
#include "world/visuals/screen_flash.h"

namespace {

constexpr uint32_t RENDER_FADING_CELL = CProjectileOVKGameAnimatingObject::RENDER_FADING_CELL;
constexpr uint8_t SCENE_MASK = 2;
constexpr int16_t SCROLL_SPEED = 1024;
constexpr uint32_t DARK_ENOUGH = 19284;  // the luma at or below which the volley may go
constexpr const char* SPELL = "SPWI603";
constexpr int32_t SHORTEST = 50;  // seconds, of the stun and the confusion
constexpr int32_t DURATION_RANGE = 251;
constexpr int32_t MISSILE_HEIGHT = 45;
constexpr uint32_t TO_MISSILES = 1u << CGameEffect::TARGET_BY_PROJECTILE;

// The dark red that the howl lays over the screen.
constexpr uint8_t TINT_POWER = 6;
constexpr int32_t TINT_COLOR = 0xB44040;
constexpr int32_t TINT_KIND = 5;
constexpr int32_t TINT_SECONDS = 10;
constexpr int32_t TINT_DICE = 16;

uint32_t Luma(uint32_t color) {
    return 77 * (color & 0xFF) + 154 * ((color >> 8) & 0xFF) + 25 * ((color >> 16) & 0xFF);
}

bool InCutScene() { return Game().m_scene.cutScene || Game().m_gameSave.m_mode == CGameSave::MODE_CUTSCENE; }

int32_t MaximumLevel(const CGameSprite& creature) {
    return creature.GetActiveStats().GetMaximumLevel(creature.GetAIType().GetClass());
}

}  // namespace

COvSpellHowlOfPandemonium::COvSpellHowlOfPandemonium(int16_t casterLevel, uint8_t casterAllegiance,
                                                     const CResRef& missileAnimation)
    : m_casterLevel(casterLevel), m_missileAnimation(missileAnimation) {
    m_renderFlags = RENDER_FADING_CELL;
    m_affectedType.m_nEA =
        casterAllegiance <= CAIObjectType::EA_GOODCUTOFF ? CAIObjectType::EA_NOTGOOD : CAIObjectType::EA_GOODCUTOFF;
}

bool COvSpellHowlOfPandemonium::Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint point, int32_t,
                                     int16_t) {
    // A stun and a confusion of one length, for the missiles to take to whom they may.
    Item_effect_st record;
    CGameEffect::ClearItemEffect(&record, OPCODE_STUN);
    record.targetType = CGameEffect::TARGET_BY_PROJECTILE;
    record.timing = CGameEffect::EFFECTTYPE_TIME | CGameEffect::ITEM_EFFECTTYPE_DISPELLABLE;
    record.saveType = CGameEffect::SAVE_SPELL;
    record.duration = Rand() % DURATION_RANGE + SHORTEST;
    for (const uint16_t opcode : {OPCODE_STUN, OPCODE_CONFUSION}) {
        record.opcode = opcode;
        std::unique_ptr<CGameEffect> effect = CGameEffect::DecodeEffect(&record, point, casterId, point, NO_OBJECT);
        if (!effect) continue;
        effect->m_sourceRes = CResRef(SPELL);
        AddEffect(std::move(effect));
    }

    if (!area) return Discard();
    if (!Game().GetObjectArray().Add(std::unique_ptr<CProjectile>(this))) return false;
    CGameObject::AddToArea(area, point, 0, LIST_BACK);
    m_casterId = casterId;
    m_targetId = targetId;
    const CSize view = area->GetView().m_rectView.Size();
    m_targetPoint = {point.x - view.cx / 2, point.y - view.cy / 2};
    m_scene.Attach(area, m_nId);
    return true;
}

void COvSpellHowlOfPandemonium::AIUpdate() {
    if (m_scene.IsOver()) return;
    if (!m_started) {
        // A cut-scene that runs now holds the game still itself, and refuses the freeze: the howl begins so that its
        // abort test can end it. One that ran at the cast and is over waives nothing.
        if (!m_scene.HoldsFreeze() && !InCutScene() && g_OVK) return AskForFreeze();
        return Begin();
    }
    if (!m_dark) return Darken();
    if (m_scene.IsAbortRequested()) m_countdown = 0;
    if (m_countdown == VOLLEY_AT) {
        // Counted on before the volley, which ends the count at once when nobody is in reach.
        m_countdown = VOLLEY_AT - 1;
        Volley();
    } else if (m_countdown <= 0) {
        End();
    } else {
        --m_countdown;
    }
}

void COvSpellHowlOfPandemonium::AskForFreeze() {
    g_OVK->SetGameFreeze(m_pArea, true, false, m_nId);
    m_nAISpeed = CSpellScene::FREEZE_ASKING_MASK;
}

void COvSpellHowlOfPandemonium::Begin() {
    m_started = true;
    m_nAISpeed = SCENE_MASK;
    const CGameObject* caster = FindObject(m_casterId);
    if (caster && !Game().m_scene.cutScene && caster->IsOfType(TYPE_SPRITE)) {
        m_scene.StopCentering();
        m_scene.StartScroll(m_targetPoint, SCROLL_SPEED);
    }
    auto* casting =
        new CProjectileOVKGameAnimatingObject(CResRef("S055CAST"), false, RENDER_FADING_CELL, 0, 0, PLAY_ONCE_REMOVE);
    if (casting->AddToArea(m_pArea, m_pos, 0, LIST_FLIGHT, CResRef(), SOUND_CHANNEL, false, 1)) {
        casting->PlaySound(CResRef("HOWL03"), false, false, SOUND_CHANNEL, false, SOUND_RANGE);
    }
    m_dark = Luma(m_scene.GetTintColor()) <= DARK_ENOUGH;
}

// Other tints are let go first, then the howl's own red goes over the screen.
void COvSpellHowlOfPandemonium::Darken() {
    CGameArea* shown = Game().GetVisibleArea();
    if (shown && shown->GetView().m_pFlashTint && !InCutScene()) {
        shown->GetView().m_pFlashTint->RestoreTint();
        return;
    }
    m_dark = true;
    Item_effect_st record;
    CGameEffect::ClearItemEffect(&record, OPCODE_TINT_SCREEN);
    record.power = TINT_POWER;
    record.targetType = CGameEffect::TARGET_AREA;
    record.param1 = TINT_COLOR;
    record.param2 = TINT_KIND;
    record.timing = CGameEffect::EFFECTTYPE_TIME;
    record.duration = TINT_SECONDS;
    record.diceCount = TINT_DICE;
    std::unique_ptr<CGameEffect> tint =
        CGameEffect::DecodeEffect(&record, CGameEffect::NO_POINT, NO_OBJECT, CGameEffect::NO_POINT, NO_OBJECT);
    if (tint) PostMessage(std::make_unique<CMessageAddEffect>(std::move(tint), m_casterId, m_casterId));
}

int32_t COvSpellHowlOfPandemonium::LevelLimit() const {
    const auto* caster = FindObject<CGameSprite>(m_casterId);
    const int32_t level = caster ? MaximumLevel(*caster) : 0;
    return level > LEVEL_LIMIT - 1 ? level : LEVEL_LIMIT;
}

void COvSpellHowlOfPandemonium::Volley() {
    const ObjectQuery query{.type = m_affectedType, .range = REACH, .terrain = m_terrainTable, .checkSight = true};
    const std::vector<int32_t> targets = m_pArea->GetAllInRange(m_pos, query);
    PlaySound(CResRef("HOWL04"), false, false);
    const int32_t limit = LevelLimit();
    if (targets.empty()) {
        m_countdown = 0;
        return;
    }
    const auto count = static_cast<int32_t>(targets.size());
    const int32_t missiles = std::max(count, LEAST_MISSILES);
    for (int32_t i = 0; i < missiles; ++i) {
        const int32_t targetId = targets[i % count];
        auto* missile = new CProjectileOVKMissile(m_missileAnimation, m_renderFlags);
        missile->m_fireSound = CResRef();
        missile->m_arrivalSound = CResRef();
        missile->m_sparkles = false;
        missile->m_lightSpot = false;
        missile->m_speed = static_cast<int16_t>(Rand() % 11 + 10);
        missile->m_wobbleStep = Rand() % 121 - 60;
        if (i < count) {
            const auto* target = FindObject<CGameSprite>(targetId);
            const int32_t level = target ? MaximumLevel(*target) : 0;
            for (const auto& effect : m_effectList) {
                if (!(TO_MISSILES & (1u << (effect->m_targetType & 31)))) continue;
                if (effect->m_opcode == OPCODE_STUN && !(target && level <= STUNNED_UP_TO)) continue;
                if (effect->m_opcode == OPCODE_CONFUSION && !(target && level > STUNNED_UP_TO && level < limit))
                    continue;
                missile->AddEffect(effect->Copy());
            }
        }
        missile->m_sendsHitTrigger = m_sendsHitTrigger;
        // Its swing is drawn before it flies: a missile that cannot fly is gone once Fire has said no, and must not
        // be touched again. Fire starts every missile with no decay, so that is given only to one that flies.
        missile->m_wobbleAmplitude = Rand() % 400 + 1;
        const int32_t decay = Rand() % 7 + 2;
        if (missile->Fire(m_pArea, m_casterId, targetId, m_targetPoint, MISSILE_HEIGHT, LIST_FLIGHT))
            missile->m_amplitudeDecay = decay;
    }
}

void COvSpellHowlOfPandemonium::End() {
    m_scene.EndKeepingTint(CSpellScene::SAVED_NONE);
    RemoveSelf();
}

// ---- The maker

namespace BuiltInProjectiles {

CProjectile* HowlOfPandemonium(const BuiltInRequest& request) {
    const uint8_t allegiance = request.caster ? request.caster->GetAIType().m_nEA : 0;
    return new COvSpellHowlOfPandemonium(static_cast<int16_t>(request.casterLevel), allegiance,
                                         CResRef(request.row->names[0]));
}

}  // namespace BuiltInProjectiles
