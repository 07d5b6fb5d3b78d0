-- The client of play.two_given: it joins the host's game and finds in its character's pack what the host's lines put
-- there: a woad draught, a rat's draught in its place, and a draught of dread that the rat's draught becomes, and a
-- pouch, where the host's line has her turn that draught into a glowing one. Its character stands where the host's line
-- has moved her, and the screen goes dark and light again at the host's lines; the view shakes when the host's
-- character drinks a draught of thunder, and the rat that his scroll of the faithful friend calls up stands here too.
-- The garden's gate, which the host keeps locked, refuses her, and Wenna the fisher, sent off by the host's line, is
-- gone here too. The fog that the host's line brings down on the green hangs here until the host's draught of clean air
-- blows it away. The host's character, Hale, whose nerve the host's line breaks, is marked in yellow on this area map
-- until he steadies. Her blade does him no harm once he has drunk a draught of the shade, and she cannot go for him
-- once he has drunk one of keeping. Last, this player's line has her character leave the party.
-- display

local bags = require "bags"
local display = require "display"
local inventory = require "inventory"
local log = require "log"
local play = require "play"
local session = require "session"
local together = require "together"
local two_given = require "two_given"
local two_orders = require "two_orders"
local two_tidings = require "two_tidings"
local village_map = require "village_map"

local CLIO = 1 -- this player's character, by its portrait

session.joinByAddress()
together.tell("client_in_the_world")

-- The host's line gives Clio a woad draught.
play.check(not two_given.packSlotOf(CLIO, two_given.GIVEN), "a woad draught in Clio's pack before the host's line")
together.await("host_gave_the_woad", 3600)
local slot = two_given.awaitInPack(CLIO, two_given.GIVEN, "the woad draught in Clio's pack")
together.tell("client_has_the_woad")

-- A rat's draught takes the woad draught's place in her pack.
together.await("host_swapped_the_woad", 3600)
play.equal(two_given.awaitInPack(CLIO, two_given.SWAPPED, "the rat's draught in Clio's pack"), slot,
    "the rat's draught's slot")
play.check(not two_given.packSlotOf(CLIO, two_given.GIVEN), "the woad draught still in Clio's pack")
together.tell("client_has_the_rat")

-- The rat's draught becomes a draught of dread in the same slot.
together.await("host_changed_the_rat", 3600)
play.equal(two_given.awaitInPack(CLIO, two_given.CHANGED, "the draught of dread in Clio's pack"), slot,
    "the draught of dread's slot")
play.check(not two_given.packSlotOf(CLIO, two_given.SWAPPED), "the rat's draught still in Clio's pack")
display.keep("two_given_client_pack")
together.tell("client_has_the_dread")

-- The host's line gives her a pouch, into which she puts her draught of dread, and has her turn that into a glowing
-- draught.
together.await("host_gave_the_pouch", 3600)
local pouch = two_given.awaitInPack(CLIO, two_given.POUCH, "the pouch in Clio's pack")
play.choose(CLIO)
inventory.open()
bags.open(pouch)
bags.put(two_given.CHANGED, "the draught of dread")
bags.close(CLIO)
inventory.close()
together.tell("client_has_the_pouch")
together.await("host_turned_the_draught", 3600)
play.waitFor("the draught in the pouch to glow", function()
    local now = bags.holds(CLIO, two_given.POUCH, two_given.CHANGED, two_given.GLOWING)
    return now[two_given.GLOWING] and not now[two_given.CHANGED]
end, 60)
two_orders.goOn()
together.tell("client_sees_the_glow")
together.await("host_sees_the_glow", 3600)

-- The host's line moves Clio across the village at once, to a spot that this machine chose.
local at = session.whereStands(CLIO)
local spot = {x = at.x + two_given.STEP.x, y = at.y + two_given.STEP.y}
together.put("client_chose_a_spot", ("{x = %d, y = %d}"):format(spot.x, spot.y))
together.await("host_moved_clio", 3600)
play.waitFor("Clio at the spot", function() return two_orders.near(session.whereStands(CLIO), spot) end, 60)
together.tell("client_saw_clio_moved")

-- The host's lines fade the screen to black, and back.
local light = two_orders.brightness()
together.tell("client_watches_the_light")
together.await("host_faded_out", 3600)
play.waitFor("the screen dark", function() return two_orders.brightness() < light * two_given.DARK end, 600)
display.keep("two_given_client_dark")
together.tell("client_saw_the_dark")
together.await("host_faded_in", 3600)
play.waitFor("the screen light again", function() return two_orders.brightness() > light * two_given.LIGHT end, 600)
together.tell("client_saw_the_light")

-- Hale's draught of thunder shakes the view here: the pixels of the well move while the sky is not white.
local stood = two_given.settledRoof()
local moved = 0
play.everyFrame = function()
    if two_given.brightness() < two_given.FLASHED then
        moved = math.max(moved, display.changedPixels(stood, two_given.roof(), 60))
    end
end
together.tell("client_watches_the_roof")
play.waitFor("the view to shake", function() return moved >= two_given.SHAKEN end, 900)
play.everyFrame = nil
together.tell("client_saw_the_shaking")

-- Whisker, the familiar that Hale's scroll calls up, stands at the ground where it was read.
together.await("host_called_the_familiar", 3600)
play.waitFor("the familiar", function() return play.standsNear(two_given.FAMILIAR, two_given.FAMILIAR_GROUND) end, 20)
together.tell("client_saw_the_familiar")

-- Clio tries the garden's gate, which the host keeps locked: the host's answer comes into the log here.
local refusals = log.linesWith(two_given.LOCKED)
two_orders.run(('C:Eval("OpenDoor(\\"GATE\\")", %d)'):format(CLIO))
play.waitFor("the gate's refusal", function() return log.linesWith(two_given.LOCKED) > refusals end, 1800)

-- Wenna the fisher, sent off by the host's line, is gone from here too.
play.equal(two_orders.named("fisher"), "Wenna", "the one by the river")
together.tell("client_sees_wenna")
play.waitFor("Wenna to go", function() return two_orders.named("fisher") ~= "Wenna" end, 3600)
together.await("host_saw_wenna_go", 3600)
together.tell("client_saw_wenna_go")

-- The fog that Hale's line brings down on the green hangs there on this screen too, until his draught of clean air
-- blows it away, long before its time.
local clear = two_given.green()
together.tell("client_watches_the_green")
play.waitFor("the fog on the green", function()
    play.frames(5)
    return two_given.cloudiness(clear, two_given.green()) > two_given.CLOUDY
end, 900)
local fogged = timer:GetCurrentTime()
display.keep("two_given_client_fog")
together.tell("client_saw_the_fog")
together.await("host_cleared_the_air", 3600)
play.waitFor("the fog to blow away", function()
    play.frames(3)
    return two_given.cloudiness(clear, two_given.green()) < two_given.CLOUDY / 5
end, 300)
play.check(timer:GetCurrentTime() - fogged < two_given.FOG_LASTS, "the fog went only by itself")
together.tell("client_saw_the_fog_go")

-- Hale, whose nerve the host's line breaks, is yellow on this map until he steadies, a moment later.
village_map.open()
local ground = two_tidings.yellowOnTheMap()
together.tell("client_watches_the_map")
two_tidings.seeNerve(ground, true, two_tidings.OTHERS_FRAMES)
two_tidings.seeNerve(ground, false, two_tidings.OTHERS_FRAMES)
village_map.close()
together.tell("client_saw_him_steady")

-- Once Hale has drunk a draught of the shade, her blade does him no harm, blow after blow; once he has drunk one of
-- keeping, against all persons, she can no longer go for him, and her blows stop.
local function blows() return log.linesWith(two_given.NO_HARM) end
together.await("host_drank_the_shade", 3600)
play.frames(two_given.TOLD)
two_orders.run(('C:Eval("Attack(Player1)", %d)'):format(CLIO))
play.waitFor("her blade to do no harm, twice", function() return blows() >= 2 end, 3600)
together.tell("client_did_no_harm")
together.await("host_drank_the_keeping", 3600)
play.frames(two_given.TOLD)
local struck = blows()
play.frames(two_given.ROUNDS)
play.equal(blows(), struck, "her blows at Hale once he is kept from her")
together.tell("client_was_kept_off")

-- This player's line has her character leave the party, whose new order the host takes from this machine.
together.await("host_has_two", 3600)
two_orders.run(('C:Eval("LeaveParty()", %d)'):format(CLIO))
together.await("host_has_one", 3600)
