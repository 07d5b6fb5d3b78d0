-- The client of play.two_versions: it runs at 60 frames a second where the host runs at 90, and asks to join the
-- host's game by the address. The host's word of its version tells the difference: this player leaves the session,
-- and the connection screen says why.
-- display

local display = require "display"
local menus = require "menus"
local play = require "play"
local together = require "together"

local OTHER_FRAME_RATE = 0xF00000 + 1230 -- "The host runs at another frame rate."

menus.click("startMultiplayer")
menus.waitForTop("CONNECTION_WAITING_FOR_PROVIDER")
menus.click("providerDirect")
menus.waitForTop("CONNECTION_IP")
together.await("hosting")
_G.connectionAddressEdit = "127.0.0.1"
menus.click("addressJoin")
menus.waitForTop("CONNECTION_PASSWORD")
_G.connectionPasswordPasswordEdit = "secret"
menus.click("passwordJoin")

play.waitFor("the refusal", function() return Zorbelin_GetCurrentScreenName() == "POPUP_INFO" end, 3600)
play.equal(_G.TEXT_popup_info, OTHER_FRAME_RATE, "the message")
play.equal(Zorbelin_FetchString(_G.TEXT_popup_info), "The host runs at another frame rate.", "the message's text")
display.keep("two_versions_client")
menus.click("popupInfoDone")
play.waitFor("the connection screen", function() return Zorbelin_GetCurrentScreenName():find("^CONNECTION") end, 600)
play.check(not _G.mpPlayers or not _G.mpPlayers[1], "the lobby's players are still known here")
together.tell("client_refused")
together.await("host_alone", 7200)
