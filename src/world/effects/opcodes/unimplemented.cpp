#include "world/effects/opcodes/unimplemented.h"

#include "net/messages/text_messages.h"
#include "world/creature/sprite.h"

bool CGameEffectUnimplemented::ApplyEffect(CGameSprite* creature) {
    constexpr uint32_t YELLOW = 0x00FFFF;
    const CString text = FormatString("Effect: %d unimplemented in %s", m_param1, m_sourceRes.GetResRefStr().c_str());
    CMessageDisplayText message(creature->GetName(), text, {YELLOW, YELLOW}, creature->GetId(), creature->GetId());
    message.m_floats = true;
    PostMessage(std::move(message));
    m_done = true;
    return true;
}
