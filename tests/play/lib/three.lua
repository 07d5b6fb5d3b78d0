-- For the play tests of a game of three machines: who plays whom, a machine that stalls for a moment, so that what
-- the others send meanwhile waits for its next frame, which takes it all at once, a client's character that talks to
-- someone and asks the host, and a player put out of the session.

local menus = require "menus"
local play = require "play"
local together = require "together"

local three = {}

-- Whose character each program plays: her portrait's place in the party, and her name.
three.PORTRAIT = {host = 0, client = 1, third = 2}
three.NAME = {host = "Hale", client = "Clio", third = "Cato"}

-- The other client's program.
three.other = together.me == "client" and "third" or "client"

-- What the host's message box says of a player whom it put out of the session.
three.PUT_OUT = "has been put out of the session."

-- Lines of chat: one that the client's player says to the third's alone, by its name and a colon, and one to
-- everybody.
three.WHISPER_TEXT = "Keep it short with the innkeeper."
three.WHISPER = "Cato: " .. three.WHISPER_TEXT
three.GREETING = "Good evening, all."

-- Whether the chat shows the line under that label, the speaker's name or a private line's "[from->to]".
function three.heard(label, text)
    for line in (_G.mpChatText or ""):gmatch("[^\n]+") do
        if line:find(label, 1, true) and line:find(text, 1, true) then return true end
    end
    return false
end

-- A world point on the village's west road, a little east of where the host's and the third's characters wait.
three.ALONG_THE_WEST_ROAD = {x = 250, y = 552}

-- The lobby's place of the player of that name, counted from 1, the host's first.
function three.placeOf(name)
    for place = 1, 6 do
        if _G.mpPlayers[place] and _G.mpPlayers[place].name == name then return place end
    end
end

-- This machine's player, a leader of the party, puts the player of that name out of the session, as the lobby's
-- button does, answering its question if the options ask one.
function three.putOut(name)
    local place = play.check(three.placeOf(name), name .. " is not among the players")
    multiplayerScreen:OnKickPlayerButtonClick(place - 1)
    if Zorbelin_GetCurrentScreenName() == "MP_ERRORTWO" then menus.click("mpErrorTwoYes") end
end

local SESSION_ENDED = 0xF00000 + 1186

-- The machine that was put out is back on the connection screen, and told that the session has ended.
function three.awaitTheEnd()
    play.waitFor("the connection screen", function() return e:GetActiveEngine() == connectionScreen end, 3600)
    menus.waitForTop("POPUP_INFO")
    play.equal(_G.TEXT_popup_info, SESSION_ENDED, "the message")
end

-- The host and the client watch the talk that the third's character has begun: it opens here, and the one who leads
-- it is not this machine's player.
function three.watchTheTalk()
    together.await("third_talks", 7200)
    play.waitFor("the third's talk", function() return Zorbelin_GetCurrentScreenName() == "WORLD_DIALOG" end, 600)
    play.waitFor("the innkeeper's greeting", function()
        return (_G.worldMessageBoxText or ""):find("A bed for the night", 1, true)
    end, 600)
    play.check(not worldScreen:GetInControlOfDialog(), "this machine leads the third's talk")
    together.tell(together.me .. "_watches")
end

local STALL = 20 -- seconds at most

-- No frame passes here until each of the words is heard: the machine takes no message, and its world stands.
function three.stallUntil(...)
    local words = {...}
    local deadline = os.time() + STALL
    while true do
        local all = true
        for _, word in ipairs(words) do all = all and together.heard(word) end
        if all then return end
        play.check(os.time() < deadline, "stalled in vain for " .. table.concat(words, " and "))
    end
end

-- Where each client's character waits for the talk, near enough to the innkeeper to talk from there, so that a
-- question goes out as soon as it is put: a machine that stalls for longer than a few seconds loses its connections.
three.BY_THE_INNKEEPER = {client = {x = 512, y = 476}, third = {x = 448, y = 476}}

-- The member of that portrait, standing by the one of that name, talks to him with the talk button, and the question
-- goes to the host at once.
function three.askToTalk(portrait, name)
    play.choose(portrait)
    menus.click("actionBar0") -- talk
    play.clickOn(name)
    play.frames(20)
end

return three
