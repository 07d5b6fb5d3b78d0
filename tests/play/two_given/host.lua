-- The host of play.two_given: a new game with a player who joins it, and script lines typed into the console here that
-- reach into the pack of the client's character, Clio, whose machine keeps her. A woad draught is given her, a rat's
-- draught takes its place, and the rat's draught becomes a draught of dread wherever the party carries it: each change
-- is made on the client's machine. A line has her turn the draught of dread, put in her pouch, into a glowing one,
-- which a pouch of Hale's then holds too. Clio is moved across the village by another line, and the screen fades to
-- black and back on both; a draught of thunder that Hale drinks shakes the client's view too, and the rat that his
-- scroll of the faithful friend calls up stands on both. The garden's gate, kept locked here, refuses Clio, and Wenna
-- the fisher, sent off by a line, leaves both. The choking fog that Hale's line brings down on the green clouds both
-- screens until his draught of clean air blows it away. A line breaks the nerve of Hale, the host's character: the
-- client's area map marks him in yellow until he steadies again. Hale drinks a draught of the shade, which the blade of
-- the client's character cannot pass, and one of keeping, which keeps her from him. Last, Clio leaves the party by her
-- player's line.
-- display

local bags = require "bags"
local play = require "play"
local session = require "session"
local together = require "together"
local two_given = require "two_given"
local two_orders = require "two_orders"

local HALE = 0 -- the host's character, by its portrait

session.hostNewGame()
together.await("client_in_the_world", 3600)

-- A line of the host's console, what the host then tells the client, and what it waits to hear back.
local function order(line, told, heard)
    two_orders.run(line)
    together.tell(told)
    together.await(heard, 3600)
end

-- A woad draught for Clio, made by the area's script and handed to her.
order(('C:Eval("GiveItemCreate(\\"%s\\",Player2,1,0,0)")'):format(two_given.GIVEN), "host_gave_the_woad",
    "client_has_the_woad")

-- A rat's draught in place of it: the client's machine swaps them in her pack.
order(('C:Eval("GiveItemReplace(\\"%s\\",\\"%s\\",Player2)")'):format(two_given.SWAPPED, two_given.GIVEN),
    "host_swapped_the_woad", "client_has_the_rat")

-- Whoever of the party carries a rat's draught has a draught of dread in its slot instead.
order(('C:Eval("TransformPartyItem(\\"%s\\",\\"%s\\",1,0,0)")'):format(two_given.SWAPPED, two_given.CHANGED),
    "host_changed_the_rat", "client_has_the_dread")

-- A pouch for Clio, into which her player puts her draught of dread; the host's line has her turn it into a glowing
-- draught. Her machine changes the pouch, and the host, which keeps the bag for the session, learns it: a pouch that
-- Hale is given here holds the glowing draught too.
order(('C:Eval("GiveItemCreate(\\"%s\\",Player2,1,0,0)")'):format(two_given.POUCH), "host_gave_the_pouch",
    "client_has_the_pouch")
order(('C:Eval("ActionOverride(Player2,TransformItem(\\"%s\\",\\"%s\\"))")'):format(two_given.CHANGED,
    two_given.GLOWING), "host_turned_the_draught", "client_sees_the_glow")
two_orders.run(('C:CreateItem("%s",1,0,0,0)'):format(two_given.POUCH))
play.waitFor("the pouch in Hale's pack", function() return two_given.packSlotOf(HALE, two_given.POUCH) end, 60)
play.check(bags.holds(HALE, two_given.POUCH, two_given.GLOWING)[two_given.GLOWING],
    "Hale's pouch does not hold the glowing draught")
two_orders.goOn()
together.tell("host_sees_the_glow")

-- Clio is moved across the village at once, as a journey between areas would put her: her machine moves her.
together.await("client_chose_a_spot", 3600)
local spot = load("return " .. together.get("client_chose_a_spot"))()
two_orders.run(('C:Eval("MoveGlobal(\\"HAMLET\\",Player2,[%d.%d])")'):format(spot.x, spot.y))
together.tell("host_moved_clio")
together.await("client_saw_clio_moved", 3600)

-- The screen fades to black on both machines, and back again, by the host's lines.
together.await("client_watches_the_light", 3600)
two_orders.run(('C:Eval("FadeToColor([%d.0],0)")'):format(two_given.FADE_TICKS))
together.tell("host_faded_out")
together.await("client_saw_the_dark", 3600)
two_orders.run(('C:Eval("FadeFromColor([%d.0],0)")'):format(two_given.FADE_TICKS))
together.tell("host_faded_in")
together.await("client_saw_the_light", 3600)

-- Hale drinks a draught of thunder, made in his pack by the console: the view shakes on the client's screen too.
two_orders.run('C:CreateItem("POTTHND",1,0,0,0)')
together.await("client_watches_the_roof", 3600)
two_orders.run(('C:Eval("UseItem(\\"POTTHND\\",Myself)", %d)'):format(HALE))
together.await("client_saw_the_shaking", 3600)

-- Hale reads a scroll of the faithful friend, made in his pack, at open ground: Whisker the rat stands there, here and
-- on the client's screen.
two_orders.run('C:CreateItem("FAMSCRL",1,0,0,0)')
two_orders.run(('C:Eval("UseItemPoint(\\"FAMSCRL\\",[%d.%d])", %d)'):format(two_given.FAMILIAR_GROUND.x,
    two_given.FAMILIAR_GROUND.y, HALE))
play.waitFor("the familiar", function() return play.standsNear(two_given.FAMILIAR, two_given.FAMILIAR_GROUND) end, 20)
together.tell("host_called_the_familiar")
together.await("client_saw_the_familiar", 3600)

-- Wenna the fisher makes for the edge of the village by the host's line, and is gone from both.
together.await("client_sees_wenna", 3600)
two_orders.run('C:Eval("ActionOverride(\\"fisher\\",EscapeArea())")')
play.waitFor("Wenna to go", function() return two_orders.named("fisher") ~= "Wenna" end, 3600)
together.tell("host_saw_wenna_go")
together.await("client_saw_wenna_go", 3600)

-- Hale's line brings the choking fog down on the green, and a draught of clean air, made in his pack and drunk, blows
-- it away at once: the fog comes and goes on the client's screen too.
two_orders.run('C:CreateItem("POTCLAR",1,0,0,0)')
together.await("client_watches_the_green", 3600)
two_orders.run(('C:Eval("ForceSpellPointNamed(\\"%s\\",[%d.%d],1)", %d)'):format(two_given.FOG, two_given.GREEN.x,
    two_given.GREEN.y, HALE))
together.await("client_saw_the_fog", 3600)
two_orders.run(('C:Eval("UseItem(\\"POTCLAR\\",Myself)", %d)'):format(HALE))
together.tell("host_cleared_the_air")
together.await("client_saw_the_fog_go", 3600)

-- The line that breaks Hale's nerve marks him in yellow on the client's area map, until it mends by itself a second
-- or two later; the line is typed a few times, and each breaks it again once he has steadied and waited half a
-- second, so that a machine slow to look sees it too.
together.await("client_watches_the_map", 3600)
for _ = 1, two_given.NERVE_BREAKS do
    two_orders.run(('C:Eval("ResetMorale(1,3)\\nSmallWait(8)", %d)'):format(HALE))
end
together.tell("host_broke_his_nerve")
together.await("client_saw_him_steady", 7200)

-- Hale drinks a draught of the shade, and the blade of the client's character does him no harm; then a draught of
-- keeping, and she can no longer go for him: the client's copy of him learns both from here.
local function drink(draught)
    two_orders.run(('C:CreateItem("%s",1,0,0,0)'):format(draught))
    two_orders.run(('C:Eval("UseItem(\\"%s\\",Myself)", %d)'):format(draught, HALE))
end
drink(two_given.SHADE)
together.tell("host_drank_the_shade")
together.await("client_did_no_harm", 3600)
drink(two_given.KEEPING)
together.tell("host_drank_the_keeping")
together.await("client_was_kept_off", 7200)

-- Clio leaves the party by the client's line, and the party's new order, which her machine asks for, holds here:
-- Hale alone.
together.tell("host_has_two")
play.waitFor("a party of one", function() return game:GetNumCharacters() == 1 end, 900)
together.tell("host_has_one")
