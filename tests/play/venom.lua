-- Venom in the cellar's fight, by clicks: as the vermin come out, the fighter takes up the adder's tooth from his
-- quick-weapon button and bites a rat with it, and the venom hurts the rat once a second, each time in the message
-- log and in the figures that float over it.
-- display

local display = require "display"
local menus = require "menus"
local play = require "play"
local quest = require "quest"

local PATIENCE = 1800 -- frames: a fight of some rounds
local FIGHTER = 0 -- the portrait slot
local BLADE = "Adder's tooth"
local TICKS_PER_SECOND = 15
local LAIR = {x = 540, y = 560} -- before the vermin's hole, in the cellar's near room

-- The log's lines without their colours.
local function messages() return ((worldMessageBoxText or ""):gsub("%^0x" .. ("%x"):rep(8), ""):gsub("%^%-", "")) end

-- The foes run about and may leave the view, so each is looked for before it is clicked.
local function clickOn(name) play.clickOn(name, true) end
local clickGround = play.clickGround

local function choose(slot)
    Zorbelin_OnPortraitLClick(slot)
    play.frames(2)
end

-- The action bar's button whose tooltip names this, for whoever is chosen.
local function actionBarButton(what)
    return play.waitFor("the button of " .. what, function()
        for slot = 0, 11 do
            local text = actionBarTooltip and actionBarTooltip[slot]
            if text and text:find(what, 1, true) then return "actionBar" .. slot end
        end
    end)
end

-- How many lines of the log have this text.
local function linesWith(text)
    local count = 0
    for line in messages():gmatch("[^\n]+") do
        if line:find(text, 1, true) then count = count + 1 end
    end
    return count
end

-- Into the cellar and through the door, and all of them up to the hole, where the vermin come out.
quest.begin()
quest.travel("the cellar")
game:SelectAll()
play.clickOn("CELLDOOR")
play.frames(240)
game:SelectAll()
clickGround(LAIR)
play.waitFor("the vermin", function() return Zorbelin_GetScriptVarInt("CellarVermin") == 1 end, PATIENCE)
play.frames(30)
display.keep("venom_vermin")

-- The fighter takes the venomous blade and bites a rat with it.
choose(FIGHTER)
menus.click(actionBarButton(BLADE))
play.frames(10)
clickOn("giantrat")

-- Each second of the venom is a line of its own, a second after the one before. The fighter may miss at first.
local VENOM = "Giant rat: Hit by Brann for 1"
local times, seen = {}, 0
play.waitFor("the venom's seconds", function()
    local now = linesWith(VENOM)
    if now > seen then
        for _ = seen + 1, now do times[#times + 1] = timer:GetCurrentTime() end
        seen = now
        if #times == 2 then display.keep("venom_second") end
    end
    -- Three seconds in a row, whatever blows fall between them.
    local function secondAfter(index)
        for next = index + 1, #times do
            if math.abs(times[next] - times[index] - TICKS_PER_SECOND) <= 1 then return next end
        end
    end
    for first = 1, #times do
        local second = secondAfter(first)
        if second and secondAfter(second) then return true end
    end
end, 3 * PATIENCE)
display.keep("venom_seconds")
play.quit()
