-- The whole sample by clicks and keys, in two sittings. The first saved game's four are written to character files,
-- and a new game's party is gathered from them on the title menu's New Party, with a fifth made there; the smith sells
-- the thief arrows, the elder asks for his ledger, the cellar gives it up, the vermin by their hole are fought with
-- blows and spells until one has fallen, and the elder pays and joins. Whoever the reward has raised takes the level; the
-- party goes over the world map to the grove, is saved there under a name, and quits. The second sitting continues
-- that save, in the grove as it was left; play.whole_two goes on from it on two machines.
-- display
-- leaves its home
-- start: --set "Program Options" Tooltips 1 --set "Game Options" "Auto Pause State" 0 --set "Game Options" "Extra Combat Info" 1 --set "Game Options" "Effect Text Level" 63
-- start: --set "Program Options" Tooltips 1 --set "Game Options" "Auto Pause State" 0

local cellar = require "cellar"
local display = require "display"
local menus = require "menus"
local play = require "play"
local quest = require "quest"
local session = require "session"
local store = require "store"
local worldMap = require "world_map"

-- The first saved game's four, by their portrait slots there, and the files they are written to. The libraries' steps
-- know them by those slots.
local GATHERED = {{name = "Brann", file = "BRANN"}, {name = "Isolde", file = "ISOLDE"}, {name = "Corvin", file = "CORVIN"},
                  {name = "Maren", file = "MAREN"}}
local MADE = "Wren" -- the fifth, made on the party screen
local FIGHTER, MAGE, THIEF = 0, 1, 2
local PARTY = #GATHERED + 1
local SAVE_NAME = "In the grove"
local SMITH_TRADE = "Show me what you have."
local DARTS = "Spark Darts"
local POTION = "Healing draught"
local PICK_OBJECT = 2 -- the pointer's mode while a spell waits for its target
local PATIENCE = 1800 -- frames: a fight of some rounds, or a walk across a place
local BLOWLESS = 300 -- frames without a blow, after which a fighter is sent again
local FOES = {"giantrat", "kobold"}
local HOUR = 4500 -- game ticks

-- What the first sitting noted of the game as it saved, for the second.
local NOTE = os.getenv("HOME") .. "/whole game"

local function messages() return _G.worldMessageBoxText or "" end
local function inTheWorld() return Zorbelin_GetCurrentScreenName() == "WORLD_ACTIONBAR" end
local function record() return _G.characters[_G.currentID] end

local function openRecord(slot)
    play.choose(slot)
    display.send("key c")
    menus.waitForTop("CHARACTER")
    return play.waitFor("the record", record)
end

local function closeRecord()
    menus.click("recordBack")
    menus.waitForTop("WORLD_ACTIONBAR")
end

-- ---- The party gathered

-- A member of the saved game written to a character file under its name, from the record's Export.
local function export(slot, member)
    play.equal(openRecord(slot).name, member.name, "the name on the record of slot " .. slot)
    session.exportRecord(member.file)
    closeRecord()
end

-- A place of the party screen from a file: Create, Import, the file by its character's name, and creation's steps
-- after it as they stand.
local function importInto(place, member)
    menus.click("partySlot" .. place)
    menus.waitForTop("CHARGEN")
    menus.click("chargenImport")
    menus.waitForTop("POPUP_TWOBUTTON")
    menus.click("popupYes")
    menus.waitForTop("CHARACTER_SELECT")
    -- A row reads as the name, the class and the alignment.
    local row = play.waitFor("the file of " .. member.name, function()
        for _, entry in ipairs(_G.character_select or {}) do
            if entry.name:sub(1, #member.name + 3) == member.name .. " - " then return entry end
        end
    end, 60)
    menus.select(row.name)
    menus.click("characterFileDone")
    menus.waitForTop("CHARGEN")
    play.equal(_G.chargen.name, member.name, "the imported name")
    session.make(member.name)
    menus.waitForTop("IMPORTPARTY")
    play.equal(_G.partyImport.character[place + 1].name, member.name, "the name in place " .. place)
end

local function gatherTheParty()
    quest.begin()
    for slot, member in ipairs(GATHERED) do export(slot - 1, member) end
    display.send("key Escape")
    menus.waitForTop("ESC_MENU")
    menus.click("escQuit")
    menus.waitForTop("START")

    menus.click("startNewParty")
    menus.waitForTop("IMPORTPARTY")
    for slot, member in ipairs(GATHERED) do importInto(slot - 1, member) end
    menus.click("partySlot" .. #GATHERED)
    menus.waitForTop("CHARGEN")
    session.make(MADE)
    menus.waitForTop("IMPORTPARTY")
    play.equal(_G.partyImport.character[PARTY].name, MADE, "the name of the one made")
    display.keep("whole_party")
    play.check(_G.partyImport.playbuttonclickable, "the party may not start")
    menus.click("partyDone")
    menus.waitForTop("CHARGEN_DIFFICULTY")
    menus.click("difficultyNormal")
    play.waitFor("the first area", function() return e:GetActiveEngine() == worldScreen end, PATIENCE)
    menus.waitForTop("WORLD_ACTIONBAR")
    play.frames(30)
    display.focus()
    play.equal(game:GetNumCharacters(), PARTY, "the party in the first area")
    for slot, member in ipairs(GATHERED) do
        play.check((Zorbelin_GetPortraitTooltip(slot - 1) or ""):find(member.name, 1, true), "slot " .. (slot - 1))
    end
    quest.partyAtTheStart = PARTY
    quest.goldAtStart = game:GetPartyGold()
    display.keep("whole_first_area")
end

-- ---- The smith

local function buyArrows()
    store.visit(THIEF, "thief", "smith", SMITH_TRADE)
    menus.waitForTop("STORE_BUYSELL")
    local before = game:GetPartyGold()
    store.click("storeItems", "store", "ARROW")
    local _, arrows = store.find("storeItems", "ARROW")
    play.check(before >= arrows.value, "the party cannot pay for arrows: " .. before)
    menus.click("storeBuy")
    play.waitFor("the arrows bought", function() return game:GetPartyGold() == before - arrows.value end, 30)
    play.check(store.find("groupItems", "ARROW"), "no arrows in the pack")
    display.keep("whole_store")
    store.leave()
end

-- ---- The way down

-- Where the pointer rests on a named thing, on the screen.
local function screenPointOf(name)
    Zorbelin_HoverMouseOverObject(name)
    play.frames(2)
    return {Zorbelin_GetMousePosition()}
end

-- A new game has not seen the way down to the cellar: the party walks towards it, half the way at a time, as a player
-- would into the dark, until the fighter stands near it.
local function towardsTheCellar()
    local NEAR = 200 -- pixels on the screen
    for _ = 1, 8 do
        game:SelectAll()
        Zorbelin_LookAtObjectInWorld("fighter")
        play.frames(3)
        local from, to = screenPointOf("fighter"), screenPointOf("Exit")
        if math.abs(to[1] - from[1]) + math.abs(to[2] - from[2]) < NEAR then return end
        -- Within the world's part of the screen, left of the portraits and above the action bar.
        local x = math.max(20, math.min(880, math.floor((from[1] + to[1]) / 2)))
        local y = math.max(20, math.min(680, math.floor((from[2] + to[2]) / 2)))
        display.send("mousemove %d %d", x, y)
        display.send("click 1")
        play.frames(10)
        for _ = 1, 300 do
            play.frames()
            if not Zorbelin_IsPlayerMoving() then break end
        end
    end
    error("the party cannot get near the way down")
end

-- ---- The vermin

-- The lines of the log by one who rolled to hit.
local function rollsBy(name)
    local n = 0
    for _ in messages():gmatch(name .. "[^\n]*Roll:%d+") do n = n + 1 end
    return n
end

-- The blows of the two fighters, which are sent again when a while goes by without one: an order given anew while
-- one is swinging would start his round over.
local function partyBlows() return rollsBy(GATHERED[FIGHTER + 1].name) + rollsBy(MADE) end

local function fallen()
    local count = 0
    for _, kind in ipairs(FOES) do count = count + Zorbelin_GetScriptVarInt(kind .. "_Dead_Kaputz") end
    return count
end

-- The foe of a kind that still stands, by its name; the archer once the rats are down.
local function standingFoe()
    if Zorbelin_GetScriptVarInt("giantrat_Dead_Kaputz") < 2 then return "giantrat" end
    return "kobold"
end

-- The two fighters at a standing foe, each chosen alone and sent.
local function sendTheParty()
    for _, slot in ipairs({FIGHTER, #GATHERED}) do
        play.choose(slot)
        play.clickOn(standingFoe(), true)
    end
end

-- The fighter drinks the draught of his quick slot once he is badly hurt, if he has it still.
local drunk = false
local function drinkIfHurt()
    local now, most = play.hitPoints(FIGHTER)
    if drunk or not now or now * 3 > most then return end
    play.choose(FIGHTER)
    local ok, potion = pcall(play.actionBarButton, POTION)
    if ok then
        menus.click(potion)
        play.waitFor("the draught", function() return play.hitPoints(FIGHTER) > now end, PATIENCE / 6)
    end
    drunk = true
end

-- The mage's darts from her quick-spell button at a standing foe; false if she has none left to cast.
local function dartsAtAFoe()
    play.choose(MAGE)
    local ok, darts = pcall(play.actionBarButton, DARTS)
    if not ok then return false end
    menus.click(darts)
    play.frames(3)
    if game:GetState() ~= PICK_OBJECT then return false end
    play.clickOn(standingFoe(), true)
    play.frames(3)
    return true
end

-- Up to the hole, through the door that the thief has opened, and the fight: the fighters' blows and the mage's darts,
-- until the blows have been many and one of the vermin has fallen; the others run from a party so strong. A click
-- meant for a foe may find the pile that a fallen one left, and open it; the player shuts it.
local function fightTheVermin()
    game:SelectAll()
    Zorbelin_LookAtObjectInWorld("fighter")
    play.frames(2)
    play.clickGround(cellar.LAIR)
    play.waitFor("the vermin", function() return Zorbelin_GetScriptVarInt("CellarVermin") == 1 end, PATIENCE)
    play.waitFor("the party to be set upon", function() return rollsBy("Giant rat") + rollsBy("Kobold") > 0 end,
        PATIENCE)
    sendTheParty()
    local cast = dartsAtAFoe() and 1 or 0
    display.keep("whole_fight")
    local waited, blows = 0, partyBlows()
    play.waitFor("the blows and a foe fallen", function()
        waited = waited + 1
        if Zorbelin_GetMenuItemByName("containerClose") then menus.click("containerClose") end
        if partyBlows() >= 2 and fallen() > 0 then return true end
        if waited % 30 == 0 then drinkIfHurt() end
        if waited % BLOWLESS == 0 then
            if partyBlows() == blows then sendTheParty() end
            blows = partyBlows()
            if cast < 2 and dartsAtAFoe() then cast = cast + 1 end
        end
    end, 4 * PATIENCE)
    play.check(cast > 0, "the mage cast nothing")
    play.check(messages():find(DARTS, 1, true), "no darts in the log")
    display.keep("whole_fought")
    play.frames(30)
end

-- The vermin that ran from the fight may follow the party up the cellar's stairs and set upon the elder, who has just
-- joined; no one leaves the village for the map while a fight goes on about it, so the fighters finish it first. The
-- pointer, put on a foe of that name in the village, names only one who stands.
local FOE_NAMES = {giantrat = "Giant rat", kobold = "Kobold archer"}
local function foeInTheVillage()
    for _, kind in ipairs(FOES) do
        _G.currentCharacterTooltip = ""
        Zorbelin_LookAtObjectInWorld(kind)
        play.frames(2)
        Zorbelin_HoverMouseOverObject(kind)
        play.frames(6)
        if (_G.currentCharacterTooltip or ""):match("^[^\n]*") == FOE_NAMES[kind] then return kind end
    end
end

local function finishTheFollowers()
    for _ = 1, 12 do
        local foe = foeInTheVillage()
        if not foe then return end
        for _, slot in ipairs({FIGHTER, #GATHERED}) do
            play.choose(slot)
            play.clickOn(foe, true)
        end
        play.frames(BLOWLESS)
    end
    error("a foe that followed the party up still stands in the village")
end

-- ---- The level

-- The first of the party whose record offers a level, raised, the priest looked at first: each panel that the level-up
-- opens is answered as it comes.
local LEVEL_UP_ORDER = {3, 0, 4, 2, 1}
local ABILITIES = {"Slip Away", "Mend Wounds"} -- the fighter's, each as often as it may be taken
local function levelUp()
    for _, slot in ipairs(LEVEL_UP_ORDER) do
        local before = openRecord(slot)
        if characterScreen:IsLevelUpButtonClickable() then
            display.click("recordLevelUp")
            menus.waitForTop("CHARGEN_PROFICIENCIES")
            play.check(_G.chargen.levelingUp, "the panel is not a level-up's")
            -- The slots go down the list, as many to each row as it takes; a row reads as its name and its stars.
            for row = 1, #_G.chargen.proficiency do
                if _G.chargen.extraProficiencySlots == 0 then break end
                local entry = _G.chargen.proficiency[row]
                menus.select(Zorbelin_FetchString(entry.name) .. "  " .. string.rep("+", entry.value or 0))
                for _ = 1, 5 do
                    local left = _G.chargen.extraProficiencySlots
                    if left == 0 then break end
                    display.click("proficiencyPlus")
                    if _G.chargen.extraProficiencySlots == left then break end
                end
            end
            -- From the fourth level on a fighter also takes an ability, on its own panel.
            if not createCharScreen:IsDoneButtonClickable() then
                display.click("proficienciesAbilities")
                menus.waitForTop("CHARGEN_HIGH_LEVEL_ABILITIES")
                for _, ability in ipairs(ABILITIES) do
                    menus.select(ability)
                    for _ = 1, 3 do
                        if _G.chargen.numHLAs == 0 then break end
                        display.click("hlaAdd")
                    end
                end
                display.click("hlaDone")
                menus.waitForTop("CHARGEN_PROFICIENCIES")
            end
            play.check(createCharScreen:IsDoneButtonClickable(), "Done after the choices")
            display.click("proficienciesDone")
            menus.waitForTop("CHARACTER")
            play.frames(2)
            local after = play.waitFor("the record", record)
            play.check(after.level.current > before.level.current, before.name .. " kept his level")
            display.keep("whole_level_up")
            closeRecord()
            return before.name
        end
        closeRecord()
    end
    error("nobody of the party has a level to take")
end

-- ---- The world map

local function journeyTo(place, what)
    local setOut = timer:GetCurrentTime()
    worldMap.click(place)
    play.waitFor(what .. " to be picked", function() return worldMapScreen:IsTravelButtonClickable() end, 60)
    display.click("worldMapTravel")
    local arrived = play.waitFor(what, function() return inTheWorld() and timer:GetCurrentTime() end, PATIENCE)
    play.check(arrived - setOut >= HOUR, "the journey to " .. what .. " took " .. (arrived - setOut) .. " ticks")
    play.frames(30)
end

if play.start == 1 then
    gatherTheParty()
    buyArrows()
    quest.accept()
    towardsTheCellar()
    quest.cellar()
    fightTheVermin()
    quest.reward()
    finishTheFollowers()
    levelUp()

    play.chooseTheParty()
    worldMap.leaveTheVillageWest()
    journeyTo(worldMap.GROVE, "the grove")
    display.keep("whole_grove")

    display.send("key Escape")
    menus.waitForTop("ESC_MENU")
    menus.click("escSave")
    menus.waitForTop("SAVE")
    Zorbelin_EnterEdit(SAVE_NAME, "saveName")
    local time = timer:GetCurrentTime()
    menus.click("saveConfirm")
    menus.waitForTop("WORLD_ACTIONBAR")
    assert(io.open(NOTE, "w")):write(time .. " " .. quest.summary()):close()
    play.frames(30)
    display.send("key Escape")
    menus.waitForTop("ESC_MENU")
    -- Quit by the menus: to the title, and out of the program.
    play.quitBy(function()
        menus.click("escQuit")
        menus.waitForTop("START")
        Zorbelin_ShutdownGame()
    end)
end

-- The second sitting: the save of the first, as it was left.
menus.waitForTop("START")
local slot = Zorbelin_GetINIString("Game Options", "Last Save", "")
play.check(slot:sub(-#SAVE_NAME - 1) == "-" .. SAVE_NAME, "the save to continue is " .. slot)
local savedAt, saved = play.read(NOTE):match("^(%d+) (.*)$")
menus.click("startContinue")
local time = play.waitFor("the grove", function() return inTheWorld() and timer:GetCurrentTime() end)
-- The grove is activated as it is shown, which holds the clock back a tick.
play.equal(time, tonumber(savedAt) - 1, "the game's time")
play.frames(30)
display.focus()
play.equal(quest.summary(), saved, "the game as it was saved")
quest.partyAtTheStart = PARTY
quest.checkEnd()
display.keep("whole_continued")
play.quit()
