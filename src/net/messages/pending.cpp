#include "foundation/pending.h"
#include "net/messages/action_messages.h"
#include "net/messages/appearance_messages.h"
#include "net/messages/area_messages.h"
#include "net/messages/creature_messages.h"
#include "net/messages/dialog_messages.h"
#include "net/messages/effect_messages.h"
#include "net/messages/game_messages.h"
#include "net/messages/item_messages.h"
#include "net/messages/message_handler.h"
#include "net/messages/movement_messages.h"
#include "net/messages/scene_messages.h"
#include "net/messages/script_messages.h"
#include "net/messages/sound_messages.h"
#include "net/messages/sprite_update.h"
#include "net/messages/text_messages.h"

// clang-format off
void CMessageHandler::DispatchReceivedPackets() { NOT_YET_BUILT(); }

// action_messages.h
void CMessageStopActions::Run() { NOT_YET_BUILT(); }

// appearance_messages.h

// area_messages.h
void CMessageStaticStart::Run() { NOT_YET_BUILT(); }
void CMessageStaticSequence::Run() { NOT_YET_BUILT(); }
void CMessageStaticPalette::Run() { NOT_YET_BUILT(); }

// creature_messages.h
void CMessageSpriteDeath::Run() { NOT_YET_BUILT(); }
void CMessageSpritePetrify::Run() { NOT_YET_BUILT(); }
void CMessageSetActive::Run() { NOT_YET_BUILT(); }
void CMessageSetRenderable::Run() { NOT_YET_BUILT(); }
void CMessageSetActiveImprisonment::Run() { NOT_YET_BUILT(); }
void CMessageResetMorale::Run() { NOT_YET_BUILT(); }
void CMessageLeaveParty::Run() { NOT_YET_BUILT(); }
void CMessageFamiliarAdd::Run() { NOT_YET_BUILT(); }

// dialog_messages.h
void CMessageLoadDialog::Run() { NOT_YET_BUILT(); }
void CMessageEnterDialogMode::Run() { NOT_YET_BUILT(); }
void CMessageExitDialogMode::Run() { NOT_YET_BUILT(); }
void CMessageEnterDialog::Run() { NOT_YET_BUILT(); }
void CMessageRemoveReplies::Run() { NOT_YET_BUILT(); }
void CMessageClearDialogOnMachine::Run() { NOT_YET_BUILT(); }
void CMessageNonControlledDialogStart::Run() { NOT_YET_BUILT(); }
void CMessageNonControlledDialogReturn::Run() { NOT_YET_BUILT(); }
void CMessageSetInDialog::Run() { NOT_YET_BUILT(); }
void CMessageCheckForForcedDialogEnd::Run() { NOT_YET_BUILT(); }
void CMessageClearDialogActions::Run() { NOT_YET_BUILT(); }

// effect_messages.h
void CMessageFakeExpireCheck::Run() { NOT_YET_BUILT(); }
void CMessageSetTimeStop::Run() { NOT_YET_BUILT(); }

// game_messages.h
void CMessagePartyGold::Run() { NOT_YET_BUILT(); }
void CMessageReputationChange::Run() { NOT_YET_BUILT(); }
void CMessageClearGroupSlot::Run() { NOT_YET_BUILT(); }
void CMessageFamiliarRemoveResRef::Run() { NOT_YET_BUILT(); }
void CMessageSaveGame::Run() { NOT_YET_BUILT(); }

// movement_messages.h
void CMessageSetTarget::Run() { NOT_YET_BUILT(); }
void CMessageMakeGlobal::Run() { NOT_YET_BUILT(); }
void CMessageMoveGlobal::Run() { NOT_YET_BUILT(); }

// scene_messages.h
void CMessageCutSceneModeStatus::Run() { NOT_YET_BUILT(); }
void CMessageCutSceneLite::Run() { NOT_YET_BUILT(); }
void CMessageStartScroll::Run() { NOT_YET_BUILT(); }
void CMessageStartTextScreen::Run() { NOT_YET_BUILT(); }

// sound_messages.h
void CMessageVerbalConstant::Run() { NOT_YET_BUILT(); }
void CMessageSetSound::Run() { NOT_YET_BUILT(); }

// text_messages.h
void CMessageDisplayText::Run() { NOT_YET_BUILT(); }
void CMessageDisplayTextRef::Run() { NOT_YET_BUILT(); }
void CMessageDisplayTextRefSend::Run() { NOT_YET_BUILT(); }
void CMessageDisplayTextRefPoint::Run() { NOT_YET_BUILT(); }

