#include "screens/world/world_screen.h"

#include "foundation/lua.h"

#include "world/area/weather/weather.h"

CScreenWorld::CScreenWorld() : m_weather(std::make_unique<CWeather>()) {}

CScreenWorld::~CScreenWorld() = default;

void CScreenWorld::SetHighlightEnabled(bool enabled) {
    m_camera.m_bHighlight = enabled;
    LuaSetGlobal("highlightButtonToggle", enabled ? 1 : 0);
}
