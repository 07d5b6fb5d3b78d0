// What a creature keeps in step every tick: the AI state its file was saved with, the arena's rules, its puppet master,
// the pace of cut-scenes, the other players' copy of it, and its contingencies.
#include <cmath>

#include "foundation/engine_settings.h"
#include "net/host/host_messages.h"
#include "net/messages/action_messages.h"
#include "net/messages/appearance_messages.h"
#include "net/messages/creature_messages.h"
#include "net/messages/sprite_update.h"
#include "net/transport/network.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/area/fog_of_war/visibility_map.h"
#include "world/creature/file/creature_file.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/multiplayer_settings.h"
#include "world/script/script.h"

namespace {

constexpr const char* PROTAGONIST_PARTY_SCRIPT = "PLAYER1D";
constexpr uint8_t GENDER_REMOVED_IN_CUTSCENE = 8;
constexpr uint8_t GENDERS_REMOVED_FROM = 10;
constexpr uint8_t GENDERS_REMOVED_TO = 18;
constexpr int32_t PUPPET_ILLUSION = 1;
constexpr int32_t PUPPET_PROJECTION = 2;
constexpr int32_t PUPPET_PORTRAIT_ICON = 77;
constexpr int16_t CUTSCENE_MOVE_SCALE = 9;
constexpr int16_t CAMPAIGN_STEADY_SCALE = 6;
constexpr int32_t PARTY_UPDATE_PERIOD = 16;
constexpr int32_t CUTSCENE_UPDATE_PERIOD = 32;
constexpr int32_t ANY_UPDATE_PERIOD = 2048;

bool IsCutSceneMode() { return Game().m_gameSave.m_mode == CGameSave::MODE_CUTSCENE; }

void SetAllAllegiances(CGameSprite& creature, uint8_t allegiance) {
    CAIObjectType current = creature.GetAIType();
    current.m_nEA = allegiance;
    creature.SetAIType(current);
    creature.m_liveTypeAI.m_nEA = allegiance;
    creature.m_startTypeAI.m_nEA = allegiance;
}

void ArenaVisibility(CGameSprite& creature) {
    CGameArea* area = creature.GetArea();
    if (!area) return;
    CVisibilityMap& map = area->GetVisibility();
    const int32_t id = creature.GetId();
    const bool onMap = map.IsCharacterIdOnMap(id);
    if (!creature.IsControlledHere()) {
        if (onMap) map.RemoveCharacter(creature.GetPos(), id, creature.m_visualRange, true);
        return;
    }
    const bool explores = creature.GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_EXPLORE) != 0;
    if (!IsSessionHost() && !onMap && (explores || Game().IsPartyMember(id)))
        map.AddCharacter(creature.GetPos(), id, creature.GetVisibleTerrainTable(), creature.m_visualRange);
}

void ArenaAllegiance(CGameSprite& creature) {
    const uint8_t allegiance = creature.GetAIType().m_nEA;
    if (!creature.IsControlledHere()) {
        if (allegiance <= CAIObjectType::EA_GOODCUTOFF) SetAllAllegiances(creature, CAIObjectType::EA_ARENAPC);
        return;
    }
    if (allegiance != CAIObjectType::EA_ARENAPC) return;
    if (!IsSessionHost()) return SetAllAllegiances(creature, CAIObjectType::EA_PC);
    if (!Game().IsPartyMember(creature.GetId())) return SetAllAllegiances(creature, CAIObjectType::EA_ENEMY);
    PostMessage(
        CMessageAddAction(CAIAction(CAIAction::LEAVEPARTY, {-1, -1}, 0, -1), creature.GetId(), creature.GetId()));
}

// Puppets of the first kind are images beside their master, who shows a marker; those of the second are projections
// that hold their master still, and vanish when it is hurt.
void SteerPuppet(CGameSprite& puppet, CGameSprite& master) {
    CDerivedStats& masterStats = master.GetActiveStats();
    if (puppet.IsDead()) {
        masterStats.SetAtOffset(CDerivedStats::OFFSET_PUPPETTYPE, 0);
        puppet.m_presence.m_bRemoveRequest = true;
        master.m_rebuild.m_bEffectsChanged = true;
        return;
    }
    const int32_t type = puppet.GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_PUPPETMASTERTYPE);
    masterStats.SetAtOffset(CDerivedStats::OFFSET_PUPPETTYPE, type);
    if (type == PUPPET_ILLUSION) {
        if (!master.m_aiStep.puppetMarker || master.m_aiStep.puppetVisualShown)
            PostMessage(CMessageVisualEffect(CMessageVisualEffect::INVISIBILITY, 1, master.GetId(), master.GetId()));
        masterStats.m_generalState |= STATE_IMPROVEDINVISIBLE;
        master.m_aiStep.puppetMarker = true;
    } else if (type == PUPPET_PROJECTION) {
        masterStats.SetAtOffset(CDerivedStats::OFFSET_PUPPETID, puppet.GetId());
        if (!master.m_update.m_spellDisrupted) {
            masterStats.m_generalState |= STATE_HELPLESS;
            masterStats.SetAtOffset(CDerivedStats::OFFSET_HELD, 1);
            master.AddPortraitIcon(PUPPET_PORTRAIT_ICON);
        } else {
            puppet.m_presence.m_bRemoveRequest = true;
            master.m_rebuild.m_bEffectsChanged = true;
        }
    }
}

int16_t CurrentMoveScale(const CGameSprite& creature) {
    return creature.m_animation ? creature.m_animation->GetMoveScale() : 0;
}

void SetMoveScale(CGameSprite& creature, int16_t scale) {
    if (creature.m_animation) creature.m_animation->SetMoveScale(static_cast<uint8_t>(scale));
}

// Outside engine mode 3: the pace of a scene, which changes the creature's own only where it differs.
void PaceForCutScene(CGameSprite& creature) {
    SpriteAIStep& update = creature.m_aiStep;
    int16_t scene = CUTSCENE_MOVE_SCALE;
    if (!Game().IsPartyMember(creature.GetId()) && creature.m_animation) {
        const int16_t own = creature.m_animation->GetMoveScaleDefault();
        scene = own != 0 ? own : CUTSCENE_MOVE_SCALE;
    }
    if (IsCutSceneMode()) {
        if (!update.cutSceneSpeedApplied) {
            update.savedMoveScale = CurrentMoveScale(creature);
            update.cutSceneSpeedApplied = true;
            SetMoveScale(creature, scene);
            if (scene != update.savedMoveScale) creature.RecalculateVelocity(scene);
        } else if (CurrentMoveScale(creature) != scene) {
            SetMoveScale(creature, scene);
            creature.RecalculateVelocity(scene);
        }
    } else if (update.cutSceneSpeedApplied) {
        SetMoveScale(creature, update.savedMoveScale);
        update.cutSceneSpeedApplied = false;
        creature.m_rebuild.m_bEffectsChanged = true;
        if (update.savedMoveScale != scene) creature.RecalculateVelocity(update.savedMoveScale);
    }
}

// Engine mode 3 keeps the creature's pace, and only walks it anew.
void PaceForCampaignCutScene(CGameSprite& creature) {
    SpriteAIStep& update = creature.m_aiStep;
    if (IsCutSceneMode()) {
        if (!update.cutSceneSpeedApplied) {
            update.savedMoveScale = CurrentMoveScale(creature);
            update.cutSceneSpeedApplied = true;
        }
        const int16_t scale = CurrentMoveScale(creature);
        if (scale != CAMPAIGN_STEADY_SCALE) creature.RecalculateVelocity(scale);
    } else if (update.cutSceneSpeedApplied) {
        SetMoveScale(creature, update.savedMoveScale);
        update.cutSceneSpeedApplied = false;
        creature.m_rebuild.m_bEffectsChanged = true;
        if (update.savedMoveScale != CAMPAIGN_STEADY_SCALE) creature.RecalculateVelocity(update.savedMoveScale);
    }
}

bool IsUpdateTick(const CGameSprite& creature, int32_t period) {
    return creature.m_nAITick % static_cast<uint32_t>(period) ==
           static_cast<uint32_t>(creature.GetId()) % static_cast<uint32_t>(period);
}

}  // namespace

void CGameSprite::RestoreActiveAI() {
    if (m_baseStats.m_generalState & CREATURE_STATE_AI_INACTIVE) {
        m_baseStats.m_generalState &= ~CREATURE_STATE_AI_INACTIVE;
        if (m_presence.m_bActiveAI && !Game().IsPartyMember(m_nId)) PostMessage(CMessageSetActive(0, m_nId, m_nId));
    }
    if (m_extraPartyScript || m_nId != Game().GetProtagonist()) return;
    m_extraPartyScript = std::make_unique<CAIScript>();
    m_extraPartyScript->Read(PROTAGONIST_PARTY_SCRIPT);
}

void CGameSprite::CheckExtraDestruction() {
    if (!IsCutSceneMode()) return;
    const uint8_t gender = GetAIType().m_nGender;
    if (gender == GENDER_REMOVED_IN_CUTSCENE || (gender >= GENDERS_REMOVED_FROM && gender <= GENDERS_REMOVED_TO))
        m_presence.m_bRemoveRequest = true;
}

void CGameSprite::ArenaSetUp() {
    if (!Game().m_campaign.m_hostRuleFlag) return;
    ArenaVisibility(*this);
    ArenaAllegiance(*this);
}

void CGameSprite::CheckPuppetMaster() {
    const int32_t masterId = GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_PUPPETMASTERID);
    if (masterId == NO_OBJECT) return;
    CGameObject* object = FindObject(masterId);
    if (!object) return;
    if (InSession() && !object->IsControlledHere() && Game().IsPartyMember(masterId)) {
        const int16_t slot = Game().GetFixedOrderCharacterPortraitNum(masterId);
        const int location = Game().GetMultiplayerSettings().GetCharacterControlledByPlayer(slot);
        HostMessages().ObjectControlSuggestion(Network().GetPlayerID(location), m_nId);
    }
    auto* master = ObjectAs<CGameSprite>(object);
    if (!master) return;
    SteerPuppet(*this, *master);
}

void CGameSprite::CheckMoveForCutScenes() {
    if (IsCampaignMode()) return PaceForCampaignCutScene(*this);
    PaceForCutScene(*this);
}

// The step toward the walk target, in 1/1024 of walking space, where a row of pixels counts 4/3.
void CGameSprite::RecalculateVelocity(int32_t scale) {
    const CPoint target = m_movement.waypoint;
    const int64_t dx = int64_t{target.x} - m_pos.x;
    const int64_t dy = int64_t{target.y} - m_pos.y;
    const int64_t walkY = 4 * dy / 3;
    const auto d = static_cast<int64_t>(std::lround(std::sqrt(static_cast<double>(dx * dx + walkY * walkY))));
    CPoint& step = m_movement.m_stepExact;
    if (d == 0 || scale <= 0) {
        step = {0, 0};
        return;
    }
    // A fast pace covers the way in whole steps; engine mode 3 always moves by the scale's share of it.
    if (scale > 8 && !IsCampaignMode()) {
        const int64_t u = d < scale ? 1 : (d + scale / 2) / scale;
        step = {static_cast<int32_t>((dx << EXACT_SCALE) / u), static_cast<int32_t>(walkY * 1024 / u)};
    } else {
        step = {static_cast<int32_t>(scale * (dx << EXACT_SCALE) / d), static_cast<int32_t>(scale * walkY * 1024 / d)};
    }
}

void CGameSprite::MultiplayerUpdate() {
    const bool member = Game().IsPartyMember(m_nId);
    const bool due = (member && IsUpdateTick(*this, PARTY_UPDATE_PERIOD)) ||
                     (Game().m_scene.cutScene && IsUpdateTick(*this, CUTSCENE_UPDATE_PERIOD)) ||
                     IsUpdateTick(*this, ANY_UPDATE_PERIOD);
    if (!due || !IsControlledHere()) return;
    if (member && m_pose.m_nSequence != SEQ_WALK) JumpToPoint(m_pos, false, true, false);
    const bool fullBefore = m_lastUpdate.fullUpdate;
    PostMessage(CMessageSpriteUpdate(this, m_nId, m_nId));
    if (m_network.repeatFullUpdate && m_network.m_bSendSpriteUpdate && fullBefore) m_lastUpdate.fullUpdate = true;
}

void CGameSprite::ContingencyCheck() {
    int32_t& delay = m_update.contingencyCountdown;
    if (Game().m_worldTime.m_bActive && delay > 0) {
        --delay;
        return;
    }
    GetActiveStats().m_contingencies.Process(this);
}
