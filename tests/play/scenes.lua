-- The campaign's spell scenes, Celestial Host and Meteor Storm Bombardment: the protagonist calls each down on a foe
-- before him. While a scene plays the world stands still, menus and all, and he does not walk when told to; the screen
-- darkens, and the foe is smitten. At the end the view is as wide as before, the pointer is drawn again, foe and
-- protagonist are back on the stage, and he walks again when told to.
-- sample: sample3
-- display
-- start: --set "Program Options" Tooltips 1 --set "Game Options" "Show Enemy Health Status" 1

local campaign_start = require "campaign_start"
local display = require "display"
local play = require "play"

local NAME = "Caller"
local FOE = "OVKFOE"
local START = campaign_start.START
local ASIDE = {x = START.x + 120, y = START.y + 48}
local SCENE = 3000 -- frames: a whole scene, with its waits
local BAR_MIDDLE = {x = 560, y = 736}
local POINTER_AT = {x = 200, y = 120} -- on the screen, over the ground
local DARK = 0.4 -- of the light before

local function look(name) display.keep("scenes_" .. name) end

-- How hurt the foe looks under the pointer; nil while it is off the stage.
local function foeLooks()
    currentCharacterTooltip = ""
    Zorbelin_HoverMouseOverObject(FOE)
    play.frames(6)
    return (currentCharacterTooltip or ""):match("\n(.+)$")
end

-- The action bar's dark middle, or the ground where it stood while the menus are hidden.
local function barShown() return display.brightness(BAR_MIDDLE.x, BAR_MIDDLE.y) < 150 end

-- The screen above the action bar, as a grid of colours.
local GRID = {}
for y = 40, 600, 70 do
    for x = 40, 980, 70 do GRID[#GRID + 1] = {x = x, y = y} end
end

local function light()
    local sum = 0
    for _, p in ipairs(GRID) do sum = sum + display.brightness(p.x, p.y) end
    return sum / #GRID
end

-- The ground about the protagonist with the view on him: the same picture at the same zoom. Creatures that idle and
-- the pointer change a few points, so most of them must agree.
local function scenery()
    Zorbelin_LookAtObjectInWorld(NAME)
    display.send("mousemove %d %d", 1000, 20)
    play.frames(40)
    local colors = {}
    for i, p in ipairs(GRID) do colors[i] = table.concat({display.color(p.x, p.y)}, ",") end
    return colors
end

local function same(a, b)
    local agreeing = 0
    for i = 1, #a do if a[i] == b[i] then agreeing = agreeing + 1 end end
    return agreeing >= #a * 0.8
end

-- Whether the pointer is drawn: the ground under it differs from the ground without it.
local function pointerDrawn()
    local function around()
        local colors = {}
        for dy = 2, 14, 4 do
            for dx = 2, 14, 4 do
                colors[#colors + 1] = table.concat({display.color(POINTER_AT.x + dx, POINTER_AT.y + dy)}, ",")
            end
        end
        return table.concat(colors, "|")
    end
    display.send("mousemove %d %d", POINTER_AT.x, POINTER_AT.y)
    play.frames(10)
    local with = around()
    display.send("mousemove %d %d", POINTER_AT.x + 300, POINTER_AT.y)
    play.frames(10)
    return with ~= around()
end

-- The scene of the spell, cast at the foe, played to its end.
local function playScene(spell, name)
    local before = play.waitFor("the foe to look at", foeLooks, 300)
    local view = scenery()
    local bright = light()
    play.check(pointerDrawn(), "the pointer is not drawn before " .. name)
    play.check(barShown(), "the action bar is not where it is looked for")
    look(name .. "_before")

    C:Eval(('ReallyForceSpellNamed("%s", "%s", 12)'):format(spell, FOE), 0)
    play.waitFor(name .. " to stop the world and hide the menus", function() return not barShown() end, 600)
    -- Nobody walks while the world stands still, and the order is not kept for later.
    play.clickGround(ASIDE)
    play.waitFor(name .. " to darken the screen", function() return light() < bright * DARK end, 900)
    look(name .. "_dark")
    local darkest = light()
    play.waitFor(name .. " to show its pictures over the dark", function()
        look(name .. "_playing")
        return light() > darkest + 4
    end, SCENE)
    play.waitFor(name .. " to give the menus back", barShown, SCENE)
    play.waitFor("the light to come back after " .. name, function() return light() > bright * 0.9 end, 600)
    look(name .. "_after")

    play.waitFor("the foe to be smitten by " .. name, function()
        local looks = foeLooks()
        return looks ~= nil and looks ~= before
    end, 300)
    play.check(play.standsNear(NAME, START), NAME .. " walked, or is not back on the stage, after " .. name)
    play.check(same(scenery(), view), "the view is not as wide as before " .. name)
    play.check(pointerDrawn(), "the pointer is not drawn after " .. name)
end

campaign_start.newGame(NAME)
C:CreateCreature(FOE)
play.frames(30)

playScene("SPWI919", "celestial_host")
playScene("SPWI918", "meteor_storm")

-- The game is given back: he walks where he is told.
play.clickGround(ASIDE)
play.waitFor(NAME .. " to walk aside", function() return play.standsNear(NAME, ASIDE) end, 20)

play.quit()
