-- The draught of the pain mirror, twice, by clicks, in the village. The thief takes both draughts of it from the
-- conjurer's barrel by the inn and drinks one from his pack: the mirror is set in him without a fizzle. He drinks the
-- other while the first one's gleam still pulses, and since he bears a mirror already, the second fizzles: a puff of
-- violet sparks bursts about him and dies away.
-- display
-- start: --set "Program Options" Tooltips 1

local barrel = require "barrel"
local display = require "display"
local member = require "member"
local play = require "play"
local quest = require "quest"

local THIEF, THIEF_SCRIPT = 2, "thief" -- the portrait slot
local AFTER = 90 -- frames watched after each draught
-- About his feet and up over his head, with the view centred on him.
local ABOUT_HIM = {x = 432, y = 300, width = 160, height = 120}
local SPARKS = 30 -- of the puff's pixels, at the least that a player sees

-- The pixels of the patch in the sparks' violet.
local function violet() return display.count(ABOUT_HIM, display.isFizzleViolet) end

-- The most violet pixels seen about him while he drinks a draught and a while after.
local function drinkWatching()
    Zorbelin_LookAtObjectInWorld(THIEF_SCRIPT)
    play.frames(5)
    local most = 0
    play.everyFrame = function() most = math.max(most, violet()) end
    member.useFromPack(THIEF, "POTMIRR")
    play.frames(AFTER)
    play.everyFrame = nil
    return most
end

quest.begin()
barrel.open(THIEF)
barrel.take("POTMIRR", "the draughts of the pain mirror")
barrel.close()

local first = drinkWatching()
play.check(first < SPARKS, "the first mirror showed " .. first .. " violet pixels")
local second = drinkWatching()
display.keep("pain_mirror_fizzle")
play.check(second >= SPARKS, "the second mirror's fizzle showed only " .. second .. " violet pixels")
play.quit()
