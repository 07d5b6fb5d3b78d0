-- The draughts that sway their drinker's humours, from the conjurer's barrel by the inn, drunk by the thief by clicks.
-- He is given the script HUMOURS, which keeps a global for each switch it reads on him: 1 once it is on, 2 once it is
-- off again.
-- The brief stupor: sent off up the street, he stands where he drank, held, until the stupor lifts ten seconds on, long
-- before its minute is over; then he walks up and down the street at a leaden pace, taking half as long again as
-- before or longer, until his feet lighten at thirty seconds, and he walks at his own pace again.
-- Phlegm, for half a minute, and thick blood, for a minute: each switch of theirs is on in him while it lasts, and
-- off once it is spent, though each draught carries ahead of its switches the marks that do nothing of themselves.
-- In the phlegm a crushing blow leaves him the ten hit points that it keeps him.
-- The phlegm's casting pause keeps him from drinking the blood until it is spent; the blood's ban on calling anything
-- up then pauses his casting again, and for its first five seconds he heeds no script, so that the one that reads
-- his switches reads nothing until they are over.
-- display
-- start: --set "Program Options" Tooltips 1

local barrel = require "barrel"
local display = require "display"
local inventory = require "inventory"
local member = require "member"
local play = require "play"
local quest = require "quest"

local THIEF, THIEF_NAME = 2, "Corvin" -- the portrait slot, and his name
local SECOND = 15 -- game ticks, and the slack of a look at the clock after a drink
local STUPOR_LIFTS, FEET_LIGHTEN, STUPOR = 10 * SECOND, 30 * SECOND, 60 * SECOND
local PHLEGM, BLOOD, SILENCED = 30 * SECOND, 60 * SECOND, 5 * SECOND

local AT_THE_START = {x = 660, y = 590} -- where the first saved game puts him
local DOWN_THE_STREET = {x = 640, y = 860}
local NOWHERE = {x = 900, y = 640} -- open ground where nobody stands
local PATIENCE = 2400 -- frames: a leaden walk down the village street
local PROBE = 12 -- frames
local UNHEEDED = 120 -- frames: time for a walk to have taken him out of where he stands
local READ = 300 -- frames: the script's passes come every second or so
local LOOK_AGAIN = 30 -- frames between looks at what the script keeps
local LOOKS = 2000 / LOOK_AGAIN -- more than a minute

-- The switches the script reads, by the draught that throws them.
local PHLEGM_SWITCHES = {
    "IDENTIFYMODE", "CASTERHOLD", "DONOTJUMP", "AURACLEANSING", "IGNOREDIALOGPAUSE", "MINHITPOINTS", "CHECKFORBERSERK",
    "DISABLECIRCLE", "PREVENTAISLOWDOWN", "EXISTANCEDELAYOVERRIDE", "NPCBUMP", "EXPLORE",
}
local BLOOD_SWITCHES = {
    "PREVENTSPELLPROTECTIONEFFECTS", "IMMUNITYTOBACKSTAB", "NOPERMANENTDEATH", "IMMUNETOTURNUNDEAD", "USEANYITEM",
    "ASSASSINATE", "IMMUNETORACKING", "IMMUNETOTIMESTOP", "IMMUNETOSEQUESTER", "IGNOREDRAINDEATH", "DONOTDRAW",
    "SUMMONDISABLE", "SCRIPTINGSTATE4", "STATE40", "STATE100",
}
-- Thrown by both: by the phlegm, and again by the blood's ban on calling anything up.
local SHARED = "CASTERHOLD"
local NEVER, ON, OFF = 0, 1, 2
local LEAST_HIT_POINTS = 10
local CRUSHING_BLOW = 200

local function now() return timer:GetCurrentTime() end
-- His current and greatest hit points, as his portrait's tooltip gives them.
local function hitPoints()
    local current, most = (Zorbelin_GetPortraitTooltip(THIEF) or ""):match("(%d+)/(%d+)")
    return tonumber(current), tonumber(most)
end
local function switch(name) return Zorbelin_GetScriptVarInt("Hum" .. name) end
local function walkTo(point) return member.framesToWalk(THIEF, THIEF_NAME, point, NOWHERE, PATIENCE, PROBE) end

-- Whether every switch of the list, but those left out, is at that value; the first that is not is told.
local function allAt(switches, value, except)
    for _, name in ipairs(switches) do
        if name ~= except and switch(name) ~= value then return false, name end
    end
    return true
end

local function waitAllAt(what, switches, value, except)
    local first
    local ok = pcall(play.waitFor, what, function()
        play.frames(LOOK_AGAIN)
        local all
        all, first = allAt(switches, value, except)
        return all
    end, LOOKS)
    play.check(ok, ("waited in vain for %s: %s is %s"):format(what, tostring(first), tostring(first and switch(first))))
end

local function checkAllAt(what, switches, value, except)
    local all, first = allAt(switches, value, except)
    play.check(all, ("%s: %s is %s"):format(what, tostring(first), tostring(first and switch(first))))
end

quest.begin()
C:Eval('ChangeAIScript("HUMOURS",0)', THIEF)
play.frames(10)

-- The brief stupor.
barrel.fetch(THIEF, "POTSTUP", "the draught of the brief stupor")
walkTo(AT_THE_START)
local ownPace = walkTo(DOWN_THE_STREET)
member.useFromPack(THIEF, "POTSTUP")
local drunk = now()
play.choose(THIEF)
play.clickGround(AT_THE_START)
play.frames(UNHEEDED)
play.whoIsAt(NOWHERE)
play.equal(play.whoIsAt(DOWN_THE_STREET), THIEF_NAME, "who stands where the thief drank the stupor")
play.waitFor("the script to read the thief held", function() return switch("HELD") == ON end, READ)
play.check(now() - drunk < STUPOR_LIFTS, "the stupor lifted before he was looked for")
play.waitFor("the stupor to lift", function()
    play.frames(LOOK_AGAIN)
    return switch("HELD") == OFF
end, LOOKS)
local lifted = now() - drunk
play.check(lifted >= STUPOR_LIFTS - SECOND and lifted < FEET_LIGHTEN,
    ("the stupor lifted %d ticks after it was drunk"):format(lifted))

walkTo(AT_THE_START)
local leaden = walkTo(DOWN_THE_STREET)
play.check(now() - drunk < FEET_LIGHTEN, "his feet lightened before the leaden walk was over")
play.check(leaden * 2 > ownPace * 3, ("the leaden walk took %d frames, his own pace %d"):format(leaden, ownPace))

play.waitFor("his feet to lighten", function()
    play.frames(LOOK_AGAIN)
    return now() - drunk > FEET_LIGHTEN + SECOND
end, LOOKS)
walkTo(AT_THE_START)
local light = walkTo(DOWN_THE_STREET)
play.check(now() - drunk < STUPOR, "the stupor's minute was over before the light walk was")
play.check(light * 4 < ownPace * 5, ("the light walk took %d frames, his own pace %d"):format(light, ownPace))

-- Phlegm and thick blood.
barrel.open(THIEF)
barrel.take("POTPHLG", "the draught of phlegm")
barrel.take("POTSANG", "the draught of thick blood")
barrel.close()
checkAllAt("before the draughts", PHLEGM_SWITCHES, NEVER)
checkAllAt("before the draughts", BLOOD_SWITCHES, NEVER)

member.useFromPack(THIEF, "POTPHLG")
local phlegmatic = now()
waitAllAt("the phlegm's switches on", PHLEGM_SWITCHES, ON)
checkAllAt("with the phlegm alone", BLOOD_SWITCHES, NEVER)

-- A blow far past his hit points leaves him ten, the least that the phlegm lets him fall to.
local unhurt = hitPoints()
play.check(unhurt > LEAST_HIT_POINTS, "the thief has no more hit points than the phlegm keeps him")
C:Eval(('InflictDamage("thief", %d, 0)'):format(CRUSHING_BLOW), 0)
play.waitFor("the blow to land", function() return hitPoints() < unhurt end, READ)
play.equal(hitPoints(), LEAST_HIT_POINTS, "the thief's hit points after the blow in the phlegm")

-- The phlegm's pause holds his hand from the blood: the flask stays in his pack.
play.choose(THIEF)
inventory.open()
inventory.examine(play.check(member.packSlotOf("POTSANG"), "the draught of thick blood in the pack"))
display.click("itemUse")
inventory.close()
play.frames(UNHEEDED)
play.check(member.packSlotOf("POTSANG"), "the thief drank the thick blood in the phlegm's pause")
play.check(now() - phlegmatic < PHLEGM, "the phlegm was spent before the thick blood was tried")

waitAllAt("the phlegm's switches off", PHLEGM_SWITCHES, OFF, SHARED)
play.check(now() - phlegmatic >= PHLEGM - SECOND, "the phlegm's switches went off before its half minute")
-- Once it is spent he drinks it, of his own or at the player's click.
if member.packSlotOf("POTSANG") then member.useFromPack(THIEF, "POTSANG") end
local blooded = now()
-- For its first seconds his scripts go unheard: the one that reads his switches too.
play.waitFor("two seconds of the blood", function() return now() - blooded >= 2 * SECOND end, READ)
checkAllAt("while the blood silences his scripts", BLOOD_SWITCHES, NEVER)
waitAllAt("the blood's switches on", BLOOD_SWITCHES, ON)
play.check(now() - blooded >= SILENCED - SECOND, "his scripts were heard while the blood silenced them")
play.equal(switch(SHARED), ON, "the casting pause while the blood bans calling up")
checkAllAt("with the blood alone", PHLEGM_SWITCHES, OFF, SHARED)

waitAllAt("the blood's switches off", BLOOD_SWITCHES, OFF)
play.check(now() - blooded >= BLOOD - SECOND, "the blood's switches went off before its minute")
play.equal(switch(SHARED), OFF, "the casting pause once the blood is spent")
play.quit()
