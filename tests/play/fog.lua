-- The grove's fog. The party goes over the world map to the grove, and steps down into the hollow in its south-east,
-- whose script brings the fog that the grove's weather brings by itself now and then: a pale veil drifts in over the
-- whole place and thickens, so that the green of the grass and the trees fades towards grey. The same script stills
-- the rustling in the undergrowth, while the night's breeze goes on: a quick save keeps the grove's ambient sounds so,
-- and the rustling, a set of two sounds, without the looping flag that its area file gave it; and the glimmer over
-- the hollow, stopped and with the figures' palette for its colours. Then the fog that a global chooses, which wells up
-- at the hollow alone and spreads from there.
-- display
-- start: --set "Program Options" Tooltips 1

local display = require "display"
local grove = require "grove"
local menus = require "menus"
local play = require "play"
local saved = require "saved_game"

local BY_THE_HOLLOW = {x = 760, y = 500}
local HOLLOW = {x = 840, y = 560}

-- How pale it is: the mean brightness over the grid that `display.greenness` looks at.
local function paleness()
    local sum, count = 0, 0
    for y = 40, 640, 40 do
        for x = 40, 880, 40 do
            sum, count = sum + display.brightness(x, y), count + 1
        end
    end
    return sum / count
end

grove.reach()
grove.walkTo(BY_THE_HOLLOW)
display.keep("fog_clear")
play.equal(Zorbelin_GetScriptVarInt("GroveMist"), 0, "the mist before the hollow")

grove.walkTo(HOLLOW)
play.waitFor("the hollow's script", function() return Zorbelin_GetScriptVarInt("GroveMist") == 1 end, 300)
-- The veil comes in from the edges of the simulation's field, which reaches far beyond the grove, and settles: it takes
-- from some seconds to a minute or more, as the gusts blow.
local clear, clearLight = display.greenness(), paleness()
play.waitFor("the fog", function()
    play.frames(30)
    return display.greenness() < clear * 0.85 and paleness() > clearLight * 1.2
end, 200)
display.keep("fog_thick")
-- It drifts, thinner here and thicker there, but a while on it still veils the grove.
play.frames(120)
play.check(paleness() > clearLight * 1.1, ("the fog is gone: paleness %d, before it %d"):format(paleness(), clearLight))
display.keep("fog_later")

-- The grove's ambient sounds, as the quick save holds them: each record begins with its name, and has its flags 144
-- bytes on.
local ACTIVE, LOOPING, EVERYWHERE, RANDOM_ORDER = 1, 2, 4, 8
menus.press("q")
play.waitFor("the quick save", function() return (_G.worldMessageBoxText or ""):find("Game saved.", 1, true) end)
local area = play.check(saved.resource(play.home("save/000000001-Quicksave"), "GROVE.ARE"), "no grove in the save")
local function flagsOf(name)
    local at = play.check(area:find(name .. "\0", 1, true), "no ambient sound " .. name)
    return saved.word(area, at + 144)
end
play.equal(flagsOf("Rustle"), RANDOM_ORDER, "the rustling's flags")
play.equal(flagsOf("Breeze"), ACTIVE + LOOPING + EVERYWHERE, "the breeze's flags")
-- And the glimmer over the hollow, a static animation: its flags 52 bytes into its record, its palette at 64.
local SHOWN, BLENDED, FROZEN, OWN_PALETTE = 1, 2, 8, 0x400
local glimmer = play.check(area:find("Glimmer\0", 1, true), "no glimmer")
play.equal(saved.word(area, glimmer + 52), SHOWN + BLENDED + FROZEN + OWN_PALETTE, "the glimmer's flags")
play.equal(area:sub(glimmer + 64, glimmer + 71), "MPALETTE", "the glimmer's palette")

-- ---- The fog that a global chooses: one that wells up at the hollow alone, where the party stands, and spreads from
-- there over the grove.
local POINT_FOG = 5 -- its row of the fog tables
local WELLED_UP = 1.8 -- as bright about the hollow as over the rest of the grove, and more
local SPREAD = 25 -- brighter over the rest of the grove than as it began
local at = play.screenPointOf("fighter")
local function brightness(within)
    local sum, count = 0, 0
    for y = 40, 640, 20 do
        for x = 40, 880, 20 do
            local near = math.abs(x - at.x) <= 120 and math.abs(y - at.y) <= 80
            local far = math.abs(x - at.x) > 350 or math.abs(y - at.y) > 250
            if (within and near) or (not within and far) then
                sum, count = sum + display.brightness(x, y), count + 1
            end
        end
    end
    return sum / math.max(count, 1)
end
C:Eval(('SetGlobal("FOG_TYPE","GLOBAL",%d)'):format(POINT_FOG), 0)
C:Eval("Weather(3)", 0)
play.frames(2)
local farAtFirst = brightness(false)
play.waitFor("the fog to well up at the hollow", function()
    play.frames(10)
    return brightness(true) > brightness(false) * WELLED_UP
end, 60)
display.keep("fog_from_the_hollow")
play.waitFor("the fog to spread from the hollow", function()
    play.frames(20)
    return brightness(false) > farAtFirst + SPREAD
end, 60)
play.quit()
