// The object a creature's action is aimed at: found from the action's selector, held once found so that a search keeps
// the same one, refused when it is protected from this creature, and marked under the player's eyes as the target of
// the selected creature.
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/object_array.h"

namespace {

// A target just ordered blinks, while the order is fresh.
constexpr int16_t ORDER_BLINK_PAUSE = 73;
constexpr uint8_t TARGET_BLINK_TICKS = 15;

bool ShowsMarkers(const CGameSprite& creature) { return creature.m_presence.m_bSelected && creature.Orderable(false); }

CGameSprite* MarkedCreature(int32_t id) {
    CGameObject* object = nullptr;
    if (id == NO_OBJECT || Game().GetObjectArray().GetDeny(id, &object) != CGameObjectArray::SUCCESS) return nullptr;
    return ObjectAs<CGameSprite>(object);
}

bool StillResolves(int32_t id) {
    CGameObject* object = nullptr;
    return Game().GetObjectArray().GetDeny(id, &object) == CGameObjectArray::SUCCESS;
}

void SetMarker(CGameObject* object, uint8_t type) {
    if (auto* creature = ObjectAs<CGameSprite>(object)) creature->m_marking.m_marker.SetType(type);
}

// The found object's marker takes over from the last one's.
void HandOverMarker(CGameSprite& seeker, CGameObject& found) {
    int32_t& marked = seeker.m_marking.m_nMarkedTargetId;
    if (marked == found.GetId()) return;
    if (marked == NO_OBJECT) {
        if (ShowsMarkers(seeker)) SetMarker(&found, CMarker::RECTICLE);
        marked = found.GetId();
        return;
    }
    if (!StillResolves(marked)) return;
    if (ShowsMarkers(seeker)) {
        SetMarker(MarkedCreature(marked), CMarker::ELLIPSE);
        SetMarker(&found, CMarker::RECTICLE);
    }
    marked = found.GetId();
}

// Nothing found: the last target's marker is its own again.
void ReleaseMarker(CGameSprite& seeker, bool forgetWhenUnseen) {
    int32_t& marked = seeker.m_marking.m_nMarkedTargetId;
    if (marked == NO_OBJECT) return;
    if (forgetWhenUnseen && !ShowsMarkers(seeker)) {
        marked = NO_OBJECT;
        return;
    }
    if (!StillResolves(marked)) return;
    if (ShowsMarkers(seeker)) SetMarker(MarkedCreature(marked), CMarker::ELLIPSE);
    marked = NO_OBJECT;
}

// A creature is no target for one of the kinds it is protected from, nor while it is imprisoned.
CGameObject* Protected(const CGameSprite& seeker, CGameObject* found) {
    const auto* creature = ObjectAs<CGameSprite>(found);
    if (!creature) return found;
    const bool immune = creature->GetActiveStats().m_immunityAIType.OnList(seeker.GetAIType());
    return immune || !creature->m_presence.m_bActiveImprisonment ? nullptr : found;
}

CGameObject* Resolve(CGameSprite& seeker, CAIObjectType& selector, bool pin, CGameObject* found,
                     bool forgetWhenUnseen) {
    if (!found) {
        ReleaseMarker(seeker, forgetWhenUnseen);
        return nullptr;
    }
    if (pin && selector.m_nInstance == CAIObjectType::INSTANCE_NONE) selector.m_nInstance = found->GetId();
    HandOverMarker(seeker, *found);
    return Protected(seeker, found);
}

}  // namespace

CGameObject* CGameSprite::GetTarget() {
    CAIObjectType& selector = m_curAction.m_target;
    return Resolve(*this, selector, true, selector.GetDeny(this), false);
}

CGameObject* CGameSprite::GetTargetShare(bool ignoreRange) {
    CAIObjectType& selector = m_curAction.m_target;
    return Resolve(*this, selector, true, selector.GetShare(this, false, ignoreRange), false);
}

CGameObject* CGameSprite::GetTargetShare(const CAIObjectType& selector) {
    CAIObjectType copy = selector;
    return Resolve(*this, copy, false, selector.GetShare(this, false, false), true);
}

void CGameSprite::UpdateTarget(CGameObject* target) {
    int32_t& marked = m_marking.m_nMarkedTargetId;
    const int32_t id = target ? target->GetId() : NO_OBJECT;
    if (id == marked) return;
    if (marked != NO_OBJECT && !StillResolves(marked)) return;
    const bool shows = ShowsMarkers(*this);
    if (shows) SetMarker(MarkedCreature(marked), CMarker::ELLIPSE);
    if (auto* creature = ObjectAs<CGameSprite>(target)) {
        if (shows) creature->m_marking.m_marker.SetType(CMarker::RECTICLE);
        if (m_nActionTicks == 0 && m_update.readyPause > ORDER_BLINK_PAUSE)
            creature->m_marking.m_marker.m_nTargetCountdown = TARGET_BLINK_TICKS;
    }
    marked = id;
}
