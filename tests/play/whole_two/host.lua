-- The host of play.whole_two: the game that play.whole saved in the grove, hosted through the connection screen with
-- a password. The player who joins is given the mage of that party; once both are ready the host starts, and both
-- stand in the grove with the party as play.whole left it: its members, its gold and the elder's quest done. No screen
-- makes a single player's save a multiplayer one: the runner has copied play.whole's saves among this machine's
-- multiplayer saves, as a player would copy the folders (see the file "continues").
-- display

local display = require "display"
local menus = require "menus"
local play = require "play"
local quest = require "quest"
local session = require "session"
local together = require "together"

local CLIENT_PLACE = 2 -- the client's place in the lobby's list of players
local MAGE_SLOT = 2 -- the lobby's slot of the party's mage, counted from 1
local SAVE_NAME = "In the grove"
-- play.whole's six: the four of the first saved game, the one made on the party screen, and the elder who joined.
local PARTY = {"Brann", "Isolde", "Corvin", "Maren", "Wren", "Aldous"}

-- The saved game, hosted: its party fills the lobby's slots, each the host's to begin with.
session.toHostDirectly()
menus.click("connectionHostSaved")
menus.waitForTop("LOAD")
-- A row reads as the save's name and its time.
local row = play.waitFor("the save " .. SAVE_NAME, function()
    for row, save in ipairs(_G.savedGames()) do
        if save.sName == SAVE_NAME then return row end
    end
end)
menus.select(_G.saveRowText(row))
play.equal(_G.chosenSaveRecord() and _G.chosenSaveRecord().sName, SAVE_NAME, "the save chosen")
display.keep("whole_two_host_load")
menus.click("loadConfirm")
session.awaitLoadedParty(PARTY)
together.tell("hosting")

together.await("joined")
play.waitFor("the client in the lobby", function() return _G.mpPlayers[2] and _G.mpPlayers[2].name == "Clio" end)
session.assign(MAGE_SLOT, CLIENT_PLACE)
play.waitFor("the mage given", function() return session.slot(MAGE_SLOT).controlled == "Clio" end)
together.tell("slot_given")
-- Each of the host's own is readied, slot by slot.
for slot = 1, #PARTY do
    if slot ~= MAGE_SLOT then session.ready(slot) end
end
together.await("client_ready", 36000)
display.keep("whole_two_host_ready")
session.startWhenReady("host_started")

-- The game as play.whole noted it when it saved: the quest, the gold, the party by its portraits.
local saved = play.read(os.getenv("PLAY_LEFT") .. "/whole game"):match("^%d+ (.*)$")
local here = quest.summary()
play.equal(here, saved, "the game hosted")
quest.partyAtTheStart = #PARTY - 1
quest.checkEnd()
together.put("host_game", here)
display.keep("whole_two_host_world")

-- The client's mage walks to a spot by a click on the client: then both see the party where the other does.
session.seeTheClientWalk(#PARTY, {})
together.await("client_done", 3600)
