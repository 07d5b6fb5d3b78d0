-- The draughts of the kind heart and of the cutpurse's knack, from the conjurer's barrel by the inn, drunk by the
-- fighter by clicks, and read in his record. He is good at heart and no thief: the kind heart marks his portrait,
-- and the cutpurse's knack does not; once the kind heart's minute is over its mark is gone.
-- display

local barrel = require "barrel"
local member = require "member"
local play = require "play"
local quest = require "quest"

local FIGHTER, FIGHTER_NAME = 0, "Brann" -- the portrait slot
local KIND_MARK, KNACK_MARK = "120", "121"
local SECOND = 15 -- game ticks
local MARKED = 60 * SECOND
local LOOK_AGAIN = 30 -- frames between two looks at his record
local PATIENCE = 2000 -- looks: far more than a minute

local function marks()
    return member.fromRecord(FIGHTER, FIGHTER_NAME, function(record)
        return {kind = record.statusEffects[KIND_MARK] ~= nil, knack = record.statusEffects[KNACK_MARK] ~= nil}
    end)
end

quest.begin()
barrel.open(FIGHTER)
barrel.take("EFHART", "the draught of the kind heart")
barrel.take("EFKNAK", "the draught of the cutpurse's knack")
barrel.close()

member.useFromPack(FIGHTER, "EFHART")
local drunk = timer:GetCurrentTime()
play.waitFor("the kind heart's mark", function() return marks().kind end, 30)
member.useFromPack(FIGHTER, "EFKNAK")
play.frames(LOOK_AGAIN)
local after = marks()
play.check(after.kind, "the kind heart's mark went with the cutpurse's knack")
play.check(not after.knack, "the cutpurse's knack marked one who is no thief")

play.waitFor("the kind heart's minute", function()
    play.frames(LOOK_AGAIN)
    return not marks().kind
end, PATIENCE)
play.check(timer:GetCurrentTime() - drunk >= MARKED - SECOND, "the kind heart's mark went before its minute")
play.quit()
