#include "world/objects/placing.h"

#include "world/area/area.h"
#include "world/objects/ai_base.h"
#include "world/script/script.h"

void CGameAIBase::LoadScript(int16_t level, const CResRef& name) {
    auto script = name.IsValid() ? std::make_unique<CAIScript>() : nullptr;
    if (script) script->Read(name);
    SetScript(level, std::move(script));
}

void NameObject(CGameObject& object, std::string_view name) {
    if (name.empty()) return;
    object.m_aiType.m_sName = name;
    if (CGameArea* area = object.GetArea()) area->m_objectNames.SetKeyValue(name, object.GetId());
}
