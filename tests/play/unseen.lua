-- The draughts of being seen and unseen, from the conjurer's barrel by the inn, drunk by the fighter by clicks, and read
-- in his record, whose to-hit with the sword in his main hand is four the better while he is invisible. The draught
-- of the hidden makes him so, and the draught of the seen does not find him out while the same draught keeps him from
-- being found; the bared face does. Hidden again, the open face ends what keeps him from being found, though not his
-- invisibility, and then the seen makes him seen. Hidden a third time, by a draught that a script gives him, he strikes
-- a brigand whom the console makes, and the blow gives him away.
-- display
-- start: --set "Game Options" "Extra Combat Info" 1

local barrel = require "barrel"
local log = require "log"
local member = require "member"
local play = require "play"
local quest = require "quest"

local FIGHTER, FIGHTER_NAME = 0, "Brann" -- the portrait slot
local UNSEEN_TO_HIT = 4
local BLOW = 900 -- frames: the walk to the brigand and a round

local function mainHand()
    return member.fromRecord(FIGHTER, FIGHTER_NAME, function(record)
        return tonumber(record.proficiencies.details:match("Main hand: (%-?%d+)"))
    end)
end

local function drink(res, what, expected, after)
    member.useFromPack(FIGHTER, res)
    play.frames(10)
    play.equal(mainHand(), expected, "his to-hit after " .. what .. after)
end

quest.begin()
barrel.open(FIGHTER)
-- Both flasks of each, which the barrel keeps as one stack.
barrel.take("POTHIDE", "the draughts of the hidden")
barrel.take("POTSEEN", "the draughts of the seen")
barrel.close()
local seen = play.check(mainHand(), "the to-hit of his main hand in his record")
local unseen = seen - UNSEEN_TO_HIT

drink("POTHIDE", "the draught of the hidden", unseen, "")
drink("POTSEEN", "the draught of the seen", unseen, ", while nothing may find him out")
barrel.fetch(FIGHTER, "POTBALD", "the draught of the bared face")
drink("POTBALD", "the draught of the bared face", seen, "")

barrel.fetch(FIGHTER, "POTOPEN", "the draught of the open face")
drink("POTHIDE", "the second draught of the hidden", unseen, "")
drink("POTOPEN", "the draught of the open face", unseen, "")
drink("POTSEEN", "the second draught of the seen", seen, ", once he may be found out")

C:Eval('CreateItem("POTHIDE", 1, 0, 0)', FIGHTER)
play.frames(10)
drink("POTHIDE", "the third draught of the hidden", unseen, "")
C:CreateCreature("EFBRUTE")
play.frames(20)
C:Eval('Attack("efbrute")', FIGHTER)
play.waitFor("his blow at the brigand", function() return log.said(FIGHTER_NAME .. ": Roll:") end, BLOW)
play.frames(10)
play.equal(mainHand(), seen, "his to-hit once his blow has given him away")
C:Eval('Kill("efbrute")', FIGHTER)
play.quit()
