-- The host of play.two_taken: a new game with a player who joins it. A woad draught is given to Clio, the client's
-- character, and a line has Hale, the host's, take everything from her pack: the draught is in his pack here, and
-- gone from hers on the client's machine, which keeps her. Another line strikes up the village's song of a fight,
-- which plays here and on the client's machine, though no line ran there. A line keeps the party's places while Clio
-- stands still, and the client's machine, sent the list, brings her back by it. Hale drinks a draught of the hidden
-- and shimmers on both machines. A line puts a line of the gardener's into Clio's voice, which she says on her
-- player's machine. Last, she drinks a draught of the far eye and looks at the garden's far end, which the map here
-- then shows out of the fog.
-- display

local play = require "play"
local session = require "session"
local together = require "together"
local two_given = require "two_given"
local two_orders = require "two_orders"
local two_taken = require "two_taken"
local village_map = require "village_map"

local HALE = 0 -- the host's character, by its portrait
local TAKE_PACK = 1 -- of the kinds of things that a creature takes from another: those in the pack
local BATTLE_SONG = 2 -- its row in the song list
local HIDDEN = "POTHIDE" -- the draught of the hidden

session.hostNewGame()
together.await("client_in_the_world", 3600)

two_orders.run(('C:Eval("GiveItemCreate(\\"%s\\",Player2,1,0,0)")'):format(two_given.GIVEN))
together.tell("host_gave_the_woad")
together.await("client_has_the_woad", 3600)

-- Hale empties Clio's pack into his own: the draught comes to him here, and leaves her on her player's machine.
play.check(not two_given.packSlotOf(HALE, two_given.GIVEN), "a woad draught in Hale's pack before the line")
two_orders.run(('C:Eval("TakeCreatureItems(Player2,%d)", %d)'):format(TAKE_PACK, HALE))
two_given.awaitInPack(HALE, two_given.GIVEN, "the woad draught in Hale's pack")
together.tell("host_took_the_woad")
together.await("client_lost_the_woad", 3600)

-- The song of a fight, struck up by a line here, plays on both machines.
play.check(two_orders.song() ~= BATTLE_SONG, "the battle song before the line")
together.await("client_listens", 3600)
two_orders.run(('C:Eval("PlayBattleMusic()", %d)'):format(HALE))
play.waitFor("the battle song", function() return two_orders.song() == BATTLE_SONG end, 1800)
together.tell("host_heard_the_battle")
together.await("client_heard_the_battle", 3600)

-- The party's places, kept by a line here while Clio stands still: her machine gets the list too, and brings her back
-- by it after she has walked off.
together.await("client_stands_still", 3600)
two_orders.run('C:Eval("StorePartyLocations()")')
together.tell("host_kept_the_places")
together.await("client_came_back", 3600)

-- Hale drinks a draught of the hidden: he shimmers, half seen, on both machines.
two_orders.run(('C:Eval("GiveItemCreate(\\"%s\\",Player1,1,0,0)")'):format(HIDDEN))
two_given.awaitInPack(HALE, HIDDEN, "the draught of the hidden in Hale's pack")
local seen = session.lookAtFigure(HALE)
together.tell("host_gave_hale_the_draught")
together.await("client_looks_at_hale", 3600)
two_orders.run(('C:Eval("UseItem(\\"%s\\",Myself)", %d)'):format(HIDDEN, HALE))
play.waitFor("Hale to shimmer", function() return two_orders.figureChanged(seen, HALE) end, 60)
together.tell("host_saw_hale_shimmer")
together.await("client_saw_hale_shimmer", 3600)

-- A line of the gardener's in a place of Clio's voice that her folk have left empty: her machine keeps her voice, and
-- she says it there when her player's line calls on that place.
two_orders.run(('C:Eval("SetSoundSlot(Player2,%d,%d)", %d)'):format(play.strrefOf(two_taken.LINE),
    two_taken.VOICE_PLACE, HALE))
together.tell("host_gave_clio_a_line")
together.await("client_heard_clio", 3600)

-- Clio drinks a draught of the far eye that a line here gives her, and her player picks the garden's far end on her
-- map: her machine tells this one where her eye looks, and this map shows the place out of the fog too.
local fogged = village_map.gardenOnTheMap()
play.check(fogged < village_map.UNDER_FOG, ("the garden's end is not under the fog (%d)"):format(fogged))
two_orders.run(('C:Eval("GiveItemCreate(\\"%s\\",Player2,1,0,0)")'):format(two_taken.FAR_EYE))
together.tell("host_gave_clio_the_eye")
together.await("client_opened_the_eye", 3600)
play.waitFor("the garden's end out of the fog", function()
    return village_map.gardenOnTheMap() > village_map.KNOWN
end, 10)
