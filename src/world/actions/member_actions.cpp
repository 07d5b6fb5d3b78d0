// The actions whose bodies are members of the scriptable object: a row names the member, the target it is handed,
// and the values of the action it is called with. The member's answer is the action's, whatever it is.
#include <type_traits>

#include "foundation/engine_settings.h"
#include "net/messages/message.h"
#include "net/messages/scene_messages.h"
#include "screens/view/zorbelin.h"
#include "world/actions/action_table.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/container.h"
#include "world/objects/door.h"
#include "world/objects/spawn_point.h"
#include "world/objects/static_animation.h"
#include "world/objects/tiled_area_object.h"
#include "world/objects/trigger_region.h"

namespace {

using A = CAIAction;
using B = CGameAIBase;
using Target = ActionTarget;

const CAIAction& Action(const B& actor) { return actor.m_curAction; }

template <int16_t (B::*MEMBER)()>
int16_t Run(B& actor) {
    return (actor.*MEMBER)();
}

template <class Object, int16_t (B::*MEMBER)(Object*)>
int16_t On(B& actor, CGameObject* target) {
    if constexpr (std::is_same_v<Object, CGameObject>) {
        return (actor.*MEMBER)(target);
    } else {
        return (actor.*MEMBER)(ObjectAs<Object>(target));
    }
}

// The campaign casts by its own rules.
int16_t ForceSpell(B& actor, CGameObject* target) {
    auto* object = ObjectAs<CGameAIBase>(target);
    return IsCampaignMode() ? actor.ForceSpellOVK(object) : actor.ForceSpell(object);
}

int16_t ForceSpellPoint(B& actor) { return IsCampaignMode() ? actor.ForceSpellPointOVK() : actor.ForceSpellPoint(); }

int16_t StaticStart(B& actor, CGameObject* target) { return actor.StaticStart(ObjectAs<CGameStatic>(target), true); }

int16_t StaticStop(B& actor, CGameObject* target) { return actor.StaticStart(ObjectAs<CGameStatic>(target), false); }

int16_t StaticSequence(B& actor, CGameObject* target) {
    return actor.StaticSequence(ObjectAs<CGameStatic>(target), static_cast<int16_t>(Action(actor).m_nParam1));
}

int16_t StaticPalette(B& actor, CGameObject* target) {
    return actor.StaticPalette(ObjectAs<CGameStatic>(target), Action(actor).m_sString1);
}

int16_t SetupWishByWisdom(B& actor, CGameObject* target) {
    const auto* creature = ObjectAs<CGameSprite>(target);
    if (!creature) return B::ACTION_ERROR;
    return actor.SetupWish(creature->GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_WIS));
}

int16_t DisplayStringPoint(B& actor) {
    return actor.DisplayStringPoint(actor.GetArea(), static_cast<uint32_t>(Action(actor).m_nParam1),
                                    Action(actor).m_ptDest);
}

// A party sent elsewhere in a cut-scene is let zoom again, and the scene is told to every machine as over.
int16_t TeleportParty(B& actor) {
    const int16_t result = actor.TeleportParty();
    if (Game().m_scene.cutScene) {
        if (CGameArea* visible = Game().GetVisibleArea()) visible->GetView().SetZoomEnabled(true);
        PostMessage(CMessageCutSceneModeStatus(false, actor.GetId(), actor.GetId()));
    }
    return result;
}

constexpr ActionRow ROWS[] = {
    {A::CREATECREATURE, Run<&B::CreateCreature>},
    {A::CREATECREATUREWHEREITFITS, Run<&B::CreateCreature>},
    {A::CREATECREATUREBYPORTAL, Run<&B::CreateCreature>},
    {A::CREATECREATUREATVARIABLE, Run<&B::CreateCreature>},
    {A::CREATECREATUREEXACTLY, Run<&B::CreateCreature>},
    {A::GIVEORDER, On<CGameAIBase, &B::GiveOrder>, Target::Scriptable},
    {A::PLAYSOUND, Run<&B::PlaySound>},
    {A::PLAYSOUNDATVIEW, Run<&B::PlaySound>},
    {A::REMOVETRAPS, On<CGameAIBase, &B::RemoveTrapsNonSprite>, Target::Scriptable},
    {A::MOVEVIEWPOINT, Run<&B::MoveViewPoint>},
    {A::MOVEVIEWOBJECT, On<CGameObject, &B::MoveViewObject>, Target::Any},
    {A::CLICKLBUTTONPOINT, Run<&B::ClickLButtonPoint>},
    {A::CLICKLBUTTONOBJECT, On<CGameObject, &B::ClickLButtonObject>, Target::Any},
    {A::CLICKRBUTTONPOINT, Run<&B::ClickRButtonPoint>},
    {A::CLICKRBUTTONOBJECT, On<CGameObject, &B::ClickRButtonObject>, Target::Any},
    {A::DOUBLECLICKLBUTTONPOINT, Run<&B::DoubleClickLButtonPoint>},
    {A::DOUBLECLICKLBUTTONOBJECT, On<CGameObject, &B::DoubleClickLButtonObject>, Target::Any},
    {A::DOUBLECLICKRBUTTONPOINT, Run<&B::DoubleClickRButtonPoint>},
    {A::DOUBLECLICKRBUTTONOBJECT, On<CGameObject, &B::DoubleClickRButtonObject>, Target::Any},
    {A::MOVECURSORPOINT, Run<&B::MoveCursorPoint>},
    {A::CHANGEAISCRIPT, Run<&B::ChangeAIScript>},
    {A::SENDTRIGGER, On<CGameObject, &B::SendTrigger>, Target::Any},
    {A::CREATEITEM, Run<&B::CreateItem>},
    {A::CREATEITEMFROMVARIABLE, Run<&B::CreateItem>},
    {A::SHOUT, Run<&B::Shout>},
    {A::SHOUTTOAREA, Run<&B::Shout>},
    {A::FORCESPELL, ForceSpell, Target::SpellTarget},
    {A::REALLYFORCESPELL, ForceSpell, Target::SpellTarget},
    {A::REALLYFORCESPELLSURGING, ForceSpell, Target::SpellTarget},
    {A::FORCESPELLQUIETLY, ForceSpell, Target::SpellTarget},
    {A::FORCESPELLPOINT, ForceSpellPoint},
    {A::FORCESPELLPOINTATONCE, ForceSpellPoint},
    {A::TAKEPARTYITEM, Run<&B::TakePartyItem>},
    {A::TAKEPARTYITEMALL, Run<&B::TakePartyItem>},
    {A::TAKEPARTYITEMRANGE, Run<&B::TakePartyItem>},
    {A::TAKEPARTYITEMNUM, Run<&B::TakePartyItem>},
    {A::TAKEPARTYGOLD, [](B& actor) { return actor.TakePartyGold(false); }},
    {A::GIVEPARTYGOLD, Run<&B::GivePartyGold>},
    {A::GIVEGOLDFORCE, Run<&B::GivePartyGold>},
    {A::CLEARALLACTIONS, Run<&B::ClearAllActions>},
    {A::GIVEITEMCREATE, [](B& actor) { return actor.GiveItemCreate(nullptr); }},
    {A::GIVEITEMREPLACE, On<CGameSprite, &B::GiveItemCreate>, Target::Creature},
    {A::GIVEPARTYGOLDGLOBAL, Run<&B::GivePartyGoldGlobal>},
    {A::OPENDOOR, On<CGameDoor, &B::OpenDoor>, Target::Door},
    {A::CLOSEDOOR, On<CGameDoor, &B::CloseDoor>, Target::Door},
    {A::DISPLAYSTRING, On<CGameAIBase, &B::DisplayString>, Target::Scriptable},
    {A::DISPLAYSTRINGNAMELESS, On<CGameAIBase, &B::DisplayString>, Target::Scriptable},
    {A::DISPLAYSTRINGOVERHEAD, On<CGameAIBase, &B::DisplayString>, Target::Scriptable},
    {A::DISPLAYSTRINGOVERHEADPLAIN, On<CGameAIBase, &B::DisplayString>, Target::Scriptable},
    {A::DISPLAYSTRINGOVERHEADNAMELESS, On<CGameAIBase, &B::DisplayString>, Target::Scriptable},
    {A::DISPLAYSTRINGNAMELESSFORCED, On<CGameAIBase, &B::DisplayString>, Target::Scriptable},
    {A::DISPLAYSTRINGOVERHEADONLY, On<CGameAIBase, &B::DisplayString>, Target::Scriptable},
    {A::INCREMENTCHAPTER, Run<&B::IncrementChapter>},
    {A::ADDEXPERIENCEPARTYGLOBAL, Run<&B::AddExperiencePartyGlobal>},
    {A::STARTMOVIE, Run<&B::StartMovie>},
    {A::DESTROYITEM, Run<&B::DestroyItem>},
    {A::DESTROYITEMOFPARTY, Run<&B::DestroyItem>},
    {A::DESTROYITEMOFOBJECT, Run<&B::DestroyItem>},
    {A::REVEALAREAONMAP, Run<&B::RevealAreaOnMap>},
    {A::CONCEALAREAONMAP, Run<&B::RevealAreaOnMap>},
    {A::CHANGETILESTATE, On<CGameTiledObject, &B::ChangeTileState>, Target::TiledObject},
    {A::TRIGGERACTIVATION, On<CGameTrigger, &B::TriggerActivation>, Target::Region},
    {A::MULTIPLAYERSYNCH, Run<&B::MultiPlayerSynch>},
    {A::LEAVEAREALUAPANIC, Run<&B::LeaveAreaLuaPanic>},
    {A::LEAVEAREALUAPANICENTRY, Run<&B::LeaveAreaLuaPanicEntry>},
    {A::LOCK, On<CGameAIBase, &B::Lock>, Target::Scriptable},
    {A::UNLOCK, On<CGameAIBase, &B::Unlock>, Target::Scriptable},
    {A::MOVEGLOBAL, On<CGameSprite, &B::MoveGlobal>, Target::Creature},
    {A::MOVEGLOBALOBJECTTOVIEWEDGE, On<CGameSprite, &B::MoveGlobalObject>, Target::Creature},
    {A::MOVEGLOBALOBJECT, On<CGameSprite, &B::MoveGlobalObject>, Target::Creature},
    {A::TEXTSCREEN, Run<&B::StartTextScreen>},
    {A::DETECTSECRETDOOR, On<CGameDoor, &B::DetectSecretDoor>, Target::Door},
    {A::FADETOCOLOR, Run<&B::FadeToColor>},
    {A::FADEFROMCOLOR, Run<&B::FadeFromColor>},
    {A::SPAWNPT_ACTIVATE, On<CGameSpawning, &B::SpawnPtActivate>, Target::SpawnPoint},
    {A::SPAWNPT_DEACTIVATE, On<CGameSpawning, &B::SpawnPtDeactivate>, Target::SpawnPoint},
    {A::SPAWNPT_SPAWN, On<CGameSpawning, &B::SpawnPtSpawn>, Target::SpawnPoint},
    {A::STATIC_START, StaticStart, Target::Static},
    {A::STATIC_STOP, StaticStop, Target::Static},
    {A::TAKEITEMLIST, Run<&B::TakePartyItemList>},
    {A::TAKEITEMLISTNUM, Run<&B::TakePartyItemList>},
    {A::CREATECREATUREOBJECT, On<CGameAIBase, &B::CreateCreatureObject>, Target::Scriptable},
    {A::CREATECREATUREOBJECTBYPORTAL, On<CGameAIBase, &B::CreateCreatureObject>, Target::Scriptable},
    {A::CREATECREATUREOBJECTATVIEWEDGE, On<CGameAIBase, &B::CreateCreatureObject>, Target::Scriptable},
    {A::CREATELOOKALIKEOBJECT, On<CGameAIBase, &B::CreateCreatureObject>, Target::Scriptable},
    {A::CREATECREATUREOBJECTATOFFSET, On<CGameAIBase, &B::CreateCreatureObject>, Target::Scriptable},
    {A::CREATELOOKALIKEATPOINT, On<CGameAIBase, &B::CreateCreatureObject>, Target::Scriptable},
    {A::CREATECREATUREUNSEEN, [](B& actor) { return actor.CreateCreatureObject(nullptr); }},
    {A::SAVELOCATION, Run<&B::SaveLocation>},
    {A::SAVEOBJECTLOCATION, On<CGameObject, &B::SaveObjectLocation>, Target::Any},
    {A::SETGABBER, On<CGameSprite, &B::SetGabber>, Target::Creature},
    {A::CONTAINERENABLE, On<CGameContainer, &B::ContainerEnable>, Target::Container},
    {A::ADDGLOBALS, Run<&B::AddGlobals>},
    {A::ATTACHTRANSITIONTODOOR, On<CGameDoor, &B::AttachTransitionToDoor>, Target::Door},
    {A::DEATHMATCHPOSITIONINGAME, Run<&B::DeathMatchPosition>},
    {A::DEATHMATCHPOSITIONINAREA, Run<&B::DeathMatchPosition>},
    {A::DEATHMATCHPOSITIONINCREATURE, Run<&B::DeathMatchPosition>},
    {A::DISPLAYSTRINGWAIT, On<CGameAIBase, &B::DisplayStringWait>, Target::Scriptable},
    {A::ADDXP2DA, Run<&B::AddXP2DA>},
    {A::STATICSEQUENCE, StaticSequence, Target::Static},
    {A::STATICPALETTE, StaticPalette, Target::Static},
    {A::SETUPWISH, [](B& actor) { return actor.SetupWish(Action(actor).m_nParam1); }},
    {A::SETUPWISHBYWISDOM, SetupWishByWisdom, Target::Creature},
    {A::REMOVESTOREITEM, Run<&B::RemoveStoreItem>},
    {A::ADDSTOREITEM, Run<&B::AddStoreItem>},
    {A::DISPLAYSTRINGPOINT, DisplayStringPoint},
    {A::DISPLAYSTRINGPOINTLOGGED, DisplayStringPoint},
    {A::EXPORTPARTY, Run<&B::ExportParty>},
    {A::TAKEOBJECTGOLDGLOBAL, On<CGameAIBase, &B::TakeObjectGoldGlobal>, Target::Scriptable},
    {A::GIVEOBJECTGOLDGLOBAL, On<CGameAIBase, &B::GiveObjectGoldGlobal>, Target::Scriptable},
    {A::XEQUIPITEM, On<CGameSprite, &B::XEquipItem>, Target::Creature},
    {A::SETPORTALCURSOR, On<CGameTrigger, &B::SetPortalCursor>, Target::Region},
    {A::MOVECONTAINERCONTENTS,
     [](B& actor) { return actor.MoveContainerContents(Action(actor).m_sString1, Action(actor).m_sString2); }},
    {A::TELEPORTPARTY, TeleportParty},
    {A::GENERATEVODIRUMAZE, Run<&B::GenerateVodiruMaze>},
    {A::STICKYSINISTERPOOF, Run<&B::StickySinisterPoof>},
    {A::SINISTERPOOFATPOINT, Run<&B::StickySinisterPoof>},
    {A::SETZORUREZICLASS, Run<&B::SetZorureziClass>},
    {A::FLOATTEXT, Run<&B::FloatMessage>},
    {A::FLOATTEXTATPOINT, Run<&B::FloatMessage>},
    {A::FLOATLISTEDTEXT, Run<&B::FloatMessage>},
    {A::FLOATLISTEDTEXTATPOINT, Run<&B::FloatMessage>},
    {A::KILLFLOATMESSAGE, Run<&B::KillFloatMessage>},
    {A::TRANSFORMPARTYITEM, Run<&B::TransformPartyItem>},
    {A::FORCEAISCRIPT, On<CGameObject, &B::ForceAIScript>, Target::Any},
    {A::CREATECREATUREATFEET, [](B& actor) { return actor.CreateCreatureAtFeet(Action(actor).m_sString1); }},
    {A::ENABLECORPSECONTAINER, Run<&B::EnableCorpseContainer>},
};

}  // namespace

ActionRows MemberActions() { return ROWS; }
