-- A wish whose column of the well's table is the wisher's wisdom, with a table of this test's own whose every column
-- offers one power alone, its own number: wished by the fighter, then by the mage for whom he asks, the well offers
-- the power of each one's wisdom, and nothing else of what it offered before.
-- override: wish.2da
-- display

local member = require "member"
local play = require "play"
local quest = require "quest"

local WISHERS = {{0, "Brann", "Myself"}, {1, "Isolde", "Player2"}} -- the portrait slot, the name and the wisher
local ASKER = 0
local COLUMNS = 25

local function offered()
    local powers = {}
    for power = 1, COLUMNS do
        if Zorbelin_GetScriptVarInt(("WishPower%02d"):format(power)) == 1 then powers[#powers + 1] = power end
    end
    return table.concat(powers, ", ")
end

quest.begin()
for _, wisher in ipairs(WISHERS) do
    local slot, name, object = wisher[1], wisher[2], wisher[3]
    local wisdom = member.fromRecord(slot, name, function(record) return record.attr.wis.current end)
    C:Eval(("SetupWishByWisdom(%s)"):format(object), ASKER)
    play.waitFor("the well's offer to " .. name .. ", of wisdom " .. wisdom,
        function() return offered() == tostring(wisdom) end, 120)
end
play.quit()
