-- The title's network set-up, left by clicks: from the choice of connection, and while it waits for a host that
-- nobody runs, which brings the player back to the connection screen and its address page, where clicks beside its
-- window change nothing but the pointer and Print Screen keeps a picture, and from there to the title.
-- display
-- direct port
-- start: --set Multiplayer "Last Protocol Used" 0

local display = require "display"
local menus = require "menus"
local play = require "play"

local PATIENCE = 600 -- frames

menus.waitForTop("START")

-- Cancel, before any kind of connection is chosen.
menus.click("startMultiplayer")
menus.waitForTop("CONNECTION_WAITING_FOR_PROVIDER")
menus.click("providerCancel")
menus.waitForTop("START")

-- No host listens on this machine: the wait for it is cancelled, and the connection screen can be left.
menus.click("startMultiplayer")
menus.waitForTop("CONNECTION_WAITING_FOR_PROVIDER")
menus.click("providerDirect")
menus.waitForTop("CONNECTION_IP")
_G.connectionAddressEdit = "127.0.0.1"
menus.click("addressJoin")
menus.waitForTop("CONNECTION_WAITING_FOR_SERVER")
menus.click("serverCancel")
-- The connection chosen before is taken again at once, and its address asked for anew.
play.waitFor("the address asked for again", function() return Zorbelin_GetCurrentScreenName() == "CONNECTION_IP" end,
    PATIENCE)
menus.click("addressBack")
menus.waitForTop("CONNECTION")

-- Clicks beside its window change nothing but the pointer, drawn pressed while a button is held there: the wait for
-- the host is gone from under it. Print Screen keeps a picture of it.
display.focus()
play.check(not Zorbelin_IsMenuOnStack("CONNECTION_WAITING_FOR_SERVER"), "the wait for the host left under the screen")
for _, button in ipairs({1, 3}) do
    local held, after = display.pressAt(60, 700, button)
    play.check(held ~= after, ("the pointer looked alike with button %d held beside the window and let go"):format(button))
end
menus.waitForTop("CONNECTION")
display.send("key Print")
play.waitFor("the picture kept", function() return play.read(play.home("ScrnShot/Tavsh000.png")) end, PATIENCE)
menus.click("connectionBack")
menus.waitForTop("START")
play.quit()
