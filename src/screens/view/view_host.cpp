#include "screens/view/view_host.h"

namespace {

ViewHost* g_installedHost = nullptr;

}  // namespace

ViewHost& ViewHost::Current() {
    static ViewHost game;
    return g_installedHost ? *g_installedHost : game;
}

void ViewHost::Install(ViewHost* host) { g_installedHost = host; }
