// A creature's hold on its animation, with the answers that effects give in the animation's place.
#pragma once

#include <cstdint>
#include <memory>

class CGameAnimationType;

class CGameAnimation {
public:
    static constexpr uint8_t OVERRIDE_INFRAVISION = 0x1;
    static constexpr uint8_t OVERRIDE_COLOR_BLOOD = 0x2;
    static constexpr uint8_t OVERRIDE_PERSONAL_SPACE = 0x4;

    CGameAnimation();
    ~CGameAnimation();

    // Only a creature that has no file yet is without an animation.
    explicit operator bool() const { return m_type != nullptr; }
    CGameAnimationType* Get() const { return m_type.get(); }
    CGameAnimationType* operator->() const { return m_type.get(); }
    void Set(std::unique_ptr<CGameAnimationType> type);

    bool DetectedByInfravision() const;
    uint8_t GetColorBlood() const;
    uint8_t GetPersonalSpace() const;

    // Each of the three values counts while its bit is set.
    uint8_t m_overrides = 0;
    uint8_t m_detectedByInfravision = 0;
    uint8_t m_colorBlood = 0;
    uint8_t m_personalSpace = 0;

private:
    std::unique_ptr<CGameAnimationType> m_type;
};
