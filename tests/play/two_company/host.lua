-- The host of play.two_company: a new game, joined by a player by the address. The host's character brings Old Aldous
-- his ledger, which the console has put in a pack of the party's, and he joins the party: both machines see the third
-- member and his portrait. The host gives his slot to the client's player in the session's lobby, reached from the
-- world by its key, and the client walks him by a click: both see everybody where the other does. Last, the client's
-- character drinks the draught of the little globe: its shimmer rides on her here, and goes when it is over there.
-- display

local display = require "display"
local glow = require "glow"
local menus = require "menus"
local play = require "play"
local session = require "session"
local together = require "together"

local HAVE_IT, HAND_OVER, WELCOME = "We have your ledger with us already.", "Here is your ledger.", "Welcome"
local ELDER = 2 -- his portrait, once he has joined

-- Control and Space open the console while cheats are on; Return runs the line and closes it.
local console = require("cheat_console").run

local function answer(text)
    menus.select(play.waitFor("the reply " .. text, function()
        for _, choice in ipairs(_G.worldPlayerDialogChoices or {}) do
            if choice.text:find(text, 1, true) then return choice.text end
        end
    end))
end

session.hostNewGame()

-- ---- The elder's ledger, from the console, and his joining through his talk.
console('C:CreateItem("LEDGER")')
play.check(game:GetNumCharacters() == 2, "the party before the elder")
play.choose(0)
menus.click("actionBar0") -- talk
play.clickOn("elder", true)
menus.waitForTop("WORLD_DIALOG")
answer(HAVE_IT)
answer(HAND_OVER)
answer(WELCOME)
menus.waitForTop("WORLD_ACTIONBAR")
play.waitFor("the elder in the party", function() return game:GetNumCharacters() == 3 end, 600)
play.equal(Zorbelin_GetPortraitTooltip(ELDER):match("^[^\n]*"), "Old Aldous", "the third portrait's name")
display.keep("two_company_host_joined")
together.tell("elder_joined")
together.await("client_saw_elder")

-- ---- His slot, the client's: the lobby's third slot, handed to the player in its second place.
local CLIENT_PLACE = 3 - 1
menus.press("n")
menus.waitForTop("MULTIPLAYER")
play.waitFor("his slot in the lobby", function() return session.slot(ELDER + 1).name == "Old Aldous" end)
session.assign(ELDER + 1, CLIENT_PLACE)
play.waitFor("his slot given", function() return session.slot(ELDER + 1).controlled == "Clio" end)
display.keep("two_company_host_given")
menus.click("mpStart")
menus.waitForTop("WORLD_ACTIONBAR")
together.tell("elder_given")
session.seeTheClientWalk(3, session.VILLAGERS)

-- ---- The client looks where the elder joined while the session holds.
together.await("client_looked", 3600)

-- ---- Clio's little globe, drunk on the client: its shimmer comes to her here, and goes once it is over there. It is
-- a picture that loops for as long as it is worn, so nothing but the client's word takes it off her here; its twenty
-- seconds are the client's, whose clock need not keep step with this one.
local CLIO = 1
local LATE = 20 -- looks, once the client has seen it go: its word takes a moment to come

session.lookAtFigure(CLIO)
local before = glow.litAbout(CLIO)
play.check(before < glow.UNLIT, "the ground about Clio before her draught has " .. before .. " lit pixels")
together.tell("host_watches")
together.await("globe_drunk", 3600)
play.waitFor("the shimmer about Clio", function() return glow.litAbout(CLIO) > glow.LIT end, 60)
display.keep("two_company_host_globe")
-- Without a break until it goes: a copy that lost it at once would show it for a moment only.
local looks, late = 0, 0
play.waitFor("the shimmer gone from Clio", function()
    play.frames(glow.PROBE)
    if glow.litAbout(CLIO) < glow.UNLIT then return true end
    looks = looks + 1
    if together.heard("globe_over") then late = late + 1 end
    play.check(late <= LATE, "the shimmer about Clio here " .. late .. " looks after it went on the client")
end, 36000)
play.check(looks >= 3, "the shimmer about Clio for " .. looks .. " looks only")
display.keep("two_company_host_globe_gone")
together.tell("host_saw_globe_go")
