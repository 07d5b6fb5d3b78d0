#include "world/effects/persistent_effect.h"

void CPersistantEffectList::RemoveAllOfType(CPersistantEffect::Type type) {
    for (const auto& effect : *this) {
        if (effect->m_type == type) effect->m_forceRemove = true;
    }
}

CPersistantEffectListRegenerated& CPersistantEffectListRegenerated::operator=(
    const CPersistantEffectListRegenerated& other) {
    if (this == &other) return *this;
    clear();
    for (const auto& effect : other) {
        if (auto copy = effect->Copy()) push_back(std::move(copy));
    }
    return *this;
}
