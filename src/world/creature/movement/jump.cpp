// Setting a creature down at a point of its own area, at once.
#include "app/tavosh_mivrel.h"
#include "foundation/engine_settings.h"
#include "net/messages/action_messages.h"
#include "net/messages/sprite_update.h"
#include "screens/ingame/map_screen.h"
#include "screens/view/zorbelin.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/area/fog_of_war/visibility_map.h"
#include "world/area/search/grid.h"
#include "world/area/search/search_bitmap.h"
#include "world/creature/services/sprite_services.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/game_options.h"

namespace {

// Animations that walk where they can see, rather than where others walk.
constexpr uint16_t SEE_THROUGH_ANIMATIONS_FIRST = 0x4400;
constexpr uint16_t SEE_THROUGH_ANIMATIONS_LAST = 0x4FFF;

CPoint ClampToArea(CPoint cell, const CGameArea& area) {
    const CZorbelin& view = area.GetView();
    const CPoint last = SearchGrid::CellOf({view.m_nAreaWidth - 1, view.m_nAreaHeight - 1});
    return {std::clamp(cell.x, 0, std::max(last.x, 0)), std::clamp(cell.y, 0, std::max(last.y, 0))};
}

bool OccupiesSearchMap(const CGameSprite& creature) {
    return creature.GetVertListType() == CGameObject::LIST_FRONT ||
           creature.GetVertListType() == CGameObject::LIST_BACK;
}

}  // namespace

void CGameSprite::SetExactPosition() {
    m_movement.m_fineX = m_pos.x << EXACT_SCALE;
    m_movement.m_fineY = ((m_pos.y << EXACT_SCALE) * 4) / 3;
}

int16_t CGameSprite::JumpToPoint(CPoint point, bool sendUpdate, bool keepPath, bool clearBump) {
    if (!m_pArea) return ACTION_ERROR;
    CSearchBitmap& map = m_pArea->GetSearchMap();
    const CPoint wanted = SearchGrid::CellOf(point);
    CPoint target = ClampToArea(wanted, *m_pArea);

    // As the message that drops a path would run here and now: another player's creature only forgets it; one of
    // this machine's stops walking, and the other players hear of it with its next update. The pending request stays.
    const auto dropPath = [this] {
        if (m_movement.path.empty()) return;
        DropPath();
        if (InSession() && !IsControlledHere()) return;
        if (m_pose.m_nSequence == SEQ_WALK) SetSequence(SEQ_READY);
        if (IsControlledHere()) m_network.m_bSendSpriteUpdate = true;
    };
    if (!keepPath) {
        DropSearchRequest();
        dropPath();
    }

    const bool occupies = OccupiesSearchMap(*this);
    if (occupies) RemoveObjectSearch(SearchGrid::CellOf(m_pos));

    if (GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_DONOTJUMP) == 0) {
        const uint16_t animation = m_animation ? m_animation->GetAnimationId() : 0;
        const bool seeThrough = animation >= SEE_THROUGH_ANIMATIONS_FIRST && animation <= SEE_THROUGH_ANIMATIONS_LAST;
        target =
            map.GetNearestOpenSquare(target, seeThrough ? m_visibleTerrainTable : m_terrainTable, GetPersonalSpace());
    }

    // The point itself only where it lies in the area: one just past an edge can share a cell with the edge's.
    const CZorbelin& view = m_pArea->GetView();
    const bool inside = point.x >= 0 && point.y >= 0 && point.x < view.m_nAreaWidth && point.y < view.m_nAreaHeight;
    const CPoint old = m_pos;
    m_pos = inside && target == wanted ? point : SearchGrid::CornerOf(target);
    const bool moved = m_pos != old;
    if (moved && keepPath) dropPath();
    if (moved && clearBump) {
        m_movement.m_nBumpCountdown = 0;
        m_movement.m_bumpCell = {-1, -1};
    }

    SetExactPosition();
    // Back on the map only if it was there: a creature away by its schedule, or not yet placed, stays off it.
    if (occupies) AddObjectSearch(SearchGrid::CellOf(m_pos), true);

    CVisibilityMap& fog = m_pArea->GetVisibility();
    if (fog.IsCharacterIdOnMap(m_nId) && (!Game().m_session.ownVisionOnly || IsControlledHere())) {
        fog.UpDate(m_membership.m_visionPoint, m_pos, m_nId, m_visibleTerrainTable, m_visualRange, false);
        m_update.forceVisibilityRefresh = false;
        m_membership.m_visionPoint = m_pos;
    }

    RefreshReadySound(true);

    if (sendUpdate && IsControlledHere()) {
        PostMessage(CMessageSpriteUpdate(this, m_nId, m_nId));
        m_network.m_bSendSpriteUpdate = false;
    }

    const bool pausingMap = Options().m_bPausingMap && !InSession();
    if (!pausingMap && moved && g_pTavoshMivrel->IsActive(Screen::Map) && Game().IsPartyMember(m_nId)) {
        CScreenMap& mapScreen = *g_pTavoshMivrel->GetEngineMap();
        for (int16_t slot = 0; slot < Game().GetNumCharacters(); ++slot) mapScreen.m_nCharacterRedrawMask |= 1u << slot;
    }
    return ACTION_DONE;
}

int16_t CGameSprite::JumpToPoint() {
    const CPoint point = m_curAction.m_ptDest;
    if (IsControlledHere() && Game().GetProtagonist() == m_nId) {
        for (const int32_t familiar : Game().m_party.familiars) {
            CAIAction jump(CAIAction::JUMPTOPOINT, point, 0, 0);
            PostMessage(CMessageAddAction(jump, m_nId, familiar));
        }
    }
    return JumpToPoint(point, true, false, true);
}

int16_t CGameSprite::JumpToTarget() {
    CGameObject* target = GetTargetShareType(TYPE_AIBASE);
    if (!target) return ACTION_ERROR;
    return JumpToPoint(target->GetPos(), true, false, false);
}

void CGameSprite::RefreshReadySound(bool bySequence) {
    if (!FootstepsAllowed()) {
        m_sounds.m_readySound.Stop();
        return;
    }
    if (bySequence) {
        const int16_t sequence = m_pose.m_nSequence;
        if (sequence == SEQ_AWAKE || sequence == SEQ_DIE || sequence == SEQ_TWITCH || sequence == SEQ_WALK) {
            m_sounds.m_readySound.Stop();
            return;
        }
    }
    const CResRef ready = m_animation ? m_animation->GetSndReady() : CResRef();
    if (!ready.IsValid()) {
        m_sounds.m_readySound.Stop();
        return;
    }
    if (bySequence && m_sounds.m_readySound.IsSoundPlaying()) return;
    m_sounds.m_readySound.SetResRef(ready);
    m_sounds.m_readySound.SetLoopingFlag(true);
    if (m_pArea) m_sounds.m_readySound.SetChannel(m_sounds.m_readySound.GetChannel(), m_pArea->GetSoundAreaId());
    m_sounds.m_readySound.Play(m_pos.x, m_pos.y, m_nHeight);
}
