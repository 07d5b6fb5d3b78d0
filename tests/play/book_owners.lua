-- Whose spell book is open, by the portrait keys, and a spell erased from the mage's. The mage's book shows the
-- fighter's when his key is pressed, closed to him; the priest's key leads to the priest's book, and there the mage's
-- key leads back to hers. A right click on one of her known spells shows it, Erase asks, No keeps it and Yes takes it
-- from her book and from her memory.
-- display

local display = require "display"
local menus = require "menus"
local play = require "play"
local quest = require "quest"

local MAGE = 1 -- the portrait slot
local NAMES = {"Brann", "Isolde", "Corvin", "Maren"} -- by portrait key
local DARTS = "Spark Darts"
local FIRST_LEVEL = 0

local function shows(name)
    play.waitFor("the book of " .. name, function() return _G.characters[_G.id] and _G.characters[_G.id].name == name end, 60)
end

local function press(key)
    display.send("key " .. key)
    play.frames(3)
end

-- Whether the mage's record knows the spell at that level (counted from 0).
local function knows(name, level)
    for _, spell in ipairs(((_G.characters[_G.id] or {}).mageSpells or {})[level + 1] or {}) do
        if Zorbelin_FetchString(spell.name) == name then return true end
    end
    return false
end

local function memorizedCopies(name)
    local count = 0
    for _, spell in ipairs(_G.book.memorized) do
        if Zorbelin_FetchString(spell.name) == name then count = count + 1 end
    end
    return count
end

local function knownSlot(name)
    return play.waitFor("the slot of " .. name, function()
        for slot = 0, 11 do
            local spell = _G.bookKnown(slot)
            if spell and Zorbelin_FetchString(spell.name) == name then return "mageKnown" .. slot end
        end
    end)
end

-- The spell shown by a right click on its slot, and the question of Erase.
local function askToErase(name)
    display.moveTo(knownSlot(name))
    display.send("click 3")
    play.waitFor("the spell shown", function() return _G.bookShownName() == name end, 30)
    menus.click("mageErase")
    menus.waitForTop("POPUP_TWOBUTTON")
end

quest.begin()
play.choose(MAGE)
press("w")
menus.waitForTop("MAGE")
shows(NAMES[2])
play.check(_G.mageBookEnabled, "the mage's own book is closed to her")

-- The fighter's book is shown, and closed to him.
press("1")
shows(NAMES[1])
play.check(not _G.mageBookEnabled, "the fighter's mage book is open to him")

-- The priest's key leads to her own book, and the mage's key back to the mage's.
press("4")
-- The priest's book opens beneath the portraits beside it.
play.waitFor("the priest's book", function() return Zorbelin_IsMenuOnStack("PRIEST") end, 60)
shows(NAMES[4])
press("2")
menus.waitForTop("MAGE")
shows(NAMES[2])
play.check(_G.mageBookEnabled, "the mage's book is closed to her after the priest's")

-- Erase: No keeps the darts, Yes takes them from the book and from her memory.
menus.click("mageLevel" .. FIRST_LEVEL)
play.check(knows(DARTS, FIRST_LEVEL) and memorizedCopies(DARTS) > 0, "the mage has no darts to erase")
askToErase(DARTS)
menus.click("popupNo")
menus.waitForTop("MAGE")
play.check(knows(DARTS, FIRST_LEVEL), "No erased the darts")
askToErase(DARTS)
display.keep("book_owners_erase")
menus.click("popupYes")
menus.waitForTop("MAGE")
play.waitFor("the darts erased", function() return not knows(DARTS, FIRST_LEVEL) end, 30)
play.equal(memorizedCopies(DARTS), 0, "the darts' copies in her memory")
menus.click("mageDone")
menus.waitForTop("WORLD_ACTIONBAR")
play.quit()
