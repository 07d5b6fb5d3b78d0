#include "screens/world/world_screen.h"

#include "world/area/weather/weather.h"

CScreenWorld::CScreenWorld() : m_weather(std::make_unique<CWeather>()) {}

CScreenWorld::~CScreenWorld() = default;
