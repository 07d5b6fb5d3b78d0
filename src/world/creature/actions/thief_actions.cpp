// A thief's skills as actions: searching for traps, hiding in shadows, picking pockets and removing traps.
#include "app/tavosh_mivrel.h"
#include "campaign/ostravelle.h"
#include "foundation/engine_settings.h"
#include "foundation/random.h"
#include "foundation/util.h"
#include "net/messages/action_messages.h"
#include "net/messages/area_messages.h"
#include "net/messages/dialog_messages.h"
#include "net/messages/effect_messages.h"
#include "net/messages/game_messages.h"
#include "net/messages/item_messages.h"
#include "net/messages/movement_messages.h"
#include "screens/world/button_array.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/area/search/grid.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/container.h"
#include "world/objects/door.h"
#include "world/objects/trigger_region.h"
#include "world/rules/item.h"
#include "world/rules/item_file.h"
#include "world/rules/rule_tables.h"
#include "world/script/ai_util.h"
#include "world/script/group.h"

namespace {

constexpr int32_t TRAP_REACH = 16;            // squared search cells to a door or a container
constexpr int32_t REGION_MARGIN = 4;          // pixels around a trap region's box
constexpr int32_t POCKET_REACH = 4;           // squared search cells
constexpr int32_t CAMPAIGN_POCKET_REACH = 9;  // to a big victim, in engine mode 3
constexpr uint8_t BIG_PERSONAL_SPACE = 4;
constexpr int32_t ORDER_COUNTDOWN_AFTER_HIDING = 11;
constexpr uint32_t KIT_ASSASSIN_LIKE = 0x21;  // hides even where it is watched
constexpr uint32_t KIT_FLAG = 0x4000;
constexpr uint8_t UNROBBABLE = 255;  // a victim's pick-pocket skill
constexpr uint32_t ITEM_FLAG_STOLEN = 0x8;
constexpr uint16_t ITEM_TYPE_UNTOUCHABLE = 36;
constexpr int DISABLED_STEALTH = 0;
constexpr int DISABLED_THIEVING = 1;

// What a few in the world carry that may never leave them: a display name and an item's resource.
constexpr std::pair<const char*, const char*> KEPT_BY_OWNER[] = {
    {"DURIZ", "MISC84"}, {"REZOR", "MISC88"}, {"DODAZ", "MISC89"}};

// The party's leader does nothing of the kind while the player picks a target for an order.
bool LeaderIsPicking(const CGameSprite& actor) {
    return Game().GetGroup().GetGroupLeader() == actor.GetId() && Game().m_pointer.mode != PointerMode::Normal;
}

// The table's switches are its rows, read once with the rule tables.
bool PocketRule(int option) { return Rules().GetPickPocketOption(option) != 0; }

// A percentile roll, 1 to 100, of one draw.
int32_t Percentile() { return ((Rand() & RANDOM_MAX) * 100 >> 15) + 1; }

int64_t CellDistanceSquared(CPoint from, CPoint to) {
    const CPoint a = SearchGrid::CellOf(from);
    const CPoint b = SearchGrid::CellOf(to);
    return Squared(int64_t{b.x} - a.x) + Squared(int64_t{b.y} - a.y);
}

bool IsKeptByOwner(CGameSprite& victim, const CItem& item) {
    const CString& name = victim.GetName(false);
    for (const auto& [owner, resource] : KEPT_BY_OWNER) {
        if (EqualsNoCase(name.View(), owner) && EqualsNoCase(item.GetResRef().View(), resource)) return true;
    }
    return false;
}

bool CanBeStolen(CGameSprite& victim, const CItem* item) {
    return item && (item->m_dwFlags & (CItem::FLAG_UNSTEALABLE | ITEM_FLAG_STOLEN)) == 0 &&
           (item->GetFlagsFile() & ItemHeader::FLAG_MOVABLE) != 0 && item->GetItemType() != ITEM_TYPE_UNTOUCHABLE &&
           !IsKeptByOwner(victim, *item);
}

// The victim's slot that the thief's hand finds, from a random start; -1 when there is none.
int32_t ChooseSlot(CGameSprite& victim, int32_t skill) {
    const CRuleTables& rules = Rules();
    const int32_t count = rules.GetInventorySlotTotalCountFromType(SLOT_ALL);
    if (count <= 0) return NO_SLOT;
    // What a hand needs is the kind of slot's, not the slot's own.
    std::vector<bool> barred(static_cast<size_t>(count));
    for (int32_t slot = 0; slot < count; ++slot) {
        const int steal = rules.GetSlotStealSkill(rules.GetInventorySlotTypeFromIndex(slot));
        barred[slot] = steal == 0 || steal > skill;
    }
    const auto bar = [&](int32_t slot) {
        if (slot >= 0 && slot < count) barred[slot] = true;
    };
    const CGameSpriteEquipment& equipment = victim.m_equipment;
    bar(equipment.m_selectedWeapon);
    bar(victim.GetLauncherSlot(equipment.m_selectedWeapon, static_cast<int16_t>(equipment.m_selectedAbility)));

    // Once round every slot from a random one: up the list from an even start, down it from an odd one.
    const int32_t start = (count * (Rand() & RANDOM_MAX)) >> 15;
    const int32_t step = start % 2 == 0 ? 1 : count - 1;
    for (int32_t n = 0, slot = start; n < count; ++n, slot = (slot + step) % count) {
        if (!barred[slot] && CanBeStolen(victim, equipment.GetItem(slot))) return slot;
    }
    return NO_SLOT;
}

// The first empty slot of the kind a thief keeps its loot in: the pack of a party member, another's quick slots.
int16_t LootSlot(const CGameSprite& thief) {
    const EquipmentSlotTypes kind = Game().IsPartyMember(thief.GetId()) ? SLOT_INVENTORY : SLOT_QUICK_ITEM;
    const CRuleTables& rules = Rules();
    const int32_t count = rules.GetInventorySlotTotalCountFromType(kind);
    for (int32_t i = 0; i < count; ++i) {
        const int32_t slot = rules.GetInventorySlotEquipmentOffsetFromType(kind, i);
        if (slot >= 0 && !thief.m_equipment.GetItem(slot)) return static_cast<int16_t>(slot);
    }
    return NO_SLOT;
}

// Whether the actor stands in reach of the region's box, or walks on to it; the walk's answer when it walks.
std::optional<int16_t> ApproachRegion(CGameSprite& actor, const CGameTrigger& region) {
    const CRect box = region.GetBounding();
    const int32_t scale = actor.m_animation ? actor.m_animation->GetMoveScale() : 0;
    const int32_t margin = (scale > 8 ? 2 * scale - 12 : REGION_MARGIN) + actor.GetPersonalSpace();
    const CPoint at = actor.GetPos();
    if (box.left - margin <= at.x && at.x < box.right + margin && box.top - margin <= at.y &&
        at.y < box.bottom + margin) {
        actor.DropPath();
        return std::nullopt;
    }
    actor.m_curAction.m_ptDest = region.GetPos();
    const int16_t walk = actor.MoveToPoint(region.GetPos());
    return walk == CGameAIBase::ACTION_DONE ? std::nullopt : std::optional(walk);
}

std::optional<int16_t> ApproachThing(CGameSprite& actor, const CGameObject& object) {
    if (CellDistanceSquared(actor.GetPos(), object.GetPos()) <= TRAP_REACH) {
        if (!actor.m_movement.path.empty()) PostMessage(CMessageDropPath(actor.GetId(), actor.GetId()));
        return std::nullopt;
    }
    actor.m_curAction.m_ptDest = object.GetPos();
    const int16_t walk = actor.MoveToPoint(object.GetPos());
    return walk == CGameAIBase::ACTION_DONE ? std::nullopt : std::optional(walk);
}

}  // namespace

int16_t CGameSprite::FindTraps() {
    if (LeaderIsPicking(*this)) return ACTION_ERROR;
    FeedBack(FEEDBACK_TRAPDETECTBEGIN);
    SetModalState(CZorButtonArray::MODAL_DETECTTRAPS, true);
    return ACTION_DONE;
}

int16_t CGameSprite::Hide() {
    const CDerivedStats& stats = GetActiveStats();
    const bool campaign = IsCampaignMode();
    int32_t roll = CUtil::UtilRandInt(100, campaign ? 0 : -stats.GetAtOffset(CDerivedStats::OFFSET_LUCK)) + 1;
    const auto fail = [&] {
        SetModalState(CZorButtonArray::MODAL_NONE, true);
        m_feedback.m_nHideCooldown = STEALTH_GREYOUT;
        UpdateToolbar(255);
        FeedBack(FEEDBACK_HIDEFAILED);
        m_stealth.hidden = false;
        return ACTION_DONE;
    };
    if (roll == 100) return fail();
    if (LeaderIsPicking(*this)) return ACTION_DONE;

    uint8_t active = 0;
    uint8_t inactive = 0;
    m_aiType.GetActiveInactiveClasses(active, inactive);
    if (active != inactive && inactive == CAIObjectType::C_THIEF && !m_aiType.IsUsableSubClass(inactive)) return fail();

    const ObjectQuery watchers = {.type = m_aiType.GetEnemyOf(),
                                  .range = GetVisualRange(),
                                  .terrain = GetVisibleTerrainTable(),
                                  .checkSight = true,
                                  .seeInvisible = true};
    const int32_t watcher = m_pArea ? m_pArea->GetNearest(m_nId, watchers) : NO_OBJECT;

    int32_t skill = 0;
    if (campaign) {
        skill = stats.GetAtOffset(CDerivedStats::OFFSET_MOVESILENTLY);
        roll -= g_OVK && g_OVK->IsSpriteInDark(*this) ? HIDE_DARK_BONUS : HIDE_LIGHT_PENALTY;
    } else {
        skill = (stats.GetAtOffset(CDerivedStats::OFFSET_MOVESILENTLY) +
                 stats.GetAtOffset(CDerivedStats::OFFSET_HIDEINSHADOWS)) /
                2;
        skill = (100 - static_cast<int8_t>(InDark())) * skill / 100;
    }
    if (stats.m_disabledButtons[DISABLED_STEALTH]) return fail();
    const bool assassinLike = (m_baseStats.GetKit() & ~KIT_FLAG) == KIT_ASSASSIN_LIKE;
    if (roll > skill || (watcher != NO_OBJECT && !assassinLike)) return fail();

    SetModalState(CZorButtonArray::MODAL_STEALTH, true);
    Game().m_pointer.orderCountdown = ORDER_COUNTDOWN_AFTER_HIDING;
    if (!m_stealth.hidden) PlaySound(CResRef("ACT_07"), false);
    FeedBack(FEEDBACK_HIDESUCCEEDED);
    SendHidingEffect();
    m_stealth.modalRounds = 0;
    m_stealth.hidden = true;
    return ACTION_DONE;
}

void CGameSprite::SendHidingEffect() {
    Item_effect_st record;
    CGameEffect::ClearItemEffect(&record, OPCODE_INVISIBLE);
    record.param1 = 1;
    record.timing = CGameEffectBase::EFFECTTYPE_EXPIRE;
    record.duration =
        static_cast<int32_t>(Game().m_worldTime.m_gameTime + CGameAnimationType::ROUND_LENGTH * HIDE_FREQUENCY);
    auto effect = CGameEffect::DecodeEffect(&record, m_pos, m_nId, CGameEffectBase::NO_POINT, NO_OBJECT);
    PostMessage(std::make_unique<CMessageAddEffect>(std::move(effect), m_nId, m_nId));
}

int16_t CGameSprite::PickPockets(CGameSprite* victim) {
    if (!victim || !victim->IsFullyActive()) return ACTION_ERROR;
    const CDerivedStats& stats = GetActiveStats();
    if (stats.m_disabledButtons[DISABLED_THIEVING]) {
        FeedBack(FEEDBACK_PICKPOCKETFAILED_ARMOR);
        return ACTION_ERROR;
    }
    if (victim->GetAIType().OfType(m_aiType.GetEnemyOf())) {
        FeedBack(FEEDBACK_PICKPOCKETFAILED_HOSTILE);
        return ACTION_ERROR;
    }
    if (victim->m_talk.inStore) return ACTION_ERROR;

    const bool campaign = IsCampaignMode();
    const int64_t reach =
        campaign && victim->GetPersonalSpace() >= BIG_PERSONAL_SPACE ? CAMPAIGN_POCKET_REACH : POCKET_REACH;
    const int64_t squares = CAIUtil::CountSquares(SearchGrid::CellOf(m_pos), SearchGrid::CellOf(victim->GetPos()));
    const bool inSight =
        m_pArea && m_pArea->CheckLOS(m_pos, victim->GetPos(), GetVisibleTerrainTable(), false, GetVisualRange());
    if (squares * squares > reach || !inSight) {
        const int16_t walk = MoveToObject(victim);
        if (walk != ACTION_DONE) return walk;
        // The walk ends where the two bodies meet, which beside a large victim is farther than the hand's reach:
        // asking it again would stand the thief there for good. From there the thief picks if it sees the victim,
        // and gives up if it does not.
        if (!inSight) return ACTION_ERROR;
    }
    if (PocketRule(CRuleTables::PPOPTION_BREAK_INVISIBILITY)) BreakInvisibility();

    const int32_t roll = Percentile();
    const int32_t skill = stats.GetAtOffset(CDerivedStats::OFFSET_PICKPOCKET);
    const int32_t guard = victim->GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_PICKPOCKET);
    const bool robbed = roll != 100 && (campaign ? roll < skill : guard != UNROBBABLE && roll < skill - guard);
    if (!robbed) {
        if (PocketRule(CRuleTables::PPOPTION_TURN_HOSTILE)) RaiseTriggerOn(*victim, CAITrigger::ATTACKEDBY);
        if (PocketRule(CRuleTables::PPOPTION_REPORT_FAILURE)) {
            FeedBack(FEEDBACK_PICKPOCKETFAILED_SKILL);
            if (!campaign) RaiseTriggerOn(*victim, CAITrigger::PICKPOCKEDFAILED);
        }
        if (m_aiType.m_nEA <= CAIObjectType::EA_GOODCUTOFF && (victim->InDialog() || victim->m_talk.dialogState != 0))
            PostMessage(CMessageCheckForForcedDialogEnd(false, m_nId, victim->GetId()));
        return ACTION_DONE;
    }

    const int32_t slot = ChooseSlot(*victim, skill);
    if (slot == NO_SLOT) {
        FeedBack(FEEDBACK_PICKPOCKETFAILED_NOITEMS);
        return ACTION_DONE;
    }
    const bool takesGold = ((Rand() & RANDOM_MAX) * PICKPOCKET_GOLDPROBABILITY >> 15) == 0;
    if (takesGold && !Game().IsPartyMember(m_nId)) {
        // The purse that pays is the party's, and only when the party was robbed: nobody else keeps one.
        const int32_t amount = ((Rand() & RANDOM_MAX) * PICKPOCKET_GOLDAMOUNT >> 15) + 1;
        if (Game().IsPartyMember(victim->GetId()))
            PostMessage(CMessagePartyGold(-amount, CMessagePartyGold::ADD, true, m_nId, m_nId));
    } else {
        const int16_t loot = LootSlot(*this);
        if (loot == NO_SLOT) {
            FeedBack(FEEDBACK_PICKPOCKETFAILED_INVENTORYFULL);
            return ACTION_ERROR;
        }
        // The thief holds the item as the victim had it, flags and all.
        m_equipment.m_items[loot] = std::make_unique<CItem>(*victim->m_equipment.GetItem(slot));
        PostMessage(CMessageRemoveItem(static_cast<int16_t>(slot), m_nId, victim->GetId()));
    }
    FeedBack(FEEDBACK_PICKPOCKETSUCCEEDED);
    return ACTION_DONE;
}

int16_t CGameSprite::RemoveTraps(CGameAIBase* target) {
    auto* object = ObjectAs<TrappedObject>(target);
    if (!object) return ACTION_ERROR;
    PostMessage(CMessageSetForceActionPick(true, m_nId, object->GetId()));
    const auto* region = ObjectAs<CGameTrigger>(object);
    if (const std::optional<int16_t> walk = region ? ApproachRegion(*this, *region) : ApproachThing(*this, *object))
        return *walk;

    const CDerivedStats& stats = GetActiveStats();
    const int32_t roll = CUtil::UtilRandInt(10, stats.GetAtOffset(CDerivedStats::OFFSET_LUCK)) +
                         stats.GetAtOffset(CDerivedStats::OFFSET_TRAPS);
    if (!object->IsTrapped() || !object->IsTrapInReach()) return ACTION_DONE;
    const int32_t difficulty = object->m_trap.removalDifficulty;

    if (roll > difficulty && difficulty != TrappedObject::UNPICKABLE) {
        object->Disarm(*this);
        FeedBack(FEEDBACK_TRAPDISARMED);
        if (m_aiType.m_nEA <= CAIObjectType::EA_CONTROLCUTOFF)
            Game().AddPartyXP(GetSkillExperience(CRuleTables::DISARMXPBONUS));
        return ACTION_DONE;
    }
    // Bungled badly, the trap goes off in the thief's hands; unless it arms itself again, it is spent then.
    bool spent = false;
    if (difficulty - roll > TRIGGER_THRESHOLD) {
        RaiseTriggerOn(*object, object->GetTrapFiredTrigger());
        if (!region && !object->TrapResets()) {
            object->SetTrapActivated(0);
            spent = true;
        }
    }
    RaiseTriggerOn(*object, CAITrigger::DISARMFAILED);
    FeedBack(FEEDBACK_TRAPDISARMEDFAILED);
    if (spent) object->SendStatusFrom(GetId());
    return ACTION_DONE;
}
