-- The console's commands that change the game, and the cheats, typed as a player types them with cheats on. Gold
-- comes into the purse, the party's experience is set, the mage learns a spell, a potion comes into the thief's pack,
-- a faulty script line is refused, variables are set and read back in the log, the string numbers show and go, a file
-- of the game's runs, the chapter screen opens, the real-time clock runs ahead, and the cheats that name what the
-- village lacks say so and leave the party as it was; Pleck sends the party to the pointer, and the village's map lies
-- open. With the pointer on the fisher, her locals are set, more than her table first holds, every dialogue file is
-- loaded, and her script is written out as readable text. The hours pass through dusk, night and dawn, and the
-- village's light follows them. A store opens by its name, one of the file's first version too; the party is sent to
-- the cellar, whose script is written out too, and on to the copse, where a storm's lightning lights the picture up.
-- display
-- start: --set "Game Options" "Cheats" 1

local cheat_console = require "cheat_console"
local display = require "display"
local inventory = require "inventory"
local log = require "log"
local menus = require "menus"
local play = require "play"
local quest = require "quest"
local store = require "store"
local village_map = require "village_map"

local FIGHTER, MAGE = 0, 1 -- portrait slots
local FIGHTER_NAME = "Brann"
local PATIENCE = 1800 -- frames
-- A world point of the village, on the path south of the well, that the party sees from where it sets off and where
-- nobody stands near.
local THE_PATH = {x = 690, y = 870}
-- The far end of the garden, which none of the party has seen at the start.
local GARDEN_END = {x = 1180, y = 480}
local KNOT = "Knot of Words" -- SPWI203, which the mage does not know
local SECOND_LEVEL = 1
local WRITTEN = "written" -- in the player's folder, where scripts may write

local open, run = cheat_console.open, cheat_console.run
local RU5_LOCALS = 17 -- one more than a creature's table of locals holds at first

local function waitToSay(text)
    play.waitFor("the log to say " .. text, function() return log.said(text) end, 120)
end

-- The mean brightness of the village about a screen point, where nobody walks.
local function light(point)
    local sum, count = display.light({x = point.x, y = point.y, width = 16, height = 16})
    return sum / count
end

local function openRecordOf(slot, name)
    play.choose(slot)
    display.send("key c")
    menus.waitForTop("CHARACTER")
    play.waitFor("the record of " .. name, function() return _G.characters[_G.currentID] and _G.characters[_G.currentID].name == name end)
    return _G.characters[_G.currentID]
end

local function leaveRecord()
    menus.click("recordBack")
    play.waitFor("the world", function() return Zorbelin_GetCurrentScreenName() ~= "CHARACTER" end)
    play.frames(5)
end

local function knows(name, level)
    for _, spell in ipairs(((_G.characters[_G.id] or {}).mageSpells or {})[level + 1] or {}) do
        if Zorbelin_FetchString(spell.name) == name then return true end
    end
    return false
end

local function theMageKnows(name, level)
    play.choose(MAGE)
    menus.press("w")
    menus.waitForTop("MAGE")
    play.frames(5)
    local known = knows(name, level)
    menus.press("w")
    menus.waitForTop("WORLD_ACTIONBAR")
    play.frames(5)
    return known
end

quest.begin()
local SKY = {x = math.floor(Zorbelin_GetScreenSize() / 2), y = 200}
game:SelectAll()
-- The pointer rests on open ground while the lines are typed: what acts "under the pointer" finds nobody.
Zorbelin_HoverMouseOver(THE_PATH.x, THE_PATH.y)
play.frames(3)

-- ---- Gold, the console's and Midas's.
local gold = game:GetPartyGold()
run("C:AddGold(250)")
play.equal(game:GetPartyGold(), gold + 250, "the purse after AddGold")
run("CLUACheats:new():Midas()")
play.equal(game:GetPartyGold(), gold + 750, "the purse after Midas")

-- ---- Experience for the whole party, as the fighter's record shows it.
run("C:SetCurrentXP(12345)")
play.equal(openRecordOf(FIGHTER, FIGHTER_NAME).classlevel.first.xp, 12345, "the fighter's experience")
leaveRecord()
game:SelectAll()

-- ---- A spell learnt, and one that the game lacks.
play.check(not theMageKnows(KNOT, SECOND_LEVEL), "the mage knows " .. KNOT .. " already")
run('C:AddSpell("SPWI203", 1)')
play.check(theMageKnows(KNOT, SECOND_LEVEL), "the mage has not learnt " .. KNOT)
run('C:AddSpell("NOSPELL", 1)')
waitToSay("Error File NOSPELL does not exist")
Zorbelin_HoverMouseOver(THE_PATH.x, THE_PATH.y)
play.frames(3)

-- ---- An item into the thief's pack, which has room, and a script line with a fault in it that runs nothing.
local THIEF = 2
local PACK_SLOTS = 16
local function potionsOfTheThief()
    play.choose(THIEF)
    inventory.open()
    local potions = 0
    for slot = 0, PACK_SLOTS - 1 do
        local item = inventory.itemIn("group" .. slot)
        if item and item.res:upper() == "POTION" then potions = potions + 1 end
    end
    inventory.close()
    return potions
end
local potions = potionsOfTheThief()
run('C:CreateItem("POTION", 0, 0, 0, 2)')
play.equal(potionsOfTheThief(), potions + 1, "the thief's potions in the pack")
run("C:Eval([[DayNight(]], 0)")
waitToSay("Action Errors:")
game:SelectAll()
Zorbelin_HoverMouseOver(THE_PATH.x, THE_PATH.y)
play.frames(3)

-- ---- Text in the log, and variables set and read back.
run('C:DisplayText("The console speaks.")')
waitToSay("The console speaks.")
run('C:SetGlobal("ConsoleMark", "global", 7)')
play.equal(Zorbelin_GetScriptVarInt("CONSOLEMARK"), 7, "the variable set from the console")
run('C:GetGlobal("consolemark", "GLOBAL")')
waitToSay("Global: CONSOLEMARK GLOBAL set to 7")
run('C:GetGlobal("NoSuchMark", "GLOBAL")')
waitToSay("Global: NOSUCHMARK GLOBALDoes not exist")
run('C:SetGlobal("AreaMark", "HAMLET", 3)')
run('C:GetGlobal("AreaMark", "hamlet")')
waitToSay("Global: AREAMARK HAMLET set to 3")
-- Nobody under the pointer has locals, and an area that is not loaded has no variables: nothing is set or found.
run('C:SetGlobal("LocalMark", "locals", 1)')
run('C:GetGlobal("LocalMark", "LOCALS")')
waitToSay("Global: LOCALMARK LOCALS")
play.check(not log.said("LOCALMARK LOCALS set") and not log.said("LOCALMARK LOCALSDoes"), "a local without a creature")

-- ---- With the pointer on Wenna the fisher: her locals, every dialogue file loaded with her as both speakers, and her
-- script written out as text that says of each condition whether it holds for her now.
Zorbelin_LookAtObjectInWorld("fisher")
play.frames(3)
Zorbelin_HoverMouseOverObject("fisher")
play.frames(5)
run('C:SetGlobal("LocalMark", "Locals", 5)')
run('C:GetGlobal("LocalMark", "LOCALS")')
waitToSay("Global: LOCALMARK LOCALS set to 5")
-- More locals than a creature's table has room for, which then grows: the first of them is still there, and the last.
for index = 1, RU5_LOCALS do run(('C:SetGlobal("Ru5Local%d", "LOCALS", %d)'):format(index, 100 + index)) end
for _, index in ipairs({1, RU5_LOCALS}) do
    run(('C:GetGlobal("Ru5Local%d", "LOCALS")'):format(index))
    waitToSay(("Global: RU5LOCAL%d LOCALS set to %d"):format(index, 100 + index))
end
run("C:TestAllDialog()")
for _, name in ipairs({"ACOLYTE", "ELDER", "FISHER", "HOB", "SMITH", "TELLER"}) do
    play.check(log.linesWith(name) > 0, "the dialogue " .. name .. " is not listed")
end
run(('C:WriteScript("home:/%s")'):format(WRITTEN))
waitToSay("Wrote Sprite Scripts:")
local fisher = play.read(play.home(WRITTEN .. "/FISHER.baf"))
play.check(fisher, "no script of the fisher's written")
for _, line in ipairs({"IF\n", '\tGlobal("WennaReads","GLOBAL",1)\t// <FALSE>\n', "\t!IsDialogPartner(Myself())\t// <",
    "THEN\n", "\tRESPONSE #100\n", '\t\tSetGlobal("WennaReads","GLOBAL",2)\n', "\t\tMoveCursorPoint([760.760],5)\n",
    "\t\tClickLButtonObject(Player4(),5)\n", "\tIsIdle(Player4())\t// <", "END\n"}) do
    play.check(fisher:find(line, 1, true), "the fisher's written script lacks " .. line .. ":\n" .. fisher)
end
Zorbelin_HoverMouseOver(THE_PATH.x, THE_PATH.y)
play.frames(3)

-- ---- String numbers on every text, and off again.
local number, text
for n = 1, 200 do
    local fetched = Zorbelin_FetchString(n)
    if fetched and fetched ~= "" then
        number, text = n, fetched
        break
    end
end
play.check(number, "no text in the string table")
run("C:StrrefOn()")
play.equal(Zorbelin_FetchString(number), ("%d : %s"):format(number, text), "the text with its number")
run("C:StrrefOff()")
play.equal(Zorbelin_FetchString(number), text, "the text without its number")

-- ---- The switches that do nothing (with no store service, the achievements' reset among them), the dialogue's
-- answers kept, and a file of the game's run.
run("C:LogSet(\"all\")")
run("C:ResetAchievements()")
run("C:LogMessages(0)")
run("C:EnableCheatKeys(1)")
run("C:PickDialog({2, 1})")
play.check(_G.debugResponseTable and _G.debugResponseTable[1] == 2 and _G.debugResponseTable[2] == 1, "the answers kept")
play.equal(_G.debugResponseIndex, 1, "the first answer's index")
assert(io.open("console_probe.lua", "w")):write("consoleProbeRuns = (consoleProbeRuns or 0) + 1\n"):close()
run('C:Exec("console_probe.lua")')
play.equal(_G.consoleProbeRuns, 1, "the runs of the game's file")
-- A path out of the game's folders runs nothing.
assert(io.open("../outside_probe.lua", "w")):write("consoleProbeRuns = 100\n"):close()
run('C:Exec("../outside_probe.lua")')
play.equal(_G.consoleProbeRuns, 1, "the runs after a path out of the game")
run("C:CreateEngine(2)")
play.equal(Zorbelin_GetCurrentScreenName(), "WORLD_ACTIONBAR", "the screen after an engine of no kind")
-- The chapter screen, with the first chapter's text, and Done goes back to the world.
run("C:CreateEngine(1)")
menus.waitForTop("CHAPTER")
play.check(_G.chapterText():find("Alder Ford keeps its books badly", 1, true), "the chapter's text is " .. _G.chapterText())
display.keep("console_chapter")
menus.click("chapterDone")
menus.waitForTop("WORLD_ACTIONBAR")
play.frames(5)

-- ---- The real-time clock, as two timers set from it tell.
run('C:Eval([[SetRealTimeTimer("ClockBefore","GLOBAL",0)]], 0)')
play.waitFor("the first timer", function() return Zorbelin_GetScriptVarInt("CLOCKBEFORE") > 0 end, 120)
run("C:AdvanceRealTime(50000)")
run('C:Eval([[SetRealTimeTimer("ClockAfter","GLOBAL",0)]], 0)')
play.waitFor("the second timer", function() return Zorbelin_GetScriptVarInt("CLOCKAFTER") > 0 end, 120)
local ran = Zorbelin_GetScriptVarInt("CLOCKAFTER") - Zorbelin_GetScriptVarInt("CLOCKBEFORE")
play.check(ran >= 50000 and ran < 51000, "the real-time clock ran " .. ran)

-- ---- The cheats that name what the village lacks: a line each, and nothing comes.
local function packs()
    local counts = {}
    for slot = 0, game:GetNumCharacters() - 1 do counts[#counts + 1] = Zorbelin_GetPortraitTooltip(slot) end
    return table.concat(counts, "|")
end
local before = packs()
for _, cheat in ipairs({
    {"RangerAttacks", {"rngratt"}},
    {"RangerDefends", {"rngrdef"}},
    {"CowKill", {"scrlzz"}},
    {"CriticalItems", {"misc78", "scrl2k", "scrl3F"}},
    {"FirstAid", {"potn08", "potn20", "scrlpet"}},
    {"TheGreatQuibbo", {"chickdef"}},
}) do
    local lines = log.linesWith("Error File " .. cheat[2][1] .. " does not exist")
    run(("CLUACheats:new():%s()"):format(cheat[1]))
    for _, missing in ipairs(cheat[2]) do waitToSay("Error File " .. missing .. " does not exist") end
    if cheat[1] == "TheGreatQuibbo" then
        play.waitFor("ten chickens missed", function()
            return log.linesWith("Error File chickdef does not exist") == lines + 10
        end, 60)
    end
end
play.equal(packs(), before, "the party after the cheats")
play.equal(game:GetPartyGold(), gold + 750, "the purse after the cheats")

-- ---- Pleck: the party leaps to where the pointer rests.
game:SelectAll()
-- Where the pointer rests on a thing, or on a world point, on the screen; the view is on the fighter.
local function pointed(thing)
    if type(thing) == "string" then
        Zorbelin_HoverMouseOverObject(thing)
    else
        Zorbelin_HoverMouseOver(thing.x, thing.y)
    end
    play.frames(2)
    local x, y = Zorbelin_GetMousePosition()
    return {x = x, y = y}
end
local function fromThePath()
    Zorbelin_LookAtObjectInWorld("fighter")
    play.frames(2)
    local fighter, road = pointed("fighter"), pointed(THE_PATH)
    return math.abs(fighter.x - road.x) + math.abs(fighter.y - road.y)
end
local far = fromThePath()
play.check(far > 150, "the fighter is on the path already")
run("CLUACheats:new():Pleck()")
play.frames(10)
display.keep("console_pleck")
play.check(fromThePath() < 100, "the fighter is not on the path")

-- ---- The map: the garden's end lies under the fog, until the cheat explores the whole village.
village_map.open()
local fogX, fogY = village_map.onThePicture(GARDEN_END)
local fogged = display.brightness(fogX, fogY)
play.check(fogged < 60, "the garden's far end is not under the fog")
village_map.close()
run("CLUACheats:new():ExploreArea()")
village_map.open()
display.keep("console_explored")
play.check(display.brightness(fogX, fogY) > fogged + 60, "the garden's far end is still under the fog")
village_map.close()

-- ---- The hours: dusk dims the village, night darkens it, dawn brightens it again, and the day is as it was.
Zorbelin_HoverMouseOver(THE_PATH.x, THE_PATH.y)
play.frames(3)
-- A jump to the hour may bring rain, which would darken the light: the sky is cleared after each.
local function hour(line, what)
    run(line)
    run("C:SetWeather(0)")
    play.frames(20)
    display.keep("console_" .. what)
    return light(SKY)
end
local day = hour("C:Eval([[DayNight(12)]], 0)", "noon")
play.equal(timer:GetCurrentHour(), 12, "the hour at noon")
local duskBegins = hour("C:Eval([[DayNight(21)]], 0)", "dusk_begins")
-- Before half way the village keeps its day's picture, in a dimmer light; after it, the night's picture comes, since
-- the sample has no movie of the dusk to show first.
local dusk = hour("C:Eval([[PassTime(120)]], 0)", "dusk")
local lateDusk = hour("C:Eval([[PassTime(80)]], 0)", "late_dusk")
local night = hour("C:Eval([[DayNight(23)]], 0)", "night")
-- Dawn the other way round: the night's picture, then the day's in the light of the dawn.
local dawnBegins = hour("C:Eval([[DayNight(6)]], 0)", "dawn_begins")
local dawn = hour("C:Eval([[PassTime(120)]], 0)", "dawn")
local lateDawn = hour("C:Eval([[PassTime(80)]], 0)", "late_dawn")
local noon = hour("C:Eval([[DayNight(12)]], 0)", "noon_again")
local told = ("day %d; dusk %d, %d, %d; night %d; dawn %d, %d, %d; noon %d"):format(day, duskBegins, dusk, lateDusk,
                                                                                  night, dawnBegins, dawn, lateDawn, noon)
local function near(a, b) return math.abs(a - b) < b * 0.05 end
play.check(near(duskBegins, day) and duskBegins > dusk * 1.05 and dusk > lateDusk * 1.05, "the light at dusk: " .. told)
play.check(near(lateDusk, night) and near(dawnBegins, night) and near(dawn, night), "the light at night: " .. told)
play.check(lateDawn > night * 1.1 and lateDawn < day * 0.95, "the light late at dawn: " .. told)
play.check(near(noon, day), "the day's light again: " .. told)

-- ---- A store by its name, and one that the game lacks.
Zorbelin_HoverMouseOver(THE_PATH.x, THE_PATH.y)
play.frames(3)
run('C:StartStore("NOSTORE")')
waitToSay("Error File NOSTORE does not exist")
run('C:StartStore("FORDSHOP")')
play.waitFor("the store", function() return Zorbelin_GetCurrentScreenName():sub(1, 6) == "STORE_" end, 120)
play.frames(5)
display.keep("console_store")
menus.click("storeDone")
menus.waitForTop("WORLD_ACTIONBAR")
play.frames(5)
-- A pedlar's tray kept in the store file's first version, whose items lack their restocking: it sells what it holds.
run('C:StartStore("RU5TRAY")')
play.waitFor("the pedlar's tray", function() return Zorbelin_GetCurrentScreenName():sub(1, 6) == "STORE_" end, 120)
play.waitFor("the tray's wares", function() return store.find("storeItems", "DAGGER") ~= nil end, 120)
local _, potions = store.find("storeItems", "POTION")
play.check(potions, "the tray sells no potion")
play.equal(potions.count, 2, "the potions on the tray")
menus.click("storeDone")
menus.waitForTop("WORLD_ACTIONBAR")
play.frames(5)

-- ---- The party sent to the cellar, and the scripts written out as text.
run('C:MoveToArea("NOAREA")')
waitToSay("Error File NOAREA does not exist")
game:SelectAll()
run('C:MoveToArea("CELLAR")')
play.waitFor("the cellar", function()
    run(('C:WriteScript("home:/%s")'):format(WRITTEN))
    return log.said("Wrote Area Scripts: CELLAR")
end, PATIENCE / 60)
display.keep("console_cellar")
local cellar = play.read(play.home(WRITTEN .. "/CELLAR.baf")) or play.read(play.home(WRITTEN .. "/cellar.baf"))
play.check(cellar, "no cellar script written")
-- Each condition says whether it holds now: the party has no ledger, and it has not been found. A condition on one
-- string is listed without it.
for _, line in ipairs({"IF\n", "\tPartyHasItem()\t// <FALSE>\n", '\tGlobal("LedgerFound","GLOBAL",0)\t// <TRUE>\n',
    "THEN\n", "\tRESPONSE #100\n", '\t\tSetGlobal("LedgerFound","GLOBAL",1)\n', "\t\tStartCutSceneMode()\n",
    '\t\tStartCutScene("LEDGERCS")\n', "END\n"}) do
    play.check(cellar:find(line, 1, true), "the written cellar script lacks " .. line .. ":\n" .. cellar)
end
-- ---- A storm over the copse: rain, and now and then the lightning lights the whole picture up for a moment.
run('C:MoveToArea("COPSE")')
play.waitFor("the copse", function()
    run(('C:WriteScript("home:/%s")'):format(WRITTEN))
    return log.said("Wrote Area Scripts: COPSE")
end, PATIENCE / 60)
-- The grass below the party, which stands at the copse's corner.
local GRASS = {x = 560, y = 560}
local function wide()
    local sum, count = display.light({x = GRASS.x, y = GRASS.y, width = 320, height = 40}, 8)
    return sum / count
end
-- Once the screen has faded in: the rain darkens the copse slowly, and a flash lights it up from one frame to the
-- next.
play.frames(60)
run("C:SetWeather(1)")
local last, jump = wide(), 0
play.waitFor("a lightning flash", function()
    local now = wide()
    jump, last = now - last, now
    return jump > 15
end, 3 * PATIENCE)
display.keep("console_lightning")
run("C:SetWeather(0)")
play.quit()
