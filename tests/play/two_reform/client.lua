-- The client of play.two_reform: it joins the host's game, whose host lets it lead. The button on its character's
-- record that reforms the party asks the host, and the panel for picking the party opens on both machines until the
-- host's Done closes it here too. A note that this player writes in her journal, and changes, is the host's to
-- keep, and comes back. Then its script line, typed into the console, asks the host to end the game.
-- display

local cheat_console = require "cheat_console"
local display = require "display"
local menus = require "menus"
local play = require "play"
local session = require "session"
local together = require "together"
local two_journal = require "two_journal"

local CLIO = 1 -- this player's character, by its portrait

session.joinByAddress()
together.tell("client_in_the_world")

-- The record's button asks the host, and the panel opens here once the host has opened it there.
play.choose(CLIO)
display.send("key c")
menus.waitForTop("CHARACTER")
play.waitFor("the record's button to reform the party", function()
    return Zorbelin_IsItemEnabled(Zorbelin_GetMenuItemByName("recordReformParty"))
end, 600)
menus.click("recordReformParty")
menus.waitForTop("WORLD_PICKPARTY")
together.tell("client_picks_the_party")
together.await("host_picked_the_party", 3600)
menus.waitForTop("WORLD_ACTIONBAR")
together.tell("client_saw_the_panel_close")

-- This player writes a note in her journal and changes it: the host keeps the journal, and both notes come back.
together.await("host_reads_the_journal", 3600)
Zorbelin_OnAddUserEntry(two_journal.NOTE)
local note = play.waitFor("the note", function() return two_journal.entryWith(two_journal.NOTE) end, 900)
Zorbelin_OnEditUserEntry(note, two_journal.CHANGED_NOTE)
play.waitFor("the changed note", function() return two_journal.entryWith(two_journal.CHANGED_NOTE) end, 900)
together.await("host_read_the_changed_note", 3600)

-- The game's end, which this player's line asks of the host.
together.await("host_awaits_the_end", 3600)
cheat_console.run(('C:Eval("EndCredits()", %d)'):format(CLIO))
together.await("host_saw_the_end", 3600)
