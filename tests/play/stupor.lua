-- The draughts that take their drinker out of action, from the conjurer's barrel by the inn, drunk in turn by the
-- fighter by clicks. After each the player sends him out across the grass, again and again, and he gets there only
-- once it lets him go: the daze (marked stunned on his record) and the stiff limbs after their eight seconds, well
-- before their half minute; the stone-still, which the log tells of and his record marks as held, only after its
-- twelve seconds, though it clears the same way; the doze once he wakes, eight seconds on; the hoarfrost, which turns
-- him to blue ice, once he thaws with one hit point; the red haze once its ten seconds are out; and the lull, which
-- holds him as a casting holds its caster, after its eight seconds, well before its half minute.
-- display
-- start: --set "Program Options" Tooltips 1

local barrel = require "barrel"
local log = require "log"
local member = require "member"
local play = require "play"
local quest = require "quest"

local FIGHTER, PRIEST = 0, 3 -- the portrait slots
local FIGHTER_NAME, PRIEST_NAME, FIGHTER_SCRIPT = "Brann", "Maren", "fighter"
local SECOND = 15 -- game ticks
local CLEARED, OUT = 8 * SECOND, 30 * SECOND
local STONE_STILL, HAZE = 12 * SECOND, 10 * SECOND
local STUNNED, HELD = "55", "13" -- the marks of his record
local OUT_THERE = {x = 700, y = 470} -- on the grass, some paces from the barrel
local PATIENCE = 60 -- looks, some 160 frames each

local function now() return timer:GetCurrentTime() end

local function record() return member.recordThrough(PRIEST, PRIEST_NAME, FIGHTER, FIGHTER_NAME) end

-- The ticks from the draught until he stands out on the grass, sent there again at every look.
local function ticksUntilOut(since, what)
    play.waitFor("the fighter out on the grass after " .. what, function()
        Zorbelin_LookAtObjectInWorld(FIGHTER_SCRIPT)
        play.frames(2)
        play.choose(FIGHTER)
        play.clickGround(OUT_THERE)
        play.frames(10)
        return play.whereNear(FIGHTER_NAME, OUT_THERE, 1)
    end, PATIENCE)
    return now() - since
end

local function drink(res, what)
    barrel.fetch(FIGHTER, res, what)
    member.useFromPack(FIGHTER, res)
    return now()
end

local function within(ticks, least, most, what)
    play.check(ticks >= least, ("he was out on the grass %d ticks after %s"):format(ticks, what))
    if most then play.check(ticks < most, ("he was still held %d ticks after %s"):format(ticks, what)) end
end

quest.begin()

-- ---- The daze
local drunk = drink("POTDAZE", "the draught of the daze")
play.check(record().statusEffects[STUNNED], "his record does not mark him stunned")
within(ticksUntilOut(drunk, "the daze"), CLEARED, OUT, "the daze")
play.check(not record().statusEffects[STUNNED], "his record marks him stunned once his head has cleared")

-- ---- The stiff limbs
drunk = drink("POTSTIF", "the draught of the stiff limbs")
within(ticksUntilOut(drunk, "the stiff limbs"), CLEARED, OUT, "the stiff limbs")

-- ---- The stone-still
drunk = drink("POTSTIL", "the draught of the stone-still")
play.check(log.said(FIGHTER_NAME .. ": Held"), "the log does not tell of the stone-still")
play.check(record().statusEffects[HELD], "his record does not mark him held")
within(ticksUntilOut(drunk, "the stone-still"), STONE_STILL, nil, "the stone-still")
play.check(not record().statusEffects[HELD], "his record marks him held once he walks")

-- ---- The doze
drunk = drink("POTDOZE", "the draught of the doze")
within(ticksUntilOut(drunk, "the doze"), CLEARED, OUT, "the doze")

-- ---- The hoarfrost
local red, blue = member.redAndBlue(FIGHTER_SCRIPT)
drunk = drink("POTRIME", "the draught of the hoarfrost")
local icyRed, icyBlue = member.redAndBlue(FIGHTER_SCRIPT)
play.check(icyBlue * red > blue * icyRed * 1.3, ("his figure is not bluer in the ice (%d/%d, was %d/%d)"):format(
    icyBlue, icyRed, blue, red))
within(ticksUntilOut(drunk, "the hoarfrost"), CLEARED, nil, "the hoarfrost")
play.equal(play.hitPoints(FIGHTER), 1, "his hit points once he has thawed")

-- ---- The red haze
drunk = drink("POTFURY", "the draught of the red haze")
within(ticksUntilOut(drunk, "the red haze"), HAZE, nil, "the red haze")

-- ---- The lull
drunk = drink("POTLULL", "the draught of the lull")
within(ticksUntilOut(drunk, "the lull"), CLEARED, OUT, "the lull")
play.quit()
