-- The thief's light fingers, at a script's word, in the village. He tries Wenna the fisher's pockets until a pick
-- works, as a player tries again, and her draught comes into the party's packs; tried again, her pockets hold nothing
-- more to take. He tries to hide in the shadows until he does.
-- display

local inventory = require "inventory"
local log = require "log"
local play = require "play"
local quest = require "quest"

local THIEF = 2 -- the portrait slot
local PICKED, FAILED, NOTHING = "The pocket is picked.", "The pick fails.", "There is nothing to take."
local HIDDEN, NOT_HIDDEN = "Hidden in the shadows", "Fails to hide"
local DRAUGHT = "POTION"
local TRIES = 30 -- picks or hidings: a skilled hand fails one in a few
local PATIENCE = 600 -- frames: the walk to the fisher, and the pick

local function draughts()
    play.choose(THIEF)
    inventory.open()
    local count = inventory.totals()[DRAUGHT] or 0
    inventory.close()
    return count
end

-- The line runs as the thief, again after each `failure`, until the log tells `success` or `extra`; which it told.
local function tryUntil(line, success, failure, extra)
    for _ = 1, TRIES do
        local before = {log.linesWith(success), log.linesWith(failure), extra and log.linesWith(extra) or 0}
        C:Eval(line, THIEF)
        local told = play.waitFor("the log to tell how " .. line .. " went", function()
            if log.linesWith(success) > before[1] then return success end
            if extra and log.linesWith(extra) > before[3] then return extra end
            if log.linesWith(failure) > before[2] then return failure end
        end, PATIENCE)
        if told ~= failure then return told end
        play.frames(30)
    end
    error(line .. " never worked")
end

quest.begin()
local before = draughts()
play.equal(tryUntil('PickPockets("fisher")', PICKED, FAILED, NOTHING), PICKED, "the pick")
play.frames(10)
play.equal(draughts(), before + 1, "the party's draughts after the pick")
play.equal(tryUntil('PickPockets("fisher")', PICKED, FAILED, NOTHING), NOTHING, "the pick of empty pockets")
tryUntil("Hide()", HIDDEN, NOT_HIDDEN)
play.quit()
