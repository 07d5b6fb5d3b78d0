#include "net/messages/scene_messages.h"

// ---- Wire forms

void CMessageStartScroll::Fields(MessageCodec& io) { io(ShortName{m_area}, m_from, m_to, m_speed); }
void CMessageScreenShake::Fields(MessageCodec& io) { io(m_duration, m_magnitudeX, m_magnitudeY, m_force); }
void CMessageFadeColor::Fields(MessageCodec& io) { io(m_fadeOut, m_frames, m_secondByte, m_thirdByte); }
