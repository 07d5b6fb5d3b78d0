-- The draught of fellowship, by clicks, in the village. The mage drinks it from her pack, and it casts its spell as
-- a mage of the fifth level would: the message log tells of the spell she cast, and every member's record shows the
-- sign of fellowship, not the lesser sign of a caster of lower level. A minute later the sign is gone from them all.
-- display
-- start: --set "Program Options" Tooltips 1

local display = require "display"
local log = require "log"
local member = require "member"
local play = require "play"
local quest = require "quest"

local PARTY = {[0] = "Brann", "Isolde", "Corvin", "Maren"}
local MAGE = 1 -- the portrait slot
local CAST = "Isolde:  Fellowship : Isolde"
local FELLOWSHIP_SIGN, LESSER_SIGN = "91", "92"
local MINUTE = 60 * 15 -- game ticks

-- The signs on each member's record, by portrait slot.
local function signs()
    local found = {}
    for slot = 0, #PARTY do
        found[slot] = member.fromRecord(slot, PARTY[slot], function(record)
            return {fellowship = record.statusEffects[FELLOWSHIP_SIGN] ~= nil,
                    lesser = record.statusEffects[LESSER_SIGN] ~= nil}
        end)
        play.frames(5)
    end
    return found
end

quest.begin()
for slot, sign in pairs(signs()) do play.check(not sign.fellowship, PARTY[slot] .. " bears the sign before") end

member.useFromPack(MAGE, "POTFELL")
local drunk = timer:GetCurrentTime()
play.waitFor("the spell told of", function() return log.said(CAST) end, 60)
display.keep("fellowship_cast")
for slot, sign in pairs(signs()) do
    play.check(sign.fellowship, PARTY[slot] .. " lacks the sign of fellowship")
    play.check(not sign.lesser, PARTY[slot] .. " bears the lesser sign")
end

play.waitFor("the sign to fade", function()
    play.frames(60)
    return not member.fromRecord(MAGE, PARTY[MAGE], function(record) return record.statusEffects[FELLOWSHIP_SIGN] end)
end, 2 * MINUTE / 60)
play.check(timer:GetCurrentTime() - drunk > MINUTE - 60, "the sign faded early")
for slot, sign in pairs(signs()) do play.check(not sign.fellowship, PARTY[slot] .. " bears the sign after a minute") end
play.quit()
