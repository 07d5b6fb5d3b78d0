#include "screens/front/slot_list.h"

#include <algorithm>

#include "foundation/files.h"
#include "foundation/lua.h"
#include "video/bitmap.h"
#include "video/vid_mode.h"
#include "world/game/game.h"
#include "world/game/globals.h"

namespace {

constexpr const char* GLOBAL = "gameSaves";
constexpr const char* NO_NAME = "default";

// The menus' own order, when they have one.
void RunSortSaves() {
    if (LuaHasFunction("sortSaves")) LuaCall("sortSaves");
}

bool DrawPicture(CResBitmap* picture, const CRect& rect, const CRect& clip) {
    return picture && picture->RenderScaled(rect, clip);
}

}  // namespace

CSaveSlotList::~CSaveSlotList() { m_slots.clear(); }

void CSaveSlotList::Refresh(const CStringList& names, const CString& root, bool importing,
                            const std::function<void(LuaTable&)>& describe) {
    Free();
    LuaTable saves = LuaTable::NewGlobal(GLOBAL);
    LuaTable files = saves.NewTable("files");
    for (const CString& name : names) {
        if (name == NO_NAME) continue;
        const CString slotName = importing ? CString(FileNameOf(name)) : name;
        const CString path = importing ? name : JoinPath(root, name);
        std::unique_ptr<CSaveGameSlot> slot = Game().BuildGameSlot(slotName, path, importing);
        if (!slot) continue;
        const int index = Count();
        {
            const LuaStackGuard guard;
            Game().PushGameSlot(*slot, index);
            files.Set(index + 1, LuaTable::OnTop());
        }
        m_slots.push_back(std::move(slot));
    }
    if (describe) describe(saves);
    RunSortSaves();
}

void CSaveSlotList::AddBlank() { m_slots.push_back(std::make_unique<CSaveGameSlot>()); }

void CSaveSlotList::Free() {
    // The table first, so that nothing in Lua outlives the pictures.
    if (g_lua) LuaTable::NewGlobal(GLOBAL).NewTable("files");
    m_slots.clear();
}

const CSaveGameSlot* CSaveSlotList::At(int index) const {
    return index >= 0 && index < Count() ? m_slots[index].get() : nullptr;
}

int CSaveSlotList::ClampTop(int top) const { return std::max(0, std::min(top, Count() - GAME_SLOTS)); }

bool CSaveSlotList::DrawScreenShot(int index, const CRect& rect, const CRect& clip) const {
    const CSaveGameSlot* slot = At(index);
    return slot && DrawPicture(slot->m_screenshot.get(), rect, clip);
}

bool CSaveSlotList::DrawPortrait(int portrait, int index, const CRect& rect, const CRect& clip) const {
    const CSaveGameSlot* slot = At(index);
    if (!slot || portrait < 0 || portrait >= MAX_PARTY_SIZE) return false;
    return DrawPicture(slot->m_portraits[portrait].get(), rect, clip);
}
