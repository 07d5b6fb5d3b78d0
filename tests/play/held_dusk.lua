-- A fade held through a conversation, in the campaign. The keeper of the dead lets a slow dusk fall over the grove at
-- a word and lifts it at the next; asked, while the light comes back, to count three, he does so with a wait of three
-- seconds. A conversation does not wait, so the wait holds the returning light instead: it stands still for those
-- seconds, and then comes back the rest of the way.
-- sample: sample3
-- display

local campaign_start = require "campaign_start"
local menus = require "menus"
local play = require "play"
local talk = require "talk"

local NAME = "Mourner"
local KEEPER = "OVKKEEPR"
local DARKEN, LIFT, COUNT, THANKS = "Let it fall.", "Lift it.", "Count three with me.", "Then I will find my row."
local PATIENCE = 900 -- frames: the dusk takes 200 to fall, and as many to lift
local HELD = 60 -- frames of the 90 that three seconds hold the light, which the reply's click may take some of

local function plain(text) return (text:gsub("%^0x" .. ("%x"):rep(8), ""):gsub("%^%-", "")) end
local function offered(text)
    for _, reply in ipairs(_G.dialogReplies or {}) do
        if plain(reply.text):find(text, 1, true) then return reply.text end
    end
end
local function answer(text) menus.select(play.waitFor("the reply " .. text, function() return offered(text) end)) end

campaign_start.newGame(NAME)
play.frames(20)
-- Neither a living man to him nor one of the dead, he neither turns on him nor greets him as a brother.
C:Eval('SetGlobal("Appearance","GLOBAL",2)', 0)
C:Eval('SetGlobal("ST2Dusk","GLOBAL",1)', 0)
C:CreateCreature(KEEPER)
play.frames(30)
play.clickOn(KEEPER, true)
play.waitFor("the talk", function() return Zorbelin_GetCurrentScreenName() == "WORLD_DIALOG" end, PATIENCE)
play.frames(10)
local lit = talk.brightness()

answer(DARKEN)
local dark = lit
play.waitFor("the dusk", function()
    local now = talk.brightness()
    local settled = now >= dark and now < lit * 0.5
    dark = math.min(dark, now)
    return settled
end, PATIENCE)

answer(LIFT)
play.waitFor("the light to come back", function() return talk.brightness() > dark + 20 end, PATIENCE)
answer(COUNT)
local held = talk.brightness()
local most = held
for _ = 1, HELD do
    play.frames(1)
    most = math.max(most, talk.brightness())
end
play.check(most <= held + 3, ("the light rose from %d to %d while he counted"):format(held, most))
play.waitFor("the light again", function() return talk.brightness() > lit * 0.9 end, PATIENCE)
answer(THANKS)
menus.waitForTop("WORLD_PORTRAITS")
play.quit()
