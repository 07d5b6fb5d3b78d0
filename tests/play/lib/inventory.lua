-- The inventory screen as the player works it: a click on a slot takes its item up or puts the carried one down, a
-- click on a portrait hands it over, and the examine button chooses a slot for its item panel. And a count of every
-- item and coin of the party, the ground at the shown member's feet, and the purse.

local display = require "display"
local menus = require "menus"
local play = require "play"

local inventory = {}

local GROUND_SLOTS = 8

function inventory.record() return _G.characters and _G.id and _G.characters[_G.id] end

function inventory.slot(name)
    local record = inventory.record()
    return record and record.equipment and record.equipment[name]
end

-- The item in a slot, or nil; the fist that an empty first weapon slot shows is none.
function inventory.itemIn(name)
    local slot = inventory.slot(name)
    local item = slot and slot.item
    if not item or not item.res or item.res == "" or item.res:upper() == "FIST" then return nil end
    return item
end

-- The name of the slot of the current ground page that holds the item, or nil.
function inventory.onGround(res)
    for place = 0, GROUND_SLOTS - 1 do
        local item = inventory.itemIn("ground" .. place)
        if item and item.res:upper() == res:upper() then return "ground" .. place end
    end
end

-- The slot's menu item, by its button id.
function inventory.button(name) return "slot_inv_" .. inventory.slot(name).id end

function inventory.open()
    display.send("key i")
    menus.waitForTop("INVENTORY")
    play.frames(5)
end

function inventory.close()
    display.click("inventoryBack")
    play.waitFor("the world", function() return Zorbelin_GetCurrentScreenName() ~= "INVENTORY" end)
    play.frames(5)
end

function inventory.click(name)
    display.click(inventory.button(name))
    play.frames(3)
end

function inventory.clickPortrait(portrait)
    display.click("inventoryPortrait" .. portrait)
    play.frames(3)
end

-- The slot's item panel, through the examine button.
function inventory.examine(name)
    display.click("inventoryExamine")
    inventory.click(name)
    menus.waitForTop("INVENTORY_ITEM")
end

-- Units of each item, and the gold, over the party's records, the ground at the feet of the member in `groundOf`, and
-- the purse. The hand must be empty: what it holds is in no record.
function inventory.totals(groundOf)
    local shown = Zorbelin_GetNumCharacters() > 0 and _G.id
    local totals = {gold = game:GetPartyGold()}
    local function add(item)
        local res = item.res:upper()
        local units = (item.count or 0) > 0 and item.count or 1
        if res == "MISC07" then res = "gold" end
        totals[res] = (totals[res] or 0) + units
    end
    local selected
    for portrait = 0, Zorbelin_GetNumCharacters() - 1 do
        Zorbelin_OnPortraitLClick(portrait)
        local record = inventory.record()
        if _G.id == shown then selected = portrait end
        for name, _ in pairs(record.equipment) do
            local item = inventory.itemIn(name)
            if item and not name:find("^ground") then add(item) end
        end
        if portrait == groundOf then
            Zorbelin_OnGroundPage(-100)
            repeat
                for place = 0, GROUND_SLOTS - 1 do
                    local item = inventory.itemIn("ground" .. place)
                    if item then add(item) end
                end
                local last = Zorbelin_GetCurrentGroundPage() >= Zorbelin_GetMaxGroundPage()
                if not last then Zorbelin_OnGroundPage(1) end
            until last
            Zorbelin_OnGroundPage(-100)
        end
    end
    if selected then Zorbelin_OnPortraitLClick(selected) end
    return totals
end

-- The two counts differ by `change` alone (a table of units by item), and by nothing else.
function inventory.checkTotals(before, after, change, what)
    local keys = {}
    for key in pairs(before) do keys[key] = true end
    for key in pairs(after) do keys[key] = true end
    for key in pairs(keys) do
        local expected = (before[key] or 0) + ((change or {})[key] or 0)
        play.equal(after[key] or 0, expected, ("%s of %s after %s"):format(key, "the party and the ground", what))
    end
end

return inventory
