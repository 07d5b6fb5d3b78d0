-- The spell books, by clicks and keys: the mage is taught the knot of words (by the console, as a scroll would) and
-- memorises it in a slot that she frees in her book; the party rests, and the dream after the night climbs up its
-- page until Done leads back to the world.
-- display

local display = require "display"
local menus = require "menus"
local play = require "play"
local quest = require "quest"

local MAGE = 1 -- the portrait slot
local KNOT = "Knot of Words"
local WARD = "Ember Ward"
local SECOND_LEVEL = 1
local DREAM_WORDS = "a word of that tongue stays with you"

-- The slot of the book that shows this spell, among the known or the memorised ones.
local function bookSlot(kind, name)
    return play.waitFor("the slot of " .. name, function()
        for slot = 0, 11 do
            local spell = (kind == "known" and bookKnown or bookMemorized)(slot)
            local prefix = kind == "known" and "mageKnown" or "mageMemorized"
            if spell and Zorbelin_FetchString(spell.name) == name then return prefix .. slot end
        end
    end)
end

local function copies(name)
    local count, ready = 0, 0
    for _, spell in ipairs(book.memorized) do
        if Zorbelin_FetchString(spell.name) == name then
            count = count + 1
            ready = ready + spell.castable
        end
    end
    return count, ready
end

quest.begin()
C:AddSpell("SPWI203", MAGE)
play.frames(10)

-- The book, by its key, on the mage's second level: a copy of the ward goes, and the knot takes its slot.
play.choose(MAGE)
menus.press("w")
menus.waitForTop("MAGE")
menus.click("mageLevel" .. SECOND_LEVEL)
display.keep("books_mage")
menus.click(bookSlot("memorized", WARD))
play.equal(copies(WARD), 0, "the ward's copies")
menus.click(bookSlot("known", KNOT))
play.equal(copies(KNOT), 1, "the knot's copies")
play.equal(select(2, copies(KNOT)), 0, "the knot's ready copies before a rest")
display.keep("books_memorized")
menus.click("mageDone")
menus.waitForTop("WORLD_ACTIONBAR")

-- A night's rest, and the dream after it: its text climbs up the page, and Done goes back to the world.
local before = timer:GetCurrentTime()
menus.press("r")
menus.waitForTop("CHAPTER")
play.check(chapterText():find(DREAM_WORDS, 1, true), "the dream's text is " .. chapterText())
local top = chapterTextTop
play.frames(60)
play.check(chapterTextTop < top, "the dream's text stays where it was")
display.keep("books_dream")
menus.click("chapterDone")
menus.waitForTop("WORLD_ACTIONBAR")
play.check(timer:GetCurrentTime() > before + 7 * 4500, "the night is not over")

play.quit()
