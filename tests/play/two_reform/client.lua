-- The client of play.two_reform: it joins the host's game, whose host lets it lead. The button on its character's
-- record that reforms the party asks the host, and the panel for picking the party opens on both machines until the
-- host's Done closes it here too. A note that this player's line puts on the village's map, and one that she writes
-- in her journal and changes, are the host's to keep, and come back. Then its script line, typed into the console,
-- asks the host to end the game.
-- display

local cheat_console = require "cheat_console"
local display = require "display"
local menus = require "menus"
local play = require "play"
local session = require "session"
local together = require "together"
local two_journal = require "two_journal"
local two_orders = require "two_orders"
local village_map = require "village_map"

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

-- A note for the village's map, put there by this player's line while the map has not been opened here: the host
-- puts it on its map, and on this one.
together.await("host_awaits_the_map_note", 3600)
local STONES = {x = 230, y = 470} -- a world point of the village
cheat_console.run(('C:Eval("AddMapNote([%d.%d],%d,0)", %d)'):format(STONES.x, STONES.y,
    two_orders.strrefOf(two_orders.MAP_NOTE), CLIO))
together.tell("client_noted_the_stones")
together.await("host_has_the_map_note", 3600)
village_map.awaitNote(two_orders.MAP_NOTE, 10)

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
