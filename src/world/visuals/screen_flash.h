// The flashes that change the whole screen's brightness, tint or gamma for a while. The area's view holds one of each.
#pragma once

class ScreenRangeFlash {
public:
    // True when it is over.
    bool AIUpdate();
};

class CScreenRangeFlashBrightness : public ScreenRangeFlash {};
class CScreenRangeFlashTint : public ScreenRangeFlash {};
class CScreenRangeFlashGamma : public ScreenRangeFlash {};
