-- What the tests of the party's kit do with one member, by clicks and keys: read the record, count a quick item's
-- charges, find a thing in the pack and move a thing between two slots of the inventory.

local display = require "display"
local inventory = require "inventory"
local log = require "log"
local menus = require "menus"
local play = require "play"

local member = {}

local function record() return _G.characters[_G.currentID] end

function member.openRecord(slot, name)
    play.choose(slot)
    display.send("key c")
    menus.waitForTop("CHARACTER")
    play.waitFor("the record of " .. name, function() return record() and record().name == name end)
    return record()
end

function member.leaveRecord()
    menus.click("recordBack")
    play.waitFor("the world", function() return Zorbelin_GetCurrentScreenName() ~= "CHARACTER" end)
end

-- What `read` finds on the record of the member in that portrait slot, the record shut again.
function member.fromRecord(slot, name, read)
    local found = read(member.openRecord(slot, name))
    member.leaveRecord()
    return found
end

-- The charges left on the item in that inventory slot of the member.
function member.charges(slot, itemSlot, what)
    play.choose(slot)
    inventory.open()
    local item = play.check(inventory.itemIn(itemSlot), what)
    inventory.close()
    return item.usages
end

-- The pack's slot that holds the item of that resource, with the inventory open.
function member.packSlotOf(res)
    for place = 0, 15 do
        local item = inventory.itemIn("group" .. place)
        if item and item.res:upper() == res then return "group" .. place end
    end
end

-- The first empty slot of the pack, with the inventory open.
function member.freePackSlot()
    for place = 0, 15 do
        if not inventory.itemIn("group" .. place) then return "group" .. place end
    end
end

-- A script gives a member one of the item of that resource; the pack's slot that it lands in, once it is there.
function member.given(slot, res, what)
    C:Eval(('GiveItemCreate("%s", Myself, 1, 0, 0)'):format(res), slot)
    return play.waitFor(what, function()
        play.choose(slot)
        inventory.open()
        local held = member.packSlotOf(res)
        inventory.close()
        return held
    end, 20)
end

-- The pack's slot of a member's item of that resource, opening and closing the inventory to look.
function member.findInPack(slot, res, what)
    play.choose(slot)
    inventory.open()
    local place = play.check(member.packSlotOf(res), what .. " in the pack")
    inventory.close()
    return place
end

-- Readies an item of the pack in a quick slot: what the slot held goes to room in the pack.
function member.readyFromPack(slot, quickSlot, res, what, heldRes, heldWhat)
    play.choose(slot)
    inventory.open()
    local place = play.check(member.packSlotOf(res), what .. " in the pack")
    local room = play.check(member.freePackSlot(), "room in the pack")
    inventory.close()
    member.moveItem(slot, heldRes, heldWhat, quickSlot, room)
    member.moveItem(slot, res, what, place, quickSlot)
end

-- The item of that resource from one slot to another, `what` naming it.
function member.moveItem(slot, res, what, from, to)
    play.choose(slot)
    inventory.open()
    play.equal(inventory.itemIn(from) and inventory.itemIn(from).res:upper(), res, what .. " in " .. from)
    inventory.click(from)
    inventory.click(to)
    play.check(inventory.itemIn(to) and not _G.inventoryHolding, what .. " went to " .. to)
    inventory.close()
end

-- Puts a member's item away into the first empty slot of the pack.
function member.packAway(slot, res, what, from)
    play.choose(slot)
    inventory.open()
    local room = play.check(member.freePackSlot(), "room in the pack for " .. what)
    inventory.close()
    member.moveItem(slot, res, what, from, room)
end

-- The frames from the order until the member stands at the point, looked for every `probe` frames or so: the tooltip
-- of one who is pointed at again shows only once the pointer has been on open ground (`nowhere`).
function member.framesToWalk(slot, name, point, nowhere, patience, probe)
    play.choose(slot)
    play.clickGround(point)
    local frames = 0
    while true do
        play.whoIsAt(nowhere)
        if play.whoIsAt(point) == name then return frames end
        frames = frames + probe
        play.check(frames < patience, name .. " never got there")
    end
end

-- The member uses the quick item of that action bar button at the portrait of another, and the charge goes; `charges`
-- counts what is left, `after` frames go by once it has gone.
function member.useAtPortrait(slot, button, target, charges, after)
    local before = charges()
    play.choose(slot)
    menus.click(play.actionBarButton(button))
    play.frames(3)
    Zorbelin_OnPortraitLClick(target)
    play.frames(3)
    play.equal(game:GetState(), 0, "the pointer's mode once the portrait is picked")
    play.waitFor("the charge to go", function()
        play.frames(15)
        return charges() < before
    end, 40)
    play.frames(after)
end

-- The member uses the quick item of that button at what `at` clicks, and again should the charge not go (a foe that
-- ran off, or a click that missed it), up to three times; `wait` frames are what its flight and landing take. A use
-- that follows a cast of the member's own waits for the round of that cast to run out, so before a click anew the
-- member is given the rest of a round to use it, and the button, gone with the last charge, is not looked for again.
local ROUND = 100 -- frames: the game's round
function member.useAt(slot, button, at, charges, wait)
    local before = charges()
    for _ = 1, 3 do
        play.choose(slot)
        menus.click(play.actionBarButton(button))
        play.frames(3)
        at()
        play.frames(wait)
        if charges() < before then return end
        play.frames(ROUND)
        if charges() < before then return end
    end
    error(button .. " was never used")
end

-- The member casts the spell from the action bar's spells, as a player picks one, at the portrait of `target`, and
-- the pointer is itself again.
local PICK_OBJECT = 2 -- the pointer's mode while a spell waits for its target
function member.castAtPortrait(slot, spell, target)
    play.choose(slot)
    menus.click(play.actionBarButton("Cast a Spell"))
    play.frames(3)
    menus.click(play.actionBarButton(spell))
    play.frames(3)
    play.equal(game:GetState(), PICK_OBJECT, "the pointer's mode for " .. spell)
    Zorbelin_OnPortraitLClick(target)
    play.frames(3)
    play.equal(game:GetState(), 0, "the pointer's mode once the portrait is picked for " .. spell)
end

-- What the member's inventory shows of the ground at his feet: the slot of the current ground page that holds the
-- item of that resource, or nil.
function member.onGround(slot, res)
    play.choose(slot)
    inventory.open()
    local place = inventory.onGround(res)
    inventory.close()
    return place
end

-- The member lets the item of that resource fall from the pack at his feet, by the inventory's first ground slot.
function member.dropAtFeet(slot, res, what)
    play.choose(slot)
    inventory.open()
    inventory.click(play.check(member.packSlotOf(res), what .. " in the pack"))
    inventory.click("ground0")
    play.equal(inventory.onGround(res), "ground0", "where " .. what .. " went")
    inventory.close()
end

-- The member puts on a cursed item of the pack, in the inventory's slot `place`, and it will not come off again.
function member.putOnCursed(slot, res, what, place)
    local function worn() return inventory.itemIn(place) and inventory.itemIn(place).res:upper() end
    play.choose(slot)
    inventory.open()
    inventory.click(play.check(member.packSlotOf(res), what .. " in the pack"))
    inventory.click(place)
    play.equal(worn(), res, what .. " worn")
    inventory.click(place)
    play.equal(worn(), res, what .. ", cursed,")
    play.check(not _G.inventoryHolding, what .. ", cursed, came off")
    inventory.close()
end

-- The member reads the scroll of that action bar button, and what was worn in `place` comes off.
function member.liftCurse(slot, button, what, place)
    play.choose(slot)
    menus.click(play.actionBarButton(button))
    play.waitFor(what .. " to come off", function()
        inventory.open()
        local off = inventory.itemIn(place) == nil
        inventory.close()
        return off
    end, 20)
end

-- The member drinks or reads the item of that resource from the pack, as the player does it: its item panel, the use
-- button, and back to the world, where it is used once the world goes on.
function member.useFromPack(slot, res)
    local function units()
        local place = member.packSlotOf(res)
        local item = place and inventory.itemIn(place)
        return item and ((item.count or 0) > 0 and item.count or 1) or 0
    end
    play.choose(slot)
    inventory.open()
    local before = units()
    inventory.examine(play.check(member.packSlotOf(res), res .. " in the pack"))
    display.click("itemUse")
    inventory.close()
    play.waitFor(res .. " used", function()
        inventory.open()
        local used = units() < before
        inventory.close()
        return used
    end, 20)
end

-- The red and the blue of a figure, each summed over its body from the shoulders down to the knees, with the view
-- centred on it by its script name.
local FIGURE = {x = 504, y = 332, width = 16, height = 36}
function member.redAndBlue(script)
    Zorbelin_LookAtObjectInWorld(script)
    -- The pointer over him would take the shape that it has over a creature.
    display.send("mousemove %d %d", 900, 120)
    play.frames(5)
    local red, blue = 0, 0
    for _, row in ipairs(display.rows(FIGURE.x, FIGURE.y, FIGURE.width, FIGURE.height)) do
        for pixel = 1, #row, 4 do
            local b, _, r = row:byte(pixel, pixel + 2)
            red, blue = red + r, blue + b
        end
    end
    return red, blue
end

-- How many times a member may still cast the spell of that resource, as the record's book of the kind (`mageSpells`
-- or `priestSpells`) tells it.
function member.castable(slot, name, kind, res)
    return member.fromRecord(slot, name, function(record)
        local function find(table)
            if type(table) ~= "table" then return nil end
            if table.resref and table.resref:upper() == res and table.castableCount then return table.castableCount end
            for _, value in pairs(table) do
                local found = find(value)
                if found then return found end
            end
        end
        return find(record[kind])
    end)
end

-- The copies that the open spell book shows of a spell, and how many of them are ready.
function member.copiesInBook(name)
    local count, ready = 0, 0
    for _, spell in ipairs(_G.book.memorized) do
        if Zorbelin_FetchString(spell.name) == name then
            count = count + 1
            ready = ready + spell.castable
        end
    end
    return count, ready
end

-- The slot of the open mage's book that shows this spell, among the known ("known") or the memorised ones.
function member.bookSlot(kind, name)
    return play.waitFor("the slot of " .. name, function()
        for slot = 0, 11 do
            local spell = (kind == "known" and _G.bookKnown or _G.bookMemorized)(slot)
            local prefix = kind == "known" and "mageKnown" or "mageMemorized"
            if spell and Zorbelin_FetchString(spell.name) == name then return prefix .. slot end
        end
    end)
end

-- How many world points about the point the pointer names the one of that name by, without hit points, as it names
-- those outside the party: the member's likenesses.
function member.likenessesNear(name, point)
    local found = 0
    for dy = -48, 48, 24 do
        for dx = -64, 64, 32 do
            _G.currentCharacterTooltip = ""
            Zorbelin_HoverMouseOver(point.x + dx, point.y + dy)
            play.frames(5)
            if (_G.currentCharacterTooltip or "") == name then found = found + 1 end
        end
    end
    return found
end

-- The count for `member.useAt` of a thing read or drunk from a quick slot: 1 while the member still holds it there, 0
-- once it is used up.
function member.holding(slot, quickSlot)
    return function()
        play.choose(slot)
        inventory.open()
        local left = inventory.itemIn(quickSlot) ~= nil
        inventory.close()
        return left and 1 or 0
    end
end

-- How many scrolls the member holds in `quickSlot`: the stack's count, 1 for a single scroll, 0 once none is left.
function member.scrollsIn(slot, quickSlot)
    play.choose(slot)
    inventory.open()
    local item = inventory.itemIn(quickSlot)
    inventory.close()
    return item and math.max(item.count or 0, 1) or 0
end

-- ---- Wands pointed at a portrait, told by the hit points

local WAND_PATIENCE = 400 -- frames: far more than a bolt or a prayer takes to fly
local WAND_SLACK = 15 -- frames

-- One member pointing wands at another's portrait, which tells what each did by the two members' hit points:
-- `aim(button, charges, changed, toward, what)` has `user` point the wand on `button` at `target` once, and waits
-- until the hit points of the slot `changed` have gone down (`toward` -1) or up (1); the other one, and both when
-- `changed` is nil, keep theirs. It gives the hit points from before. The frames from a charge's going to its landing
-- are measured on the first that lands (`landing`); one that changes nobody is waited for three times as long
-- (`quiet()`).
function member.pointings(user, target)
    local pointing = {landing = 0}
    local function hp(slot) return (play.hitPoints(slot)) end
    function pointing.quiet() return 3 * pointing.landing + WAND_SLACK end
    function pointing.aim(button, charges, changed, toward, what)
        local before = {[target] = hp(target), [user] = hp(user)}
        member.useAtPortrait(user, button, target, charges, 0)
        if changed then
            local frames = 0
            play.waitFor("the landing " .. what, function()
                frames = frames + 1
                return (hp(changed) - before[changed]) * toward > 0
            end, WAND_PATIENCE)
            if pointing.landing == 0 then pointing.landing = frames end
        else
            play.frames(pointing.quiet())
        end
        for slot, was in pairs(before) do
            if slot ~= changed then play.equal(hp(slot), was, "the hit points of portrait " .. slot .. " " .. what) end
        end
        return before
    end
    return pointing
end

-- ---- A fight by the action bar

-- The member is sent at the creature of that script name with the action bar's attack (his weapon's button, which
-- makes the pointer one that attacks), and sent again after `again` frames without the log's saying `text`, until it
-- says it, within `patience` frames.
local WEAPON_BUTTON = "actionBar1"
function member.fightUntil(slot, foe, what, text, again, patience)
    local quiet = again
    play.waitFor(what, function()
        if log.said(text) then return true end
        quiet = quiet + 1
        if quiet > again then
            quiet = 0
            play.choose(slot)
            menus.click(WEAPON_BUTTON)
            play.frames(3)
            play.clickOn(foe, true)
        end
    end, patience)
end

-- ---- A scroll read at once

-- The member reads the scroll on that button where he stands, the one in `quickSlot`, and again should it not go.
function member.readAtOnce(slot, scroll, quickSlot)
    member.useAt(slot, scroll, function() end, member.holding(slot, quickSlot), 60)
end

-- ---- A record by another's portrait

-- The record of the member in portrait slot `other`, reached from that of the member in `slot` by a click on the
-- other's portrait, for one who cannot be chosen himself; the record shut again.
function member.recordThrough(slot, name, other, otherName)
    member.openRecord(slot, name)
    Zorbelin_OnPortraitLClick(other)
    local found = play.waitFor("the record of " .. otherName, function()
        local shown = record()
        return shown and shown.name == otherName and shown
    end)
    member.leaveRecord()
    return found
end

-- ---- A charge of bolts

-- The member points the staff on that button at another's portrait, and its charge strikes `charge.count` times: the
-- first bolt within seconds, the later ones no sooner than `charge.between` frames after it, and then no more. Returns
-- the harm of each bolt that the log tells of, from `charge.casterName` to `charge.targetName`; `charge.picture` keeps
-- a screenshot of the first.
function member.boltsAtPortrait(charge)
    local function bolts()
        local found = {}
        local told = charge.targetName .. ": Hit by " .. charge.casterName .. " for (%d+)"
        for amount in log.text():gmatch(told) do found[#found + 1] = tonumber(amount) end
        return found
    end
    member.useAtPortrait(charge.slot, charge.button, charge.target, charge.charges, 0)
    local frames = 0
    play.waitFor("the first bolt", function()
        play.frames(5)
        return #bolts() >= 1
    end, 60)
    display.keep(charge.picture)
    play.waitFor("the last bolt", function()
        play.frames(5)
        frames = frames + 5
        return #bolts() >= charge.count
    end, 12 * charge.between / 5)
    play.check(frames >= charge.between, "the later bolts came " .. frames .. " frames after the first")
    play.frames(6 * charge.between)
    local struck = bolts()
    play.equal(#struck, charge.count, "the bolts of the charge")
    return struck
end

-- The member of slot `user` points the action bar's item `button` at the portrait of slot `target` until it takes some
-- of his hit points; a try that lands nothing (the target out of the item's reach, a miss) is made again, up to five.
function member.woundAtPortrait(user, button, target)
    local PICK_OBJECT = 2 -- the pointer's mode while an item waits for its target
    local LANDING = 300 -- frames: the item's missile, from the user's hand to the target
    local _, most = play.hitPoints(target)
    for _ = 1, 5 do
        play.choose(user)
        menus.click(play.actionBarButton(button))
        play.frames(3)
        play.equal(game:GetState(), PICK_OBJECT, "the pointer's mode for the " .. button)
        Zorbelin_OnPortraitLClick(target)
        play.frames(3)
        if pcall(play.waitFor, "the strike", function() return play.hitPoints(target) < most end, LANDING) then return end
    end
    error("the " .. button .. " never reached the target")
end

return member
