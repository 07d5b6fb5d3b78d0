// Messages that show a line in the message log, over an object, or both. They need their target only for the latter.
#pragma once

#include "net/messages/message.h"

// How a line appears in the log.
struct LineStyle {
    static constexpr uint32_t WHITE = 0xFFFFFF;
    static constexpr int32_t NO_MARKER = -1;

    uint32_t nameColor = WHITE;  // 0x00BBGGRR
    uint32_t textColor = WHITE;
    int32_t marker = NO_MARKER;  // with one, the line is a reply that the player can pick
    bool dialogFlag = false;

    static void Fields(auto& io, auto& self) { io(self.nameColor, self.textColor, self.marker, self.dialogFlag); }
};

// The members that the constructors leave out are set on the message before it is posted.

struct CMessageDisplayText final : MessageOf<MSG_SUBTYPE_CMESSAGE_DISPLAY_TEXT> {
    CMessageDisplayText() = default;
    CMessageDisplayText(CString name, CString text, LineStyle style, int32_t source, int32_t target)
        : MessageOf(source, target), m_name(std::move(name)), m_text(std::move(text)), m_style(style) {}
    void Fields(MessageCodec& io) override;
    void Run() override;

    CString m_name;
    CString m_text;
    LineStyle m_style;
    bool m_floats = false;        // over the target
    bool m_showInDialog = false;  // logged even while the player here leads a conversation
    bool m_floatAtTop = false;    // these two are for engine mode 3, and do not travel
    bool m_hasFloatTime = true;
};

// A name reference of -2 to -7 stands for the party member in character slot 0 to 5.
struct CMessageDisplayTextRef final : MessageOf<MSG_SUBTYPE_CMESSAGE_DISPLAY_TEXTREF> {
    enum FloatMode : uint8_t { LOG_ONLY, LOG_AND_FLOAT, FLOAT_ONLY };

    CMessageDisplayTextRef() = default;
    CMessageDisplayTextRef(uint32_t nameRef, uint32_t textRef, LineStyle style, int32_t source, int32_t target)
        : MessageOf(source, target), m_nameRef(nameRef), m_textRef(textRef), m_style(style) {}
    void Fields(MessageCodec& io) override;
    void Run() override;

    uint32_t m_nameRef = 0;
    uint32_t m_textRef = 0;
    LineStyle m_style;
    FloatMode m_floatMode = LOG_ONLY;
    bool m_playSound = false;
    bool m_showInDialog = false;
};

// Only for the player who controls the target.
struct CMessageDisplayTextRefSend final : MessageOf<MSG_SUBTYPE_CMESSAGE_DISPLAY_TEXTREF_SEND> {
    CMessageDisplayTextRefSend() = default;
    CMessageDisplayTextRefSend(uint32_t nameRef, uint32_t textRef, LineStyle style, int32_t source, int32_t target)
        : MessageOf(source, target), m_nameRef(nameRef), m_textRef(textRef), m_style(style) {}
    void Fields(MessageCodec& io) override;
    void Run() override;

    uint32_t m_nameRef = 0;
    uint32_t m_textRef = 0;
    LineStyle m_style;
    bool m_floats = false;
};

// Floats at a point in the target's area.
struct CMessageDisplayTextRefPoint final : MessageOf<MSG_SUBTYPE_CMESSAGE_DISPLAY_TEXTREF_POINT> {
    CMessageDisplayTextRefPoint() = default;
    CMessageDisplayTextRefPoint(uint32_t textRef, CPoint point, int32_t source, int32_t target)
        : MessageOf(source, target), m_textRef(textRef), m_point(point) {}
    void Fields(MessageCodec& io) override;
    void Run() override;

    uint32_t m_textRef = 0;
    CPoint m_point;
};
