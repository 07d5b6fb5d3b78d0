-- The signs that a spell sends as its casting begins, one by each way that an effect may go (the gathering's draught
-- and the halo send them), read from the members' records: for each, whether the caster bears it and whether his
-- companions do; nil where it is not asked.
local member = require "member"
local play = require "play"

local signs = {}

signs.PARTY = {[0] = "Brann", "Isolde", "Corvin", "Maren"}

signs.WAYS = {
    {sign = "93", way = "the caster alone", caster = true, companions = false},
    {sign = "94", way = "the spell's missile", caster = true, companions = false},
    {sign = "95", way = "the whole area", caster = true, companions = true},
    {sign = "96", way = "the area but the party", caster = false, companions = false},
    {sign = "97", way = "the caster's side", caster = true, companions = true},
    {sign = "98", way = "the caster's kind", caster = true},
    {sign = "99", way = "the area but the caster", caster = false, companions = true},
    {sign = "100", way = "no one", caster = false, companions = false},
}

-- Which of these signs the member in that slot bears, by sign.
function signs.of(slot, ways)
    return member.fromRecord(slot, signs.PARTY[slot], function(record)
        local found = {}
        for _, row in ipairs(ways) do found[row.sign] = record.statusEffects[row.sign] ~= nil end
        return found
    end)
end

-- Checks that nobody of the party bears any of them.
function signs.checkNone(ways)
    for slot = 0, #signs.PARTY do
        for sign, borne in pairs(signs.of(slot, ways)) do
            play.check(not borne, signs.PARTY[slot] .. " bears sign " .. sign .. " before")
        end
        play.frames(5)
    end
end

-- Checks that each member bears what the table says of the caster, in that slot, and of his companions.
function signs.check(casterSlot, ways)
    for slot = 0, #signs.PARTY do
        local borne = signs.of(slot, ways)
        local who = slot == casterSlot and "caster" or "companions"
        for _, row in ipairs(ways) do
            if row[who] ~= nil then
                play.equal(borne[row.sign], row[who], ("%s bears the sign of %s"):format(signs.PARTY[slot], row.way))
            end
        end
        play.frames(5)
    end
end

return signs
