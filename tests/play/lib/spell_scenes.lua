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
-- The action bar, 908 pixels wide, stands in the middle of the screen's foot: a point on an empty button, and one on
-- its frame's left edge.
local BAR_MIDDLE = {x = 560, y = 736}
local BAR_FRAME = {x = 61, y = 720}
local POINTER_AT = {x = 200, y = 120} -- on the screen, over the ground
local DARK = 0.4 -- of the light before
local UNHURT = "Unhurt" -- how a foe looks that has all his hit points
spell_scenes.UNHURT = UNHURT
spell_scenes.START = START
local CASTS_TO_STRIKE = 4 -- a sure miss is one roll in twenty
local LEVEL = 12 -- the caster's, for every spell
local FLIGHT = 600 -- frames: a missile's, from the caster to the foe, or a strengthening's
local HEALS = 10 -- looks between two healings of a target made whole
local WOUND = 30 -- hit points: an ally so wounded shows a mending
local BROKEN_OFF = 600 -- frames after a scene is broken off: longer than any scene waits before it strikes

spell_scenes.FOE = FOE
spell_scenes.NAME = NAME

local function look(name) display.keep("scenes_" .. name) end

-- How hurt a creature looks under the pointer; nil while it is off the stage.
function spell_scenes.looks(name)
    _G.currentCharacterTooltip = ""
    Zorbelin_HoverMouseOverObject(name)
    play.frames(6)
    return (_G.currentCharacterTooltip or ""):match("\n(.+)$")
end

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

local function cast(spell, target, level)
    C:Eval(('ReallyForceSpellNamed("%s", "%s", %d)'):format(spell, target, level or LEVEL), 0)
end

-- One cast of the spell at its target, its scene played until the world is given back.
local function castAndWatch(spell, name, target, how, bright)
    local darkens = how.darkens
    cast(spell, target, how.level)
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

-- The target as he is before the spell: whole, so that any blow shows, or, for a spell that mends an ally, wounded, so
-- that the mending shows.
local function ready(target, mends)
    -- Healed again while the last blows still land: a shot still in flight, a sting still to come.
    local waited = 0
    play.waitFor(target .. " to be whole", function()
        if waited % HEALS == 0 then C:Eval(('HealToMaximum("%s")'):format(target), 0) end
        waited = waited + 1
        return spell_scenes.looks(target) == UNHURT
    end, 300)
    if not mends then return UNHURT end
    C:Eval(('InflictDamage("%s", %d, 0)'):format(target, WOUND), 0)
    return play.waitFor(target .. " to be wounded", function()
        local looks = spell_scenes.looks(target)
        return looks ~= nil and looks ~= UNHURT and looks
    end, 300)
end

-- Whether the spell has done to its target what it does: wounded or mended it, felled it, or left it unhurt.
local function struck(target, before, how)
    local looks = spell_scenes.looks(target)
    if how.fells then return looks == nil end
    if how.leavesUnhurt then return looks == before end
    return looks ~= nil and looks ~= before
end

-- A spell that stops nothing, a missile or a strengthening: cast, and seen to reach its target.
local function castAndFollow(spell, name, target, how, changed)
    cast(spell, target, how.level)
    play.frames(30)
    look(name .. "_flying")
    play.waitFor(name .. " to reach " .. target, changed, FLIGHT)
end

-- The scene of the spell, cast at the foe or at the target that `how.target` names, played to its end; one that
-- darkens the screen is seen to do so, and to show its pictures over the dark. A spell whose blows roll to hit, and
-- may all miss, is cast again, as a player would, until one strikes. One that `how.mends` mends an ally, and is seen
-- to do so on him; one that `how.flies` stops nothing while it flies, and is seen to strike. One that `how.fells` its
-- target is seen to leave none on the stage; one that `how.leavesUnhurt` does its work without a wound.
function spell_scenes.play(spell, name, how)
    how = how or {}
    local target = how.target or FOE
    local before = ready(target, how.mends)
    if how.flies then
        local function changed() return struck(target, before, how) end
        for _ = 1, how.mayMiss and CASTS_TO_STRIKE or 1 do
            if how.mayMiss then
                cast(spell, target, how.level)
                play.frames(FLIGHT / 2)
                if changed() then break end
            else
                castAndFollow(spell, name, target, how, changed)
            end
        end
        play.waitFor(name .. " to reach " .. target, changed, FLIGHT)
        look(name .. "_after")
        return
    end
    local wide = spread()
    local bright = light()
    play.waitFor("the pointer to be drawn before " .. name, pointerDrawn, 8)
    play.check(barShown(), "the action bar is not where it is looked for")
    look(name .. "_before")

    local function smitten() return struck(target, before, how) end
    for _ = 1, how.mayMiss and CASTS_TO_STRIKE or 1 do
        castAndWatch(spell, name, target, how, bright)
        if how.mayMiss and not smitten() then play.frames(30) end
        if smitten() then break end
    end
    play.waitFor(target .. " to be smitten by " .. name, smitten, 300)
    play.check(play.standsNear(NAME, START), NAME .. " walked, or is not back on the stage, after " .. name)
    play.check(math.abs(spread() - wide) < 2, "the view is not as wide as before " .. name)
    play.waitFor("the pointer to be drawn after " .. name, pointerDrawn, 8)
end

-- The scene of the spell, cast at the foe while a script holds a cut-scene, and broken off as the cut-scene ends
-- before the scene strikes: the world is given back as it was, the menus, the light and the view as wide, and the foe
-- is unhurt. A scene begun in a cut-scene stops nothing, so that the script that ends the cut-scene goes on.
function spell_scenes.breakOff(spell, name)
    ready(FOE)
    local wide = spread()
    local bright = light()
    C:Eval("StartCutSceneMode()", -1)
    play.waitFor("the cut-scene to hide the menus", function() return not barShown() end, 300)
    cast(spell, FOE)
    play.frames(60)
    look(name .. "_in_the_cut_scene")
    C:Eval("EndCutSceneMode()", -1)
    local frames = 0
    play.waitFor("the menus and the light back after " .. name .. " was broken off", function()
        frames = frames + 1
        return barShown() and light() > bright * 0.9
    end, SCENE)
    look(name .. "_broken_off")
    play.check(math.abs(spread() - wide) < 2, "the view is not as wide as before " .. name)
    -- Nothing of the scene comes after: no dark, no blow.
    for _ = 1, BROKEN_OFF / 10 do
        play.frames(10)
        play.check(light() > bright * 0.9, "the screen darkens after " .. name .. " was broken off")
    end
    play.equal(spell_scenes.looks(FOE), UNHURT, "how the foe looks after " .. name .. " was broken off")
end

-- The scene of the spell, cast at a place where no foe stands within its reach: it fizzles where its caster stands,
-- and the foe is unhurt. Most find no foe before they stop anything, and the menus never go; one that `looksFirst`
-- stops the world and hides the menus before it looks for foes, and gives them back as soon as it finds none.
local FIZZLE_WATCH = 150 -- frames: longer than a cast takes to begin its scene
function spell_scenes.fizzles(spell, name, point, looksFirst)
    ready(FOE)
    C:Eval(('ForceSpellPointNamed("%s", [%d.%d], %d)'):format(spell, point.x, point.y, LEVEL), 0)
    if looksFirst then
        play.waitFor(name .. " to stop the world and hide the menus", function() return not barShown() end, 600)
        play.waitFor(name .. " to give the menus back when it finds no foe", barShown, FIZZLE_WATCH)
    else
        for _ = 1, FIZZLE_WATCH / 10 do
            play.frames(10)
            play.check(barShown(), name .. " cast where no foe stands stopped the world")
        end
    end
    look(name .. "_fizzled")
    play.equal(spell_scenes.looks(FOE), UNHURT, "how the foe looks after " .. name .. " fizzled")
end

-- A new game whose protagonist stands before the foe.
function spell_scenes.start()
    campaign_start.newGame(NAME)
    C:CreateCreature(FOE)
    -- The whole area explored: where a scene leaves the view, no unexplored black is taken for a light not given back.
    C:Eval("Explore()", 0)
    play.frames(30)
end

-- Another creature, made beside the foe and sent to stand at the point.
function spell_scenes.place(name, point)
    C:CreateCreature(name)
    play.frames(10)
    C:Eval(('ActionOverride("%s", MoveToPoint([%d.%d]))'):format(name, point.x, point.y), 0)
    play.frames(60)
end

-- The game is given back: he walks where he is told.
function spell_scenes.walkAside()
    play.clickGround(ASIDE)
    play.waitFor(NAME .. " to walk aside", function() return play.standsNear(NAME, ASIDE) end, 20)
end

return spell_scenes
