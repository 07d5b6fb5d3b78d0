// Text over a creature's head.
#include <cmath>

#include "foundation/engine_settings.h"
#include "screens/view/zorbelin.h"
#include "ui/draw/tooltip.h"
#include "video/vid_font.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"

namespace {

constexpr const char* OVERHEAD_FONT = "BOOKMANI";
constexpr int OVERHEAD_POINT_SIZE = 19;
constexpr int OVERHEAD_LINE_WIDTH = 512;
constexpr int HEAD_HEIGHT = 90;
constexpr uint32_t OVERHEAD_COLOR = 0xDEF6F8;

}  // namespace

void CGameSprite::RenderOverheadText(const CString& text) {
    CGameArea* area = GetArea();
    if (!area) return;
    CVidFont font;
    font.SetResRef(OVERHEAD_FONT);
    font.SetPointSize(OVERHEAD_POINT_SIZE);
    const int width = font.GetStringLength(text.View(), OVERHEAD_LINE_WIDTH);
    const int height = font.GetStringHeight(text.View(), OVERHEAD_LINE_WIDTH);
    const int head = m_nHeight + HEAD_HEIGHT;
    int top = GetPos().y;
    if (IsCampaignMode()) {
        top -= height;
    } else if (head != 0) {
        // The higher the head, the less the text's own height lifts it.
        top -= font.GetFontHeight() + font.GetFontHeight() * height / head;
    }
    const CZorbelin& view = area->GetView();
    const CPoint origin = view.m_rectView.TopLeft() - view.m_ptViewPos;
    const float zoom = view.m_fZoom > 0 ? view.m_fZoom : 1.0f;
    const int left = static_cast<int>(std::floor((GetPos().x - width / 2 + origin.x) / zoom));
    const int shownTop = static_cast<int>(std::floor((top + origin.y - head) / zoom));
    const CSize size{static_cast<int>(std::ceil(width / zoom)), static_cast<int>(std::ceil(height / zoom))};
    uiDrawTooltip(text, CRect::FromSize({left, shownTop}, size), 255, OVERHEAD_COLOR);
}
