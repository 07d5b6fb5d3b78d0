#include "net/messages/store_messages.h"

// ---- Wire forms

void CMessageStoreAddItem::Fields(MessageCodec& io) { io(m_store, m_item, m_addFlags); }
void CMessageStoreRemoveItem::Fields(MessageCodec& io) { io(m_store, m_item, m_mode); }
void CMessageStoreReplaceItem::Fields(MessageCodec& io) { io(m_store, m_oldItem, m_newItem); }
void CMessageChangeStoreMarkup::Fields(MessageCodec& io) { io(m_store, m_sellMarkup, m_buyMarkup); }
void CMessageEnterStoreMode::Fields(MessageCodec& io) { io(ShortName{m_store}, m_proprietor, m_customer); }
