#include "world/effects/opcodes/speak_with_dead.h"

#include "world/area/area.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/ai_base.h"
#include "world/rules/variable_hash.h"

CGameEffectSpeakWithDead::~CGameEffectSpeakWithDead() {
    const CGameArea* area = HasGameObject() ? Game().GetVisibleArea() : nullptr;
    auto* areaScript = area ? FindObject<CGameAIBase>(area->m_nAIId) : nullptr;
    if (!areaScript) return;
    if (CVariable* speaking = areaScript->GetGlobalVariable("GLOBAL", "Speak_with_Dead")) speaking->m_nValue = 0;
}
