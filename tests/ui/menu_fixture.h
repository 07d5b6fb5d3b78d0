// What the tests of the menus share.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/engine_mode.h"
#include "support/test_menus.h"
#include "ui/interaction.h"
#include "ui/menu_stack.h"
#include "ui/menu_store.h"

using testing::ElementsAre;
using testing::IsEmpty;

inline constexpr uint32_t BLACK = 0;
inline constexpr uint32_t RED = 0x0000FF;
inline constexpr uint32_t LIME = 0x00F700;  // pure green is the colour key
inline constexpr uint32_t BLUE = 0xFF0000;
inline constexpr uint32_t YELLOW = 0x00FFFF;
inline constexpr uint32_t CYAN = 0xFFFF00;
inline constexpr uint32_t WHITE = 0xFFFFFF;

inline void PrintTo(const uiArea& area, std::ostream* out) {
    *out << area.x << ' ' << area.y << ' ' << area.w << ' ' << area.h;
}

class MenuTest : public testing::Test, public TestMenus {
protected:
    MenuTest()
        : m_outerSink(SetMessageBoxSink([this](const CString&, const CString& text) { boxes.push_back(text); })) {
        log.Clear();
    }
    ~MenuTest() override { SetMessageBoxSink(m_outerSink); }

    // Opens a menu "M" at the screen's corner with these items.
    void OpenItems(std::string_view items) { Open("menu { name 'M' " + CString(items) + " }", "M"); }

    testing::AssertionResult Shows(CPoint point, uint32_t color, int tolerance = 2) const {
        return IsColor(screen.Pixel(point.x, point.y), color, tolerance);
    }

    LogCapture log;
    std::vector<CString> boxes;

private:
    MessageBoxSink m_outerSink;
};
