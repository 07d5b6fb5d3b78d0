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
#include "net/messages/store_messages.h"
#include "net/messages/text_messages.h"

// clang-format off
void CMessageHandler::DispatchReceivedPackets() { NOT_YET_BUILT(); }

// item_messages.h
void CMessageAddItem::Run() { NOT_YET_BUILT(); }
void CMessageReplaceItem::Run() { NOT_YET_BUILT(); }
void CMessageTransformItem::Run() { NOT_YET_BUILT(); }
void CMessageTransformItemSlot::Run() { NOT_YET_BUILT(); }
void CMessageRemoveItem::Run() { NOT_YET_BUILT(); }
void CMessageUseItemCharges::Run() { NOT_YET_BUILT(); }
void CMessageTakeCreatureItems::Run() { NOT_YET_BUILT(); }

// store_messages.h
void CMessageStoreAddItem::Run() { NOT_YET_BUILT(); }
void CMessageStoreRemoveItem::Run() { NOT_YET_BUILT(); }
void CMessageStoreReplaceItem::Run() { NOT_YET_BUILT(); }
void CMessageChangeStoreMarkup::Run() { NOT_YET_BUILT(); }
void CMessageStoreDemand::Run() { NOT_YET_BUILT(); }
void CMessageStoreRelease::Run() { NOT_YET_BUILT(); }
void CMessageEnterStoreMode::Run() { NOT_YET_BUILT(); }
void CMessageExitStoreMode::Run() { NOT_YET_BUILT(); }
void CMessageSetInStore::Run() { NOT_YET_BUILT(); }

