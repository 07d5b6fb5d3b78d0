-- The host of play.two_reform: a new game with a player who joins it and whom the host lets lead. Her button on her
-- character's record that reforms the party opens the panel for picking the party here, as on her machine; the
-- host's Done closes it on both. A note that her line puts on the village's map is on this map too, and a note that
-- she writes in her journal, and then changes, is in this journal too.
-- Then her script line asks for the game's end, which ends the game here.
-- display

local menus = require "menus"
local play = require "play"
local session = require "session"
local together = require "together"
local two_journal = require "two_journal"
local two_orders = require "two_orders"
local village_map = require "village_map"

local LEADER = 6 -- the client's permission of leading the party

session.hostNewGame({LEADER})
together.await("client_in_the_world", 3600)

-- The client's button opens the panel here, and the host's Done closes it for both.
menus.waitForTop("WORLD_PICKPARTY")
together.tell("host_picks_the_party")
together.await("client_picks_the_party", 3600)
play.waitFor("the panel's Done", function()
    return Zorbelin_IsItemEnabled(Zorbelin_GetMenuItemByName("pickPartyDone"))
end, 600)
menus.click("pickPartyDone")
menus.waitForTop("WORLD_ACTIONBAR")
together.tell("host_picked_the_party")
together.await("client_saw_the_panel_close", 3600)

-- A note that the client's line puts on the village's map, before either machine has opened the map, is the
-- host's to put there: it is on this map.
together.tell("host_awaits_the_map_note")
together.await("client_noted_the_stones", 3600)
village_map.awaitNote(two_orders.MAP_NOTE, 10)
together.tell("host_has_the_map_note")

-- A note that the client's player writes in her journal, and then changes, is written and changed here too.
together.tell("host_reads_the_journal")
play.waitFor("the client's note", function() return two_journal.entryWith(two_journal.NOTE) end, 900)
play.waitFor("the client's changed note", function() return two_journal.entryWith(two_journal.CHANGED_NOTE) end, 900)
together.tell("host_read_the_changed_note")

-- The end that the client's line asks for ends the game here: no game is left.
together.tell("host_awaits_the_end")
play.waitFor("the game to be gone", function() return game:GetNumCharacters() == 0 end, 900)
together.tell("host_saw_the_end")
