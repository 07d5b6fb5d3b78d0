-- Effects that last, called up about the fighter by script lines. The lingering glow sets its violet ring about his
-- feet, over a spot of light, and keeps it there while the game goes on; the party rests the night, and the glow is
-- gone with the hours that passed. Then he casts the burst of violet stars at himself until a spray of them flies out
-- about him: each cast throws none to three, by chance. Last he casts the scattered blaze, whose blast runs out from him
-- strewing violet flames about; while it runs the escape menu's Rest is refused, as the game cannot be saved, and then
-- the flames burn out. Then he casts the fan of flame at the thief: its flames run out towards her, and none the other
-- way.
-- display

local display = require "display"
local menus = require "menus"
local play = require "play"
local quest = require "quest"

local FIGHTER = 0 -- the portrait slot
local GLOW, BURST = "SE3GLOW", "SE3BRST"
local RING = 60 -- of its violet pixels, at the least that a player sees
local HELD = 150 -- frames that the glow is watched for, going on
local GONE = 10 -- violet pixels about him, at the most, once it has gone: what the ground shows of it by itself
local STARS = 8 -- of their pixels, at the least, over the frames that show a spray
local CASTS = 12 -- at the most, before one of them throws a spray
local SPRAY = 45 -- frames watched after each cast
local BLAZE = "SE3BLAZ"
local FLAMES = 20 -- of their pixels, at the least that a player sees while the blaze runs
local BURNT_OUT = 600 -- frames
local CANNOT_NOW = 0xF00378 -- the engine's string: the game cannot be saved now
local FAN = "SE3CONE"
local FAN_WATCHED = 90 -- frames
local FAN_FLAMES = 200 -- of their pixels, at the least that a player sees on the thief's side

-- The ring's violet and the stars' paler one, which neither the ground nor the party wears.
local function isRing(red, green, blue) return blue >= 240 and red >= 170 and red <= 205 and green <= 90 end
local function isStar(red, green, blue) return blue >= 240 and red >= 215 and green >= 150 and green <= 190 end
local function isFlame(red, green, blue) return blue >= 240 and red >= 215 and green <= 70 end
-- The fan's flames are drawn lightened, in a pink of the same violet.
local function isFanFlame(red, green, blue) return blue >= 230 and red >= 215 and green >= 90 and green + 40 <= red end

-- About his feet and up over his head, with the pointer away from him.
local function aboutHim()
    local at = play.screenPointOf("fighter")
    display.send("mousemove %d %d", 900, 120)
    play.frames(2)
    return {x = at.x - 80, y = at.y - 110, width = 160, height = 160}
end

local function violet(box) return display.count(box, isRing) end

quest.begin()
local box = aboutHim()
local before = violet(box)
play.check(before <= GONE, ("%d violet pixels about the fighter before the glow"):format(before))

C:Eval(('CreateVisualEffectObject("%s", Myself)'):format(GLOW), FIGHTER)
play.waitFor("the glow's ring", function() return violet(box) >= RING end, 120)
display.keep("lasting_glow")
local least = math.huge
for _ = 1, HELD / 5 do
    play.frames(5)
    least = math.min(least, violet(box))
end
play.check(least >= RING, ("the glow's ring fell to %d violet pixels while the game went on"):format(least))

quest.rest()
box = aboutHim()
local after = violet(box)
play.check(after <= GONE, ("%d violet pixels of the glow about the fighter after the night"):format(after))

-- The stars fly out fast and far: what of them shows over the frames after a cast, in a wider box.
local wide = {x = box.x - 80, y = box.y - 40, width = box.width + 160, height = box.height + 80}
local seen, casts = 0, 0
play.waitFor("a spray of violet stars", function()
    casts = casts + 1
    play.check(casts <= CASTS, "no cast of the burst threw a spray of stars")
    C:Eval(('ReallyForceSpellNamed("%s", Myself, 1)'):format(BURST), FIGHTER)
    for _ = 1, SPRAY do
        play.frames(1)
        seen = seen + display.count(wide, isStar)
    end
    return seen >= STARS
end, CASTS)

C:Eval(('ReallyForceSpellNamed("%s", Myself, 1)'):format(BLAZE), FIGHTER)
play.waitFor("the blaze's flames", function() return display.count(wide, isFlame) >= FLAMES end, 300)
display.keep("lasting_blaze")
local _, why = menus.refusedFromEscape("escRest")
play.equal(why, CANNOT_NOW, "why Rest is refused while the blaze runs")
-- Some flames wink out a moment and back: they are out once none has shown for a second.
local out = 0
play.waitFor("the flames to burn out", function()
    out = display.count(wide, isFlame) == 0 and out + 1 or 0
    return out >= 30
end, BURNT_OUT)

-- The fan's flames on the ground on either side of the line across the fighter that is square to the way to the thief;
-- the name of the spell that floats over his head is left out.
local function flamesBySide(from, to)
    local towards, away = 0, 0
    local ground = {x = wide.x, y = from.y - 50, width = wide.width, height = 170}
    for row, pixels in ipairs(display.rows(ground.x, ground.y, ground.width, ground.height)) do
        local dy = ground.y + row - 1 - from.y
        for at = 1, #pixels - 3, 4 do
            local blue, green, red = pixels:byte(at, at + 2)
            if isFanFlame(red, green, blue) then
                local dx = ground.x + (at - 1) / 4 - from.x
                if dx * (to.x - from.x) + dy * (to.y - from.y) > 0 then
                    towards = towards + 1
                else
                    away = away + 1
                end
            end
        end
    end
    return towards, away
end

local from, to = play.screenPointOf("fighter"), play.screenPointOf("thief")
display.send("mousemove %d %d", 900, 120)
C:Eval(('ReallyForceSpellNamed("%s", "thief", 1)'):format(FAN), FIGHTER)
local towards, away = 0, 0
for _ = 1, FAN_WATCHED do
    play.frames(1)
    local t, a = flamesBySide(from, to)
    towards, away = math.max(towards, t), math.max(away, a)
end
display.keep("lasting_fan")
play.check(towards >= FAN_FLAMES and away * 5 <= towards,
    ("the fan's flames: %d pixels towards the thief, %d the other way"):format(towards, away))
play.quit()
