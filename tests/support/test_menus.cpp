#include "support/test_menus.h"

#include "res/res_text.h"
#include "ui/draw/draw_menus.h"
#include "ui/menu_source.h"
#include "ui/menu_stack.h"
#include "ui/menu_store.h"
#include "video/draw.h"
#include "video/font.h"

namespace {

constexpr const char* NOTES_SCRIPT = R"(
    local notes = {}
    function note(...)
        local words = table.pack(...)
        for i = 1, words.n do words[i] = tostring(words[i]) end
        notes[#notes + 1] = table.concat(words, " ")
    end
    function takeNotes()
        local all = table.concat(notes, ", ")
        notes = {}
        return all
    end
)";

Bytes BlockFont() {
    constexpr int CHARACTERS = 255;
    const Image block(TestMenus::LETTER.cx, TestMenus::LETTER.cy, OPAQUE_WHITE);
    return WriteBam({.frames = {{block, {0, TestMenus::LETTER.cy}}},
                     .sequences = std::vector<std::vector<uint16_t>>(CHARACTERS, {0})});
}

}  // namespace

TestMenus::TestMenus(CSize screenSize) : screen(screenSize) {
    for (const char* font : {"NORMAL.bam", "TOOLTIP.bam", "BOOKMANI.bam"}) game.AddResource(font, BlockFont());
    game.Mount();
    LuaRun(NOTES_SCRIPT);
    uiInit(host);
}

TestMenus::~TestMenus() {
    uiShutdown();
    fontUnloadAll();
}

CString TestMenus::Load(std::string_view text) {
    TestInstallation::Put(FILE_PATH, text);
    dimmScanOverrides();
    CResText* source = dimmGet<CResText, RES_MENU>("UI");
    dimmDump(source);
    return uiLoadMenu(source);
}

void TestMenus::Open(std::string_view text, const char* name) {
    EXPECT_EQ(Load(text), "");
    EXPECT_TRUE(uiPush(name));
}

void TestMenus::Draw(int frames) {
    while (frames-- > 0) {
        DrawClear();
        uiDrawMenuStack();
    }
}

uiItem& TestMenus::Item(const char* name) {
    uiItem* item = uiFindItem(name);
    ENGINE_ASSERT(item, name);
    return *item;
}

CString TestMenus::Stack() {
    CString names;
    for (int i = 0; const uiMenu* menu = getStackMenu(i); ++i) names += CString(i > 0 ? " " : "") + menu->name;
    return names;
}

CString TestMenus::Eval(std::string_view expression) {
    EXPECT_TRUE(LuaRun("evaluated = tostring(" + CString(expression) + ")")) << expression;
    return LuaGetGlobal<CString>("evaluated");
}

CString TestMenus::TakeLuaNotes() { return Eval("takeNotes()"); }

void TestMenus::AddBam(const CResRef& name, CSize size, const std::vector<uint32_t>& colors) {
    AnimationArt art;
    for (const uint32_t color : colors) art.frames.push_back({Image(size.cx, size.cy, color | ALPHA_MASK), {}});
    dimmServiceFromMemory(name, RES_BAM, WriteBam(art));
}
