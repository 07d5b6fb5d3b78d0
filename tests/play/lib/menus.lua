-- Working the menus through the engine's own emulated input. Each action waits until it has taken effect.

local play = require "play"

local menus = {}

-- The named item of an open menu, once there is one.
function menus.item(name)
    return play.waitFor("the item " .. name, function() return Zorbelin_GetMenuItemByName(name) end)
end

function menus.waitForTop(name)
    local ok, message = pcall(play.waitFor, "the menu " .. name, function() return Zorbelin_GetCurrentScreenName() == name end)
    if not ok then error(message .. ", with " .. Zorbelin_GetCurrentScreenName() .. " on top", 2) end
    play.frames() -- a list knows its rows once it has been drawn
end

function menus.waitForText(text)
    return play.waitFor(("the text %q"):format(text), function() return Zorbelin_FindItemWithText(text) end)
end

function menus.click(name)
    Zorbelin_ClickItem(menus.item(name))
    play.frames()
end

-- The row of a list that shows this text.
function menus.select(text)
    Zorbelin_SelectListItem(text)
    play.frames()
end

-- "escape", "space" or a letter.
function menus.press(key)
    Zorbelin_PressKeyboardButton(key)
    play.frames()
end

-- Clicks that button of the escape menu, which refuses: the popup's text and its string reference, once the popup is
-- closed and the world screen back on top.
function menus.refusedFromEscape(button)
    local display = require "display"
    display.send("key Escape")
    menus.waitForTop("ESC_MENU")
    menus.click(button)
    menus.waitForTop("POPUP_INFO")
    local strref = tonumber(_G.TEXT_popup_info) or -1
    local why = Zorbelin_FetchString(strref)
    menus.click("popupInfoDone")
    play.waitFor("the popup to close", function() return Zorbelin_GetCurrentScreenName() ~= "POPUP_INFO" end, 300)
    if Zorbelin_IsMenuOnStack("ESC_MENU") then display.send("key Escape") end
    menus.waitForTop("WORLD_ACTIONBAR")
    return why, strref
end

return menus
