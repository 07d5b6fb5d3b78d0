-- The priest's wand by clicks, in the village: each use calls up an alder warden where it points, on the party's
-- side; the rule tables let three be about at once, so the fourth use is refused with a line in the log; and a
-- minute later the wardens are gone again.
-- display
-- start: --set "Program Options" Tooltips 1

local display = require "display"
local menus = require "menus"
local play = require "play"
local quest = require "quest"

local PRIEST = 3 -- the portrait slot
local WAND = "Wand of the alder warden"
local WARDEN = "Alder warden"
local TOO_MANY = "Too many creatures are summoned."
local LIMIT = 3
-- World points beside the party's start, in the village.
local PLACES = {{x = 520, y = 660}, {x = 620, y = 700}, {x = 720, y = 660}, {x = 520, y = 500}}
local MINUTE = 60 * 15 -- game ticks

local function messages() return ((worldMessageBoxText or ""):gsub("%^0x" .. ("%x"):rep(8), ""):gsub("%^%-", "")) end
local function said(text) return messages():find(text, 1, true) ~= nil end

-- Who the tooltip beside the pointer names, once the pointer has rested on a world point.
local function whoIsAt(point)
    currentCharacterTooltip = ""
    Zorbelin_HoverMouseOver(point.x, point.y)
    play.frames(6)
    return (currentCharacterTooltip or ""):match("^[^\n]*")
end

-- A warden stands about the point: it may have stepped aside to a free square.
local function wardenNear(point)
    for dy = -24, 24, 12 do
        for dx = -32, 32, 16 do
            if whoIsAt({x = point.x + dx, y = point.y + dy}) == WARDEN then return true end
        end
    end
    return false
end

local function wandButton()
    return play.waitFor("the button of the wand", function()
        for slot = 0, 11 do
            local text = actionBarTooltip and actionBarTooltip[slot]
            if text and text:find(WAND, 1, true) then return "actionBar" .. slot end
        end
    end)
end

local function useTheWandAt(point)
    Zorbelin_OnPortraitLClick(PRIEST)
    play.frames(2)
    menus.click(wandButton())
    Zorbelin_HoverMouseOver(point.x, point.y)
    play.frames(2)
    Zorbelin_ClickWorldAt(point.x, point.y)
    play.frames(90)
end

quest.begin()
local start = timer:GetCurrentTime()
for called = 1, LIMIT do
    useTheWandAt(PLACES[called])
    play.waitFor("warden " .. called, function() return wardenNear(PLACES[called]) end, 20)
end
display.keep("summoning_wardens")
play.check(not said(TOO_MANY), "the limit was reached before the third warden")

-- The fourth is one too many.
useTheWandAt(PLACES[LIMIT + 1])
play.waitFor("the refusal", function() return said(TOO_MANY) end, 300)
play.check(not wardenNear(PLACES[LIMIT + 1]), "a fourth warden came")
display.keep("summoning_limit")

-- They go back to their trees once their minute is up.
play.waitFor("the minute to pass", function() return timer:GetCurrentTime() > start + MINUTE + 60 end, 3 * MINUTE)
play.frames(30)
for called = 1, LIMIT do play.check(not wardenNear(PLACES[called]), "warden " .. called .. " is still there") end
display.keep("summoning_gone")
play.quit()
