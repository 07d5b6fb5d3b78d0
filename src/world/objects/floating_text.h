// A short text in an area, at a point or over an object. It fades in its last updates and then ends itself, so keep its
// id, never the text.
#pragma once

#include <cstdint>

#include "video/vid_font.h"
#include "world/objects/fixture.h"

class CGameText : public AreaFixture {
public:
    struct Words {
        CString text;
        CPoint point;
        int32_t lift = 0;   // the smaller, the higher above its point; 0 is not lifted at all
        int32_t ticks = 0;  // updates for each line and one more; below 0 it never ends
        uint8_t fadeTicks = 0;
        bool fixedTime = false;  // `ticks` is the whole time
    };

    // Engine mode 3 shows a `screenText` in the middle of the view, only the newest, and uses `color`.
    static CGameText* Create(CGameArea& area, const Words& words, const CGameObject* follow = nullptr,
                             bool screenText = false, uint32_t color = 0xFFFFFF);
    // Texts have no type code of their own.
    static CGameText* Find(int32_t id) { return dynamic_cast<CGameText*>(FindObject(id)); }

    CGameText();
    ~CGameText() override;

    void SetText(const Words& words);
    const CString& GetText() const { return m_text; }
    uint32_t GetColor() const { return m_font.GetForegroundColor(); }
    void ShortenTo(int32_t ticks);

    // It runs on while the game is paused.
    bool DoAIUpdate(bool, uint32_t counter) override { return CGameObject::DoAIUpdate(true, counter); }
    void AIUpdate() override;
    bool CompressTime(uint32_t ticks) override { return CGameObject::CompressTime(ticks); }
    // With a video mode it only asks to be drawn last; the area then calls it without.
    void Render(CGameArea* area, CVidMode* mode) override;

private:
    bool IsScreenText() const;
    void MoveOver(CPoint anchor);
    void DrawText();

    static inline int32_t s_nActiveTriggerTextID = NO_OBJECT;

    int32_t m_nWrapWidth = 512;  // pixels
    CVidFont m_font;
    CString m_text;
    int32_t m_nTicksLeft = 0;
    uint8_t m_nFadeTicks = 0;
    int32_t m_nAttachedId = NO_OBJECT;
    bool m_bScreenText = false;
    uint32_t m_nColor = 0;
    int32_t m_nScreenWidth = 0;  // of a screen message, as measured in a window of this size
    CSize m_windowSize;
};
