-- The draughts that hearten and dishearten, from the conjurer's barrel by the inn, drunk by clicks; their drinkers'
-- records read, and their morale and luck read in the log's dump of the one under the pointer, as a player in debug
-- mode reads them. Holy might makes the fighter one the stronger, hardier and nimbler, his strength of eighteen fifty
-- beyond it, and its blessing makes him one the better to hit and one the harder. Courage sets the thief's morale at
-- eighteen; fair fortune makes him three the luckier, and its second draught no luckier still; the strong ale marks
-- him drunk, and the drink costs him one of his luck. The bane makes the fighter two the worse to hit, at every saving
-- throw (which the steady hand has bettered first) and in his luck, and his blows two the weaker; zeal makes the priest turn the dead as if two levels higher.
-- Once the half minutes of holy might and the bane are over, the fighter is as he was.
-- display
-- start: --set "Program Options" "Debug Mode" 1

local barrel = require "barrel"
local display = require "display"
local log = require "log"
local member = require "member"
local play = require "play"
local quest = require "quest"

local FIGHTER, THIEF, PRIEST = 0, 2, 3 -- the portrait slots
local NAMES = {[FIGHTER] = "Brann", [THIEF] = "Corvin", [PRIEST] = "Maren"}
local SCRIPT_NAMES = {[FIGHTER] = "fighter", [THIEF] = "thief", [PRIEST] = "priest"}
local SECOND = 15 -- game ticks
local HEARTENED = 30 * SECOND
local LOOK_AGAIN = 30 -- frames between two looks at a record
local PATIENCE = 2000 -- looks: far more than half a minute
local EIGHTEEN, EXTRA = 18, 50
local COURAGE = 18
local FORTUNE = 3 -- a chant's one and a stroke of luck's two
local DRUNK_LUCK = -1 -- the intoxication table's luck for forty of drink
local DRUNK = "5" -- of the portrait marks
local BANE = 2
local WORST_SAVE = 20
local ZEAL = 2
local TURN_UNDEAD = "Turn undead level"

local function standing(slot)
    return member.fromRecord(slot, NAMES[slot], function(record)
        local saves, skills = {}, {}
        for value in record.proficiencies.savingThrows:gmatch(":%s*(%-?%d+)") do saves[#saves + 1] = tonumber(value) end
        for _, row in ipairs(record.proficiencies.class_skills) do
            skills[Zorbelin_FetchString(row.strRef)] = tonumber(row.current)
        end
        return {
            str = record.attr.str.current, extra = record.attr.str.extra, con = record.attr.con.current,
            dex = record.attr.dex.current, thac0 = record.THAC0.current, least = record.damage.min,
            most = record.damage.max, saves = saves, turnUndead = skills[TURN_UNDEAD],
            drunk = record.statusEffects[DRUNK] ~= nil,
        }
    end)
end

-- The morale and the luck that the dump of the member in that slot gives, with the pointer on him.
local function dumped(slot)
    local name = SCRIPT_NAMES[slot]
    Zorbelin_LookAtObjectInWorld(name)
    play.frames(3)
    Zorbelin_HoverMouseOverObject(name)
    play.frames(5)
    local before = log.linesWith("Current Luck (with all Modifiers):")
    display.send("key ctrl+m")
    play.waitFor("the dump of " .. name, function()
        return log.linesWith("Current Luck (with all Modifiers):") > before
    end, 120)
    local text = log.text()
    local morale, luck
    for found in text:gmatch("Morale: (%-?%d+)") do morale = tonumber(found) end
    for found in text:gmatch("Current Luck %(with all Modifiers%): (%-?%d+)") do luck = tonumber(found) end
    Zorbelin_LookAtObjectInWorld("fighter")
    play.frames(3)
    return {morale = morale, luck = luck}
end

quest.begin()

-- ---- Holy might
barrel.fetch(FIGHTER, "POTMGHT", "the draught of holy might")
local plain = standing(FIGHTER)
play.equal(plain.str, EIGHTEEN - 1, "the fighter's strength before holy might")
member.useFromPack(FIGHTER, "POTMGHT")
local mighty = timer:GetCurrentTime()
local might = standing(FIGHTER)
play.equal(might.str, EIGHTEEN, "his strength with holy might")
play.equal(might.extra, EXTRA, "his strength beyond eighteen with holy might")
play.equal(might.con, plain.con + 1, "his constitution with holy might")
play.equal(might.dex, plain.dex + 1, "his dexterity with holy might")
play.equal(might.thac0, plain.thac0 - 1, "his THAC0 with the blessing")
play.equal(might.least, plain.least + 1, "his least harm with the blessing")
play.equal(might.most, plain.most + 1, "his most harm with the blessing")

-- ---- Courage, fair fortune and the strong ale
barrel.open(THIEF)
barrel.take("POTCOUR", "the draught of courage")
barrel.take("POTFAVR", "the draughts of fair fortune")
barrel.close()
local calm = dumped(THIEF)
play.check(calm.morale and calm.luck, "the dump gives no morale or luck")
play.check(calm.morale ~= COURAGE, "the thief's morale before courage is already " .. COURAGE)
member.useFromPack(THIEF, "POTCOUR")
-- Calm comes back by a step a minute, and the draught sets it again only when his statistics are next rebuilt.
local brave = dumped(THIEF).morale
play.check(brave == COURAGE or brave == COURAGE - 1, ("his morale with courage is %d, not %d"):format(brave, COURAGE))

member.useFromPack(THIEF, "POTFAVR")
play.equal(dumped(THIEF).luck, calm.luck + FORTUNE, "his luck with fair fortune")
member.useFromPack(THIEF, "POTFAVR")
play.equal(dumped(THIEF).luck, calm.luck + FORTUNE, "his luck with two draughts of fair fortune")

play.check(not standing(THIEF).drunk, "the thief is drunk before the ale")
barrel.drink(THIEF, "POTALE", "the strong ale")
play.check(standing(THIEF).drunk, "the thief is not marked drunk after the ale")
play.equal(dumped(THIEF).luck, calm.luck + FORTUNE + DRUNK_LUCK, "his luck with fair fortune and the ale")

-- ---- The bane, which the steady hand has left him room for at his saving throws
barrel.drink(FIGHTER, "POTSTDY", "the draught of the steady hand")
local steady = standing(FIGHTER)
play.check(steady.saves[1] < plain.saves[1], "the steady hand left his saving throw against death as it was")
local unbowedLuck = dumped(FIGHTER).luck
barrel.drink(FIGHTER, "POTBANE", "the draught of the bane")
local baneful = timer:GetCurrentTime()
local baned = standing(FIGHTER)
play.equal(baned.thac0, steady.thac0 + BANE, "the fighter's THAC0 under the bane")
play.equal(baned.least, steady.least - BANE, "his least harm under the bane")
play.equal(baned.most, steady.most - BANE, "his most harm under the bane")
play.equal(#baned.saves, #steady.saves, "the count of his saving throws")
for index, save in ipairs(steady.saves) do
    play.equal(baned.saves[index], math.min(save + BANE, WORST_SAVE), "his saving throw " .. index .. " under the bane")
end
play.equal(dumped(FIGHTER).luck, unbowedLuck - BANE, "his luck under the bane")

-- ---- Zeal
local unzealous = standing(PRIEST)
play.check(unzealous.turnUndead, "the priest's record shows no turning of the dead")
barrel.drink(PRIEST, "POTZEAL", "the draught of zeal")
play.equal(standing(PRIEST).turnUndead, unzealous.turnUndead + ZEAL, "her turning of the dead with zeal")

play.waitFor("half a minute after the draughts", function()
    play.frames(LOOK_AGAIN)
    local now = standing(FIGHTER)
    return timer:GetCurrentTime() - math.max(mighty, baneful) > HEARTENED + SECOND and now.str == plain.str and
               now.thac0 == plain.thac0
end, PATIENCE)
local after = standing(FIGHTER)
for _, what in ipairs({"str", "extra", "con", "dex", "thac0", "least", "most"}) do
    play.equal(after[what], plain[what], "the fighter's " .. what .. " once the draughts are spent")
end
for index, save in ipairs(plain.saves) do
    play.equal(after.saves[index], save, "his saving throw " .. index .. " once the draughts are spent")
end
play.quit()
