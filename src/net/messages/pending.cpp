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

// effect_messages.h
void CMessageFakeExpireCheck::Run() { NOT_YET_BUILT(); }
void CMessageSetTimeStop::Run() { NOT_YET_BUILT(); }

// game_messages.h
void CMessagePartyGold::Run() { NOT_YET_BUILT(); }
void CMessageReputationChange::Run() { NOT_YET_BUILT(); }
void CMessageClearGroupSlot::Run() { NOT_YET_BUILT(); }
void CMessageFamiliarRemoveResRef::Run() { NOT_YET_BUILT(); }

// movement_messages.h
void CMessageSetTarget::Run() { NOT_YET_BUILT(); }

// sound_messages.h
void CMessageSetSound::Run() { NOT_YET_BUILT(); }
