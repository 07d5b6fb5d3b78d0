-- The draughts of the daydream and of the held breath, from the conjurer's barrel by the inn, drunk by clicks. The
-- thief drinks the daydream while the view looks at the shore: the view glides back to him, and for ten seconds the
-- picture of the ford by night lies where the village was; then the village is there again. The mage drinks the held
-- breath: her book opens to hold one spell of up to the second circle, she picks the choking fog, for when she is
-- below half of her hit points, at herself, and her record holds it in readiness, until she lets it go from her book.
-- display
-- start: --set "Program Options" Tooltips 1

local barrel = require "barrel"
local display = require "display"
local inventory = require "inventory"
local member = require "member"
local menus = require "menus"
local play = require "play"
local quest = require "quest"

local MAGE, THIEF = 1, 2 -- the portrait slots
local THIEF_NAME = "Corvin"
local SECOND = 15 -- game ticks
local DAYDREAM = 10 * SECOND
local BY_THE_BARREL = {x = 540, y = 414} -- where he stands to take from it
local CENTRE_SLACK = 48 -- screen pixels: how near the middle of the screen the view brings him
local GLIDE = 300 -- frames
local PATCH = {x = 100, y = 100, width = 200, height = 150} -- of the world's part of the screen, away from him
local CHANGED = 30 -- of each hundred pixels of the patch
local FOG = "Choking Fog"
local WHEN, AT = "When I am below half of my hit points", "At myself"
local SECOND_CIRCLE = 1

local function now() return timer:GetCurrentTime() end

-- How far the world point shows from the middle of the screen, as the pointer finds it.
local function fromMiddle(point)
    Zorbelin_HoverMouseOver(point.x, point.y)
    play.frames(2)
    local x, y = Zorbelin_GetMousePosition()
    local width, height = Zorbelin_GetScreenSize()
    return math.max(math.abs(x - math.floor(width / 2)), math.abs(y - math.floor(height / 2)))
end

local function patch() return display.rows(PATCH.x, PATCH.y, PATCH.width, PATCH.height) end
local function changedShare(before, after)
    return math.floor(display.changedPixels(before, after, 60) * 100 / (PATCH.width * PATCH.height))
end

quest.begin()
barrel.fetch(THIEF, "POTDAYS", "the draught of the daydream")
local thief = play.check(play.whereNear(THIEF_NAME, BY_THE_BARREL, 2), "the thief by the barrel")
Zorbelin_LookAtObjectInWorld("thief")
play.frames(5)
local village = patch()
Zorbelin_LookAtObjectInWorld("fisher")
play.frames(5)
play.check(fromMiddle(thief) > 4 * CENTRE_SLACK, "the view on the shore still shows the thief near its middle")

member.useFromPack(THIEF, "POTDAYS")
local dreamt = now()
play.waitFor("the view back on the thief", function()
    play.frames(5)
    return fromMiddle(thief) <= CENTRE_SLACK
end, GLIDE / 5)
local dream = patch()
display.keep("musings_daydream")
play.check(changedShare(village, dream) > CHANGED, "the village still shows in the daydream")
play.waitFor("the village again", function()
    play.frames(15)
    return changedShare(village, patch()) < CHANGED / 3
end, 2 * DAYDREAM / 15 + 20)
play.check(now() - dreamt >= DAYDREAM - SECOND, "the daydream was over before ten seconds")

barrel.fetch(MAGE, "POTHELD", "the draught of the held breath")
-- Drunk from her pack, and once the inventory is shut the book opens.
play.choose(MAGE)
inventory.open()
inventory.examine(play.check(member.packSlotOf("POTHELD"), "the draught of the held breath in her pack"))
display.click("itemUse")
inventory.close()
play.waitFor("the book to hold a spell", function()
    return Zorbelin_GetCurrentScreenName() == "MAGE" and _G.bookMode == 1
end, 120)
play.frames(2)
play.equal(_G.contingencyMaxSpells, 1, "the spells that the held breath holds")
menus.click("mageLevel" .. SECOND_CIRCLE)
local slot = play.waitFor("the fog in her book", function()
    for place = 0, 11 do
        local spell = _G.bookKnown(place)
        if spell and Zorbelin_FetchString(spell.name) == FOG then return "mageKnown" .. place end
    end
end)
menus.click(slot)
play.equal(#_G.sequencerSpells, 1, "the chosen spells")
menus.select(WHEN)
menus.select(AT)
display.keep("musings_held")
menus.click("mageChoiceDone")
menus.waitForTop("WORLD_ACTIONBAR")
play.frames(5)
local held = member.fromRecord(MAGE, "Isolde", function(record)
    local names = {}
    for _, stored in ipairs(record.contingencySpells or {}) do
        for _, spell in pairs(stored.spells or {}) do names[#names + 1] = Zorbelin_FetchString(spell.name) end
    end
    return table.concat(names, ", ")
end)
play.check(held:find(FOG, 1, true), "the spells she holds in readiness are " .. held)

-- Her book lists the held breath among what she holds in readiness, and its button lets it go; the rest stays.
local function heldBreathRow()
    for row = 0, 2 do
        if _G.storedLine(row):find(FOG, 1, true) then return row end
    end
end
local function countHeld()
    return member.fromRecord(MAGE, "Isolde", function(record) return #(record.contingencySpells or {}) end)
end
local before = countHeld()
play.choose(MAGE)
menus.press("w")
menus.waitForTop("MAGE")
local row = play.waitFor("the held breath in the book", heldBreathRow, 30)
display.click("mageDispel" .. row)
play.waitFor("the held breath let go", function() return not heldBreathRow() end, 60)
menus.click("mageDone")
menus.waitForTop("WORLD_ACTIONBAR")
play.frames(5)
play.equal(countHeld(), before - 1, "the spells she holds in readiness after the letting go")
play.quit()
