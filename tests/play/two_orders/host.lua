-- The host of play.two_orders: a new game with a player who joins it, and script lines typed into the console here.
-- The village's music, silenced and given back, goes silent and comes back on the client too, but only once every
-- machine has come to the same point of the script; a line that waits for the others in the client's script holds
-- her character until the host's machine has answered, and then she walks where the host sees her. An hour that the
-- client's line passes, and a chapter that it begins, are the host's to pass and begin, for both. A place kept in a
-- global and a new script for the area reach the client; the garden's gate, kept here, swings by the client's lines.
-- The crossroads comes and goes on the client's world map by the host's lines, and Wenna, killed here, falls there.
-- While the client shops at the smith's, the host's lines bring an amulet into his stock and put his prices up. The
-- client's lines give the journal an errand, mark it done and strike it out, and note the old stones on the map: the
-- host makes each change, and has it too. Hale drinks a woad draught and turns blue on both machines, and the host's
-- line moves him across the village, where the client sees him; the client's line asks for a text screen, which both
-- read; a rat's draught turns Hale into a rat on both; last, the host's line has the acolyte start a talk with the
-- client's character, which shows on both until the client's player takes her leave. The host's lines bring rain,
-- which darkens the village on both, and clear the sky again; a stranger's hood gives Hale's portrait the stranger's
-- face on both; and a basilisk's wand turns Hale to stone, which ends the game here and shows him as stone there.
-- display

local display = require "display"
local menus = require "menus"
local play = require "play"
local session = require "session"
local together = require "together"
local two_orders = require "two_orders"
local village_map = require "village_map"

local HALE, CLIO = 0, 1 -- the host's character and the client's, by their portraits
local PURCHASING, DIALOG = 0, 2 -- the client's permissions: of shopping, and of talking to the village's folk

-- The host's line, the word that it has run, and the client's answer.
local function orderAndAwait(line, told, answer, patience)
    two_orders.run(line)
    together.tell(told)
    together.await(answer, patience or 3600)
end

session.hostNewGame({PURCHASING, DIALOG})
play.waitFor("the village's night song", function() return two_orders.song() == two_orders.NIGHT_SONG end, 600)
together.tell("host_hears_the_village")
together.await("client_hears_the_village", 3600)

-- A first line asks every machine to come to the same point; the second waits there until all have, and only then
-- silences the day's and the night's song and starts the day's: the village goes quiet on both.
two_orders.run('C:Eval("MultiPlayerSynch()")')
two_orders.run('C:Eval("MultiPlayerSynch()\\nSetMusic(0,0)\\nSetMusic(1,0)\\nStartMusic(0,1)")')
play.waitFor("the village to go quiet", function() return two_orders.song() == two_orders.NO_SONG end, 600)
together.tell("host_silenced_the_village")
together.await("client_heard_the_silence", 3600)
two_orders.run('C:Eval("SetMusic(0,1)\\nSetMusic(1,1)\\nStartMusic(0,1)")')
play.waitFor("the village's waltz, by day and by night", function() return two_orders.song() == two_orders.VILLAGE_SONG end, 600)
together.tell("host_gave_the_song_back")
together.await("client_heard_the_song_again", 3600)

-- The client's character waits for this machine's answer, and then walks where she was sent.
together.await("clio_sent", 3600)
local spot = load("return " .. together.get("clio_sent"))()
play.waitFor("Clio at the spot she was sent to", function()
    return two_orders.near(session.whereStands(CLIO), spot)
end, 600)
together.tell("host_saw_clio_walk")

-- An hour that the client's script passes is the host's to pass: the clock jumps here, and then there.
local HOUR = 4500 -- game ticks
together.await("client_passing_an_hour", 3600)
local before = tonumber(together.get("client_passing_an_hour"))
play.waitFor("the hour to pass", function() return timer:GetCurrentTime() >= before + HOUR end, 300)
together.tell("host_passed_the_hour")
together.await("client_passed_the_hour", 3600)

-- A new chapter that the client's script begins is begun here: its text shows on both until each has read it.
together.await("client_began_the_chapter", 3600)
menus.waitForTop("CHAPTER")
play.waitFor("the chapter's text", function() return _G.chapterText():find(two_orders.CHAPTER_TEXT, 1, true) end, 300)
display.keep("two_orders_host_chapter")
together.tell("host_reads_the_chapter")
together.await("client_reads_the_chapter", 3600)
menus.click("chapterDone")
menus.waitForTop("WORLD_ACTIONBAR")
-- The chapter holds the world until both machines have closed it.
two_orders.goOn()
together.tell("host_read_the_chapter")
together.await("client_read_the_chapter", 3600)

-- A place kept in a global by the host's line is kept on every machine: the client finds it there.
orderAndAwait('C:Eval("DeathMatchPositionInGame(\\"VILLAGE\\",[640.480],2)")', "host_kept_a_place",
    "client_found_the_place")

-- A new script for the area, given by the host's line once the client has written out the old one, is the area's
-- script on the client too, which writes it out.
together.await("client_wrote_the_old_script", 3600)
orderAndAwait('C:Eval("SetAreaScript(\\"HUSHED\\",4)")', "host_set_the_area_script", "client_wrote_the_area_script")

-- The garden's gate, which this machine keeps and unlocks, swings open by the client's line and shut again by
-- another; locked again, it is as it was.
two_orders.run('C:Eval("Unlock(\\"GATE\\")")')
local gate = two_orders.gateSpot()
local shut = two_orders.gatePixels(gate)
together.tell("host_sees_the_gate")
play.waitFor("the gate to swing open", function() return two_orders.swungFrom(shut, gate) end, 180)
local open = two_orders.gatePixels(gate)
together.tell("host_saw_the_gate_open")
play.waitFor("the gate to swing shut", function() return two_orders.swungFrom(open, gate) end, 180)
together.tell("host_saw_the_gate_shut")
together.await("client_saw_the_gate_shut", 3600)
two_orders.run('C:Eval("Lock(\\"GATE\\")")')

-- The crossroads, which the party has not found yet, is shown on the world map by the host's line, and hidden again
-- by another: the client's map follows.
together.await("client_saw_no_crossroads", 7200)
orderAndAwait('C:Eval("SetWorldmapAreaFlag(\\"CROSS\\",1)")', "host_showed_the_crossroads", "client_saw_the_crossroads",
    7200)
orderAndAwait('C:Eval("ClearWorldmapAreaFlag(\\"CROSS\\",1)")', "host_hid_the_crossroads",
    "client_saw_the_crossroads_hidden", 7200)

-- Wenna the fisher dies by the host's line, and lies dead on the client too.
together.await("client_sees_wenna", 3600)
play.equal(two_orders.named("fisher"), "Wenna", "the one by the river")
two_orders.run('C:Eval("Kill(\\"fisher\\")")')
play.waitFor("Wenna to fall", function() return two_orders.named("fisher") ~= "Wenna" end, 300)
together.tell("host_killed_wenna")
together.await("client_saw_wenna_fall", 3600)

-- While the client's character is at the smith's, the host's lines change the store: an amulet comes into the stock,
-- and the prices go up, on the client too.
together.await("client_in_the_store", 7200)
two_orders.run('C:Eval("AddStoreItem(\\"FORDSHOP\\",\\"AMULET\\",1,0)")')
two_orders.run('C:Eval("ChangeStoreMarkup(\\"FORDSHOP\\",240,50)")')
together.tell("host_changed_the_store")
together.await("client_saw_the_store_change", 3600)

-- The client's lines give the journal an errand, mark it done and strike it out, and put a note on the village's
-- map: each is the host's to make, and its journal and map have them too.
local errand = two_orders.strrefOf(two_orders.ERRAND_ENTRY)
together.await("client_wrote_the_errand", 3600)
play.waitFor("the errand in the journal", function() return two_orders.journalHas(errand, two_orders.QUEST) end, 300)
together.tell("host_has_the_errand")
together.await("client_did_the_errand", 3600)
play.waitFor("the errand done", function() return two_orders.journalHas(errand, two_orders.QUEST_DONE) end, 300)
together.tell("host_has_the_errand_done")
together.await("client_struck_the_errand", 3600)
play.waitFor("the errand struck out", function() return not two_orders.journalHas(errand) end, 300)
together.tell("host_struck_the_errand")
together.await("client_noted_the_stones", 3600)
village_map.awaitNote(two_orders.MAP_NOTE, 10)
together.tell("host_has_the_note")
together.await("client_has_the_note", 3600)

-- Hale drinks a woad draught, made in his pack by the console, and turns blue, here and on the client.
two_orders.run('C:CreateItem("POTWOAD",1,0,0,0)')
local plain = session.lookAtFigure(HALE)
together.await("client_looks_at_hale", 3600)
two_orders.run('C:Eval("UseItem(\\"POTWOAD\\",Myself)", 0)')
play.waitFor("Hale to turn blue", function() return two_orders.figureChanged(plain, HALE) end, 30)
display.keep("two_orders_host_woad")
together.tell("host_saw_hale_blue")
together.await("client_saw_hale_blue", 3600)

-- The host's line moves Hale across the village at once, as a journey between areas would put him: the client sees
-- him there.
local hale = session.whereStands(HALE)
local haleSpot = {x = hale.x - 160, y = hale.y + 24}
two_orders.run(('C:Eval("MoveGlobal(\\"HAMLET\\",Player1,[%d.%d])")'):format(haleSpot.x, haleSpot.y))
play.waitFor("Hale at the spot", function() return two_orders.near(session.whereStands(HALE), haleSpot) end, 60)
together.put("host_moved_hale", ("{x = %d, y = %d}"):format(haleSpot.x, haleSpot.y))
together.await("client_saw_hale_moved", 3600)

-- A text screen that the client's line asks for shows on both, until each has pressed Done.
together.await("client_asked_for_the_text", 3600)
menus.waitForTop("CHAPTER")
together.tell("host_reads_the_text")
together.await("client_reads_the_text", 3600)
menus.click("chapterDone")
menus.waitForTop("WORLD_ACTIONBAR")
two_orders.goOn()
together.tell("host_read_the_text")
together.await("client_read_the_text", 3600)

-- A rat's draught, made in Hale's pack too, turns him into a rat, here and on the client.
two_orders.run('C:CreateItem("POTRAT",1,0,0,0)')
local man = session.lookAtFigure(HALE)
together.await("client_looks_at_the_man", 3600)
two_orders.run('C:Eval("UseItem(\\"POTRAT\\",Myself)", 0)')
play.waitFor("Hale to turn into a rat", function() return two_orders.figureChanged(man, HALE) end, 30)
together.tell("host_saw_the_rat")
together.await("client_saw_the_rat", 3600)

-- The host's line has the acolyte start a talk with the client's character: it shows here too, until the client's
-- player has taken her leave.
two_orders.run('C:Eval("ActionOverride(\\"acolyte\\",StartDialogNoSet(Player2))")')
two_orders.acolyteTalks()
together.tell("host_sees_the_talk")
menus.waitForTop("WORLD_ACTIONBAR")
together.tell("host_saw_the_talk_end")
together.await("client_saw_the_talk_end", 3600)

-- The host's line brings rain, and the sky darkens on both machines; another clears it.
local clear = two_orders.clearSky()
together.await("client_sees_the_sky", 3600)
two_orders.run("C:SetWeather(1)")
together.tell("host_brought_rain")
local dark = two_orders.darkened(clear)
together.await("client_saw_the_rain", 3600)
two_orders.run("C:SetWeather(0)")
together.tell("host_cleared_the_sky")
two_orders.cleared(dark)
together.await("client_saw_the_sky_clear", 3600)

-- A stranger's hood, made in Hale's pack and put on by the host's line, shows the stranger's face in his portrait,
-- here and on the client.
two_orders.run('C:CreateItem("GUISE",1,0,0,0)')
local face = two_orders.portrait(HALE)
together.await("client_looks_at_the_face", 3600)
two_orders.run('C:Eval("XEquipItem(\\"GUISE\\",Myself,0,1)", 0)')
play.waitFor("the stranger's face", function() return two_orders.portraitChanged(face, HALE) end, 300)
display.keep("two_orders_host_face")
together.tell("host_saw_the_face")
together.await("client_saw_the_face", 3600)

-- Last, the basilisk's wand, made in Hale's pack and pointed at himself, turns the party's leader to stone: the game
-- ends here, and the client sees him stand as stone.
two_orders.run('C:CreateItem("BASILSK",1,0,0,0)')
together.await("client_looks_at_the_flesh", 3600)
two_orders.run('C:Eval("UseItem(\\"BASILSK\\",Myself)", 0)')
menus.waitForTop("WORLD_DEATH")
display.keep("two_orders_host_stone")
together.tell("host_saw_the_stone")
together.await("client_saw_the_stone", 3600)
