// A creature at a door or a container: opening it for the player, picking its lock, or breaking it.
#include "foundation/engine_settings.h"
#include "foundation/util.h"
#include "net/messages/action_messages.h"
#include "net/messages/area_messages.h"
#include "net/messages/effect_messages.h"
#include "screens/world/world_screen.h"
#include "world/area/area.h"
#include "world/area/search/grid.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/container.h"
#include "world/objects/door.h"
#include "world/objects/trigger_region.h"
#include "world/rules/rule_tables.h"
#include "world/script/group.h"

namespace {

// Within these squared numbers of search cells a lock is worked on.
constexpr int32_t PICK_REACH = 16;
constexpr int32_t BASH_REACH = 9;
constexpr uint32_t STRREF_NEEDS_KEY = 0xF00612;
constexpr uint32_t OUT_OF_RANGE_COLOR = 0xBED7D7;
constexpr int NOTICE_CHANNEL = 15;
constexpr const char* LOCK_HOLDS_SOUND = "AMB_D21";
constexpr const char* LOCK_OPENS_SOUND = "AMB_D21D";
constexpr uint32_t FLAG_BASHED = 0x10;  // of a door

// Where the actor goes to work on it: a door's nearer side, or the container itself.
CPoint WorkPlace(const TrappedObject& object, CPoint from) {
    const auto* door = ObjectAs<CGameDoor>(&object);
    return door ? door->GetMoveDest(from) : object.GetPos();
}

int64_t CellDistanceSquared(CPoint from, CPoint to) {
    const CPoint a = SearchGrid::CellOf(from);
    const CPoint b = SearchGrid::CellOf(to);
    return Squared(int64_t{b.x} - a.x) + Squared(int64_t{b.y} - a.y);
}

// Waits, in the doing of the action, while the player is not the one giving this creature its orders.
bool TakesPlayersOrders(const CGameSprite& actor) {
    return Game().IsPartyMember(actor.GetId()) && actor.Orderable(false) && actor.m_presence.m_bSelected;
}

// What is left of the group's doing gives way to one member's use of a door; a walk goes on, with more patience.
bool StopOthers(const CGameSprite& actor) {
    const CAIGroup& group = Game().GetGroup();
    if (group.GetCount() == 0) return false;
    for (const int32_t id : group.GetGroupList()) {
        auto* member = FindObject<CGameSprite>(id);
        if (!member || member == &actor) continue;
        member->ClearActions(false);
        if (member->m_curAction.OfType(CAIAction::MOVETOPOINT)) {
            member->m_curAction.m_nParam2 = CGameSprite::WALK_RETRY + 1;
        } else {
            member->SetCurrAction(CAIAction(CAIAction::NO_ACTION, {-1, -1}, 0, 0));
        }
    }
    return true;
}

// The door opens for the one who broke it, here or on the machine that owns it.
void OpenBrokenDoor(const CGameSprite& actor, CGameDoor& door) {
    if (door.IsOpen()) return;
    if (!door.IsControlledHere()) return PostMessage(CMessageDoorOpen(true, actor.GetId(), door.GetId()));
    door.ToggleDoor(actor.GetAIType(), false);
}

}  // namespace

int32_t CGameSprite::GetSkillExperience(int row) const {
    const int level = GetActiveStats().GetAverageLevel(m_aiType.GetClass());
    return Rules().Table(CRuleTables::XP_BONUS).GetAtLong(level - 1, row);
}

void CGameSprite::BreakInvisibility() {
    if (!GetActiveStats().HasState(STATE_INVISIBLE)) return;
    Item_effect_st record;
    CGameEffect::ClearItemEffect(&record, OPCODE_FORCE_VISIBLE);
    record.timing = CGameEffectBase::EFFECTTYPE_PERMANENT;
    record.param2 = 1;
    auto effect = CGameEffect::DecodeEffect(&record, m_pos, m_nId, CGameEffectBase::NO_POINT, NO_OBJECT);
    PostMessage(std::make_unique<CMessageAddEffect>(std::move(effect), m_nId, m_nId));
}

int16_t CGameSprite::UseDoor() {
    if (m_nActionTicks > 0) return ACTION_INTERRUPTABLE;
    if (!TakesPlayersOrders(*this)) return ACTION_DONE;
    auto* door = FindObject<CGameDoor>(m_curAction.m_nParam1);
    if (!door) return ACTION_ERROR;
    PostMessage(CMessageSetForceActionPick(true, m_nId, door->GetId()));
    if (PerspectiveDistanceSquared(m_pos, door->GetMoveDest(m_pos)) > CGameDoor::RANGE_DOOR) return ACTION_DONE;

    if (!door->IsControlledHere()) {
        PostMessage(CMessageDoorOpen(!door->IsOpen(), m_nId, door->GetId()));
    } else {
        door->ToggleDoor(m_aiType, false);
    }
    if (IsCampaignMode() && !TakesPlayersOrders(*this)) return ACTION_DONE;
    return StopOthers(*this) ? ACTION_DONE : ACTION_ERROR;
}

int16_t CGameSprite::UseContainer() {
    if (m_nActionTicks > 0) return ACTION_INTERRUPTABLE;
    if (!TakesPlayersOrders(*this) || Game().m_scene.cutScene) return ACTION_DONE;
    auto* container = FindObject<CGameContainer>(m_curAction.m_nParam1);
    if (!container) return ACTION_ERROR;
    PostMessage(CMessageSetForceActionPick(true, m_nId, container->GetId()));
    if (PerspectiveDistanceSquared(m_pos, container->GetPos()) > CGameTrigger::RANGE_TRIGGER) return ACTION_DONE;

    BreakInvisibility();
    // The key opens it, for whoever carries it in the party; a lock without a key stays shut.
    if (container->IsLocked() && (!container->m_key.IsValid() || !PartyHasItem(container->m_key))) {
        DisplayTextRef(-1, STRREF_NEEDS_KEY, 0, OUT_OF_RANGE_COLOR, NOTICE_CHANNEL, true);
        return ACTION_DONE;
    }
    container->OpenContainer(m_aiType);
    Game().m_pointer.containerId = container->GetId();
    Game().m_pointer.containerUserId = m_nId;
    WorldScreen().StartContainer();
    ClearActions(false);
    return ACTION_DONE;
}

int16_t CGameSprite::PickLock(CGameAIBase* target) {
    auto* object = ObjectAs<TrappedObject>(target);
    if (!object || object->GetLockFlag() == 0) return ACTION_ERROR;
    PostMessage(CMessageSetForceActionPick(true, m_nId, object->GetId()));
    const CPoint place = WorkPlace(*object, m_pos);
    if (CellDistanceSquared(m_pos, place) > PICK_REACH) {
        m_curAction.m_ptDest = place;
        const int16_t walk = MoveToPoint(place);
        if (walk != ACTION_DONE) return walk;
        if (CellDistanceSquared(m_pos, place) > PICK_REACH) return ACTION_ERROR;
    }
    BreakInvisibility();

    const CDerivedStats& stats = GetActiveStats();
    const int32_t score = stats.GetAtOffset(CDerivedStats::OFFSET_LOCKPICKING) +
                          CUtil::UtilRandInt(10, stats.GetAtOffset(CDerivedStats::OFFSET_LUCK));
    if (!object->IsLocked()) return ACTION_DONE;
    const uint32_t difficulty = object->GetLockDifficulty();
    if (difficulty == TrappedObject::UNPICKABLE) {
        RaiseTriggerOn(*object, CAITrigger::PICKLOCKFAILED);
        FeedBack(FEEDBACK_LOCK_UNPICKABLE, 0, 0, 0, object->GetNotPickableText());
        PlaySound(CResRef(LOCK_HOLDS_SOUND), false);
    } else if (int64_t{difficulty} < score) {
        object->ChangeLock(*this, false);
        FeedBack(FEEDBACK_LOCKPICKSUCCEEDED);
        PlaySound(CResRef(LOCK_OPENS_SOUND), false);
        if (m_aiType.m_nEA <= CAIObjectType::EA_CONTROLCUTOFF)
            Game().AddPartyXP(GetSkillExperience(CRuleTables::PICKXPBONUS));
    } else {
        RaiseTriggerOn(*object, CAITrigger::PICKLOCKFAILED);
        FeedBack(FEEDBACK_LOCKPICKFAILED);
        PlaySound(CResRef(LOCK_HOLDS_SOUND), false);
    }
    return ACTION_DONE;
}

int16_t CGameSprite::BashDoor(CGameAIBase* target) {
    auto* object = ObjectAs<TrappedObject>(target);
    if (!object || object->GetLockFlag() == 0) return ACTION_ERROR;
    const CPoint place = WorkPlace(*object, m_pos);
    PostMessage(CMessageSetForceActionPick(true, m_nId, object->GetId()));
    if (CellDistanceSquared(m_pos, place) > BASH_REACH) {
        m_curAction.m_ptDest = place;
        if (const int16_t walk = MoveToPoint(place); walk != ACTION_DONE) return walk;
    }
    if (IsCampaignMode()) BreakInvisibility();

    const CDerivedStats& stats = GetActiveStats();
    const CRuleTables& rules = Rules();
    constexpr int COLUMN = CRuleTables::STRENGTH_COLUMN_BEND_BARS_LIFT_GATES;
    const auto score = static_cast<int16_t>(
        rules.Table(CRuleTables::STRENGTH_MODIFIERS).GetAtLong(COLUMN, stats.GetAtOffset(CDerivedStats::OFFSET_STR)) +
        rules.Table(CRuleTables::STRENGTH_EXTRA_MODIFIERS)
            .GetAtLong(COLUMN, stats.GetAtOffset(CDerivedStats::OFFSET_STREXTRA)) +
        CUtil::UtilRandInt(10, stats.GetAtOffset(CDerivedStats::OFFSET_LUCK)));
    const uint32_t difficulty = object->GetLockDifficulty();
    const bool holds = int64_t{difficulty} >= score || difficulty == TrappedObject::UNPICKABLE;

    if (auto* door = ObjectAs<CGameDoor>(object)) {
        if (!door->IsLocked()) {
            FeedBack(FEEDBACK_BASHDOORSUCCEEDED);
        } else if (holds) {
            FeedBack(FEEDBACK_BASHDOORFAILED);
        } else {
            door->ChangeLock(*this, false, FLAG_BASHED);
            FeedBack(FEEDBACK_BASHDOORSUCCEEDED);
            OpenBrokenDoor(*this, *door);
        }
        return ACTION_DONE;
    }
    if (!object->IsLocked()) {
        FeedBack(FEEDBACK_BASHCHESTSUCCEEDED);
    } else if (holds) {
        RaiseTriggerOn(*object, CAITrigger::PICKLOCKFAILED);
        FeedBack(FEEDBACK_BASHCHESTFAILED);
    } else {
        FeedBack(FEEDBACK_BASHCHESTSUCCEEDED);
        object->ChangeLock(*this, false);
    }
    return ACTION_DONE;
}
