-- The draught of the gathering, by clicks, in the village. The thief takes it from the conjurer's barrel by the inn
-- and drinks it from his pack. Its spell sends a sign of its own by each way a spell's effect may go, and the members'
-- records show which reached whom: the drinker bears the signs of the caster alone, of the spell's missile, of the
-- whole area, of the caster's side and of his kind; his companions bear those of the area, of the side and of all but
-- the caster; nobody of the party bears the sign meant for all but the party, nor the one meant for no one.
-- display
-- start: --set "Program Options" Tooltips 1

local barrel = require "barrel"
local display = require "display"
local log = require "log"
local member = require "member"
local play = require "play"
local quest = require "quest"

local PARTY = {[0] = "Brann", "Isolde", "Corvin", "Maren"}
local THIEF = 2 -- the portrait slot
local CAST = "Corvin:  Gathering : Corvin"

-- Each sign, whether the drinker bears it and whether his companions do; nil where it is not asked.
local SIGNS = {
    {sign = "93", way = "the caster alone", drinker = true, companions = false},
    {sign = "94", way = "the spell's missile", drinker = true, companions = false},
    {sign = "95", way = "the whole area", drinker = true, companions = true},
    {sign = "96", way = "the area but the party", drinker = false, companions = false},
    {sign = "97", way = "the caster's side", drinker = true, companions = true},
    {sign = "98", way = "the caster's kind", drinker = true},
    {sign = "99", way = "the area but the caster", drinker = false, companions = true},
    {sign = "100", way = "no one", drinker = false, companions = false},
}

local function signsOf(slot)
    return member.fromRecord(slot, PARTY[slot], function(record)
        local found = {}
        for _, row in ipairs(SIGNS) do found[row.sign] = record.statusEffects[row.sign] ~= nil end
        return found
    end)
end

quest.begin()
for slot = 0, #PARTY do
    for sign, borne in pairs(signsOf(slot)) do play.check(not borne, PARTY[slot] .. " bears sign " .. sign .. " before") end
    play.frames(5)
end

barrel.open(THIEF)
barrel.take("POTGATH", "the draught of the gathering")
barrel.close()
member.useFromPack(THIEF, "POTGATH")
play.waitFor("the spell told of", function() return log.said(CAST) end, 60)
play.frames(30)
display.keep("gathering_cast")

for slot = 0, #PARTY do
    local borne = signsOf(slot)
    local who = slot == THIEF and "drinker" or "companions"
    for _, row in ipairs(SIGNS) do
        if row[who] ~= nil then
            play.equal(borne[row.sign], row[who], ("%s bears the sign of %s"):format(PARTY[slot], row.way))
        end
    end
    play.frames(5)
end
play.quit()
