-- The folk and the beasts of the crossroads, each drawn as a figure of a kind of its own, met by clicks: the party
-- travels there from the village and walks up to the sign. The wayfarer who rests there, the cow at graze, the hen,
-- the hare and the crow are seen, each stirring as the frames go by, the hen, the hare and the crow getting about;
-- then the party goes up the track, where two wolves, the bear, the boar and a brigand turn on it, strike and fall,
-- and are down for good.
-- display
-- start: --set "Program Options" Tooltips 1 --set "Game Options" "Extra Combat Info" 1

local crossroads = require "crossroads"
local display = require "display"
local menus = require "menus"
local play = require "play"

local PATIENCE = 1800 -- frames: a walk across a place
local FIGHTER = 0 -- portrait slot
local UP_THE_TRACK = {x = 600, y = 240}
local BOX = 120 -- pixels: what is looked at about a figure in the middle of the view

local function messages() return _G.worldMessageBoxText or "" end

-- The picture about the middle of the view, where the one looked at is.
local function middle()
    local width, height = Zorbelin_GetScreenSize()
    return table.concat(display.rows(math.floor((width - BOX) / 2), math.floor((height - BOX) / 2), BOX, BOX))
end

-- Whether the picture about one changes as the frames go by, with the view kept on it. A grazing beast may keep still
-- for some seconds before it steps on.
local function stirs(name)
    Zorbelin_LookAtObjectInWorld(name)
    play.frames(3)
    local first = middle()
    for _ = 1, 90 do
        play.frames(6)
        Zorbelin_LookAtObjectInWorld(name)
        play.frames(1)
        if middle() ~= first then return true end
    end
    return false
end

crossroads.reach()

-- Those who do not fight. The wayfarer faces the way he was made to, and the cow keeps her place.
local FOLK = {
    {name = "wayfarer", shown = "Wayfarer", at = {x = 626, y = 452}},
    {name = "cow", shown = "Cow", at = {x = 360, y = 330}},
    {name = "hen", shown = "Hen", at = {x = 430, y = 372}, roams = true},
    {name = "cxhare", shown = "Brown hare", at = {x = 470, y = 450}, roams = true},
}
for _, one in ipairs(FOLK) do
    Zorbelin_LookAtObjectInWorld(one.name)
    play.frames(10)
    display.keep("figures_" .. one.name)
    play.check(stirs(one.name), "the " .. one.name .. " is drawn and stirs")
    if not one.roams then
        play.check(play.standsNear(one.shown, one.at), "the " .. one.name .. " stands at her place")
    end
end
-- The crow flies to and fro over the road, high above its shadowless place.
Zorbelin_LookAtObjectInWorld("crow")
play.frames(10)
display.keep("figures_crow")
play.check(stirs("crow"), "the crow is drawn and flies")

-- Up the track, where the wild ones keep: they turn on the party as it comes near. The fighter is sent at whichever
-- stands, again whenever he has stopped.
local BEASTS = {{name = "wolf", shown = "Grey wolf"}, {name = "blkwolf", shown = "Black wolf"},
                {name = "bear", shown = "Brown bear"}, {name = "boar", shown = "Wild boar"},
                {name = "brigand", shown = "Brigand"}}
local function fallen(beast) return Zorbelin_GetScriptVarInt(beast.name .. "_Dead_Kaputz") end
local function allFallen()
    for _, beast in ipairs(BEASTS) do
        if fallen(beast) < 1 then return false end
    end
    return true
end
local function rollsBy(name)
    local n = 0
    for _ in messages():gmatch(name .. "[^\n]*Roll:%d+") do n = n + 1 end
    return n
end

-- Whether the tooltip names the one under the pointer, put on it.
local function named(beast)
    _G.currentCharacterTooltip = ""
    Zorbelin_HoverMouseOverObject(beast.name)
    play.frames(6)
    return (_G.currentCharacterTooltip or ""):find(beast.shown, 1, true) == 1
end
for _, beast in ipairs(BEASTS) do
    Zorbelin_LookAtObjectInWorld(beast.name)
    play.frames(3)
    play.check(named(beast), "the " .. beast.name .. " stands up the track")
end

_G.worldMessageBoxText = ""
play.clickGround(UP_THE_TRACK)
local looked = {}
local waited = 0
play.waitFor("the wild ones to fall", function()
    waited = waited + 1
    if Zorbelin_GetMenuItemByName("containerClose") then menus.click("containerClose") end
    if waited % 200 == 1 then
        for _, beast in ipairs(BEASTS) do
            if fallen(beast) < 1 then
                play.choose(FIGHTER)
                play.clickOn(beast.name, true)
                break
            end
        end
    end
    for _, beast in ipairs(BEASTS) do
        if not looked[beast.name] and rollsBy(beast.shown) > 0 then
            looked[beast.name] = true
            Zorbelin_LookAtObjectInWorld(beast.name)
            play.frames(2)
            display.keep("figures_" .. beast.name .. "_strikes")
        end
    end
    return allFallen()
end, 3 * PATIENCE)

for _, beast in ipairs(BEASTS) do
    play.check(rollsBy(beast.shown) > 0, "the " .. beast.name .. " struck")
    play.equal(fallen(beast), 1, "the " .. beast.name .. "'s fall")
end
-- Once they are down the pointer, which names only those who stand, passes over them.
play.frames(60)
for _, beast in ipairs(BEASTS) do
    Zorbelin_LookAtObjectInWorld(beast.name)
    play.frames(10)
    display.keep("figures_" .. beast.name .. "_fallen")
    play.check(not named(beast), "the " .. beast.name .. " is down")
end
play.quit()
