-- A conversation in the campaign, by clicks: the keeper of the dead, who takes the protagonist for one of his own kind
-- while he walks as one of the dead, greets him on the campaign's own dialogue panel; a click on a reply there has him
-- tell where the grove's dead lie, its button hears him out, and the last reply ends the talk.
-- sample: sample3
-- display

local campaign_start = require "campaign_start"
local display = require "display"
local menus = require "menus"
local play = require "play"

local NAME = "Mourner"
local KEEPER = "OVKKEEPR"
local GREETING = "Your rest was short, brother."
local ASK = "Where do the dead of the grove lie?"
local ROWS = "Under the oaks, in rows"
local WAKE = "They always come back."
local THANKS = "Then I will find my row."

local function look(name) display.keep("campaign_talk_" .. name) end
local function plain(text) return (text:gsub("%^0x" .. ("%x"):rep(8), ""):gsub("%^%-", "")) end

-- What the panel shows, without its colours.
local function said(text)
    for _, line in ipairs(_G.dialogTable or {}) do
        if plain(line):find(text, 1, true) then return true end
    end
    return false
end

-- The reply's line as the panel lists it, or nil.
local function offered(text)
    for _, reply in ipairs(_G.dialogReplies or {}) do
        if plain(reply.text):find(text, 1, true) then return reply.text end
    end
end

local function answer(text)
    menus.select(play.waitFor("the reply " .. text, function() return offered(text) end))
    play.waitFor("the talk to go on from " .. text, function()
        return Zorbelin_GetCurrentScreenName() ~= "WORLD_DIALOG" or not offered(text)
    end)
    play.frames(5)
end

campaign_start.newGame(NAME)
play.frames(20)
-- He walks as one of the dead, as the grave dust of the grove leaves him, so the keeper lets him be.
C:Eval('SetGlobal("Appearance","GLOBAL",1)', 0)
play.frames(5)
C:CreateCreature(KEEPER)
play.frames(30)

-- ---- He greets one of his own.

play.clickOn(KEEPER, true)
play.waitFor("the talk", function() return Zorbelin_GetCurrentScreenName() == "WORLD_DIALOG" end, 600)
menus.waitForTop("WORLD_DIALOG")
play.waitFor("the greeting", function() return said(GREETING) end, 60)
play.check(offered(ASK), "the question is not offered")
play.check(plain(offered(ASK)):find("1.", 1, true), "the replies are not numbered: " .. plain(offered(ASK)))
look("greeting")

-- ---- A reply, and where it leads.

answer(ASK)
play.waitFor("the keeper's answer", function() return said(ROWS) end, 60)
play.check(said(ASK), "the chosen reply is not repeated in the talk")
play.check(said(GREETING), "the greeting is gone from the talk")
play.check(not offered(THANKS), "the last reply is offered before he has done")
look("answer")

-- He has more to say: the panel's button goes on.
play.waitFor("the button that goes on", function() return _G.dialogButtonMarker ~= nil end, 60)
play.check((_G.dialogButtonText or "") ~= "", "the button has no text")
display.click("worldDialogButton")
play.waitFor("the rest of his answer", function() return said(WAKE) end, 120)
play.check(offered(THANKS), "the last reply is not offered")
play.check(_G.dialogButtonMarker == nil, "the button stays after it was pressed")
look("more")

answer(THANKS)
menus.waitForTop("WORLD_PORTRAITS")
play.equal(Zorbelin_GetScriptVarInt("Appearance"), 1, "his disguise after the talk")
look("after")
play.quit()
