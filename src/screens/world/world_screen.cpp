#include "screens/world/world_screen.h"

CScreenWorld::CScreenWorld() = default;

CScreenWorld::~CScreenWorld() = default;
