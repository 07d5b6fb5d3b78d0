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

return menus
