// The creature's own actions beside its walks, travels and formations: combat and spells, conversations, the party,
// thieving, doors, items and sequences, and the few-line actions on its own state that are carried out here.
#include <algorithm>

#include "app/tavosh_mivrel.h"
#include "foundation/engine_settings.h"
#include "foundation/numbers.h"
#include "net/messages/action_messages.h"
#include "net/messages/dialog_messages.h"
#include "net/messages/effect_messages.h"
#include "net/messages/item_messages.h"
#include "net/messages/message.h"
#include "net/messages/movement_messages.h"
#include "screens/world/world_screen.h"
#include "video/vid_mode.h"
#include "world/animation/animation_type.h"
#include "world/creature/actions/sprite_actions.h"
#include "world/creature/inventory/slots.h"
#include "world/creature/sprite.h"
#include "world/effects/effect.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/item.h"
#include "world/rules/rule_tables.h"
#include "world/script/group.h"

namespace {

using A = CAIAction;
using S = CGameSprite;
using enum SpriteSequences::Sequence;
using Target = ActionTarget;

constexpr int16_t DONE = CGameAIBase::ACTION_DONE;
constexpr int16_t ERROR = CGameAIBase::ACTION_ERROR;
constexpr int16_t NORMAL = CGameAIBase::ACTION_NORMAL;

constexpr uint16_t OPCODE_MORALE = 23;
constexpr uint16_t OPCODE_ANIMATION_CHANGE = 53;
constexpr int32_t ABILITIES_PER_SLOT = 3;  // the quick buttons that one slot's item can fill
constexpr uint8_t ALL_TOOLBAR = 255;

const CAIAction& Action(const S& s) { return s.m_curAction; }

template <int16_t RESULT>
int16_t Answer(S&) {
    return RESULT;
}

// The row only resolves its target, which the handler then takes for granted.
template <int16_t RESULT>
int16_t Resolved(S&, CGameObject*) {
    return RESULT;
}

// Finds the target as the creature's own actions do, which keeps a searched one for the ticks to come.
int16_t HoldTarget(S& s) {
    s.GetTargetShare();
    return DONE;
}

void PostSequence(S& s, int16_t sequence) { PostMessage(CMessageSetSequence(sequence, s.GetId(), s.GetId())); }

// ---- Conversations

int16_t Talk(S& s) {
    if (!IsCampaignMode()) {
        auto* partner = ObjectAs<CGameSprite>(s.GetTargetShareType(CGameObject::TYPE_SPRITE));
        return partner ? s.Dialogue(partner) : ERROR;
    }
    // The campaign talks only to the party, once the screen has come back from its fade.
    const CVidMode* video = g_pTavoshMivrel ? g_pTavoshMivrel->GetVideoMode() : nullptr;
    if (video && !video->IsFadedIn()) return NORMAL;
    if (WorldScreen().m_pDialog->IsAParticipant(s.GetId())) return DONE;
    auto* partner = FindObject<CGameSprite>(Game().GetCharacterSlot(0));
    return partner ? s.Dialogue(partner) : ERROR;
}

int16_t SetLeavePartyDialog(S& s) {
    s.m_talk.m_dialog = CResRef(Rules().GetPostDialogFile(s.m_szScriptName.View()).View());
    return DONE;
}

int16_t DialogInterrupt(S& s) {
    const bool allowed = (Action(s).m_nParam1 & 0xFF) != 0;
    s.m_talk.m_bAllowDialogInterrupt = allowed;
    PostMessage(CMessageAllowDialogInterrupt(allowed, s.GetId(), s.GetId()));
    return DONE;
}

int16_t SetTimesTalkedTo(S& s) {
    PostMessage(CMessageSetNumTimesTalkedTo(Action(s).m_nParam1, s.GetId(), s.GetId()));
    return DONE;
}

int16_t SetInterrupt(S& s) {
    uint32_t& flags = s.m_baseStats.m_flags;
    flags = Action(s).m_nParam1 == 0 ? flags | CCreatureFileHeader::FLAG_NO_INTERRUPT
                                     : flags & ~CCreatureFileHeader::FLAG_NO_INTERRUPT;
    return DONE;
}

// ---- Morale

int16_t Morale(S& s) {
    const CAIAction& action = Action(s);
    Item_effect_st record;
    record.opcode = OPCODE_MORALE;
    record.param1 = action.OfType(A::MORALEDEC) ? Saturated<int32_t>(-int64_t(action.m_nParam1)) : action.m_nParam1;
    record.param2 = action.OfType(A::MORALESET) ? 1 : 0;
    record.timing = CGameEffectBase::EFFECTTYPE_PERMANENT;
    std::unique_ptr<CGameEffect> effect =
        CGameEffect::DecodeEffect(record, s.GetPos(), s.GetId(), CGameEffectBase::NO_POINT, NO_OBJECT);
    if (CGameObject* target = s.GetTargetShareType(CGameObject::TYPE_SPRITE))
        PostMessage(CMessageAddEffect(std::move(effect), false, s.GetId(), target->GetId()));
    return DONE;
}

int16_t SetMoraleAI(S& s) {
    const int32_t base = Action(s).OfType(A::MORALEAISET) ? 0 : s.m_update.moraleAILevel;
    s.m_update.moraleAILevel =
        std::clamp(SaturatedSum(base, Action(s).m_nParam1), S::MORALEAI_PANIC, S::MORALEAI_COCKY);
    return DONE;
}

// ---- The creature's body

int16_t DestroySelf(S& s) {
    s.m_presence.m_bRemoveRequest = true;
    return DONE;
}

int16_t LockScroll(S& s) {
    WorldScreen().m_camera.m_nScrollLockId = s.GetId();
    return DONE;
}

int16_t Polymorph(S& s) {
    Item_effect_st record;
    record.opcode = OPCODE_ANIMATION_CHANGE;
    record.param1 = Action(s).m_nParam1;
    record.timing = CGameEffectBase::EFFECTTYPE_PERMANENT;
    PostMessage(
        CMessageAddEffect(CGameEffect::DecodeEffect(record, s.GetPos(), s.GetId()), false, s.GetId(), s.GetId()));
    return DONE;
}

int16_t ChangeAIType(S& s) {
    s.SetAIType(Action(s).m_target, false, false);
    s.m_liveTypeAI = s.m_startTypeAI = s.GetAIType();
    return DONE;
}

int16_t MakeUnselectable(S& s) {
    s.m_update.m_unselectableTime = SaturatedProduct(Action(s).m_nParam1, TICKS_PER_SECOND);
    s.m_update.m_unselectableFlags = static_cast<uint32_t>(Action(s).m_nParam2);
    return DONE;
}

int16_t SetSequence(S& s) {
    PostSequence(s, static_cast<int16_t>(Action(s).m_nParam1));
    return DONE;
}

int16_t EndForcedSequence(S& s, CGameObject* target) {
    auto* creature = ObjectAs<CGameSprite>(target);
    if (creature && creature->m_action.forcedSequence == Action(s).m_nParam1) {
        creature->m_action.sequenceForced = false;
        creature->m_action.forcedSequence = -1;
    }
    return DONE;
}

int16_t WaitForVoice(S& s) { return s.m_voice.m_voiceSound.IsSoundPlaying() ? NORMAL : DONE; }

int16_t PlayVoice(S& s) {
    s.PlaySound(CResRef(Action(s).m_sString1.View()), true);
    return DONE;
}

int16_t SetNameRef(S& s) {
    s.m_baseStats.m_name = s.m_baseStats.m_shortName = static_cast<uint32_t>(Action(s).m_nParam1);
    return DONE;
}

int16_t MarkAsPastMember(S& s) {
    s.m_baseStats.m_flags |= CCreatureFileHeader::FLAG_PAST_MEMBER;
    return DONE;
}

int16_t FakeExpireCheck(S& s, CGameObject* target) {
    if (target) PostMessage(CMessageFakeExpireCheck(Action(s).m_nParam1, s.GetId(), target->GetId()));
    return DONE;
}

// ---- Items and gold

int16_t DestroyOwnItems(S& s) {
    const bool byFlags = Action(s).OfType(A::DESTROYOWNITEMSWITHFLAGS);
    const auto wanted = static_cast<uint32_t>(Action(s).m_nParam1);
    const int32_t slots = Rules().GetInventorySlotTotalCountFromType(SLOT_ALL);
    for (int16_t slot = 0; slot < slots; ++slot) {
        // The fist is the body's own.
        if (IsSlotOf(slot, SLOT_FIST)) continue;
        const CItem* item = s.m_equipment.GetItem(slot);
        if (!item) continue;
        const uint32_t flags = item->GetFlagsFile();
        if (byFlags && ((flags & ItemHeader::FLAG_CRITICAL) || (flags & wanted) != wanted)) continue;
        PostMessage(CMessageRemoveItem(slot, s.GetId(), s.GetId()));
        for (int16_t ability = 0; ability < ABILITIES_PER_SLOT; ++ability) {
            s.CheckQuickLists({.m_nKind = CAbilityId::KIND_ITEM, .m_nSlot = slot, .m_nAbility = ability}, 0, true);
        }
    }
    s.UpdateToolbar(ALL_TOOLBAR);
    return DONE;
}

int16_t DestroyOwnGold(S& s) {
    const int32_t amount = Action(s).m_nParam1;
    uint32_t& gold = s.m_baseStats.m_gold;
    // A negative amount gives gold, up to what the purse holds at most.
    gold = amount == 0 ? 0 : static_cast<uint32_t>(std::clamp<int64_t>(int64_t{gold} - amount, 0, UINT32_MAX));
    s.GetActiveStats().SetAtOffset(CDerivedStats::OFFSET_GOLD, static_cast<int32_t>(gold));
    return DONE;
}

// ---- Class, kit and abilities

// The statistics as if the creature had no levels: what it has above them is every ability of its classes.
CDerivedStats Levelless(const S& s) {
    CDerivedStats before = s.GetActiveStats();
    for (const int16_t field :
         {CDerivedStats::OFFSET_LEVEL1, CDerivedStats::OFFSET_LEVEL2, CDerivedStats::OFFSET_LEVEL3})
        before.SetAtOffset(field, 0);
    return before;
}

int16_t ChangeKit(S& s) {
    const CDerivedStats before = Levelless(s);
    s.RemoveNewSpecialAbilities(before);
    const auto kit = static_cast<uint32_t>(Action(s).m_nParam1);
    s.m_baseStats.m_kitHigh = static_cast<uint16_t>(kit >> 16);
    s.m_baseStats.m_kitLow = static_cast<uint16_t>(kit);
    s.AddNewSpecialAbilities(before, true);
    return DONE;
}

int16_t FallFromClass(S& s) {
    const CDerivedStats before = Levelless(s);
    const uint32_t notice =
        Rules().GetClassFallenNotice(s.GetAIType().GetClass(), s.m_baseStats.GetKit(), s.m_baseStats.m_flags);
    s.DisplayTextRef(static_cast<int32_t>(s.GetNameRef()), notice, 0, 0, -1, true);
    s.RemoveNewSpecialAbilities(before);
    s.AddNewSpecialAbilities(before, true);
    return DONE;
}

// The party's standing, the whole points of its reputation up to 9, is added to the reputation as a change.
int16_t ReputationByStanding(S&) {
    constexpr int32_t HIGHEST_STANDING = 9;
    CZorGame& game = Game();
    const int32_t standing = std::min(game.m_party.reputation / CZorGame::REPUTATION_MULTIPLIER, HIGHEST_STANDING);
    game.ReputationAdjustment(static_cast<int16_t>(standing), false);
    return DONE;
}

int16_t AddNewSpecialAbilities(S& s) {
    s.AddNewSpecialAbilities(Levelless(s), true);
    return DONE;
}

int16_t AddSpecialAbility(S& s) {
    s.AddSpecialAbility(CResRef(Action(s).m_sString1.View()), true);
    return DONE;
}

int16_t StepAnimation(S& s) {
    Game().StepAnimation(static_cast<uint8_t>('0' + Action(s).m_nParam1));
    return DONE;
}

int16_t MakeGlobal(S& s) {
    s.MakeGlobal(Action(s).OfType(A::MAKEGLOBALREPLACING));
    return DONE;
}

// ---- Rows

// The creature's member that runs the action, with the target of the row's kind or without one.
template <int16_t (S::*MEMBER)()>
int16_t Run(S& s) {
    return (s.*MEMBER)();
}
template <class Object, int16_t (S::*MEMBER)(Object*)>
int16_t On(S& s, CGameObject* target) {
    return (s.*MEMBER)(ObjectAs<Object>(target));
}

int16_t CastAt(S& s, CGameObject* target) {
    return IsCampaignMode() ? s.SpellOVK(ObjectAs<CGameAIBase>(target)) : s.Spell(ObjectAs<CGameAIBase>(target));
}

// Lasts one round, which starts with the action.
int16_t AttackOneRound(S& s, CGameObject* target) {
    if (s.m_nActionTicks == 0) s.m_swing.frame = SpriteSwing::ROUND_STARTS;
    return s.Attack(ObjectAs<CGameSprite>(target));
}

constexpr SpriteActionRow ROWS[] = {
    {A::NO_ACTION,
     [](S& s) {
         ++s.m_action.idleTicks;
         return DONE;
     }},
    {A::ACTIONOVERRIDE, Answer<DONE>},
    {A::ATTACK, On<CGameSprite, &S::Attack>, Target::Creature},
    {A::BACKSTAB, Resolved<NORMAL>, Target::Creature},
    {A::BACKUP, Answer<NORMAL>},
    {A::DIALOGUE, Talk},
    {A::DROPITEM, Run<&S::DropItem>},
    {A::ENEMY, Run<&S::Enemy>},
    {A::EQUIPITEM, Run<&S::EquipItem>},
    {A::FINDTRACKS, Answer<NORMAL>},
    {A::FINDTRAPS, Run<&S::FindTraps>},
    {A::GETITEM, HoldTarget},
    {A::GIVEITEM, Run<&S::GiveItem>},
    {A::HELP, Run<&S::Help>},
    {A::HIDE, Run<&S::Hide>},
    {A::JOINPARTY, [](S& s) { return s.JoinParty(false); }},
    {A::LAYHANDS, On<CGameSprite, &S::LayHands>, Target::Creature},
    {A::LEAVEPARTY, Run<&S::LeaveParty>},
    {A::PANIC, Run<&S::Panic>},
    {A::PICKPOCKETS, On<CGameSprite, &S::PickPockets>, Target::Creature},
    {A::PROTECTPOINT, Run<&S::ProtectPoint>},
    {A::REMOVETRAPS, On<CGameAIBase, &S::RemoveTraps>, Target::Scriptable},
    {A::RUNAWAYFROM, On<CGameAIBase, &S::RunAwayFrom>, Target::Scriptable},
    {A::SPELL, CastAt, Target::Scriptable},
    {A::TURN, Run<&S::Turn>},
    {A::USEITEM, On<CGameAIBase, &S::UseItem>, Target::Scriptable},
    {A::CONTINUE, Answer<DONE>},
    {A::SWING, Run<&S::OneSwing>},
    {A::RECOIL, Run<&S::Recoil>},
    {A::PLAYDEAD, Run<&S::PlayDead>},
    {A::VEQUIP, StepAnimation},
    {A::FACE, Run<&S::Face>},
    {A::SETINTERRUPT, SetInterrupt},
    {A::PROTECTOBJECT, On<CGameAIBase, &S::ProtectObject>, Target::Scriptable},
    {A::SELECTWEAPONABILITY, Run<&S::SelectWeaponAbility>},
    {A::GROUPATTACK, On<CGameSprite, &S::GroupAttack>, Target::Creature},
    {A::SPELLPOINT, [](S& s) { return IsCampaignMode() ? s.SpellPointOVK() : s.SpellPoint(); }},
    {A::REST, [](S& s) { return s.Rest(true, false); }},
    {A::USEITEMPOINT, Run<&S::UseItemPoint>},
    {A::ATTACKNOSOUND, On<CGameSprite, &S::Attack>, Target::Creature},
    {A::WAITINLINE, Run<&S::WaitInLine>},
    {A::MORALESET, Morale},
    {A::MORALEINC, Morale},
    {A::MORALEDEC, Morale},
    {A::ATTACKONEROUND, AttackOneRound, Target::Creature},
    {A::DESTROYSELF, DestroySelf},
    {A::USECONTAINER, Run<&S::UseContainer>},
    {A::DROPINVENTORY, [](S& s) { return s.DropInventory(false, false); }},
    {A::BERSERK, Run<&S::Berserk>},
    {A::CUTSCENEID, Answer<DONE>},
    {A::ANKHEGEMERGE, Run<&S::AnkhegEmerge>},
    {A::ANKHEGHIDE, Run<&S::AnkhegHide>},
    {A::ATTACKREEVALUATE, Run<&S::AttackReevaluate>},
    {A::LOCKSCROLL, LockScroll},
    {A::STARTDIALOG, On<CGameSprite, &S::StartDialog>, Target::Creature},
    {A::SETDIALOG, Run<&S::SetDialog>},
    {A::PLAYERDIALOG, On<CGameSprite, &S::PlayerDialog>, Target::Creature},
    {A::USEDOOR, Run<&S::UseDoor>},
    {A::PICKLOCK, On<CGameAIBase, &S::PickLock>, Target::Scriptable},
    {A::POLYMORPH, Polymorph},
    {A::REMOVESPELL, Run<&S::RemoveSpell>},
    {A::BASHDOOR, On<CGameAIBase, &S::BashDoor>, Target::Scriptable},
    {A::EQUIPMOSTDAMAGINGMELEE, Run<&S::EquipMostDamagingMelee>},
    {A::STARTSTORE, On<CGameSprite, &S::StartStore>, Target::Creature},
    {A::CHANGEAITYPE, ChangeAIType},
    {A::SETNUMTIMESTALKEDTO, SetTimesTalkedTo},
    {A::INTERACT, On<CGameSprite, &S::Interact>, Target::Creature},
    {A::EQUIPRANGED, Run<&S::EquipRanged>},
    {A::SETLEAVEPARTYDIALOGFILE, SetLeavePartyDialog},
    {A::DIALOGINTERRUPT, DialogInterrupt},
    {A::MAKEUNSELECTABLE, MakeUnselectable},
    {A::RUNAWAYFROMNOINTERRUPT, On<CGameAIBase, &S::RunAwayFrom>, Target::Scriptable},
    {A::SPELLNODEC, CastAt, Target::Scriptable},
    {A::SPELLPOINTNODEC, [](S& s) { return IsCampaignMode() ? s.SpellPointOVK() : s.SpellPoint(); }},
    {A::CHANGEANIMATION, Run<&S::ChangeAnimation>},
    {A::STARTDIALOGNOSET, On<CGameSprite, &S::StartDialog>, Target::Creature},
    {A::FACEFROMRANDOMWALK, Run<&S::Face>},
    {A::CHANGEANIMATIONNOEFFECT, Run<&S::ChangeAnimation>},
    {A::MORALEAISET, SetMoraleAI},
    {A::MORALEAIINC, SetMoraleAI},
    {A::DESTROYOWNITEMS, DestroyOwnItems},
    {A::GIVEPARTYALLEQUIPMENT, Run<&S::GivePartyAllEquipment>},
    {A::FACEOBJECT, On<CGameAIBase, &S::FaceObject>, Target::Scriptable},
    {A::ALLY, Run<&S::Ally>},
    {A::RESTNOSPELLS, [](S& s) { return s.Rest(false, false); }},
    {A::PICKUPITEM, Run<&S::PickUpItem>},
    {A::FILLSLOT, Run<&S::FillSlot>},
    {A::DESTROYOWNGOLD, DestroyOwnGold},
    {A::DIALOGUEFORCED, Talk},
    {A::STARTDIALOGFORCED, On<CGameSprite, &S::StartDialog>, Target::Creature},
    {A::STARTDIALOGNOSETFORCED, On<CGameSprite, &S::StartDialog>, Target::Creature},
    {A::POLYMORPHCOPY, On<CGameSprite, &S::PolymorphCopy>, Target::Creature},
    {A::CHANGEKIT, ChangeKit},
    {A::ADDSPECIALABILITY, AddSpecialAbility},
    {A::DESTROYOWNITEMSWITHFLAGS, DestroyOwnItems},
    {A::FALLFROMCLASS, FallFromClass},
    {A::FALLFROMCLASSALTERNATE, FallFromClass},
    {A::REPUTATIONBYSTANDING, ReputationByStanding},
    {A::REPUTATIONBYSTANDINGALTERNATE, ReputationByStanding},
    {A::POLYMORPHCOPYFILE, On<CGameSprite, &S::PolymorphCopy>, Target::Creature},
    {A::SETNAMESTRREF, SetNameRef},
    {A::ADDNEWSPECIALABILITIES, AddNewSpecialAbilities},
    {A::PLAYDEADLIGHTLY, Run<&S::PlayDead>},
    {A::STARTDIALOGONCE, On<CGameSprite, &S::StartDialog>, Target::Creature},
    {A::STARTDIALOGONCEFORCED, On<CGameSprite, &S::StartDialog>, Target::Creature},
    {A::BATTLESONG, Run<&S::BattleSong>},
    {A::FAKEEXPIRECHECK, FakeExpireCheck, Target::Creature},
    {A::MARKASPASTMEMBER, MarkAsPastMember},
    {A::STARTDIALOGNONAME, On<CGameSprite, &S::StartDialog>, Target::Creature},
    {A::MAKEGLOBAL, MakeGlobal},
    {A::ONESWING, Run<&S::OneSwing>},
    {A::SET_SPRITE_SEQUENCE, SetSequence},
    {A::RUNAWAYFROMNOINTERRUPTNOLEAVEAREA, On<CGameAIBase, &S::RunAwayFrom>, Target::Scriptable},
    {A::RUNAWAYFROMNOLEAVEAREA, On<CGameAIBase, &S::RunAwayFrom>, Target::Scriptable},
    {A::TRANSFORMITEM, [](S& s) { return s.TransformItem(); }},
    {A::JOINPARTYOVERRIDE, [](S& s) { return s.JoinParty(true); }},
    {A::MAKEGLOBALREPLACING, MakeGlobal},
    {A::SETITEMFLAGS, Run<&S::SetItemFlags>},
    {A::RUNNINGATTACK, On<CGameSprite, &S::Attack>, Target::Creature},
    {A::RUNNINGATTACKSILENT, On<CGameSprite, &S::Attack>, Target::Creature},
    {A::RESETAISCRIPT, Run<&S::ResetAIScript>},
    {A::FACEANYWHERE, Run<&S::Face>},
    {A::PLAYSEQUENCETIMED, Run<&S::PlaySequenceTimed>},
    {A::FLOATREBUS, Run<&S::FloatRebus>},
    {A::CHANGECOLOR, Run<&S::ChangeColor>},
    {A::SAVEOWNLOCATION, Run<&S::SaveLocation>},
    {A::RETURNTOSAVEDLOCATION, Run<&S::ReturnToSavedLocation>},
    {A::SETSEQUENCEOFOBJECT, EndForcedSequence, Target::Creature},
    {A::PLAYSEQUENCE, Run<&S::PlaySequence>},
    {A::RUNBACKTOSAVEDLOCATION, Run<&S::ReturnToSavedLocation>},
    {A::WAITFORVOICE, WaitForVoice},
    {A::PLAYVOICE, PlayVoice},
};

}  // namespace

SpriteActionRows CreatureActions() { return ROWS; }
