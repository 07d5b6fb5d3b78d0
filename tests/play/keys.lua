-- The keys of the game, as the options' panel of keys changes them: a click on a binding, then the new key, which
-- does the binding's work from then on, in the next start too, until the panel puts the keys back as they were. The
-- escape menu answers the game's keys as well: a portrait's key chooses a member for the record's key, and the rest
-- key rests the party from it.
-- display
-- start:
-- start:

local display = require "display"
local menus = require "menus"
local play = require "play"

local JOURNAL_KEY, NEW_KEY = string.byte("j"), string.byte("k")

local function openTheKeys()
    display.send("key Escape")
    menus.waitForTop("ESC_MENU")
    menus.click("escOptions")
    menus.waitForTop("OPTIONS")
    menus.click("optionsKeys")
    menus.waitForTop("OPTIONS_KEYS")
end

local function closeTheKeys()
    menus.click("keysDone")
    menus.waitForTop("OPTIONS")
    menus.click("optionsDone")
    menus.waitForTop("ESC_MENU")
    display.send("key Escape")
    menus.waitForTop("WORLD_ACTIONBAR")
end

local function journalKey() return Zorbelin_GetINIValue("Keymap", "Journal", JOURNAL_KEY) end

-- What the panel's row of the journal shows as its key.
local function journalKeyShown()
    for row, binding in ipairs(_G.keybindings) do
        if binding.name == "Journal" then return _G.keyRowName(row) end
    end
end

-- A key that opens the journal, and one that does nothing of the kind.
local function opensTheJournal(key)
    display.send("key " .. key)
    menus.waitForTop("JOURNAL")
    menus.click("journalClose")
    menus.waitForTop("WORLD_ACTIONBAR")
end

local function leavesTheJournalShut(key)
    display.send("key " .. key)
    play.frames(10)
    play.equal(Zorbelin_GetCurrentScreenName(), "WORLD_ACTIONBAR", "the top menu after " .. key)
end

menus.waitForTop("START")
menus.click("startContinue")
menus.waitForTop("WORLD_ACTIONBAR")
play.frames(30)
display.focus()

if play.start == 2 then
    play.equal(journalKey(), NEW_KEY, "the journal's key kept from the first start")
    opensTheJournal("k")

    openTheKeys()
    play.equal(journalKeyShown(), "K", "the journal's key shown")
    menus.click("keysDefault")
    play.equal(journalKey(), JOURNAL_KEY, "the journal's key put back")
    play.equal(Zorbelin_GetINIValue("Keymap", _G.keybindings[#_G.keybindings].name, 0), 0, "the last key put back")
    play.equal(journalKeyShown(), "J", "the journal's key shown")
    closeTheKeys()
    opensTheJournal("j")
    play.quit()
end

opensTheJournal("j")

-- Escape keeps the old key; a new one takes its place.
openTheKeys()
menus.select("Journal")
play.check(Zorbelin_InKeybind(), "the panel does not wait for a key")
menus.waitForText(_G.t("KEYS_PRESS"))
display.send("key Escape")
play.equal(Zorbelin_GetCurrentScreenName(), "OPTIONS_KEYS", "the top menu after Escape")
play.equal(journalKey(), JOURNAL_KEY, "the journal's key after Escape")
menus.select("Journal")
display.send("key k")
play.check(not Zorbelin_InKeybind(), "the panel still waits for a key")
play.equal(journalKey(), NEW_KEY, "the journal's new key")
play.equal(journalKeyShown(), "K", "the journal's key shown")
closeTheKeys()
opensTheJournal("k")
leavesTheJournalShut("j")

-- By the keyboard alone: the arrows run down the list, which scrolls to keep the marked row in sight, and Return
-- waits for the key of the row marked, the last.
openTheKeys()
local x, y, width = Zorbelin_GetAreaScreen("keysList")
local function topRows() return table.concat(display.rows(x, y, width, 60)) end
local before = topRows()
-- The first marks the first row.
for _ = 1, #_G.keybindings do display.send("key Down") end
play.check(topRows() ~= before, "the list did not scroll to the marked row")
display.send("key Return")
play.check(Zorbelin_InKeybind(), "Return on the marked row does not wait for a key")
display.send("key b")
local last = _G.keybindings[#_G.keybindings]
play.equal(Zorbelin_GetINIValue("Keymap", last.name, 0), string.byte("b"), "the key of " .. last.name)
closeTheKeys()

-- The rest key, pressed on the escape menu, rests the party: the hours pass. Print Screen keeps a picture of it.
display.send("key Escape")
menus.waitForTop("ESC_MENU")
display.send("key Print")
play.waitFor("the screenshot", function() return play.read(play.home("ScrnShot/Tavsh000.png")) end, 60)

-- A portrait's key there chooses that member, and the record's key opens the record of the one chosen.
local second = Zorbelin_GetPortraitTooltip(1):match("^[^\n]+")
display.send("key 2")
display.send("key c")
menus.waitForTop("CHARACTER")
play.waitFor("the record of " .. second, function()
    local shown = _G.characters[_G.currentID]
    return shown and shown.name == second
end, 60)
display.send("key Escape")
menus.waitForTop("WORLD_ACTIONBAR")
display.send("key Escape")
menus.waitForTop("ESC_MENU")

local before = timer:GetCurrentTime()
display.send("key r")
play.waitFor("the party to rest", function() return timer:GetCurrentTime() > before + 4500 end, 600)
play.quit()
