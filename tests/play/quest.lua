-- The sample's quest from start to end in one sitting: the elder's errand, the cellar's trapped and locked chest, the
-- cut-scene of the ledger's finding, the reward, the elder joining the party, and a rest. Taking the errand marks the
-- cellar on the world map. Then the journal by its key,
-- where the errand stands among the finished quests and the player keeps a note of his own, and rewrites it; and the
-- key map and the screenshot key from the inventory.
-- display
-- start: --set "Program Options" Tooltips 1

local display = require "display"
local menus = require "menus"
local play = require "play"
local quest = require "quest"
local worldMap = require "world_map"

local QUEST_TITLE = "The Cellar Ledger"
local NOTHING_TO_DO = "Nothing to do, for now."
local NOTE = "Aldous owes us a drink"
local REWRITTEN = "Aldous paid for the drinks"
local PAGE_TURNS = "GAM_05" -- the sound of another of the journal's tabs

local function shown(text) return Zorbelin_FindItemWithText(text) ~= nil end

-- The titles of the list's rows, as it shows them.
local function journalTitles()
    local titles = {}
    for row = 1, #_G.journalRows() do titles[#titles + 1] = _G.journalRowTitle(row) end
    return table.concat(titles, " / ")
end

-- Typed into the journal's field by the keyboard, after a click that gives the field the keys.
local function typeIntoTheField(text)
    display.click("journalNoteEditArea")
    play.waitFor("the note's field to have the keys", function() return Zorbelin_TextEditHasFocus() == 1 end, 60)
    display.send("type %s", text)
    play.waitFor("the note's text", function() return _G.journalNoteEdit == text end, 60)
end

local function theJournal()
    display.focus()
    display.send("key j")
    menus.waitForTop("JOURNAL")

    -- Nothing is under way; the errand is among the finished quests, and tells both of its entries.
    play.waitFor("the empty list of quests", function() return shown(NOTHING_TO_DO) end, 60)
    display.click("journalDone")
    play.waitFor("the page to turn", function() return play.hears(PAGE_TURNS) end, 60)
    play.waitFor("the finished quest", function() return _G.journalRowTitle(1) == QUEST_TITLE end, 60)
    menus.select(QUEST_TITLE)
    play.waitFor("the quest's entries", function() return _G.journalText():find("He paid us", 1, true) end, 60)
    play.check(_G.journalText():find("asked us to fetch", 1, true), "the quest's first entry is not shown")
    display.keep("journal_done")

    -- A note of the player's own among the entries, after both of the errand's.
    display.click("journalNotes")
    typeIntoTheField(NOTE)
    display.click("journalAddNote")
    play.waitFor("the note among the entries", function() return journalTitles():find(NOTE, 1, true) end, 60)
    play.equal(_G.journalRowTitle(3), NOTE, "the last entry")
    menus.select(NOTE)
    play.waitFor("the note's text", function() return _G.journalText():find(NOTE, 1, true) end, 60)

    -- Rewritten in place, then struck out by an empty field.
    typeIntoTheField(REWRITTEN)
    display.click("journalChangeNote")
    play.waitFor("the rewritten note", function() return _G.journalRowTitle(3) == REWRITTEN end, 60)
    play.check(not journalTitles():find(NOTE, 1, true), "the note's old text is still shown: " .. journalTitles())
    display.keep("journal_note")
    menus.select(REWRITTEN)
    play.waitFor("the note chosen", function() return _G.journalText():find(REWRITTEN, 1, true) end, 60)
    display.click("journalChangeNote")
    play.waitFor("the note struck out", function() return #_G.journalRows() == 2 end, 60)
    play.check(not journalTitles():find(REWRITTEN, 1, true), "the struck note is still shown")
end

-- The first picture of the screenshot key, numbered from 0.
local function screenshot() return play.read(play.home("ScrnShot/Tavsh000.png")) end

-- From the inventory, the key map's keys: the record's leads to the record, and its own back to the world. The
-- screenshot key writes a picture, and the rest key rests the party there too.
local function theInventorysKeys()
    display.send("key i")
    menus.waitForTop("INVENTORY")
    display.send("key c")
    menus.waitForTop("CHARACTER")
    display.send("key c")
    menus.waitForTop("WORLD_ACTIONBAR")

    display.send("key i")
    menus.waitForTop("INVENTORY")
    display.send("key Print")
    play.waitFor("the screenshot", function() return screenshot() end, 60)
    play.check(screenshot():sub(2, 4) == "PNG", "the screenshot is no picture")
    local before = timer:GetCurrentTime()
    display.send("key r")
    play.waitFor("the rest", function() return timer:GetCurrentTime() > before + 7 * 4500 end, 600)
    menus.waitForTop("INVENTORY")
end

-- The world map's ink about the cellar's place.
local function inkAboutTheCellar() return worldMap.inkAbout(worldMap.CELLAR, "quest_world_map") end

quest.begin()
display.focus()
play.equal(inkAboutTheCellar(), 0, "the cellar's ink on the world map before the errand")
quest.accept()
-- The elder marks the cellar on the party's world map.
play.check(inkAboutTheCellar() > 40, "the cellar is not on the world map after the errand")
quest.cellar()
quest.reward()
quest.rest()
quest.checkEnd()
play.equal(game:GetPartyGold(), quest.goldAtStart + 100, "the party's gold")
theJournal()
display.click("journalClose")
menus.waitForTop("WORLD_ACTIONBAR")
theInventorysKeys()
play.quit()
