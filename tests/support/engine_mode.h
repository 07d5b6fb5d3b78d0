// Plays under another content flavour for as long as it lives.
#pragma once

#include <utility>

#include "foundation/engine_settings.h"

class ScopedEngineMode {
public:
    explicit ScopedEngineMode(int32_t mode) : m_before(std::exchange(g_engineMode, mode)) {}
    ~ScopedEngineMode() { g_engineMode = m_before; }
    ScopedEngineMode(const ScopedEngineMode&) = delete;
    ScopedEngineMode& operator=(const ScopedEngineMode&) = delete;

private:
    int32_t m_before = 0;
};
