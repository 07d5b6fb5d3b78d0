-- The giant rats fight with the fist, whose blows knock down and never kill. Old Aldous joins the party by the
-- console's line and goes up to the vermin's hole in the cellar alone, the others staying by the door, and the kobold
-- archer, whose arrows would kill him, is taken away. With one hit point left to him, the rats go at him: each blow
-- that lands lays him down asleep at one hit point again, so that however often the log tells of a rat's blow, his
-- portrait stays at 1 of his 7 and he does not fall. The party's own will is off, so that he leaves the rats be.
-- display
-- start: --set "Program Options" "Debug Mode" 1 --set "Program Options" Tooltips 1 --set "Game Options" "Auto Pause State" 0 --set "Game Options" "Extra Combat Info" 1 --set "Game Options" "Effect Text Level" 63

local cellar = require "cellar"
local cheat_console = require "cheat_console"
local log = require "log"
local menus = require "menus"
local play = require "play"
local quest = require "quest"

local ELDER_SLOT = 4 -- after the first saved game's four
local PATIENCE = 1800 -- frames: a fight of some rounds
local BLOWS = 3 -- the rats' blows that land on him

local function eval(action) cheat_console.run(('C:Eval([[%s]], 99)'):format(action)) end
local function elderHitPoints() return (Zorbelin_GetPortraitTooltip(ELDER_SLOT) or ""):match("(%-?%d+/%d+)") end
local function blowsOnHim() return log.linesWith("Old Aldous: Hit by Giant rat") end

quest.begin()
eval('ActionOverride("elder",JoinParty())')
play.waitFor("the elder in the party", function() return game:GetNumCharacters() == quest.partyAtTheStart + 1 end, 900)
menus.press("a")
play.check(not game:GetPartyAI(), "the party's own will is off")
quest.travel("the cellar")
game:SelectAll()
play.openDoor("CELLDOOR")
play.choose(ELDER_SLOT)
play.clickGround(cellar.LAIR)
play.waitFor("the vermin", function() return Zorbelin_GetScriptVarInt("CellarVermin") == 1 end, PATIENCE)

eval('ActionOverride("kobold",DestroySelf())')
eval('ActionOverride("elder",Damage(Myself,3,1))')
play.waitFor("the elder at one hit point", function() return elderHitPoints() == "1/7" end, 60)
eval('ActionOverride("giantrat",Attack("elder"))')

local seen = 0
play.waitFor("the rats' blows on the elder", function()
    local now = blowsOnHim()
    if now > seen then
        seen = now
        play.equal(elderHitPoints(), "1/7", "the elder's hit points after a rat's blow")
        play.equal(Zorbelin_GetScriptVarInt("elder_Dead_Kaputz"), 0, "the elder's deaths")
    end
    return seen >= BLOWS
end, PATIENCE)
play.frames(30)
play.equal(elderHitPoints(), "1/7", "the elder's hit points once the blows are over")
play.equal(Zorbelin_GetScriptVarInt("elder_Dead_Kaputz"), 0, "the elder's deaths")
play.equal(game:GetNumCharacters(), quest.partyAtTheStart + 1, "the party")
play.quit()
