-- Identifying by a spell, in the village, with the mage's spell of identifying that this test alone plays with: she
-- learns the lens of lore, memorises it in a slot that she frees in her book, and after a night's rest the item panel's
-- Identify names an amulet of her pack that her lore is far too little for, and spends her ready copy; the action bar
-- shows the spell under a name that sends her there. A second amulet then stays unknown, for no copy is left.
-- override: SPWI110.SPL
-- display

local inventory = require "inventory"
local menus = require "menus"
local member = require "member"
local play = require "play"
local quest = require "quest"

local MAGE = 1 -- the portrait slot
local LENS, FREED, DARTS = "Lens of Lore", "Kindly Word", "Spark Darts"
local AMULET = "AMULET"
local SPELLS = "Cast a Spell"
local LENS_ON_THE_BAR = "Lens of Lore, cast from the inventory"

local function openTheBook()
    play.choose(MAGE)
    menus.press("w")
    menus.waitForTop("MAGE")
    menus.click("mageLevel0")
    play.frames(3)
end

local function closeTheBook()
    menus.click("mageDone")
    menus.waitForTop("WORLD_ACTIONBAR")
end

-- The unknown amulets in the mage's pack, by their slots.
local function unknownAmulets()
    local slots = {}
    for name in pairs(inventory.record().equipment) do
        local item = name:find("^group") and inventory.itemIn(name)
        if item and item.res:upper() == AMULET and item.identified == 0 then slots[#slots + 1] = name end
    end
    table.sort(slots)
    return slots
end

local function identify(slot)
    inventory.examine(slot)
    menus.click("itemIdentify")
    menus.waitForTop("INVENTORY")
    play.frames(5)
end

quest.begin()
play.choose(MAGE)
C:Eval(('GiveItemCreate("%s", Myself, 1, 0, 0)'):format(AMULET), MAGE)
C:Eval(('GiveItemCreate("%s", Myself, 1, 0, 0)'):format(AMULET), MAGE)
C:AddSpell("SPWI110", MAGE)

-- ---- The book: a copy of the kindly word goes, and the lens takes its slot; it is ready after the night.

openTheBook()
menus.click(member.bookSlot("known", LENS))
play.frames(3)
if member.copiesInBook(LENS) == 0 then
    menus.click(member.bookSlot("memorized", FREED))
    menus.click(member.bookSlot("known", LENS))
end
play.equal(member.copiesInBook(LENS), 1, "the lens's copies")
closeTheBook()
quest.rest()
openTheBook()
play.equal(select(2, member.copiesInBook(LENS)), 1, "the lens's ready copies after the rest")
closeTheBook()

-- Not from the action bar, which shows it among her spells under a name that sends her to the inventory.
play.choose(MAGE)
menus.click(play.actionBarButton(SPELLS))
play.actionBarButton(DARTS)
play.actionBarButton(LENS_ON_THE_BAR)
menus.press("escape")
play.frames(5)

-- ---- The item panel's Identify: the first amulet is named and the copy spent; the second stays unknown.

inventory.open()
local amulets = play.waitFor("the two amulets", function()
    local found = unknownAmulets()
    return #found == 2 and found
end, 120)
identify(amulets[1])
play.equal(inventory.itemIn(amulets[1]).identified, 1, "the first amulet after the lens")
identify(amulets[2])
play.equal(inventory.itemIn(amulets[2]).identified, 0, "the second amulet with no copy left")
inventory.close()
openTheBook()
play.equal(select(2, member.copiesInBook(LENS)), 0, "the lens's ready copies after it was spent")
closeTheBook()
play.quit()
