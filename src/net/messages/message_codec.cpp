#include "net/messages/message_codec.h"

#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/remote_object_array.h"
#include "world/objects/game_object.h"
#include "world/rules/item_record.h"
#include "world/script/action.h"
#include "world/script/trigger.h"

void MessageCodec::Transfer(CString& text) { Text<int16_t>(text); }

uint8_t MessageCodec::NameLength(const CResRef& name) {
    auto length = static_cast<uint8_t>(name.View().size());
    Transfer(length);
    if (length > CResRef::SIZE) Fail();
    return length;
}

void MessageCodec::NameCharacters(CResRef& name, uint8_t length) {
    if (m_reading) {
        name = m_reader.ReadText(length);
    } else {
        m_writer.WriteText(name.View());
    }
}

void MessageCodec::Transfer(ShortName& field) { NameCharacters(field.name, NameLength(field.name)); }

void MessageCodec::Transfer(ObjectPair& field) {
    if (!m_reading) {
        const CGameObject* object = FindObject(field.id);
        m_writer(object ? object->GetRemoteId() : RemoteObjectId());
        return;
    }
    const auto remote = m_reader.Read<RemoteObjectId>();
    if (Game().GetRemoteObjectArray().Find(remote.playerId, remote.objectId, field.id)) return;
    field.id = NO_OBJECT;
    if (remote != RemoteObjectId() && !field.mayBeUnknown) Fail();
}

void MessageCodec::Transfer(ItemBlock& field) {
    CCreatureFileItem& item = field.item;
    (*this)(ShortName{item.m_itemId}, item.m_usageCount, item.m_wear, item.m_flags);
}

void MessageCodec::Identifiers(CAIObjectType& selector) {
    CAIObjectType::Identifiers identifiers = selector.GetIdentifiers();
    Transfer(identifiers);
    selector.SetIdentifiers(identifiers);
}

void MessageCodec::Transfer(CAIObjectType& selector) {
    Transfer(selector.m_sName);
    Identifiers(selector);
    (*this)(ObjectPair{selector.m_nInstance}, selector.m_nSpecialCase);
}

// An action's flags stay behind, but a trigger's travel.
void MessageCodec::Transfer(CAIAction& action) {
    (*this)(action.m_nActionID, action.m_actor, action.m_target, action.m_target2, action.m_nParam1, action.m_nParam2,
            action.m_nParam3, action.m_sString1, action.m_sString2, action.m_ptDest);
}

void MessageCodec::Transfer(CAITrigger& trigger) {
    (*this)(trigger.m_nTriggerID, trigger.m_nParam1, trigger.m_object, trigger.m_nFlags, trigger.m_nParam2,
            trigger.m_nParam3, trigger.m_sString1, trigger.m_sString2);
}
