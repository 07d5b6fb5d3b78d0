-- The spell books and the journal, by clicks and keys: the mage finds that a torn scroll teaches her nothing, and
-- copies the scroll of the knot of words into her book from her pack, and memorises the knot in a slot that she frees
-- in her book; the party rests, and the dream after the night climbs up its page until Done leads back to the world.
-- There she casts the knot, which opens her book to choose the two spells that it ties, and a word lets both go at a
-- place. Then the journal: empty at first, the elder's errand once he has asked, and the errand done once he has been
-- paid.
-- display
-- start: --set "Program Options" Tooltips 1

local display = require "display"
local inventory = require "inventory"
local member = require "member"
local menus = require "menus"
local play = require "play"
local quest = require "quest"

local MAGE = 1 -- the portrait slot
local MAGE_NAME = "Isolde"
local KNOT, KNOT_SCROLL = "Knot of Words", "KNOTSCRL"
local TORN_SCROLL = "SC4TORN"
local WARD, FOG, BURST = "Ember Ward", "Choking Fog", "Ember Burst"
local LOOSE = "Loose the Knot"
local SPELLS, ABILITIES = "Cast a Spell", "Special Abilities"
local SECOND_LEVEL, THIRD_LEVEL = 1, 2
local DREAM_WORDS = "a word of that tongue stays with you"
local DREAM_GIFT = "Gains the ability Word of the Well."
local PICK_POINT = 1
-- A world point of the village, on the path south of the well, that the mage sees from where the party sets off and
-- where nobody stands near.
local THE_PATH = {x = 690, y = 870}
local ERRAND = "The Cellar Ledger"

local function said(text) return (_G.worldMessageBoxText or ""):find(text, 1, true) ~= nil end

local bookSlot = member.bookSlot
local copies = member.copiesInBook

-- Whether the mage's record knows the spell at that level (counted from 0).
local function knows(name, level)
    local record = _G.characters[_G.id] or {}
    for _, spell in ipairs((record.mageSpells or {})[level + 1] or {}) do
        if Zorbelin_FetchString(spell.name) == name then return true end
    end
    return false
end

-- The names of the spells in the mage's sequencers.
local function sequenced()
    local names = {}
    for _, stored in ipairs((_G.characters[_G.id] or {}).sequencerSpells or {}) do
        for _, spell in pairs(stored.spells or {}) do names[#names + 1] = Zorbelin_FetchString(spell.name) end
    end
    table.sort(names)
    return table.concat(names, ", ")
end

-- The bar's button whose tooltip names this, or nil.
local function barButton(tooltip)
    for slot = 0, 11 do
        local text = _G.actionBarTooltip and _G.actionBarTooltip[slot]
        if text and text:find(tooltip, 1, true) then return "actionBar" .. slot end
    end
end

local function openTheBook()
    play.choose(MAGE)
    menus.press("w")
    menus.waitForTop("MAGE")
end

quest.begin()

-- ---- A torn scroll, whose spell is none of the game's: it is read like one of a level beyond the book's, so it is
-- spent, and no popup tells of a spell that has no level

local function scrollIn(res)
    for name in pairs((inventory.record() or {}).equipment or {}) do
        local item = inventory.itemIn(name)
        if item and item.res:upper() == res and not name:find("^ground") then return name end
    end
end

C:Eval(('GiveItemCreate("%s", Myself, 0, 0, 0)'):format(TORN_SCROLL), MAGE)
play.choose(MAGE)
inventory.open()
local tornSlot = play.waitFor("the torn scroll in the mage's pack", function() return scrollIn(TORN_SCROLL) end)
inventory.examine(tornSlot)
play.check(_G.chosenUseText() ~= "", "the torn scroll's panel offers no copy")
display.click("itemUse")
play.waitFor("the torn scroll spent", function() return not scrollIn(TORN_SCROLL) end)
-- The check after a copy runs on the second tick; a few frames more would show a popup that came.
play.frames(10)
play.check(Zorbelin_GetCurrentScreenName() == "INVENTORY", "a popup told of the torn scroll's spell")
inventory.close()
menus.waitForTop("WORLD_ACTIONBAR")

-- ---- The scroll, copied from the mage's pack by the item's panel

play.choose(MAGE)
inventory.open()
local scrollSlot = play.waitFor("the scroll in the mage's pack", function() return scrollIn(KNOT_SCROLL) end)
play.check(not knows(KNOT, SECOND_LEVEL), "the mage knows the knot before she has copied it")
inventory.examine(scrollSlot)
play.check(_G.chosenUseText() ~= "", "the scroll's panel offers no copy")
display.keep("books_scroll")
display.click("itemUse")
play.waitFor("the knot in the book", function() return knows(KNOT, SECOND_LEVEL) end, 120)
play.check(not inventory.itemIn(scrollSlot), "the copied scroll is still in the pack")
menus.waitForTop("POPUP_INFO")
play.check(Zorbelin_FindItemWithText("The spell was written into the book."), "the copy's message")
display.keep("books_copied")
display.click("popupInfoDone")
menus.waitForTop("INVENTORY")
inventory.close()
menus.waitForTop("WORLD_ACTIONBAR")

-- ---- The book, by its key, on the mage's second level: a copy of the ward goes, and the knot takes its slot.

openTheBook()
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

-- ---- A night's rest, and the dream after it: its text climbs up the page, and Done goes back to the world.

local before = timer:GetCurrentTime()
menus.press("r")
menus.waitForTop("CHAPTER")
play.check(_G.chapterText():find(DREAM_WORDS, 1, true), "the dream's text is " .. _G.chapterText())
local top = _G.chapterTextTop
play.frames(60)
play.check(_G.chapterTextTop < top, "the dream's text stays where it was")
display.keep("books_dream")
menus.click("chapterDone")
menus.waitForTop("WORLD_ACTIONBAR")
local afterTheNight = timer:GetCurrentTime()
play.check(afterTheNight > before + 7 * 4500, "the night is not over")
-- The dream leaves its word with the one who leads the party, and the world goes on.
play.waitFor("the dream's word", function() return said(DREAM_GIFT) end, 60)
play.waitFor("the clock after the dream", function() return timer:GetCurrentTime() > afterTheNight + 15 end, 120)

-- ---- The knot, cast from the action bar, opens the book to choose its spells.

play.choose(MAGE)
menus.click(play.actionBarButton(SPELLS))
play.frames(3)
menus.click(play.actionBarButton(KNOT))
play.waitFor("the book to choose the knot's spells",
    function() return Zorbelin_GetCurrentScreenName() == "MAGE" and _G.bookMode == 1 end, 600)
play.frames(2)
play.equal(_G.contingencyMaxSpells, 2, "the spells that the knot ties")
menus.click("mageLevel" .. SECOND_LEVEL)
menus.click(bookSlot("known", FOG))
play.equal(#_G.sequencerSpells, 1, "the chosen spells")
menus.click("mageLevel" .. THIRD_LEVEL)
menus.click(bookSlot("known", BURST))
play.equal(#_G.sequencerSpells, 2, "the chosen spells")
-- Two are all that the knot holds: no other spell is on offer.
play.equal(_G.bookKnown(0).castable, 0, "a third spell on offer")
display.keep("books_knot_chosen")
menus.click("mageChoiceDone")
menus.waitForTop("WORLD_ACTIONBAR")

-- The book lists the knot among what she holds in readiness, and both spells are spent.
play.frames(5)
openTheBook()
play.equal(sequenced(), FOG .. ", " .. BURST, "the spells of the knot")
-- Her contingency comes first.
play.check(_G.storedLine(1):find(FOG, 1, true) and _G.storedLine(1):find(BURST, 1, true),
    "the book holds in readiness " .. _G.storedLine(0) .. " | " .. _G.storedLine(1))
menus.click("mageLevel" .. THIRD_LEVEL)
play.equal(select(2, copies(BURST)), 0, "the burst's ready copies")
display.keep("books_knot_held")
menus.click("mageDone")
menus.waitForTop("WORLD_ACTIONBAR")

-- ---- A word lets the knot go: both spells on the path.

play.choose(MAGE)
menus.click(play.actionBarButton(ABILITIES))
play.frames(3)
menus.click(play.actionBarButton(LOOSE))
play.frames(3)
play.equal(game:GetState(), PICK_POINT, "the pointer's mode for the word")
play.clickGround(THE_PATH)
play.waitFor("the word's chant", function() return said(MAGE_NAME .. "^-: ^0xffbed7d7 " .. LOOSE) end, 600)
play.frames(20)
display.keep("books_knot_loosed")
play.check(said(MAGE_NAME .. "^-: ^0xffbed7d7 " .. FOG) and said(MAGE_NAME .. "^-: ^0xffbed7d7 " .. BURST),
    "the knot's spells are not cast: " .. (_G.worldMessageBoxText or ""))
openTheBook()
play.equal(sequenced(), "", "the spells of the knot after the word")
menus.click("mageDone")
menus.waitForTop("WORLD_ACTIONBAR")
play.choose(MAGE)
menus.click(play.actionBarButton(ABILITIES))
play.frames(3)
play.check(not barButton(LOOSE), "the word is on offer after the knot is let go")
play.choose(MAGE)
-- The fog lies on the path for some sixteen seconds, and the party's way to the elder may lead through it.
play.frames(900)

-- ---- The journal: nothing to do, then the elder's errand, then the errand done.

local function openTheJournal()
    menus.press("j")
    menus.waitForTop("JOURNAL")
end

local function titles(tab)
    menus.click(tab)
    local names = {}
    for _, row in ipairs(_G.journalRows()) do names[#names + 1] = row.title end
    return table.concat(names, "|")
end

local function closeTheJournal()
    menus.click("journalClose")
    menus.waitForTop("WORLD_ACTIONBAR")
end

openTheJournal()
play.equal(titles("journalQuests"), "", "the quests before the elder has asked")
closeTheJournal()

quest.accept()
openTheJournal()
play.equal(titles("journalQuests"), ERRAND, "the quests under way")
play.equal(titles("journalDone"), "", "the quests done")
menus.click("journalQuests")
menus.select(ERRAND)
play.check(_G.journalText():find("asked us to fetch the village ledger", 1, true), "the errand's entry: " .. _G.journalText())
display.keep("books_journal_asked")
closeTheJournal()

quest.cellar()
quest.reward()
openTheJournal()
play.equal(titles("journalQuests"), "", "the quests under way at the end")
play.equal(titles("journalDone"), ERRAND, "the quests done at the end")
menus.select(ERRAND)
play.check(_G.journalText():find("We gave Old Aldous his ledger back.", 1, true), "the errand's entries: " .. _G.journalText())
display.keep("books_journal_done")
closeTheJournal()

play.quit()
