// A line of text that floats over a point or an object for a while: damage and healing numbers, feedback, script
// texts. Its area owns it, updates it each tick and deletes it once CheckDestroy says so.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/geometry.h"
#include "foundation/string.h"
#include "video/vid_font.h"

enum class FloatType : int32_t {
    Plain = 0,
    Normal = 1,
    Lasting = 4,   // a hover text: it lasts only while its owner is under the pointer, and a new one changes its text
    Yielding = 5,  // is not shown beside a lasting one
};

class CFloatMessage {
public:
    // Drawing flags.
    static constexpr uint32_t FADE_IN = 0x01;
    static constexpr uint32_t FADE_OUT = 0x02;
    static constexpr uint32_t RISE = 0x04;
    static constexpr uint32_t AS_AREA_TEXT = 0x08;  // shown by the area's text object instead
    static constexpr uint32_t SHOW_IN_FOG = 0x10;

    static constexpr const char* FONT = "BOOKMANI";
    static constexpr int FONT_SIZE = 20;
    static constexpr int32_t MIN_TICKS = 15;  // a text lives at least this long, or one tick a letter
    static constexpr int32_t FADE_STEP = 17;
    static constexpr int32_t OPAQUE = 0;
    static constexpr int32_t INVISIBLE = 255;
    static constexpr int32_t RISE_START = 90;  // pixels over its point before it rises

    CFloatMessage();
    // A base point of (-1, -1) takes the owner's place at the first update.
    CFloatMessage(const CString& text, CPoint point, int32_t ownerId, uint32_t color, uint32_t flags, FloatType type);
    explicit CFloatMessage(const CFloatMessage* other);

    void Update();
    // Each of an area's texts, oldest first.
    static void UpdateAll(const std::vector<std::unique_ptr<CFloatMessage>>& floaters);
    void Render();

    bool CheckDestroy() const { return m_bDestroy; }
    const CString& GetText() const { return m_text; }
    void SetText(const CString& text);
    CPoint GetBasePt() const { return m_ptBase; }
    void SetBasePt(CPoint point) { m_ptBase = point; }
    // The game tick at which it ends.
    int32_t GetDuration() const { return m_nExpiry; }
    // Below 0: as long as its text asks.
    void SetDuration(int32_t ticks);
    int32_t GetOwnerID() const { return m_ownerId; }
    void SetOwnerID(int32_t id) { m_ownerId = id; }
    uint32_t GetColor() const { return m_color; }
    void SetColor(uint32_t color);
    uint32_t GetFXFlags() const { return m_flags; }
    void SetFXFlags(uint32_t flags);
    FloatType GetFloatType() const { return m_type; }
    void SetFloatType(FloatType type) { m_type = type; }
    // 0 is opaque and 255 invisible.
    int32_t GetFadeLevel() const { return m_nFade; }
    bool IsPlaced() const { return m_bPlaced; }
    float GetRise() const { return m_fRise; }

    // In world pixels, where it shows now; the last is divided by the visible area's zoom.
    CRect GetWorldRect() const;
    CRect GetWorldRectNoRise() const;
    CRect GetZoomedWorldRect() const;

private:
    void Layout();
    int32_t NaturalTicks() const;
    // False when it must wait for a rising text of its owner that is still in the way.
    bool FindPlace();
    // In the area's update, for a text held behind a waiting one of its owner's, with that owner's entry in the
    // update: false when Update must run.
    bool StaysHeld(int32_t now, bool partyDying, auto& owner);
    void Fade(int32_t now);  // in game ticks
    // Whether Fade would leave it as it is, were its end that tick.
    bool FadeRests(int32_t now, int32_t expiry) const;
    CRect ZoomedWorldRect(float zoom) const;

    CVidFont m_font;
    CString m_text;
    CPoint m_ptBase = {-1, -1};
    int32_t m_nExpiry = 0;
    int32_t m_ownerId = -1;
    uint32_t m_color = 0xFFFFFF;
    bool m_bColorChanged = true;
    bool m_bDestroy = false;
    uint32_t m_flags = 0;
    float m_fRise = 0;
    FloatType m_type = FloatType::Normal;
    int32_t m_nFade = INVISIBLE;
    bool m_bFadingIn = true;
    bool m_bFadingOut = false;
    bool m_bFadedOut = false;
    bool m_bPlaced = false;
    CRect m_rText;
    uint32_t m_ownerPlace = UINT32_MAX;  // where the area's update last found its owner's texts
};
