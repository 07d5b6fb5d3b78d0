#include "world/effects/opcodes/bookkeeping.h"

#include "net/messages/script_messages.h"
#include "world/creature/sprite.h"
#include "world/objects/variable.h"

namespace {

// The three resource names read as one text.
CString ComposedName(const CGameEffect& effect) {
    CString name(effect.m_resource.View());
    name += CString(effect.m_resource2.View());
    name += CString(effect.m_resource3.View());
    return name;
}

}  // namespace

bool CGameEffectSetLocalVariable::ApplyEffect(CGameSprite* creature) {
    CVariable variable{
        .m_szName = m_variableName,
        .m_nType = static_cast<int16_t>(m_resistFlags),
        .m_nSubType = static_cast<int16_t>(m_param3),
        .m_dwValue = static_cast<uint32_t>(m_param2),
        .m_nValue = m_param1,
        .m_fValue = static_cast<double>(m_param4),
        .m_szText = ComposedName(*this).View(),
    };

    const bool onlyIfMissing = m_special != 0;
    if (onlyIfMissing && creature->m_localVariables.FindKey(variable.m_szName.View())) return true;

    creature->m_localVariables.AddKey(variable);
    PostMessage(CMessageSetVariable("LOCALS", CString(variable.m_szName.View()), m_param1, CMessageSetVariable::SET,
                                    creature->GetId(), creature->GetId()));
    m_done = !onlyIfMissing;
    return true;
}
