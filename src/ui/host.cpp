#include "ui/host.h"

#include "foundation/log.h"
#include "ui/draw/sliced_frame.h"
#include "ui/interaction.h"
#include "ui/menu_source.h"
#include "ui/menu_store.h"
#include "video/font.h"

namespace {

constexpr int TEXT_HIGHLIGHT_STYLE = 1;

uiHost* g_host = nullptr;

}  // namespace

void uiInit(uiHost& host) {
    g_host = &host;
    fontSetHighlightPainter(
        [](const CRect& frame, int alpha) { uiDrawSlicedRect(TEXT_HIGHLIGHT_STYLE, frame, alpha, frame); });
}

void uiShutdown() {
    uiResetInteraction();
    uiUnloadMenus();
    uiFreeRetired();
    fontSetHighlightPainter(nullptr);
    g_host = nullptr;
}

uiHost& uiGetHost() {
    ENGINE_ASSERT(g_host, "uiInit has not been called");
    return *g_host;
}
