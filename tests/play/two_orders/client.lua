-- The client of play.two_orders: it joins the host's game and hears the village go quiet and sing again by the
-- host's script lines. A line of its own, typed into its console, waits until the host has answered that every
-- machine has come to the same point, and then sends this player's character off: the host sees her arrive. Its
-- lines pass an hour, which both clocks pass, and begin a chapter, whose text both players read. It finds the place
-- and the area's script that the host's lines set, and swings the garden's gate, which the host keeps, by its own.
-- The host's lines show and hide the crossroads on its world map, and kill Wenna the fisher, who falls here too.
-- At the smith's, it sees an amulet come into the stock and the prices go up by the host's lines. Its own lines give
-- the journal an errand, mark it done and strike it out, and note the old stones on the map, all by way of the host.
-- It sees the host's character turn blue from a woad draught and stand where the host's line has moved him; its own
-- line asks the host for a text screen, which both read; it sees the host's character turn into a rat; last, the
-- acolyte talks to this player's character at the host's line, and this player takes her leave; rain, brought and
-- cleared by the host's lines, darkens the village here and lets it light again; the hood that the host's line puts
-- on his character gives his portrait a stranger's face here too; last, his character, turned to stone there, stands
-- as stone here.
-- display

local display = require "display"
local ferry = require "ferry"
local log = require "log"
local menus = require "menus"
local play = require "play"
local session = require "session"
local store = require "store"
local talk = require "talk"
local together = require "together"
local two_orders = require "two_orders"
local village_map = require "village_map"

local HALE, CLIO = 0, 1 -- the host's character and this player's, by their portraits

session.joinByAddress()
play.waitFor("the village's night song", function() return two_orders.song() == two_orders.NIGHT_SONG end, 600)
together.tell("client_hears_the_village")
together.await("host_hears_the_village", 3600)

-- The host's lines silence the village here too, and give its song back.
together.await("host_silenced_the_village", 3600)
play.waitFor("the village to go quiet", function() return two_orders.song() == two_orders.NO_SONG end, 600)
together.tell("client_heard_the_silence")
together.await("host_gave_the_song_back", 3600)
play.waitFor("the village's waltz, by day and by night", function() return two_orders.song() == two_orders.VILLAGE_SONG end, 600)
together.tell("client_heard_the_song_again")

-- The first line asks the host; the second waits for its answer, and then walks.
local at = session.whereStands(CLIO)
local spot = {x = at.x + 120, y = at.y}
two_orders.run(('C:Eval("MultiPlayerSynch()", %d)'):format(CLIO))
two_orders.run(('C:Eval("MultiPlayerSynch()\\nMoveToPoint([%d.%d])", %d)'):format(spot.x, spot.y, CLIO))
play.waitFor("Clio at the spot", function() return two_orders.near(session.whereStands(CLIO), spot) end, 600)
together.put("clio_sent", ("{x = %d, y = %d}"):format(spot.x, spot.y))
together.await("host_saw_clio_walk", 3600)

-- An hour passed by a line of this player's: the host passes it, and this clock follows the host's.
local HOUR = 4500 -- game ticks
local before = timer:GetCurrentTime()
together.put("client_passing_an_hour", tostring(before))
two_orders.run(('C:Eval("PassTime(300)", %d)'):format(CLIO))
play.waitFor("the hour to pass", function() return timer:GetCurrentTime() >= before + HOUR end, 300)
together.tell("client_passed_the_hour")
together.await("host_passed_the_hour", 3600)

-- A new chapter begun by a line of this player's: the host begins it, and both read its text.
two_orders.run(('C:Eval("IncrementChapter(\\"CHPTXT1\\")", %d)'):format(CLIO))
together.tell("client_began_the_chapter")
menus.waitForTop("CHAPTER")
play.waitFor("the chapter's text", function() return _G.chapterText():find(two_orders.CHAPTER_TEXT, 1, true) end, 300)
display.keep("two_orders_client_chapter")
together.tell("client_reads_the_chapter")
together.await("host_reads_the_chapter", 3600)
menus.click("chapterDone")
menus.waitForTop("WORLD_ACTIONBAR")
together.tell("client_read_the_chapter")
together.await("host_read_the_chapter", 3600)

-- The place that the host's line keeps for all: this machine's global holds it too, as the console shows.
local KEPT = "DEATHMATCH_RESURRECT2"
two_orders.run(('C:GetGlobal("%s","GLOBAL")'):format(KEPT))
play.waitFor("no such global yet", function() return log.said(KEPT) and log.said("Does not exist") end, 60)
together.await("host_kept_a_place", 3600)
play.waitFor("the kept place", function()
    two_orders.run(('C:GetGlobal("%s","GLOBAL")'):format(KEPT))
    return log.said(KEPT .. " GLOBAL set to 640")
end, 20)
together.tell("client_found_the_place")

-- The area's new script, set by the host's line, is among the area's scripts that this machine writes out.
local WRITTEN = "area_scripts" -- in the player's folder, where scripts may write
local function written()
    return play.read(play.home(WRITTEN .. "/HUSHED.baf")) or play.read(play.home(WRITTEN .. "/hushed.baf"))
end
two_orders.run(('C:WriteScript("home:/%s", 99)'):format(WRITTEN))
play.check(not written(), "the area's script is HUSHED before the host's line")
together.tell("client_wrote_the_old_script")
together.await("host_set_the_area_script", 3600)
play.waitFor("the area's new script", function()
    two_orders.run(('C:WriteScript("home:/%s", 99)'):format(WRITTEN))
    return written()
end, 20)
together.tell("client_wrote_the_area_script")

-- This player's character opens the garden's gate, which the host keeps, by a line, and shuts it by another: it
-- swings here as it swings there.
local gate = two_orders.gateSpot()
local shut = two_orders.gatePixels(gate)
together.await("host_sees_the_gate", 3600)
two_orders.run(('C:Eval("OpenDoor(\\"GATE\\")", %d)'):format(CLIO))
play.waitFor("the gate to swing open", function() return two_orders.swungFrom(shut, gate) end, 180)
local open = two_orders.gatePixels(gate)
display.keep("two_orders_client_gate")
together.await("host_saw_the_gate_open", 3600)
two_orders.run(('C:Eval("CloseDoor(\\"GATE\\")", %d)'):format(CLIO))
play.waitFor("the gate to swing shut", function() return two_orders.swungFrom(open, gate) end, 180)
together.await("host_saw_the_gate_shut", 3600)
together.tell("client_saw_the_gate_shut")

-- The world map shows the crossroads once the host's line has shown it, and no more once another has hidden it. The
-- map is looked at again until it does: the line runs on the host a moment after it is typed.
local unknown = ferry.openTheWorldMap()
ferry.closeTheWorldMap()
together.tell("client_saw_no_crossroads")
local function drawsTheCrossroads()
    local patch = ferry.openTheWorldMap()
    ferry.closeTheWorldMap()
    return ferry.changed(unknown, patch) >= ferry.SIGNPOST_PIXELS
end
together.await("host_showed_the_crossroads", 7200)
play.waitFor("the map to draw the crossroads", drawsTheCrossroads, 10)
together.tell("client_saw_the_crossroads")
together.await("host_hid_the_crossroads", 7200)
play.waitFor("the map to hide the crossroads", function() return not drawsTheCrossroads() end, 10)
together.tell("client_saw_the_crossroads_hidden")

-- Wenna the fisher, killed by the host's line, falls here too.
play.equal(two_orders.named("fisher"), "Wenna", "the one by the river")
together.tell("client_sees_wenna")
together.await("host_killed_wenna", 3600)
play.waitFor("Wenna to fall", function() return two_orders.named("fisher") ~= "Wenna" end, 300)
display.keep("two_orders_client_wenna")
together.tell("client_saw_wenna_fall")

-- At the smith's: the host's lines bring an amulet into the stock and put the prices up while this player looks.
play.choose(CLIO)
menus.click("actionBar0") -- talk
play.clickOn("smith", true)
menus.waitForTop("WORLD_DIALOG")
menus.select(play.waitFor("the smith's offer", function() return talk.offered("Show me what you have.") end))
play.waitFor("the store", function() return Zorbelin_GetCurrentScreenName():sub(1, 6) == "STORE_" end, 600)
local _, potion = store.find("storeItems", "POTION")
local price = play.check(potion, "no potions at the smith's").value
play.check(not store.find("storeItems", "AMULET"), "an amulet at the smith's before the host's line")
together.tell("client_in_the_store")
together.await("host_changed_the_store", 3600)
play.waitFor("the amulet in the stock", function() return store.find("storeItems", "AMULET") end, 600)
play.waitFor("the dearer potion", function()
    local _, now = store.find("storeItems", "POTION")
    return now and now.value == price * 2
end, 600)
display.keep("two_orders_client_store")
together.tell("client_saw_the_store_change")
store.leave()

-- This player's lines give the journal an errand, mark it done and strike it out: the host makes each change, which
-- comes back here. A note for the village's map, put there by another line, is on both maps.
local errand = two_orders.strrefOf(two_orders.ERRAND_ENTRY)
_G.worldMessageBoxText = ""
two_orders.run(('C:Eval("AddJournalEntry(%d,%d)", %d)'):format(errand, two_orders.QUEST, CLIO))
together.tell("client_wrote_the_errand")
play.waitFor("the errand in the journal", function() return two_orders.journalHas(errand, two_orders.QUEST) end, 300)
play.waitFor("the journal's news", function() return log.said("Your journal has a new entry.") end, 300)
together.await("host_has_the_errand", 3600)
two_orders.run(('C:Eval("SetQuestDone(%d)", %d)'):format(errand, CLIO))
together.tell("client_did_the_errand")
play.waitFor("the errand done", function() return two_orders.journalHas(errand, two_orders.QUEST_DONE) end, 300)
together.await("host_has_the_errand_done", 3600)
two_orders.run(('C:Eval("DeleteJournalEntry(%d)", %d)'):format(errand, CLIO))
together.tell("client_struck_the_errand")
play.waitFor("the errand struck out", function() return not two_orders.journalHas(errand) end, 300)
together.await("host_struck_the_errand", 3600)

local STONES = {x = 230, y = 470} -- a world point of the village
two_orders.run(('C:Eval("AddMapNote([%d.%d],%d,0)", %d)'):format(STONES.x, STONES.y,
    two_orders.strrefOf(two_orders.MAP_NOTE), CLIO))
together.tell("client_noted_the_stones")
village_map.awaitNote(two_orders.MAP_NOTE, 10)
together.tell("client_has_the_note")
together.await("host_has_the_note", 3600)

-- The host's character drinks a woad draught: he turns blue here too.
local plain = session.lookAtFigure(HALE)
together.tell("client_looks_at_hale")
play.waitFor("Hale to turn blue", function() return two_orders.figureChanged(plain, HALE) end, 30)
display.keep("two_orders_client_woad")
together.await("host_saw_hale_blue", 3600)
together.tell("client_saw_hale_blue")

-- Hale, moved across the village by the host's line, stands at his new place here too.
together.await("host_moved_hale", 3600)
local haleSpot = load("return " .. together.get("host_moved_hale"))()
-- Measured here as on the host, by where the view centres on him: the world map, opened from the area map above, left
-- the view as it found it.
play.waitFor("Hale at the spot", function() return two_orders.near(session.whereStands(HALE), haleSpot) end, 60)
together.tell("client_saw_hale_moved")

-- A text screen asked for by this player's line: the host shows it to both.
two_orders.run(('C:Eval("TextScreen(\\"CHPTXT1\\")", %d)'):format(CLIO))
together.tell("client_asked_for_the_text")
menus.waitForTop("CHAPTER")
play.waitFor("the text", function() return _G.chapterText():find(two_orders.CHAPTER_TEXT, 1, true) end, 300)
together.tell("client_reads_the_text")
together.await("host_reads_the_text", 3600)
menus.click("chapterDone")
menus.waitForTop("WORLD_ACTIONBAR")
together.tell("client_read_the_text")
together.await("host_read_the_text", 3600)

-- The host's character drinks a rat's draught: a rat stands where he stood here too.
local man = session.lookAtFigure(HALE)
together.tell("client_looks_at_the_man")
play.waitFor("Hale to turn into a rat", function() return two_orders.figureChanged(man, HALE) end, 30)
display.keep("two_orders_client_rat")
together.await("host_saw_the_rat", 3600)
together.tell("client_saw_the_rat")

-- The acolyte, bidden by the host's line, talks to this player's character, and this player takes her leave.
two_orders.acolyteTalks()
display.keep("two_orders_client_talk")
together.await("host_sees_the_talk", 3600)
local farewell = play.waitFor("the farewell", function() return talk.offered(two_orders.ACOLYTE_FAREWELL) end)
Zorbelin_ScrollLists(-20) -- the farewell is below the panel's rows
play.frames()
menus.select(farewell)
menus.waitForTop("WORLD_ACTIONBAR")
together.await("host_saw_the_talk_end", 3600)
together.tell("client_saw_the_talk_end")

-- Rain, brought by the host's line, darkens the sky here as there; another line clears it.
local clear = two_orders.clearSky()
together.tell("client_sees_the_sky")
together.await("host_brought_rain", 3600)
local dark = two_orders.darkened(clear)
display.keep("two_orders_client_rain")
together.tell("client_saw_the_rain")
together.await("host_cleared_the_sky", 3600)
two_orders.cleared(dark)
together.tell("client_saw_the_sky_clear")

-- The hood that the host's line puts on Hale shows a stranger's face in his portrait here too.
local face = two_orders.portrait(HALE)
together.tell("client_looks_at_the_face")
play.waitFor("the stranger's face", function() return two_orders.portraitChanged(face, HALE) end, 300)
display.keep("two_orders_client_face")
together.await("host_saw_the_face", 3600)
together.tell("client_saw_the_face")

-- The host's leader, turned to stone there, stands as stone here.
local flesh = session.lookAtFigure(HALE)
together.tell("client_looks_at_the_flesh")
play.waitFor("Hale to turn to stone", function() return two_orders.figureChanged(flesh, HALE) end, 60)
display.keep("two_orders_client_stone")
together.await("host_saw_the_stone", 3600)
together.tell("client_saw_the_stone")
