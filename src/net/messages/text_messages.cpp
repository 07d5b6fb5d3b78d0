#include "net/messages/text_messages.h"

// ---- Wire forms

void CMessageDisplayText::Fields(MessageCodec& io) { io(m_name, m_text, m_style, m_floats, m_showInDialog); }

void CMessageDisplayTextRef::Fields(MessageCodec& io) {
    io(m_nameRef, m_textRef, m_style, m_floatMode, m_playSound, m_showInDialog);
}

void CMessageDisplayTextRefSend::Fields(MessageCodec& io) { io(m_nameRef, m_textRef, m_style, m_floats); }
void CMessageDisplayTextRefPoint::Fields(MessageCodec& io) { io(m_textRef, Padding{4}, m_point); }
