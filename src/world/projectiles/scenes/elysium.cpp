#include "world/projectiles/scenes/elysium.h"

#include <algorithm>
#include <cmath>

#include "campaign/ostravelle.h"
#include "foundation/random.h"
#include "net/messages/message.h"
#include "net/messages/scene_messages.h"
#include "screens/view/zorbelin.h"
#include "screens/world/world_screen.h"
#include "world/area/area.h"
#include "world/area/object_query.h"
#include "world/creature/sprite.h"
#include "world/effects/opcodes.h"
#include "world/effects/opcodes/damage.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/object_array.h"
#include "world/projectiles/animating_object.h"
#include "world/projectiles/builtin_projectiles.h"
#include "world/projectiles/scenes/scene_pieces.h"
#include "world/visuals/screen_flash.h"

namespace {

constexpr uint8_t FIRES_COUNTDOWN = 40;
constexpr uint8_t TEARS_COUNTDOWN = 45;
constexpr uint8_t SCENE_MASK = 2;
constexpr uint16_t METEOR_DELAY = 15;
constexpr int FIRES_METEORS = 8;
constexpr int16_t FIRES_REACH = 240;
constexpr int16_t TEARS_SPLASH = 80;
constexpr int16_t METEOR_SPEED = 40;
constexpr int16_t CENTRING_SPEED = 8;
constexpr int32_t HIT_HEIGHT = 45;
constexpr uint32_t TARGET_TYPE_BIT = 1u << 2;  // the effects of target type 2 go to the meteors
constexpr int32_t BOOM_DROP = 30;
constexpr uint32_t RENDER_FADING_CELL = CProjectileOVKGameAnimatingObject::RENDER_FADING_CELL;
// The ellipse of the Fires, from the aimed point, in the order the meteors are fired.
constexpr CPoint FIRES_RING[FIRES_METEORS] = {{0, -150}, {120, -75}, {240, 0},  {120, 75},
                                              {0, 150},  {-120, 75}, {-240, 0}, {-120, -75}};

bool Aborting(bool cutSceneAtStart) {
    return Game().m_scene.partyDeathTicks > 0 || Game().m_scene.cutScene != cutSceneAtStart;
}

void ReleaseFreeze(CGameArea* area, int32_t ownerId) {
    if (g_OVK && g_OVK->m_bGameFrozen && g_OVK->m_freezeOwnerId == ownerId)
        g_OVK->SetGameFreeze(area, 0, false, ownerId);
}

void CentreOn(const CGameObject& object) {
    CGameArea* area = object.GetArea();
    if (!area || area != Game().GetVisibleArea()) return;
    const CSize view = area->GetView().m_rectView.Size();
    WorldScreen().StartScroll({object.GetPos().x - (view.cx >> 1), object.GetPos().y - (view.cy >> 1)}, CENTRING_SPEED);
}

}  // namespace

// ---- The controllers

COvSpellElysiumsFires::COvSpellElysiumsFires(uint8_t countdown) : m_countdown(countdown) {}

COvSpellElysiumsFires::COvSpellElysiumsFires(uint8_t red, uint8_t green, uint8_t blue)
    : COvSpellElysiumsFires(FIRES_COUNTDOWN) {
    const int first = Rand() % FIRES_METEORS;
    for (int i = 0; i < FIRES_METEORS; ++i) {
        const int k = (first + i) % FIRES_METEORS;
        auto meteor = std::make_unique<CElysiumsFiresMeteor>(CResRef("S095PROJ"), static_cast<uint16_t>((k + 1) * 15),
                                                             red, green, blue, m_scene.CutSceneAtStart());
        if (k == FIRES_METEORS - 1) meteor->m_triggerRange = LAST_TO_FALL;
        m_meteors.push_back(std::move(meteor));
    }
}

COvSpellElysiumsFires::~COvSpellElysiumsFires() = default;

COvSpellElysiumsTears::COvSpellElysiumsTears(int16_t count, uint8_t red, uint8_t green, uint8_t blue)
    : COvSpellElysiumsFires(TEARS_COUNTDOWN) {
    const size_t n = std::min<size_t>(std::max<int16_t>(count, 0), MOST_METEORS);
    for (size_t i = 0; i < n; ++i) {
        auto meteor = std::make_unique<COvSpellElysiumsTearsMeteor>(CResRef("S070BOMB"),
                                                                    static_cast<uint16_t>(METEOR_DELAY * (i + 1)), red,
                                                                    green, blue, m_scene.CutSceneAtStart());
        if (i == n - 1) meteor->m_triggerRange = LAST_TO_FALL;
        m_meteors.push_back(std::move(meteor));
    }
}

bool COvSpellElysiumsFires::Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint point, int32_t, int16_t) {
    if (!area) return Discard();
    if (!Game().GetObjectArray().Add(std::unique_ptr<CProjectile>(this))) return false;
    AddToArea(area, point, 0, LIST_BACK);
    m_targetId = targetId;
    m_targetPoint = point;
    m_casterId = casterId;
    m_scene.Attach(area, m_nId);
    if (CGameArea* visible = Game().GetVisibleArea(); visible && visible->GetView().m_pFlashTint) {
        visible->GetView().m_pFlashTint->SetEndTick(0);
    }
    return true;
}

void COvSpellElysiumsFires::AIUpdate() {
    if (!m_started) {
        // A cut-scene that runs now holds the game still for it, whether or not it ran when the spell was made.
        if (Game().m_scene.cutScene || m_scene.TakeFreeze(*this)) m_started = true, m_nAISpeed = SCENE_MASK;
        return;
    }
    if (--m_countdown != 0 && !m_scene.IsAbortRequested()) return;
    Launch();
}

bool COvSpellElysiumsFires::FireMeteor(CElysiumsFiresMeteor& meteor, size_t index) {
    const CPoint at = m_targetPoint + FIRES_RING[index % FIRES_METEORS];
    return meteor.Fire(m_pArea, m_casterId, NO_OBJECT, at, m_nHeight, LIST_FLIGHT);
}

bool COvSpellElysiumsTears::FireMeteor(CElysiumsFiresMeteor& meteor, size_t) {
    return meteor.Fire(m_pArea, m_casterId, m_targetId, m_pos, m_nHeight, LIST_FLIGHT);
}

void COvSpellElysiumsFires::Launch() {
    CGameObject* caster = FindObject(m_casterId);
    const bool creatureCaster = caster && caster->IsOfType(TYPE_SPRITE);
    if (caster) m_affectedType = creatureCaster ? caster->GetAIType().GetEnemyOf() : CAIObjectType::ANYONE;
    if (dynamic_cast<COvSpellElysiumsTears*>(this)) {
        if (CGameObject* target = FindObject(m_targetId)) {
            m_pos = target->GetPos();
            m_nHeight = target->m_nHeight;
        }
    }
    // The view that is shown scrolls only to a place of its own area: a point of another would scroll it astray.
    const bool centring = creatureCaster && !Game().m_scene.cutScene && m_pArea == Game().GetVisibleArea();
    bool lastFalls = false;
    for (size_t i = 0; i < m_meteors.size(); ++i) {
        CElysiumsFiresMeteor* meteor = m_meteors[i].release();
        meteor->LoadEffectsByType(m_effectList, TARGET_TYPE_BIT);
        meteor->SetSendsHitTrigger(m_sendsHitTrigger);
        meteor->SetTargetType(m_affectedType);
        meteor->m_controllerId = m_nId;
        meteor->m_centringStopped = centring;
        const bool last = meteor->IsLast();
        if (FireMeteor(*meteor, i) && last) lastFalls = true;
    }
    m_meteors.clear();
    if (centring && lastFalls) {
        WorldScreen().EnableCharacterCentering(false);
        const CSize view = m_pArea->GetView().m_rectView.Size();
        const CPoint to{m_pos.x - (view.cx >> 1), m_pos.y - (view.cy >> 1)};
        const double dx = caster->GetPos().x / 16 - to.x / 16;
        const double dy = caster->GetPos().y / 12 - to.y / 12;
        WorldScreen().StartScroll(to, static_cast<int16_t>(std::sqrt(dx * dx + dy * dy)));
    }
    // With no last meteor to fall, nobody else would give the freeze back.
    if (!lastFalls) {
        if (m_pArea && m_pArea->GetView().m_pFlashTint) m_pArea->GetView().m_pFlashTint->RestoreTint();
        ReleaseFreeze(m_pArea, m_nId);
    }
    RemoveSelf();
}

// ---- The meteors

CElysiumsFiresMeteor::CElysiumsFiresMeteor(const CResRef& animation, uint16_t delay, uint8_t red, uint8_t green,
                                           uint8_t blue, bool cutSceneAtStart)
    : CProjectileAreaFade(animation, RENDER_FADING_CELL, 0),
      m_red(red),
      m_green(green),
      m_blue(blue),
      m_cutSceneAtStart(cutSceneAtStart) {
    m_triggerRange = 0;
    m_needsTargets = false;
    m_countdown = delay;
    m_speed = METEOR_SPEED;
    m_directionCount = 1;
    m_followsGroundHeight = false;
    m_areaLit = false;
    m_usesCastHeight = false;
    m_mirrorLeftRight = false;
    m_mirrorUpDown = false;
    m_visible = false;
    m_explosionRange = FIRES_REACH;
}

COvSpellElysiumsTearsMeteor::COvSpellElysiumsTearsMeteor(const CResRef& animation, uint16_t delay, uint8_t red,
                                                         uint8_t green, uint8_t blue, bool cutSceneAtStart)
    : CElysiumsFiresMeteor(animation, delay, red, green, blue, cutSceneAtStart),
      m_cutSceneAtStartCopy(cutSceneAtStart) {
    m_explosionRange = TEARS_SPLASH;
    m_fireSound = CResRef("ELYST04");
    m_arrivalSound = CResRef("ELYST05");
    if (FlashColor() != BLUE && m_animation) m_animation->AddResPaletteAffect(1, FlashColor(), 1);
}

bool CElysiumsFiresMeteor::Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint point, int32_t, int16_t) {
    m_casterId = casterId;
    m_targetId = targetId;
    if (!area) return Discard();
    if (!Game().GetObjectArray().Add(std::unique_ptr<CProjectile>(this))) return false;
    m_targetPoint = point;
    const CPoint start{point.x, point.y - FALL_HEIGHT};
    CGameObject::AddToArea(area, start, 0, LIST_FLIGHT);
    m_heading = 0;
    m_precisePos = {start.x << 10, (start.y << 12) / 3};
    m_drawList = LIST_FLIGHT;
    return true;
}

bool CElysiumsFiresMeteor::AbortIfAsked(bool cutSceneAtStart) {
    if (!Aborting(cutSceneAtStart)) return false;
    // The controller has gone: the last meteor is the only one left to give its freeze back, and the centring it
    // took away.
    if (IsLast() && !m_placed) {
        if (m_centringStopped) WorldScreen().EnableCharacterCentering(true);
        ReleaseFreeze(m_pArea, m_controllerId);
    }
    RemoveSelf();
    return true;
}

void CElysiumsFiresMeteor::Wait(const CResRef& sound) {
    if (m_countdown > 0 && --m_countdown != 0) return;
    m_visible = true;
    CSound once(sound, 0x7FFFFFFF, SOUND_CHANNEL);
    once.SetChannel(SOUND_CHANNEL, m_pArea->GetSoundAreaId());
    once.SetFireForget(true);
    once.Play();
}

bool CElysiumsFiresMeteor::Fall() {
    if (m_animation) m_animation->FrameAdvance();
    if (m_targetPoint.y - m_pos.y <= m_speed) return true;
    Move(m_targetPoint);
    m_sound.SetCoordinates(m_pos.x, m_pos.y, m_nHeight);
    return false;
}

void CElysiumsFiresMeteor::EndTheScene(const CGameObject* centre) {
    CGameArea* visible = Game().GetVisibleArea();
    if (visible && visible->GetView().m_pFlashTint) visible->GetView().m_pFlashTint->RestoreTint();
    if (centre) CentreOn(*centre);
    if (centre || !dynamic_cast<COvSpellElysiumsTearsMeteor*>(this)) WorldScreen().EnableCharacterCentering(true);
    ReleaseFreeze(m_pArea, m_controllerId);
}

void CElysiumsFiresMeteor::HitAround(int32_t range, const std::function<void(CProjectile&)>& load) {
    const ObjectQuery query{.type = m_affectedType, .range = range, .terrain = m_terrainTable, .checkSight = true};
    for (const int32_t id : m_pArea->GetAllInRange(m_pos, query)) {
        auto* creature = FindObject<CGameSprite>(id);
        if (id == m_casterId || !creature || creature->m_baseStats.m_generalState & STATE_DEAD) continue;
        std::unique_ptr<CProjectile> secondary(
            DecodeProjectile(static_cast<uint16_t>(m_hitProjectile + 1), nullptr, 1, nullptr));
        load(*secondary);
        secondary->SetSendsHitTrigger(m_sendsHitTrigger);
        secondary.release()->Fire(m_pArea, m_casterId, id, creature->GetPos(), HIT_HEIGHT, 0);
    }
}

void CElysiumsFiresMeteor::Strike() {
    ScenePieces::ShowPicture(m_pArea, "S095FHIT", m_pos, 0, LIST_FLIGHT);
    if (CGameArea* visible = Game().GetVisibleArea()) visible->SetScreenFlash(1, 0, FlashColor());
    PostMessage(std::make_unique<CMessageScreenShake>(10, 1, 1, true, m_nId, m_nId));
    if (IsLast()) EndTheScene(FindObject(m_casterId));
    CSound sound;
    sound.SetResRef(CResRef("ELYFI05"));
    sound.SetChannel(SOUND_CHANNEL, m_pArea->GetSoundAreaId());
    sound.SetFireForget(true);
    sound.Play(m_pos.x, m_pos.y, 0);
    OnArrival();
}

void CElysiumsFiresMeteor::AIUpdate() {
    if (AbortIfAsked(m_cutSceneAtStart)) return;
    if (!m_placed && !m_visible) return Wait(CResRef("ELYFI04"));
    if (!m_placed) {
        if (Fall()) Strike();
        return;
    }
    HitAround(m_explosionRange, [this](CProjectile& secondary) {
        secondary.LoadEffectsByType(m_effectList, TARGET_TYPE_BIT);
        secondary.SetTargetType(m_affectedType);
    });
    RemoveSelf();
}

void COvSpellElysiumsTearsMeteor::AIUpdate() {
    if (AbortIfAsked(m_cutSceneAtStartCopy)) return;
    if (!m_placed && !m_visible) return Wait(m_fireSound);
    if (!m_placed) {
        if (Fall()) Strike();
        return;
    }
    int32_t roll = 0;
    if (g_OVK && g_OVK->ProjectileRollToHit(nullptr, m_casterId, m_targetId, roll, 0, static_cast<int8_t>(0x81), 0)) {
        Hit();
    } else {
        Miss();
    }
    RemoveSelf();
}

void COvSpellElysiumsTearsMeteor::Strike() {
    PostMessage(std::make_unique<CMessageScreenShake>(10, 1, 1, true, m_nId, m_nId));
    if (IsLast()) {
        CGameObject* caster = FindObject(m_casterId);
        const bool centre = caster && !Game().m_scene.cutScene && caster->IsOfType(TYPE_SPRITE);
        EndTheScene(centre ? this : nullptr);
    }
    OnArrival();
}

void COvSpellElysiumsTearsMeteor::Hit() {
    auto* boom =
        new CProjectileOVKGameAnimatingObject(CResRef("S070BOOM"), true, RENDER_FADING_CELL, 0, 0, PLAY_ONCE_REMOVE);
    if (FlashColor() != BLUE && boom->m_animation) {
        boom->m_animation->SetTintColor(FlashColor());
        boom->m_animation->AddResPaletteAffect(1, FlashColor(), 1);
    }
    boom->AddToArea(m_pArea, {m_pos.x, m_pos.y + BOOM_DROP}, 0, LIST_FLIGHT, CResRef(), SOUND_CHANNEL, false, 1);
    if (CGameArea* visible = Game().GetVisibleArea()) visible->SetScreenFlash(1, 0, FlashColor());
    DeliverEffects();
    HitAround(m_explosionRange, [](CProjectile& secondary) {
        auto damage = std::make_unique<CGameEffectDamage>();
        CGameEffectBase& record = *damage;
        record.m_opcode = OPCODE_DAMAGE;
        record.m_param1 = 1;
        record.m_param2 = 0x80000;
        record.m_timing = 0;
        record.m_duration = 0;
        record.m_sourcePoint = CGameEffect::NO_POINT;
        damage->CheckForIncreasedSpellLevel();
        secondary.AddEffect(std::move(damage));
    });
}

void COvSpellElysiumsTearsMeteor::Miss() {
    const int b = Rand();
    const int a = Rand();
    ScenePieces::ShowPicture(m_pArea, "SE10FIZZ", {m_pos.x + a % 21 - 10, m_pos.y + b % 31 + 30}, 0, LIST_FLIGHT,
                             "MAGIC01");
}

// ---- The makers

namespace BuiltInProjectiles {

CProjectile* ElysiumsFires(const BuiltInRequest& request) {
    const auto& v = request.row->values;
    return new COvSpellElysiumsFires(static_cast<uint8_t>(v[0]), static_cast<uint8_t>(v[1]),
                                     static_cast<uint8_t>(v[2]));
}

CProjectile* ElysiumsTears(const BuiltInRequest& request) {
    const auto& v = request.row->values;
    const auto count = static_cast<int16_t>(std::clamp(request.casterLevel, int32_t{INT16_MIN}, int32_t{INT16_MAX}));
    return new COvSpellElysiumsTears(count, static_cast<uint8_t>(v[0]), static_cast<uint8_t>(v[1]),
                                     static_cast<uint8_t>(v[2]));
}

}  // namespace BuiltInProjectiles
