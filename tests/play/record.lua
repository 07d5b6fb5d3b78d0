-- The character record, by clicks and keys. In the village the fighter's portrait and the record's key open his
-- record, whose numbers are explained by their lines. On its customize panel his script becomes his own judgement,
-- whose options tick on and off, and left to himself in the cellar he goes for the vermin, with the to-hit that the
-- record shows. A script action puts his blade in his off hand, and the record gains the off hand's to-hit and
-- damage; with the shield taken up again they are gone.
-- display
-- start: --set "Program Options" Tooltips 1 --set "Game Options" "Extra Combat Info" 1 --set "Game Options" "Effect Text Level" 63

local display = require "display"
local log = require "log"
local menus = require "menus"
local play = require "play"
local quest = require "quest"

local PATIENCE = 1800 -- frames: a fight of some rounds
local FIGHTER = 0 -- the portrait slot
local FIGHTER_NAME = "Brann"
local OWN_JUDGEMENT = "Own judgement"
local ATTACK, FROM_AFAR, UP_CLOSE = 1, 2, 3 -- the script's options
local OWN_JUDGEMENT_SCRIPT = "partyai"
local LAIR = {x = 540, y = 560} -- before the vermin's hole, in the cellar's near room
local RAT_NAME = "Giant rat"
local RAT_ARMOR_CLASS = 7 -- its file's 8, less one for its dexterity of 15
local SHIELD_SLOT = 2
local BLOWLESS = 300 -- frames without a blow of the fighter's before he is walked back to the hole

local function record() return _G.characters[_G.currentID] end

local function messages() return _G.worldMessageBoxText or "" end

local function press(key)
    display.send("key %s", key)
end

-- As the player does it: the portrait, then the record's key.
local function openRecordOf(slot, name)
    Zorbelin_OnPortraitLClick(slot)
    play.frames(2)
    press("c")
    menus.waitForTop("CHARACTER")
    play.waitFor("the record of " .. name, function() return record() and record().name == name end)
end

local function leaveRecord()
    menus.click("recordBack")
    play.waitFor("the world", function() return Zorbelin_GetCurrentScreenName() ~= "CHARACTER" end)
end

-- Each of the fighter's blows at a rat in the log: its roll, what it added up to, whether it hit, and the two bonuses
-- of the breakdown before it that the record counts into its to-hit. His blows at the kobold archer, whose armour is
-- another, are left aside: the log names whom he attacks before his blows at them.
local function blowsBy(name)
    local blows, pending, target, last = {}, nil, nil, nil
    for line in messages():gmatch("[^\n]+") do
        target = line:match(name .. "[^\n]*: [^\n]*Attacks ([^%^\n]+)") or target
        -- He may turn to another foe of his own accord without saying so: a blow that hits names whom it struck.
        local struck = log.plain(line):match("^([^:]+): Hit by " .. name .. " for")
        if struck and last then last.target, target = struck, struck end
        local roll, hitMod, right = line:match(name .. "[^\n]*Roll:(%d+) .*%+HitMod:(%-?%d+) .*%+Right:(%-?%d+)")
        if roll then
            pending = {roll = tonumber(roll), bonus = tonumber(hitMod) + tonumber(right), target = target, line = line}
        end
        -- Another's roll may come between his breakdown and his own sum: the sum is his when it bears his name.
        local first, sign, added, outcome = line:match(name .. "[^\n]*Attack Roll (%d+) ([+-]) (%d+) = %-?%d+ : (%a+)")
        if first and pending and tonumber(first) == pending.roll then
            pending.total = pending.roll + (sign == "+" and 1 or -1) * tonumber(added)
            pending.hit = outcome == "Hit"
            blows[#blows + 1], last = pending, pending
            pending = nil
        end
    end
    local atRats = {}
    for _, blow in ipairs(blows) do
        if blow.target == RAT_NAME then atRats[#atRats + 1] = blow end
    end
    return atRats
end

quest.begin()

-- The record, over the village.
openRecordOf(FIGHTER, FIGHTER_NAME)
play.check(record().THAC0.details:find("\n"), "the to-hit is explained by more than one line")
play.check(record().THAC0.offhand == nil, "the fighter with his shield has an off hand")
local shownToHit = record().THAC0.current
display.keep("record")

-- Left to himself he is to use his own judgement: the script panel, its row, and Done on both panels.
menus.click("recordCustomize")
menus.waitForTop("CHARACTER_CUSTOMIZE")
menus.click("customizeScript")
menus.waitForTop("CHARACTER_SCRIPT")
menus.select(OWN_JUDGEMENT)
menus.waitForText(_G.t("SMART_ATTACK"))
display.keep("record_script")

-- Its options tick on and off; of the two ways to fight that exclude each other, the one ticked last holds. They are
-- left as they were.
local function ticked(option) return characterScreen:GetTempSmartScriptLocal(option) end
local function tick(option)
    local before = ticked(option)
    menus.click("smartOption" .. option) -- the first three rows are the options of their numbers
    play.frames(2)
    play.equal(ticked(option), not before, "option " .. option .. " after a click")
end
local atFirst = {ticked(ATTACK), ticked(FROM_AFAR), ticked(UP_CLOSE)}
tick(ATTACK)
tick(ATTACK)
if not ticked(FROM_AFAR) then tick(FROM_AFAR) end
tick(UP_CLOSE)
play.check(not ticked(FROM_AFAR), "fighting from afar stayed ticked beside fighting up close")
tick(FROM_AFAR)
play.check(not ticked(UP_CLOSE), "fighting up close stayed ticked beside fighting from afar")
for option, was in ipairs(atFirst) do
    if ticked(option) ~= was then tick(option) end
end
menus.click("scriptDone")
menus.waitForTop("CHARACTER_CUSTOMIZE")
menus.click("customizeDone")
menus.waitForTop("CHARACTER")
play.waitFor("the new script on the record", function()
    return record().proficiencies.currentScript == OWN_JUDGEMENT_SCRIPT
end)
leaveRecord()

-- A script action puts the blade in the shield's place, and the record shows the off hand's to-hit and damage, each
-- over its lines. Another takes the shield up again, and they are gone.
C:Eval(('XEquipItem("blade", Myself, %d, TRUE)'):format(SHIELD_SLOT), FIGHTER)
play.frames(30)
openRecordOf(FIGHTER, FIGHTER_NAME)
play.check(record().THAC0.offhand ~= nil, "the blade in the off hand gives no off-hand to-hit")
play.check(record().damage.minOffhand ~= nil, "the blade in the off hand gives no off-hand damage")
play.check((record().THAC0.detailsOffhand or "") ~= "", "the off hand's to-hit has no lines")
play.check((record().damage.detailsOffhand or "") ~= "", "the off hand's damage has no lines")
display.keep("record_off_hand")
leaveRecord()

C:Eval(('XEquipItem("shield", Myself, %d, TRUE)'):format(SHIELD_SLOT), FIGHTER)
play.frames(30)
openRecordOf(FIGHTER, FIGHTER_NAME)
play.check(record().THAC0.offhand == nil and record().THAC0.detailsOffhand == nil, "the off hand's to-hit stays")
play.check(record().damage.minOffhand == nil and record().damage.detailsOffhand == nil, "the off hand's damage stays")
play.equal(record().THAC0.current, shownToHit, "the to-hit with the shield again")
leaveRecord()

-- Nobody sends him at the vermin: the party only walks up to their hole.
quest.travel("the cellar")
game:SelectAll()
play.openDoor("CELLDOOR")
game:SelectAll()
play.clickGround(LAIR)
play.waitFor("the vermin", function() return Zorbelin_GetScriptVarInt("CellarVermin") == 1 end, PATIENCE)
-- Two blows, or one once a rat has fallen: he may stand after his first kill. Should he have gone after the archer
-- and lost sight of the rest behind a wall, he stands, as he may; walked back to the hole, not sent at anyone, he sees
-- them again.
local blows, waited = 0, 0
play.waitFor("the fighter's blows of his own accord", function()
    local now = #blowsBy(FIGHTER_NAME)
    if now > blows then
        blows, waited = now, 0
    elseif waited > BLOWLESS then
        play.choose(FIGHTER)
        -- The view may have followed a foe away: the hole is brought back into it first.
        Zorbelin_LookAtObjectInWorld("fighter")
        play.frames(2)
        play.clickGround(LAIR)
        waited = 0
    end
    waited = waited + 1
    return blows >= 2 or (blows >= 1 and Zorbelin_GetScriptVarInt("giantrat_Dead_Kaputz") > 0)
end, 2 * PATIENCE)
display.keep("record_fighting")

-- A blow hits when what it adds up to, less the bonuses that the record counts in, reaches the record's to-hit less
-- the rat's armour class, its dexterity's share included; the ends of the die hit or miss whatever the numbers say.
-- The opening that a rat's teeth give is the moment's bonus, in what the blow adds up to.
for _, blow in ipairs(blowsBy(FIGHTER_NAME)) do
    if blow.roll > 1 and blow.roll < 20 then
        local reaches = blow.total - blow.bonus >= shownToHit - RAT_ARMOR_CLASS
        play.check(reaches == blow.hit, ("a roll of %d that came to %d %s (%s)"):format(blow.roll, blow.total,
            blow.hit and "hit, where the record's to-hit misses" or "missed, where the record's to-hit hits", blow.line))
    end
end
play.quit()
