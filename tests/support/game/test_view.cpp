#include "support/game/test_view.h"

#include "video/draw.h"
#include "writers/image_writers.h"

void ServePlainTiles(const CResRef& name, const std::vector<uint32_t>& colors) {
    std::vector<Image> tiles;
    for (const uint32_t color : colors) tiles.emplace_back(CResWED::TILE_SIZE, CResWED::TILE_SIZE, color);
    dimmServiceFromMemory(name, RES_TIS, WriteTileSet(tiles));
}

LayoutSource PlainLayout(const CResRef& tileSet, CSize tiles) {
    return {{{tileSet, tiles, std::vector<LayoutSource::Position>(size_t(tiles.cx * tiles.cy), {{0}})}}};
}

void TestView::Load(const LayoutSource& layout, uint16_t areaFlags, const CResRef& name) {
    view.FreeWED();
    dimmServiceFromMemory(name, RES_WED, WriteWed(layout));
    ASSERT_TRUE(view.AttachWED(dimmGet<CResWED>(name), areaFlags, CZorbelin::DAY));
    view.AttachVRamPool(&pool);
    view.InitViewPort(CVidMode::GetScreenRect());
    view.SetViewPosition(0, 0);
}

void TestView::Draw(const std::function<void()>& objects) {
    DrawClear();
    DrawBeginScaled(view.m_rectView, view.m_rectScreen);
    view.Render(&screen);
    if (objects) objects();
    DrawEndScaled();
}

int TestView::CountUsedSlots() const {
    const auto slots = pool.GetSlots();
    return int(std::count_if(slots.begin(), slots.end(), [](const CVRamSlot& slot) { return slot.pOwner; }));
}
