-- The client of play.two_taken: it joins the host's game and sees its character, Clio, given a woad draught by the
-- host's line and robbed of it by the next, which has the host's character take everything from her pack. The song
-- of a fight that the host's line strikes up plays here too. The party's places, kept by the host's line while she
-- stands still, bring her back there when this player's line restores them after she has walked off; and the host's
-- character, who drinks a draught of the hidden, shimmers here as he does there. The host's line gives her voice a
-- line of the gardener's, which she says when this player's line calls on it. Last, she drinks a draught of the far
-- eye that the host's line gives her and looks at the garden's far end, which both maps then show out of the fog.
-- display

local display = require "display"
local log = require "log"
local menus = require "menus"
local play = require "play"
local session = require "session"
local together = require "together"
local two_given = require "two_given"
local two_orders = require "two_orders"
local two_taken = require "two_taken"
local village_map = require "village_map"

local HALE, CLIO = 0, 1 -- the host's character and this player's, by their portraits
local BATTLE_SONG = 2 -- its row in the song list
local NEAR = 40 -- world pixels, across and down together: as near as a walk ends to the point it was sent to

session.joinByAddress()
together.tell("client_in_the_world")

together.await("host_gave_the_woad", 3600)
two_given.awaitInPack(CLIO, two_given.GIVEN, "the woad draught in Clio's pack")
together.tell("client_has_the_woad")

-- The host's character takes what her pack holds.
together.await("host_took_the_woad", 3600)
play.waitFor("the woad draught gone from Clio's pack", function()
    return not two_given.packSlotOf(CLIO, two_given.GIVEN)
end, 60)
together.tell("client_lost_the_woad")

play.check(two_orders.song() ~= BATTLE_SONG, "the battle song before the host's line")
together.tell("client_listens")
together.await("host_heard_the_battle", 3600)
play.waitFor("the battle song", function() return two_orders.song() == BATTLE_SONG end, 1800)
together.tell("client_heard_the_battle")

-- The host's line keeps the party's places while Clio stands here; she walks off, and her player's line brings her
-- back, by the list that the host's machine sent this one.
local kept = session.whereStands(CLIO)
together.tell("client_stands_still")
together.await("host_kept_the_places", 3600)
local away = {x = kept.x + two_given.STEP.x, y = kept.y + two_given.STEP.y}
two_orders.run(('C:Eval("MoveToPoint([%d.%d])", %d)'):format(away.x, away.y, CLIO))
play.waitFor("Clio across the green", function() return play.apart(session.whereStands(CLIO), away) < NEAR end, 900)
two_orders.run(('C:Eval("RestorePartyLocations()", %d)'):format(CLIO))
play.waitFor("Clio back where she stood", function() return play.apart(session.whereStands(CLIO), kept) < NEAR end,
    600)
together.tell("client_came_back")

-- The host's character drinks a draught of the hidden: he shimmers here too.
together.await("host_gave_hale_the_draught", 3600)
local seen = session.lookAtFigure(HALE)
together.tell("client_looks_at_hale")
together.await("host_saw_hale_shimmer", 3600)
play.waitFor("Hale to shimmer", function() return two_orders.figureChanged(seen, HALE) end, 60)
together.tell("client_saw_hale_shimmer")

-- The host's line puts a line of the gardener's into an empty place of Clio's voice, and she says it when this
-- player's line calls on that place.
together.await("host_gave_clio_a_line", 3600)
play.check(not log.said(two_taken.LINE), "Clio's new line in the log before she has it")
play.waitFor("Clio's new line", function()
    two_orders.run(('C:Eval("VerbalConstant(Myself,%d)", %d)'):format(two_taken.VOICE_PLACE, CLIO))
    play.frames(30)
    return log.said("Clio: " .. two_taken.LINE)
end, 20)
together.tell("client_heard_clio")

-- The host's line gives Clio a draught of the far eye, which she drinks; her map opens for the pick, and a click on
-- the garden's far end brings the world back with the place in sight: the host's map shows it too.
together.await("host_gave_clio_the_eye", 3600)
two_given.awaitInPack(CLIO, two_taken.FAR_EYE, "the draught of the far eye in Clio's pack")
two_orders.run(('C:Eval("UseItem(\\"%s\\",Myself)", %d)'):format(two_taken.FAR_EYE, CLIO))
menus.waitForTop("AREA_MAP")
play.waitFor("the view to zoom out", function() return not worldScreen:IsAutoZooming() end, 300)
play.frames(5)
display.send("mousemove %d %d", village_map.onThePicture(village_map.GARDEN_END))
display.send("click 1")
menus.waitForTop("WORLD_ACTIONBAR")
play.waitFor("the view to zoom back", function() return not worldScreen:IsAutoZooming() end, 300)
play.waitFor("the garden's end out of the fog", function()
    return village_map.gardenOnTheMap() > village_map.KNOWN
end, 10)
together.tell("client_opened_the_eye")
