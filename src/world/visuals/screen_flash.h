// The flashes that change the whole screen's tint, brightness or gamma for a while. The area's view holds one of each;
// the area advances them each tick, deletes one that says it is over and puts the normal setting back.
#pragma once

#include <cstdint>
#include <vector>

#include "res/res_ref.h"

class CGameArea;
class CVidMode;
class CZorbelin;

enum class RangeFlashType : uint8_t {
    Jump = 0,    // at each bound it jumps to the normal value (tint) or turns back (brightness, gamma)
    Wrap = 1,    // to the other bound
    Bounce = 2,  // turns back at each bound and never ends by itself
    Hold = 3,    // engine mode 3, tint only: stays at the bound
};

class CScreenRangeFlash {
public:
    CScreenRangeFlash(CZorbelin* view, RangeFlashType type, uint32_t cycles, uint32_t endTick);
    virtual ~CScreenRangeFlash() = default;
    CScreenRangeFlash(const CScreenRangeFlash&) = delete;
    CScreenRangeFlash& operator=(const CScreenRangeFlash&) = delete;

    // One tick. True when it is over.
    virtual bool AIUpdate() { return true; }

    RangeFlashType GetType() const { return m_type; }
    uint32_t GetCyclesLeft() const { return m_nCycles; }
    // 0 keeps it from ending by the clock.
    void SetEndTick(uint32_t tick) { m_nEndTick = tick; }
    uint32_t GetEndTick() const { return m_nEndTick; }
    // Runs on as that type, for that many more passes.
    void SetCycles(RangeFlashType type, uint32_t cycles) { m_type = type, m_nCycles = cycles; }

protected:
    bool EndTickReached() const;

    CZorbelin* m_pView = nullptr;
    CVidMode* m_pVidMode = nullptr;
    RangeFlashType m_type = RangeFlashType::Jump;
    uint32_t m_nCycles = 0;
    uint32_t m_nEndTick = 0;  // 0 for none
};

// A value that runs between two bounds and back to its normal value. Brightness and gamma are the same ramp on
// different types.
template <class T>
struct FlashRamp {
    T low{};
    T high{};
    T step{};
    T normal{};
    T current{};

    // One step. True when it passed a bound, and so used a cycle.
    bool Advance(RangeFlashType type);
    // A ramp from where it is to the normal value.
    void PointHome();
};

class CScreenRangeFlashTint : public CScreenRangeFlash {
public:
    // Which creatures keep their own colours while the tint lasts.
    enum Exemption : uint8_t { EXEMPT_NONE, EXEMPT_FIRST, EXEMPT_BOTH, EXEMPT_PARTY, EXEMPT_ALL, EXEMPT_NON_PARTY };

    CScreenRangeFlashTint(CZorbelin* view, RangeFlashType type, uint32_t cycles, uint32_t current, uint32_t colorA,
                          uint32_t colorB, int32_t rateR, int32_t rateG, int32_t rateB, uint32_t endTick,
                          int32_t objectId1, int32_t objectId2, uint8_t exemption, bool restoreStarted);
    ~CScreenRangeFlashTint() override;

    bool AIUpdate() override;
    // Turns it into one ramp back to the light it began in.
    void RestoreTint();
    // The steps a tick of red, green and blue; their signs turn as the ramp does.
    void SetRates(int32_t red, int32_t green, int32_t blue) { m_rates[0] = red, m_rates[1] = green, m_rates[2] = blue; }
    int32_t GetRate(int channel) const { return m_rates[channel]; }

    uint32_t GetCurrentColor() const { return m_rgbCurrent; }
    uint32_t GetSavedLighting() const { return m_rgbSaved; }
    // The caster whose casting it lasts for, -1 for none.
    int32_t GetObjectId() const { return m_nObjectId; }
    const std::vector<int32_t>& GetExempt() const { return m_exempt; }

private:
    void Exempt(int32_t id);
    void ReleaseExempt();

    uint32_t m_rgbA = 0;  // per channel the lower bound
    uint32_t m_rgbB = 0;  // and the upper
    int32_t m_rates[3] = {};
    uint32_t m_rgbSaved = 0;
    uint32_t m_rgbCurrent = 0;
    int32_t m_channels[3] = {};
    uint8_t m_nExemption = EXEMPT_NONE;
    int32_t m_nObjectId = -1;
    bool m_bRestoreStarted = false;
    std::vector<int32_t> m_exempt;
};

class CScreenRangeFlashBrightness : public CScreenRangeFlash {
public:
    // The two bytes after the sound are not used.
    CScreenRangeFlashBrightness(CGameArea* area, RangeFlashType type, uint32_t cycles, uint8_t current, uint8_t low,
                                uint8_t high, int8_t step, const CResRef& sound, uint8_t, uint8_t, uint32_t endTick,
                                int32_t extra);

    bool AIUpdate() override;
    void RestoreBrightness();
    // Here, and for the other players at the protagonist.
    void PlaySound();

    int32_t GetCurrent() const { return m_ramp.current; }

private:
    void Apply();

    CGameArea* m_pArea = nullptr;
    FlashRamp<int32_t> m_ramp;
    int32_t m_nExtra = 0;
    CResRef m_sound;
};

class CScreenRangeFlashGamma : public CScreenRangeFlash {
public:
    CScreenRangeFlashGamma(CZorbelin* view, RangeFlashType type, uint32_t cycles, float current, float low, float high,
                           float step, uint32_t endTick, int32_t extra);

    bool AIUpdate() override;
    void RestoreGamma();

    float GetCurrent() const { return m_ramp.current; }

private:
    FlashRamp<float> m_ramp;
    int32_t m_nExtra = 0;
};
