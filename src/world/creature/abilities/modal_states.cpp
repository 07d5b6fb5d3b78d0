// What a creature's modal state does once a round: the battle song, the search for traps, the hide check and the
// turning of undead; and every party member's chance at the secret doors around it.
#include "app/tavosh_mivrel.h"
#include "campaign/ostravelle.h"
#include "foundation/engine_settings.h"
#include "foundation/random.h"
#include "foundation/util.h"
#include "net/messages/action_messages.h"
#include "net/messages/area_messages.h"
#include "net/messages/effect_messages.h"
#include "res/dimm.h"
#include "res/res_types.h"
#include "screens/world/button_array.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/effects/opcodes.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/container.h"
#include "world/objects/door.h"
#include "world/objects/trigger_region.h"

namespace {

using Modal = CZorButtonArray;

constexpr uint8_t MODAL_SECOND_SONG = 5;  // sung even in silence
// Sleeping, berserk, panicked, stunned, helpless, dead or confused: no modal work then.
constexpr uint32_t STATES_WITHOUT_MODAL_WORK = 0x8000082F;
constexpr uint32_t STATE_SILENCED = 0x1000;
constexpr int32_t OUTLINE_ROUNDS = 4;
constexpr uint32_t AUTOPAUSE_TRAP_FOUND = 1024;
constexpr const char* SECRET_DOOR_SOUND = "ACT_09";
constexpr const char* HIDING_SOUND = "ACT_07";
constexpr const char* TURNING_SOUND = "ACT_06";
constexpr const char* DEFAULT_SONG = "BARDSONG";

// The built-in song, for a round, to each member of the party.
constexpr uint16_t SONG_ICON_OPCODE = OPCODE_PORTRAIT_ICON;
constexpr int32_t SONG_ICON = 40;
constexpr int32_t SONG_MORALE = 10;
constexpr int32_t TURNED_ICON = 36;
constexpr int32_t TURNED_BASE_DURATION = 41;                         // seconds, less the level of who is turned
constexpr uint8_t TURN_SEARCH_CLASS = CAIObjectType::C_ANY_PALADIN;  // whose holy power is of the other side

// Alignments as the creature file has them.
bool IsGoodAlignment(uint8_t alignment) { return alignment == 0x11 || alignment == 0x21 || alignment == 0x31; }
bool IsEvilAlignment(uint8_t alignment) { return alignment == 0x13 || alignment == 0x23 || alignment == 0x33; }

int32_t PercentileAgainstLuck(const CGameSprite& creature) {
    return CUtil::UtilRandInt(100, -creature.GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_LUCK));
}

std::unique_ptr<CGameEffect> EffectFrom(Item_effect_st record, const CGameSprite& from) {
    return CGameEffect::DecodeEffect(&record, from.GetPos(), from.GetId(), CGameEffectBase::NO_POINT, NO_OBJECT);
}

Item_effect_st Record(uint16_t opcode, int32_t param1, int32_t param2, uint16_t timing = 0, int32_t duration = 0) {
    Item_effect_st record;
    CGameEffect::ClearItemEffect(&record, opcode);
    record.param1 = param1;
    record.param2 = param2;
    record.timing = timing;
    record.duration = duration;
    return record;
}

void Send(std::unique_ptr<CGameEffect> effect, const CGameSprite& from, const CGameObject& to) {
    PostMessage(std::make_unique<CMessageAddEffect>(std::move(effect), from.GetId(), to.GetId()));
}

int16_t OutlineTicks() { return static_cast<int16_t>(OUTLINE_ROUNDS * CGameAnimationType::ROUND_LENGTH); }

std::vector<int32_t> AllAround(const CGameSprite& creature, const CAIObjectType& type, bool checkSight,
                               bool includeNonCreatures) {
    if (!creature.GetArea()) return {};
    const ObjectQuery query = {.type = type,
                               .range = creature.GetVisualRange() / 2,
                               .terrain = creature.GetVisibleTerrainTable(),
                               .checkSight = checkSight,
                               .includeNonCreatures = includeNonCreatures};
    return creature.GetArea()->GetAllInRange(creature.GetPos(), query);
}

// The searcher finds the trap when its skill reaches the trap's difficulty; a difficulty of 100 hides it for good.
bool FindsTrap(const CGameSprite& searcher, const TrappedObject& object) {
    const uint16_t difficulty = object.m_trap.detectionDifficulty;
    return object.CanTrapBeFound() && difficulty != TrappedObject::UNPICKABLE &&
           searcher.GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_TRAPS) >= difficulty;
}

void SearchTrap(CGameSprite& searcher, TrappedObject& object) {
    if (!object.IsTrapped() || !object.IsTrapInReach()) return;
    if (object.m_trap.detected == 0) {
        if (!FindsTrap(searcher, object)) return;
        searcher.RaiseTriggerOn(object, CAITrigger::DETECTED);
        object.SetTrapDetected(1);
        const bool container = CGameContainer::IsKind(object.GetObjectType());
        if (container) object.SetDrawPoly(OutlineTicks());
        searcher.FeedBack(CGameSprite::FEEDBACK_TRAPDETECTED);
        searcher.AutoPause(AUTOPAUSE_TRAP_FOUND);
        if (!container) object.SetDrawPoly(OutlineTicks());
        object.SendStatusFrom(searcher.GetId());
        return;
    }
    object.SetDrawPoly(OutlineTicks());
}

void LookForSecretDoors(CGameSprite& me) {
    const int32_t detection = me.GetSecretDoorDetection();
    const int32_t roll = PercentileAgainstLuck(me);
    for (const int32_t id : AllAround(me, CAIObjectType::ANYONE, false, true)) {
        auto* door = FindObject<CGameDoor>(id);
        if (!door || !door->HasFlag(CGameDoor::FLAG_SECRET)) continue;
        if (door->HasFlag(CGameDoor::FLAG_FOUND)) {
            door->SetDrawPoly(OutlineTicks());
            continue;
        }
        const int64_t difficulty = door->GetSecretDifficulty() == 0 ? 100 : door->GetSecretDifficulty();
        if (detection <= difficulty + roll - 101) continue;
        me.PlaySound(CResRef(SECRET_DOOR_SOUND), false);
        door->SetDrawPoly(OutlineTicks());
        door->m_flags |= CGameDoor::FLAG_FOUND;
        PostMessage(CMessageDoorStatus(door, me.GetId(), door->GetId()));
    }
}

void SingBattleSong(CGameSprite& me) {
    if (me.m_nModalState == Modal::MODAL_BATTLESONG && (me.m_derivedStats.m_generalState & STATE_SILENCED) != 0) return;
    if (Game().m_scene.cutScene) return;
    me.FeedBack(CGameSprite::FEEDBACK_BATTLESONGBEGIN);
    const CResRef& song = me.m_derivedStats.m_bardSongSpell;
    if (song.IsValid()) {
        me.FireSpell(song, &me, false, UINT32_MAX, nullptr, true, false);
        return;
    }
    if (dimmResourceExists(DEFAULT_SONG, RES_SPL)) {
        me.FireSpell(DEFAULT_SONG, &me, false, UINT32_MAX, nullptr, true, false);
        return;
    }

    // The song's length is scaled by a share that every rebuild of the statistics sets to the whole.
    const auto expiry = static_cast<int32_t>(Game().m_worldTime.m_gameTime + CGameAnimationType::ROUND_LENGTH);
    constexpr uint16_t EXPIRE = CGameEffectBase::EFFECTTYPE_EXPIRE;
    const Item_effect_st records[] = {
        Record(SONG_ICON_OPCODE, 0, SONG_ICON, EXPIRE, expiry),
        Record(OPCODE_MORALE, SONG_MORALE, 0, EXPIRE, expiry),
        Record(OPCODE_REMOVE_PANIC, 1, 0, EXPIRE, expiry),
        Record(OPCODE_IMMUNITY_TO_EFFECT, 1, OPCODE_PANIC, EXPIRE, expiry),
    };
    for (const Item_effect_st& record : records) {
        const std::unique_ptr<CGameEffect> effect = EffectFrom(record, me);
        for (const int32_t id : Game().m_party.members) {
            if (const CGameObject* member = FindObject(id)) Send(effect->Copy(), me, *member);
        }
    }
}

void SearchForTraps(CGameSprite& me) {
    const auto illusionEffect = [&](uint16_t opcode, int32_t param1, int32_t param2, const CResRef& resource) {
        Item_effect_st fields = Record(opcode, param1, param2);
        fields.resource = resource;
        std::unique_ptr<CGameEffect> effect = CGameEffect::Create(fields);
        effect->m_probability1 =
            static_cast<uint16_t>(me.GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_DETECTILLUSIONS) & 0xFFFF);
        effect->m_probability2 = 0;
        return effect;
    };
    const std::unique_ptr<CGameEffect> dispel = illusionEffect(OPCODE_DISPEL_SCHOOL, 9, 5, {});
    const std::unique_ptr<CGameEffect> reveal = illusionEffect(OPCODE_APPLY_EFFECT, 7, 7, "destself");

    // The ground too, where the dead lie among the rest.
    std::vector<int32_t> found = AllAround(me, CAIObjectType::ANYONE, true, true);
    if (me.GetArea()) {
        const ObjectQuery back = {.type = CAIObjectType::ANYONE,
                                  .range = me.GetVisualRange() / 2,
                                  .terrain = me.GetVisibleTerrainTable(),
                                  .checkSight = true,
                                  .includeNonCreatures = true};
        std::ranges::copy(me.GetArea()->GetAllInRangeBack(me.GetPos(), back), std::back_inserter(found));
    }
    for (const int32_t id : found) {
        CGameObject* object = FindObject(id);
        if (auto* trapped = ObjectAs<TrappedObject>(object)) {
            SearchTrap(me, *trapped);
        } else if (const auto* creature = ObjectAs<CGameSprite>(object);
                   creature && !creature->GetAIType().IsAllyOf(me.GetAIType())) {
            Send(dispel->Copy(), me, *creature);
            Send(reveal->Copy(), me, *creature);
        }
    }
}

void CheckHiding(CGameSprite& me) {
    if (me.m_stealth.modalRounds % CGameSprite::HIDE_FREQUENCY != 0) return;
    int32_t roll = PercentileAgainstLuck(me) + 1;
    bool hides = false;
    if (roll != 100) {
        const ObjectQuery watchers = {.type = me.GetAIType().GetEnemyOf(),
                                      .range = me.GetVisualRange(),
                                      .terrain = me.GetVisibleTerrainTable(),
                                      .checkSight = true,
                                      .seeInvisible = true};
        const bool watched = me.GetArea() && me.GetArea()->GetNearest(me.GetId(), watchers) != NO_OBJECT;
        const CDerivedStats& stats = me.GetActiveStats();
        int32_t threshold = 0;
        if (IsCampaignMode()) {
            threshold = stats.GetAtOffset(CDerivedStats::OFFSET_MOVESILENTLY);
            roll -= g_OVK && g_OVK->IsSpriteInDark(me) ? CGameSprite::HIDE_DARK_BONUS : CGameSprite::HIDE_LIGHT_PENALTY;
        } else {
            const int32_t skill = (stats.GetAtOffset(CDerivedStats::OFFSET_MOVESILENTLY) +
                                   stats.GetAtOffset(CDerivedStats::OFFSET_HIDEINSHADOWS)) /
                                  2;
            threshold = (100 - me.InDark()) * skill / 100;
        }
        // Where it is watched, only one already hidden stays so.
        if (roll <= threshold) {
            if (!watched && !me.m_stealth.hidden) me.PlaySound(CResRef(HIDING_SOUND), false);
            hides = !watched || me.m_stealth.hidden;
        }
    }
    if (hides) {
        me.FeedBack(CGameSprite::FEEDBACK_HIDESUCCEEDED);
        me.SendHidingEffect();
        me.m_stealth.hidden = true;
        return;
    }
    me.m_stealth.hidden = false;
    me.FeedBack(CGameSprite::FEEDBACK_HIDEFAILED);
    me.SetModalState(Modal::MODAL_NONE, true);
    me.m_feedback.m_nHideCooldown = CGameSprite::STEALTH_GREYOUT;
    me.UpdateToolbar(255);
}

bool TurnOpposed(CGameSprite& me, CGameSprite& creature) {
    const int32_t roll = (Rand() >> 13) & 0x3;
    const auto level = static_cast<uint16_t>(creature.GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_LEVEL1));
    if (roll + level >= me.GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_TURNUNDEADLEVEL) - 2) return false;

    me.FeedBack(CGameSprite::FEEDBACK_TURNPALADINTURNED);
    Send(EffectFrom(Record(OPCODE_VISUAL_SPELL_HIT, 0, 0), me), me, creature);
    const auto duration = static_cast<int32_t>(
        TURNED_BASE_DURATION - (creature.GetActiveStats().GetAverageLevel(creature.GetAIType().GetClass()) & 0xFF));
    for (const auto& [opcode, param2] : {std::pair{OPCODE_PANIC, 1}, std::pair{OPCODE_PORTRAIT_ICON, TURNED_ICON}}) {
        std::unique_ptr<CGameEffect> effect =
            CGameEffect::DecodeEffect(Record(opcode, 0, param2, CGameEffectBase::EFFECTTYPE_TIME, duration));
        effect->m_sourcePoint = me.GetPos();
        effect->m_sourceId = me.GetId();
        effect->m_targetPoint = creature.GetPos();
        Send(std::move(effect), me, creature);
    }
    me.RaiseTriggerOn(creature, CAITrigger::TURNEDBY);
    return true;
}

void TurnUndead(CGameSprite& me) {
    me.FeedBack(CGameSprite::FEEDBACK_TURNUNDEADBEGIN);
    CAIObjectType undead = CAIObjectType::ANYONE;
    undead.m_nGeneral = CAIObjectType::G_UNDEAD;
    bool turned = false;
    for (const int32_t id : AllAround(me, undead, true, false)) {
        if (auto* creature = FindObject<CGameSprite>(id)) turned |= me.TryToTurn(*creature) != 0;
    }
    if (turned) me.PlaySound(CResRef(TURNING_SOUND), false);

    const uint8_t alignment = me.GetAlignment(me.GetAIType());
    if (!IsGoodAlignment(alignment) && !IsEvilAlignment(alignment)) return;
    CAIObjectType opposed = CAIObjectType::ANYONE;
    opposed.m_nGeneral = 0;
    opposed.m_nClass = TURN_SEARCH_CLASS;
    turned = false;
    for (const int32_t id : AllAround(me, opposed, true, false)) {
        auto* creature = FindObject<CGameSprite>(id);
        if (!creature) continue;
        const uint8_t theirs = creature->GetAlignment(creature->GetAIType());
        if (!(IsGoodAlignment(theirs) && IsEvilAlignment(alignment)) &&
            !(IsEvilAlignment(theirs) && IsGoodAlignment(alignment)))
            continue;
        turned |= TurnOpposed(me, *creature);
    }
    if (turned) me.PlaySound(CResRef(TURNING_SOUND), false);
}

}  // namespace

void CGameSprite::CheckModal() {
    const auto round = static_cast<uint32_t>(std::max(CGameAnimationType::ROUND_LENGTH, 1));
    if (m_nAITick % round != static_cast<uint32_t>(m_nId) % round) return;
    ++m_stealth.modalRounds;
    const CDerivedStats& stats = GetActiveStats();
    if ((stats.m_generalState & STATES_WITHOUT_MODAL_WORK) != 0) return;
    const TimeStopState& timeStop = Game().m_timeStop;
    if (timeStop.IsActive() && timeStop.casterId != m_nId &&
        stats.GetAtOffset(CDerivedStats::OFFSET_IMMUNETOTIMESTOP) == 0)
        return;

    if (Game().IsPartyMember(m_nId)) LookForSecretDoors(*this);
    switch (m_nModalState) {
        case Modal::MODAL_BATTLESONG:
        case MODAL_SECOND_SONG: SingBattleSong(*this); break;
        case Modal::MODAL_DETECTTRAPS: SearchForTraps(*this); break;
        case Modal::MODAL_STEALTH: CheckHiding(*this); break;
        case Modal::MODAL_TURNUNDEAD: TurnUndead(*this); break;
        default: break;
    }
}
