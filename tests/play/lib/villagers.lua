-- Talking with the village's folk by clicks: the talk button and a click on the one to talk to, the replies on offer
-- by their text, and a click on one of them.

local menus = require "menus"
local play = require "play"

local villagers = {}

local PATIENCE = 2400 -- frames: a walk round the garden wall

-- The replies on offer, by their text.
function villagers.replies()
    local texts = {}
    for _, choice in ipairs(_G.worldPlayerDialogChoices or {}) do texts[#texts + 1] = choice.text end
    return texts
end

-- The reply's whole line, numbered as the panel shows it, or nil.
function villagers.offered(text)
    for _, reply in ipairs(villagers.replies()) do
        if reply:find(text, 1, true) then return reply end
    end
end

-- The member in that portrait slot goes up to the one of that script name, and they talk.
function villagers.talk(slot, name)
    play.choose(slot)
    menus.click("actionBar0") -- talk
    play.clickOn(name, true)
    play.waitFor("the talk with " .. name, function() return Zorbelin_GetCurrentScreenName() == "WORLD_DIALOG" end,
        PATIENCE)
    menus.waitForTop("WORLD_DIALOG")
end

-- A click on the reply, and the talk goes on from it: the panel shows the next replies, or none.
function villagers.answer(text)
    menus.select(play.waitFor("the reply " .. text, function() return villagers.offered(text) end))
    play.waitFor("the talk to go on from " .. text, function()
        return Zorbelin_GetCurrentScreenName() ~= "WORLD_DIALOG" or not villagers.offered(text)
    end)
    play.frames(5)
end

-- For a few frames after a talk has closed, the world does not yet look under the pointer: a look there finds no one
-- even where one stands.
local WORLD_TAKES_THE_POINTER = 12 -- frames

-- The last reply, and the world again.
function villagers.leave(text)
    villagers.answer(text)
    menus.waitForTop("WORLD_ACTIONBAR")
    play.frames(WORLD_TAKES_THE_POINTER)
end

-- The message log's text, without its colours.
function villagers.said(text)
    return (_G.worldMessageBoxText or ""):gsub("%^0x" .. ("%x"):rep(8), ""):gsub("%^%-", ""):find(text, 1, true) ~= nil
end

return villagers
