-- A talk with one of the village's people, by clicks: a member is chosen, the talk button pressed and the person
-- clicked; the replies on offer are read and one clicked, as the dialogue panel lists them. And what the screen shows
-- of it: the lines in the message box, and how lit the view is.

local display = require "display"
local menus = require "menus"
local play = require "play"

local talk = {}

local PATIENCE = 1800 -- frames: a walk across the village

function talk.said(text) return (_G.worldMessageBoxText or ""):find(text, 1, true) ~= nil end

-- The replies on offer, by their text.
function talk.replies()
    local texts = {}
    for _, choice in ipairs(_G.worldPlayerDialogChoices or {}) do texts[#texts + 1] = choice.text end
    return texts
end

function talk.offered(text)
    for _, reply in ipairs(talk.replies()) do
        if reply:find(text, 1, true) then return reply end
    end
end

function talk.answer(text)
    menus.select(play.waitFor("the reply " .. text, function() return talk.offered(text) end))
end

-- The member in that portrait slot walks up to the one of that name and talks.
function talk.to(name, slot)
    play.choose(slot)
    menus.click("actionBar0") -- talk
    play.clickOn(name, true)
    play.waitFor("the talk", function() return Zorbelin_GetCurrentScreenName() == "WORLD_DIALOG" end, PATIENCE)
    menus.waitForTop("WORLD_DIALOG")
end

-- Until the panel goes and the world's action bar is back.
function talk.over() menus.waitForTop("WORLD_ACTIONBAR") end

-- Where the pointer rests on a named thing, on the screen.
function talk.screenPointOf(name)
    Zorbelin_HoverMouseOverObject(name)
    play.frames(2)
    local x, y = Zorbelin_GetMousePosition()
    return {x = x, y = y}
end

-- How many points of a ring round the middle of the screen are lit. The pointer and the chosen ones' circles are
-- drawn over a black screen too, so none of them lies in the middle.
local RING = {{300, 200}, {512, 200}, {724, 200}, {300, 384}, {724, 384}, {300, 560}, {512, 560}, {724, 560}}
function talk.litPoints()
    local count = 0
    for _, point in ipairs(RING) do
        if display.brightness(point[1], point[2]) > 40 then count = count + 1 end
    end
    return count
end

-- The mean brightness of the ring's points.
function talk.brightness()
    local sum = 0
    for _, point in ipairs(RING) do sum = sum + display.brightness(point[1], point[2]) end
    return sum / #RING
end

return talk
