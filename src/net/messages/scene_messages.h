// Messages that take the view and the controls from the player: cut-scenes, scrolls, shakes and fades.
#pragma once

#include "net/messages/message.h"

struct CMessageCutSceneModeStatus final : ValueMessage<MSG_SUBTYPE_CMESSAGE_CUT_SCENE_MODE_STATUS, bool> {
    using ValueMessage::ValueMessage;
    void Run() override;
};

struct CMessageCutSceneLite final : ValueMessage<MSG_SUBTYPE_CMESSAGE_CUT_SCENE_LITE, bool> {
    using ValueMessage::ValueMessage;
    void Run() override;
};

// With an area, that one is shown first, centred on `from`.
struct CMessageStartScroll final : MessageOf<MSG_SUBTYPE_CMESSAGE_START_SCROLL> {
    CMessageStartScroll() = default;
    CMessageStartScroll(const CResRef& area, CPoint from, CPoint to, uint8_t speed, int32_t source, int32_t target)
        : MessageOf(source, target), m_area(area), m_from(from), m_to(to), m_speed(speed) {}
    void Fields(MessageCodec& io) override;
    void Run() override;

    CResRef m_area;
    CPoint m_from;
    CPoint m_to;
    uint8_t m_speed = 0;
};

struct CMessageStartTextScreen final : NameMessage<MSG_SUBTYPE_CMESSAGE_START_TEXT_SCREEN> {
    using NameMessage::NameMessage;
    void Run() override;
};

struct CMessageScreenShake final : MessageOf<MSG_SUBTYPE_CMESSAGE_SCREENSHAKE> {
    CMessageScreenShake() = default;
    CMessageScreenShake(uint16_t duration, int8_t magnitudeX, int8_t magnitudeY, bool force, int32_t source,
                        int32_t target)
        : MessageOf(source, target),
          m_duration(duration),
          m_magnitudeX(magnitudeX),
          m_magnitudeY(magnitudeY),
          m_force(force) {}
    void Fields(MessageCodec& io) override;
    void Run() override;

    uint16_t m_duration = 0;
    int8_t m_magnitudeX = 0;
    int8_t m_magnitudeY = 0;
    bool m_force = false;  // even while the view shakes already
};

// Scripts give three bytes, of which only the first means anything.
struct CMessageFadeColor final : MessageOf<MSG_SUBTYPE_CMESSAGE_FADE_COLOR> {
    CMessageFadeColor() = default;
    CMessageFadeColor(bool fadeOut, uint8_t frames, uint8_t secondByte, uint8_t thirdByte, int32_t source,
                      int32_t target)
        : MessageOf(source, target),
          m_fadeOut(fadeOut),
          m_frames(frames),
          m_secondByte(secondByte),
          m_thirdByte(thirdByte) {}
    void Fields(MessageCodec& io) override;
    void Run() override;

    bool m_fadeOut = false;
    uint8_t m_frames = 0;
    uint8_t m_secondByte = 0;
    uint8_t m_thirdByte = 0;
};
