-- The campaign's spell scenes as a player sees them: a spell cast at a foe, whose scene stops the world and hides the
-- menus, smites the foe and gives everything back: the menus, the light, the view as wide as before, the pointer, the
-- creatures on the stage and the caster's walk.
local campaign_start = require "campaign_start"
local display = require "display"
local play = require "play"

local spell_scenes = {}

local NAME = "Caller"
local FOE = "OVKFOE"
local START = campaign_start.START
local ASIDE = {x = START.x + 120, y = START.y + 48}
local SCENE = 3000 -- frames: a whole scene, with its waits
local BAR_MIDDLE = {x = 560, y = 736}
local BAR_FRAME = {x = 117, y = 720}
local POINTER_AT = {x = 200, y = 120} -- on the screen, over the ground
local DARK = 0.4 -- of the light before
local UNHURT = "Unhurt" -- how a foe looks that has all his hit points
spell_scenes.UNHURT = UNHURT
spell_scenes.START = START
local CASTS_TO_STRIKE = 4 -- a sure miss is one roll in twenty

local function look(name) display.keep("scenes_" .. name) end

-- How hurt a creature looks under the pointer; nil while it is off the stage.
function spell_scenes.looks(name)
    currentCharacterTooltip = ""
    Zorbelin_HoverMouseOverObject(name)
    play.frames(6)
    return (currentCharacterTooltip or ""):match("\n(.+)$")
end

local function foeLooks() return spell_scenes.looks(FOE) end

-- The action bar's dark middle within its golden frame, or the ground where it stood while the menus are hidden, or
-- a screen gone black.
local function barShown()
    return display.brightness(BAR_MIDDLE.x, BAR_MIDDLE.y) < 150 and display.brightness(BAR_FRAME.x, BAR_FRAME.y) > 300
end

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

-- How far apart foe and protagonist stand on the screen, which the zoom alone changes: the pointer is put on each.
local function spread()
    local function at(name)
        Zorbelin_HoverMouseOverObject(name)
        play.frames(3)
        return Zorbelin_GetMousePosition()
    end
    local fx, fy = at(FOE)
    local px, py = at(NAME)
    return math.sqrt((fx - px) ^ 2 + (fy - py) ^ 2)
end

-- Whether the pointer is drawn: the ground about it differs from the ground without it. Its shape, an arrow or a ring,
-- depends on what lies under it, and while a tooltip lingers there is none.
local function pointerDrawn()
    local function around()
        local colors = {}
        for dy = -12, 16, 2 do
            for dx = -12, 16, 2 do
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

-- One cast of the spell at the foe, its scene played until the world is given back.
local function castAndWatch(spell, name, darkens, bright)
    C:Eval(('ReallyForceSpellNamed("%s", "%s", 12)'):format(spell, FOE), 0)
    play.waitFor(name .. " to stop the world and hide the menus", function() return not barShown() end, 600)
    -- Nobody walks while the world stands still, and the order is not kept for later.
    play.clickGround(ASIDE)
    if darkens then
        play.waitFor(name .. " to darken the screen", function() return light() < bright * DARK end, 900)
        look(name .. "_dark")
        local darkest = light()
        play.waitFor(name .. " to show its pictures over the dark", function()
            look(name .. "_playing")
            return light() > darkest + 4
        end, SCENE)
    else
        play.frames(60)
        look(name .. "_playing")
    end
    play.waitFor(name .. " to give the menus back", barShown, SCENE)
    play.waitFor("the light to come back after " .. name, function() return light() > bright * 0.9 end, 600)
    look(name .. "_after")
end

-- The scene of the spell, cast at the foe, played to its end; one that darkens the screen is seen to do so, and to
-- show its pictures over the dark. A spell whose blows roll to hit, and may all miss, is cast again, as a player
-- would, until one strikes.
function spell_scenes.play(spell, name, how)
    how = how or {}
    -- Whole again, so that any blow shows.
    C:Eval(('HealToMaximum("%s")'):format(FOE), 0)
    local before = play.waitFor("the foe to be whole", function() return foeLooks() == UNHURT and UNHURT end, 300)
    local wide = spread()
    local bright = light()
    play.waitFor("the pointer to be drawn before " .. name, pointerDrawn, 8)
    play.check(barShown(), "the action bar is not where it is looked for")
    look(name .. "_before")

    local function smitten()
        local looks = foeLooks()
        return looks ~= nil and looks ~= before
    end
    for _ = 1, how.mayMiss and CASTS_TO_STRIKE or 1 do
        castAndWatch(spell, name, how.darkens, bright)
        if how.mayMiss and not smitten() then play.frames(30) end
        if smitten() then break end
    end
    play.waitFor("the foe to be smitten by " .. name, smitten, 300)
    play.check(play.standsNear(NAME, START), NAME .. " walked, or is not back on the stage, after " .. name)
    play.check(math.abs(spread() - wide) < 2, "the view is not as wide as before " .. name)
    play.waitFor("the pointer to be drawn after " .. name, pointerDrawn, 8)
end

-- A new game whose protagonist stands before the foe.
function spell_scenes.start()
    campaign_start.newGame(NAME)
    C:CreateCreature(FOE)
    play.frames(30)
end

-- The game is given back: he walks where he is told.
function spell_scenes.walkAside()
    play.clickGround(ASIDE)
    play.waitFor(NAME .. " to walk aside", function() return play.standsNear(NAME, ASIDE) end, 20)
end

return spell_scenes
