-- Speak with Dead, in the campaign: its shadow spirals in on whom it is cast at. At the foe, whose kind cannot be
-- opened to talk, it fizzles in a pale glow; at a lingering soul it lends the soul the tongue to answer, without a
-- fizzle; and cast at the soul again while that soul answers, it fizzles too.
-- sample: sample3
-- display

local display = require "display"
local play = require "play"
local spell_scenes = require "spell_scenes"

local SPELL, SOUL = "BOSPEAK", "BOSOUL"
local START = spell_scenes.START
local VIEW = {x = 0, y = 0, width = 900, height = 700} -- left of the portraits and above the action bar
local SPIRAL = 400 -- frames: the shadow's spiral, its fading out, and the fizzle's glow, with room to spare
local GLOW = 30 -- pale pixels more than the ground's, of every other one along the rows: the fizzle's glow
local LASTS = 3 -- looks, five frames apart, that see the glow: it grows for some seventy frames

-- The pale pixels of the view, of every other one along the rows; the fizzle's glow has a pale core that grows.
local function pale()
    local count = 0
    for _, row in ipairs(display.rows(VIEW.x, VIEW.y, VIEW.width, VIEW.height)) do
        for at = 1, #row - 3, 8 do
            local blue, green, red = row:byte(at, at + 2)
            if red > 200 and green > 200 and blue > 215 then count = count + 1 end
        end
    end
    return count
end

-- The game's own mark that a soul answers, which the shadow sets.
local function speaking() return Zorbelin_GetScriptVarInt("Speak_with_Dead") end

-- Whether the spell, cast at the target, fizzles within its spiral's time: a glow that lasts, not a pale flash that
-- one look sees.
local function fizzlesAt(target)
    local ground = pale()
    local function glows() return pale() > ground + GLOW end
    C:Eval(('ReallyForceSpellNamed("%s", "%s", 12)'):format(SPELL, target), 0)
    local lasting = 0
    for _ = 1, SPIRAL / 5 do
        play.frames(5)
        lasting = glows() and lasting + 1 or 0
        if lasting == LASTS then
            display.keep("speak_with_dead_fizzle")
            play.waitFor("the fizzle to go", function() return not glows() end, SPIRAL)
            return true
        end
    end
    return false
end

spell_scenes.start()
spell_scenes.place(SOUL, {x = START.x + 60, y = START.y + 40})
play.check(fizzlesAt(spell_scenes.FOE), "the shadow does not fizzle at the foe")
play.equal(speaking(), 0, "the game's mark of a soul that answers, after the fizzle at the foe")
play.check(not fizzlesAt(SOUL), "the shadow fizzles at the lingering soul")
play.waitFor("the soul to answer", function() return speaking() == 1 end, SPIRAL)
play.check(fizzlesAt(SOUL), "the shadow does not fizzle at the soul that answers already")
play.equal(speaking(), 1, "the game's mark of a soul that answers, after the second fizzle")
play.quit()
