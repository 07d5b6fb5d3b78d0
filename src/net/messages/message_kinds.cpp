// The table of all kinds of object message.
#include "net/messages/message_kinds.h"

#include <array>

#include "foundation/containers.h"
#include "net/messages/action_messages.h"
#include "net/messages/appearance_messages.h"
#include "net/messages/area_messages.h"
#include "net/messages/creature_messages.h"
#include "net/messages/dialog_messages.h"
#include "net/messages/effect_messages.h"
#include "net/messages/game_messages.h"
#include "net/messages/item_messages.h"
#include "net/messages/movement_messages.h"
#include "net/messages/scene_messages.h"
#include "net/messages/script_messages.h"
#include "net/messages/sound_messages.h"
#include "net/messages/sprite_update.h"
#include "net/messages/store_messages.h"
#include "net/messages/text_messages.h"

namespace {

using enum CMessage::CommType;
using enum MessageKind::Target;
constexpr bool REDIRECT = true;

template <class Message>
constexpr MessageKind Kind(CMessage::CommType commType, MessageKind::Target target, bool redirect = false) {
    return {Message::SUBTYPE, commType, target, redirect,
            []() -> std::unique_ptr<CMessage> { return std::make_unique<Message>(); }};
}

constexpr MessageKind KINDS[] = {
    Kind<CMessageAddAction>(SEND, Needed, REDIRECT),
    Kind<CMessageAddEffect>(SEND, Needed, REDIRECT),
    Kind<CMessageAddItem>(SEND, Needed),
    Kind<CMessageAnimationChange>(BROADCAST_OTHERS, Needed),
    Kind<CMessageChangeDirection>(BROADCAST, Needed),
    Kind<CMessageClearActions>(SEND, Needed, REDIRECT),
    Kind<CMessageClearDialogActions>(SEND, Needed),
    Kind<CMessageClearGroupSlot>(BROADCAST, None),
    Kind<CMessageClearTriggers>(SEND, Needed, REDIRECT),
    Kind<CMessageColorChange>(BROADCAST_OTHERS, Needed),
    Kind<CMessageColorReset>(BROADCAST_OTHERS, Needed),
    Kind<CMessageColorUpdate>(BROADCAST_OTHERS, Needed),
    Kind<CMessageContainerAddItem>(SEND, Needed, REDIRECT),
    Kind<CMessageContainerItems>(BROADCAST_OTHERS, NeededToSend),
    Kind<CMessageContainerStatus>(BROADCAST_FORCED, NeededToSend),
    Kind<CMessageCutSceneModeStatus>(BROADCAST_FORCED, NeededToSend),
    Kind<CMessageDisplayText>(BROADCAST_FORCED, Optional),
    Kind<CMessageDisplayTextRef>(BROADCAST_FORCED, Optional),
    Kind<CMessageDoorOpen>(SEND, Needed, REDIRECT),
    Kind<CMessageDoorStatus>(BROADCAST_FORCED, Needed),
    Kind<CMessageDropPath>(SEND, Needed),
    Kind<CMessageEnterDialog>(BROADCAST_FORCED, NeededToSend),
    Kind<CMessageEnterDialogMode>(BROADCAST_FORCED_OTHERS, NeededToSend),
    Kind<CMessageEnterStoreMode>(BROADCAST_FORCED_OTHERS, Optional),
    Kind<CMessageExitDialogMode>(BROADCAST_FORCED_OTHERS, Optional),
    Kind<CMessageExitStoreMode>(BROADCAST_FORCED_OTHERS, Optional),
    Kind<CMessageFireProjectile>(BROADCAST, NeededToSend),
    Kind<CMessageInsertAction>(SEND, Needed, REDIRECT),
    Kind<CMessageInsertResponse>(SEND, Needed, REDIRECT),
    Kind<CMessageLeaveParty>(SEND, Optional),
    Kind<CMessageLoadDialog>(BROADCAST_FORCED, NeededToSend),
    Kind<CMessagePartyGold>(BROADCAST_FORCED, None),
    Kind<CMessagePlaySound>(BROADCAST_FORCED, Needed),
    Kind<CMessagePlaySoundRef>(BROADCAST_FORCED, Optional),
    Kind<CMessageRemoveItem>(SEND, Needed),
    Kind<CMessageRemoveReplies>(BROADCAST_FORCED, NeededToSend),
    Kind<CMessageReputationChange>(BROADCAST_FORCED_OTHERS, NeededToSend),
    Kind<CMessageSetActive>(BROADCAST, Needed),
    Kind<CMessageSetAISpeed>(BROADCAST, Needed),
    Kind<CMessageSetCommandPause>(SEND, Needed, REDIRECT),
    Kind<CMessageSetDialogWait>(SEND, Needed, REDIRECT),
    Kind<CMessageSetDirection>(BROADCAST, Needed),
    Kind<CMessageSetDrawPoly>(BROADCAST_FORCED_OTHERS, Needed),
    Kind<CMessageSetForceActionPick>(SEND, Needed),
    Kind<CMessageSetHappiness>(SEND, Needed, REDIRECT),
    Kind<CMessageSetInCutScene>(SEND, Needed, REDIRECT),
    Kind<CMessageSetLastAttacker>(BROADCAST, Needed),
    Kind<CMessageSetLastObject>(BROADCAST_FORCED, Needed),
    Kind<CMessageSetNumTimesTalkedTo>(BROADCAST_FORCED, Needed),
    Kind<CMessageSetPath>(SEND, Needed),
    Kind<CMessageSetSequence>(SEND, Needed),
    Kind<CMessageSetTarget>(BROADCAST, Needed),
    Kind<CMessageSetTrigger>(SEND, Needed, REDIRECT),
    Kind<CMessageSetVariable>(BROADCAST_FORCED, NeededToSend),
    Kind<CMessageSpriteDeath>(BROADCAST_OTHERS, Needed),
    Kind<CMessageSpriteEquipment>(BROADCAST_OTHERS, NeededToSend),
    Kind<CMessageSpritePetrify>(BROADCAST_OTHERS, Needed),
    Kind<CMessageSpriteUpdate>(BROADCAST_OTHERS, Needed, REDIRECT),
    Kind<CMessageStartFollow>(SEND, Needed, REDIRECT),
    Kind<CMessageStartScroll>(BROADCAST, Needed),
    Kind<CMessageStopActions>(BROADCAST_OTHERS, Needed),
    Kind<CMessageStopFollow>(SEND, Needed),
    Kind<CMessageTriggerStatus>(BROADCAST_FORCED, NeededToSend),
    Kind<CMessageUnlock>(SEND, Needed),
    Kind<CMessageUpdateReaction>(BROADCAST, Needed),
    Kind<CMessageVerbalConstant>(BROADCAST, Needed),
    Kind<CMessageVisibilityMapMove>(BROADCAST, Needed),
    Kind<CMessageVisualEffect>(BROADCAST, Needed),
    Kind<CMessageSetDialogResRef>(BROADCAST_OTHERS, Optional),
    Kind<CMessageEscapeArea>(BROADCAST_FORCED_OTHERS, Optional),
    Kind<CMessageDisplayTextRefSend>(SEND, Optional),
    Kind<CMessageSetCurrentActionId>(BROADCAST, Needed),
    Kind<CMessageMoveGlobal>(SEND, Needed),
    Kind<CMessageFadeColor>(BROADCAST_FORCED, None),
    Kind<CMessageStartTextScreen>(BROADCAST_OTHERS, Optional),
    Kind<CMessageSpawnPtActivate>(BROADCAST, Needed),
    Kind<CMessageSpawnPtSpawn>(SEND, Needed),
    Kind<CMessageStaticStart>(BROADCAST, Needed),
    Kind<CMessageStoreAddItem>(BROADCAST_FORCED_OTHERS, None),
    Kind<CMessageStoreRemoveItem>(BROADCAST_FORCED_OTHERS, None),
    Kind<CMessageFamiliarAdd>(BROADCAST_FORCED, Optional),
    Kind<CMessageFamiliarRemoveResRef>(BROADCAST_FORCED_OTHERS, None),
    Kind<CMessageStopEscapeArea>(BROADCAST_FORCED_OTHERS, Optional),
    Kind<CMessageAddVVCInternal>(BROADCAST_OTHERS, Optional),
    Kind<CMessageRemoveVVCInternal>(BROADCAST_FORCED_OTHERS, Optional),
    Kind<CMessageSetTimeStop>(BROADCAST, Needed),
    Kind<CMessageStartVEF>(BROADCAST_OTHERS, Optional),
    Kind<CMessageDreamScriptResRef>(BROADCAST_OTHERS, Optional),
    Kind<CMessageUseItemCharges>(SEND, Needed),
    Kind<CMessageScreenShake>(BROADCAST_FORCED, None),
    Kind<CMessageSaveGame>(BROADCAST_FORCED, None),
    Kind<CMessageSetInDialog>(BROADCAST_FORCED, Needed),
    Kind<CMessageCheckForForcedDialogEnd>(BROADCAST_FORCED, Needed),
    Kind<CMessageNonControlledDialogStart>(SEND, NeededToSend),
    Kind<CMessageNonControlledDialogReturn>(SEND, Optional),
    Kind<CMessageUpdateMachineState>(BROADCAST, Needed),
    Kind<CMessageStoreRelease>(BROADCAST_FORCED, None),
    Kind<CMessageStartCombatMusic>(BROADCAST_FORCED_OTHERS, Needed),
    Kind<CMessageSetInStore>(BROADCAST_FORCED, Needed),
    Kind<CMessageReplaceItem>(SEND, Needed),
    Kind<CMessageClearDialogOnMachine>(SEND, Needed),
    Kind<CMessageSetVariableAll>(BROADCAST_FORCED, NeededToSend),
    Kind<CMessageFireSpell>(SEND, NeededToSend),
    Kind<CMessageSetDialogPausing>(BROADCAST_FORCED_OTHERS, Needed),
    Kind<CMessageSetBanterBlockTime>(BROADCAST_FORCED, Needed),
    Kind<CMessageSetBanterBlockFlag>(BROADCAST_FORCED, Needed),
    Kind<CMessageSetStateOverrideTime>(BROADCAST_FORCED, Needed),
    Kind<CMessageSetStateOverrideFlag>(BROADCAST_FORCED, Needed),
    Kind<CMessageSetActiveImprisonment>(BROADCAST, Needed),
    Kind<CMessageSetRestEncounterProbability>(BROADCAST_FORCED, Needed),
    Kind<CMessageAddClairvoyance>(BROADCAST_OTHERS, Needed),
    Kind<CMessageExploreArea>(BROADCAST, None),
    Kind<CMessageSetSound>(SEND, Needed),
    Kind<CMessageFakeExpireCheck>(SEND, Needed),
    Kind<CMessageWeaponImmumityUpdate>(BROADCAST_OTHERS, Needed),
    Kind<CMessageSetCurrentArea>(BROADCAST_OTHERS, Optional),
    Kind<CMessageStoreDemand>(BROADCAST_FORCED, None),
    Kind<CMessageSetPortraitSmall>(BROADCAST_FORCED_OTHERS, Optional),
    Kind<CMessageSetPortraitLarge>(BROADCAST_OTHERS, Optional),
    Kind<CMessageCleanAir>(BROADCAST_FORCED, None),
    Kind<CMessageUpdateStoredPartyLocations>(BROADCAST_OTHERS, Optional),
    Kind<CMessageAllowDialogInterrupt>(BROADCAST_OTHERS, Needed),
    Kind<CMessageUpdateScript>(BROADCAST_OTHERS, Needed),
    Kind<CMessageCutSceneLite>(BROADCAST_FORCED, Needed),
    Kind<CMessageStaticSequence>(BROADCAST, Needed),
    Kind<CMessageStaticPalette>(BROADCAST, Needed),
    Kind<CMessageMakeGlobal>(BROADCAST_OTHERS, Needed),
    Kind<CMessageForcePosition>(BROADCAST_FORCED, Needed),
    Kind<CMessageUpdateImmunities>(BROADCAST_OTHERS, Needed),
    Kind<CMessageSetAreaScript>(BROADCAST_FORCED, Optional),
    Kind<CMessageTransformItem>(SEND, NeededToSend),
    Kind<CMessageStoreReplaceItem>(BROADCAST_FORCED_OTHERS, None),
    Kind<CMessageForceRandomEncounter>(BROADCAST_FORCED, None),
    Kind<CMessageSetMusic>(BROADCAST_FORCED, None),
    Kind<CMessageChangeStoreMarkup>(BROADCAST_FORCED, None),
    Kind<CMessageDisplayTextRefPoint>(BROADCAST_FORCED, Optional),
    Kind<CMessageSetWorldmap>(BROADCAST_FORCED, None),
    Kind<CMessageResetMorale>(BROADCAST_FORCED, Optional),
    Kind<CMessageSetFamiliarSummoner>(BROADCAST_FORCED, None),
    Kind<CMessageSetCampaign>(BROADCAST_FORCED, None),
    Kind<CMessageSetWorldmapAreaFlag>(BROADCAST_FORCED, None),
    Kind<CMessageDisableAI>(BROADCAST_FORCED_OTHERS, Needed),
    Kind<CMessageSetAreaFlag>(BROADCAST_FORCED_OTHERS, Needed),
    Kind<CMessageTakeCreatureItems>(BROADCAST_FORCED, Needed),
    Kind<CMessageStartSong>(BROADCAST_FORCED, None),
    Kind<CMessageSetRenderable>(BROADCAST, Needed),
    Kind<CMessageTransformItemSlot>(SEND, Needed),
};

constexpr auto KIND_OF_SUBTYPE = [] {
    std::array<const MessageKind*, MSG_SUBTYPE_CMESSAGE_COUNT> kinds = {};
    for (const MessageKind& kind : KINDS) kinds[kind.subtype] = &kind;
    return kinds;
}();

}  // namespace

const MessageKind* FindMessageKind(uint8_t subtype) {
    return IsIndexOf(KIND_OF_SUBTYPE, subtype) ? KIND_OF_SUBTYPE[subtype] : nullptr;
}
