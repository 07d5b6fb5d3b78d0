-- The draught of butterfingers, by clicks, in the village. The priest drinks it from her pack and lets go of one thing
-- that she may let go of: her inventory shows it on the ground at her feet, and no longer about her.
-- display
-- start: --set "Program Options" Tooltips 1

local display = require "display"
local inventory = require "inventory"
local member = require "member"
local play = require "play"
local quest = require "quest"

local PRIEST = 3 -- the portrait slot

-- The resources of what she carries, by slot, and what lies at her feet, with the inventory open.
local function carried()
    local things, ground = {}, {}
    for name, slot in pairs(inventory.record().equipment) do
        local item = inventory.itemIn(name)
        if item then
            if name:find("^ground") then
                ground[item.res:upper()] = true
            else
                things[name] = item.res:upper()
            end
        end
    end
    return things, ground
end

quest.begin()
play.choose(PRIEST)
inventory.open()
local before, groundBefore = carried()
inventory.close()

member.useFromPack(PRIEST, "POTFUMB")
play.frames(30)
inventory.open()
local after, ground = carried()
display.keep("butterfingers_dropped")
inventory.close()

local dropped = {}
for slot, res in pairs(before) do
    if after[slot] ~= res and res ~= "POTFUMB" then dropped[#dropped + 1] = res end
end
play.equal(#dropped, 1, "the things she let go of")
play.check(ground[dropped[1]] and not groundBefore[dropped[1]], dropped[1] .. " is not at her feet")
play.quit()
