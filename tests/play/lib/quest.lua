-- The sample's one quest, played by clicks and keys: Old Aldous in the village asks for the ledger, which lies in
-- the locked chest of the inn's cellar, behind a trap. The thief finds the trap and disarms it, picks the lock and takes the
-- ledger, and the finding plays as a cut-scene; back in the village the elder pays gold and experience for it and joins
-- the party, which then rests. Each step waits for what the player would see, and checks what the game holds.

local display = require "display"
local menus = require "menus"
local play = require "play"
local talk = require "talk"

local quest = {}

local PATIENCE = 1800 -- frames: a walk across the village

-- The texts of sample/strings/en_US/quest.txt that the player reads.
local ACCEPT = "We will bring your ledger back."
local HAVE_IT = "We have your ledger with us already."
local BYE = "Not today, old man."
local HAND_OVER = "Here is your ledger."
local WELCOME = "Welcome, Aldous."
local NEW_ENTRY = "Your journal has a new entry."
local TRAP_FOUND = "A trap is found."
local TRAP_DISARMED = "Trap disarmed."
local LOCK_PICKED = "Lock picked."

-- World points of the cellar.
local IN_THE_NEAR_ROOM = {x = 560, y = 470} -- past the door, before the trap

local THIEF = 2 -- the portrait slot
local THIEF_NAME = "Corvin"
local REWARD_GOLD = 100

-- The party before the elder joins: the first saved game's fighter, mage, thief and priest. A game that gathers a party
-- of its own says how many it has.
quest.partyAtTheStart = 4

local function waitUntilStill(what)
    play.frames(10)
    play.waitFor(what, function() return not Zorbelin_IsPlayerMoving() end, PATIENCE)
end

local clickOn, clickGround = play.clickOn, play.clickGround

-- A walk keeps its destination once it is there, so "still moving" says nothing of arriving: the thief is there when
-- the pointer finds her about the point. Each look about takes some 150 frames.
local function waitForThief(what, point)
    play.waitFor(what, function() return play.standsNear(THIEF_NAME, point) end, PATIENCE / 150)
end

local function messages() return _G.worldMessageBoxText or "" end

local function said(text) return messages():find(text, 1, true) ~= nil end

-- The replies on offer, by their text.
local function replies()
    local texts = {}
    for _, choice in ipairs(_G.worldPlayerDialogChoices or {}) do texts[#texts + 1] = choice.text end
    return texts
end

-- The reply's whole line, numbered and coloured as the panel shows it.
local function offered(text)
    for _, reply in ipairs(replies()) do
        if reply:find(text, 1, true) then return reply end
    end
end

-- A click on the row of the reply list that shows this text.
local function answer(text)
    menus.select(play.waitFor("the reply " .. text, function() return offered(text) end))
end

-- The action bar's button whose tooltip names this, after its key, for whoever is selected.
local function actionBarButton(tooltip) return play.actionBarButton(" : " .. tooltip) end

-- Where the pointer rests on a named thing, on the screen.
local function screenPointOf(name)
    Zorbelin_HoverMouseOverObject(name)
    play.frames(2)
    local x, y = Zorbelin_GetMousePosition()
    return {x = x, y = y}
end

-- The party walks towards the elder, half the way at a time, until it stands near him: he may be in the fog at first.
-- The view is on the leader, and the click is the real mouse's. False if a wall keeps the way short of him: the talk's
-- own walk goes round it.
local function walkUpToTheElder()
    local NEAR = 150 -- pixels
    for _ = 1, 6 do
        game:SelectAll()
        Zorbelin_LookAtObjectInWorld("fighter")
        play.frames(3)
        local from, to = screenPointOf("fighter"), screenPointOf("elder")
        if math.abs(to.x - from.x) + math.abs(to.y - from.y) < NEAR then return true end
        if Zorbelin_GetCurrentScreenName() == "WORLD_DIALOG" then return true end -- the click fell on him: they talk
        display.send("mousemove %d %d", math.floor((from.x + to.x) / 2), math.floor((from.y + to.y) / 2))
        display.send("click 1")
        -- Those behind may stop short of their places in the formation.
        for _ = 1, 300 do
            play.frames()
            if not Zorbelin_IsPlayerMoving() then break end
        end
    end
    return false
end

local function talkToTheElder()
    local near = walkUpToTheElder()
    if Zorbelin_GetCurrentScreenName() ~= "WORLD_DIALOG" then
        play.choose(0)
        menus.click("actionBar0") -- talk
        clickOn("elder", not near)
        play.frames(30)
    end
    display.keep("quest_talk")
    play.waitFor("the talk", function() return Zorbelin_GetCurrentScreenName() == "WORLD_DIALOG" end, PATIENCE)
    menus.waitForTop("WORLD_DIALOG")
end

local function conversationOver()
    menus.waitForTop("WORLD_ACTIONBAR")
end

-- The whole party to the area's way out, and through it.
local function travel(what)
    game:SelectAll()
    Zorbelin_LookAtObjectInWorld("Exit")
    play.frames(3)
    clickOn("Exit")
    -- The screen goes black before a journey, and lights up in the new area.
    play.waitFor("the fade to " .. what, function() return talk.litPoints() == 0 end, PATIENCE)
    play.waitFor(what, function() return talk.litPoints() >= 2 end, PATIENCE)
    play.frames(30)
end

-- The whole party through the area's way out, as the player takes it.
quest.travel = travel

-- What the game holds of the quest, for comparing one playing with another.
function quest.state()
    return {
        asked = Zorbelin_GetScriptVarInt("CellarLedger"),
        found = Zorbelin_GetScriptVarInt("LedgerFound"),
        cutScene = Zorbelin_GetScriptVarInt("LedgerCutScene"),
        gold = game:GetPartyGold(),
        members = game:GetNumCharacters(),
    }
end

-- One line of where the party stands: the errand, the gold, how many there are and the names of the six portraits,
-- for comparing one sitting, or one machine, with another.
function quest.summary()
    local slots = {}
    for slot = 0, 5 do slots[#slots + 1] = (Zorbelin_GetPortraitTooltip(slot) or ""):match("^[^\n]*") end
    return ("%d %d %d | %s"):format(Zorbelin_GetScriptVarInt("CellarLedger"), game:GetPartyGold(),
        game:GetNumCharacters(), table.concat(slots, ", "))
end

function quest.begin()
    menus.waitForTop("START")
    menus.click("startContinue")
    menus.waitForTop("WORLD_ACTIONBAR")
    play.frames(30)
    display.focus()
    quest.goldAtStart = game:GetPartyGold()
    play.equal(game:GetNumCharacters(), quest.partyAtTheStart, "the party at the start")
end

-- In the village: the elder asks, the party accepts, and the journal has it.
function quest.accept()
    talkToTheElder()
    display.keep("quest_asked")
    play.check(offered(ACCEPT) and offered(BYE), "the replies are " .. table.concat(replies(), " | "))
    play.check(not offered(HAVE_IT), "a reply for a party that holds the ledger is on offer")
    answer(ACCEPT)
    conversationOver()
    -- The reply's actions are the elder's to carry out, on his next turns.
    play.waitFor("the errand", function() return Zorbelin_GetScriptVarInt("CellarLedger") == 1 end, 100)
    play.waitFor("the journal's news", function() return said(NEW_ENTRY) end)
    display.keep("quest_accepted")
end

-- Down in the cellar: the trap found and disarmed, the lock picked, the ledger taken, and the cut-scene of its finding.
function quest.cellar()
    travel("the cellar")
    display.keep("quest_cellar")

    play.choose(THIEF)
    -- The chest stands in the near room, behind the door in the partition, and lies in the dark until somebody has
    -- looked in.
    play.openDoor("CELLDOOR")
    display.keep("quest_door")
    clickGround(IN_THE_NEAR_ROOM)
    waitForThief("the thief in the near room", IN_THE_NEAR_ROOM)
    display.keep("quest_in_the_room")

    -- Searching, the thief sees the trap on the floor before the chest.
    menus.click(actionBarButton("Find Traps"))
    play.waitFor("the trap to show", function() return said(TRAP_FOUND) end, PATIENCE)
    display.keep("quest_trap_found")

    -- The same button of the thief's disarms a known trap, and then picks the lock.
    menus.click(actionBarButton("Pick Pockets"))
    clickOn("Trap")
    play.waitFor("the trap to be disarmed", function() return said(TRAP_DISARMED) end, PATIENCE)
    play.frames(30)
    Zorbelin_LookAtObjectInWorld("Chest")
    menus.click(actionBarButton("Pick Pockets"))
    clickOn("Chest")
    play.waitFor("the lock to be picked", function() return said(LOCK_PICKED) end, PATIENCE)
    display.keep("quest_lock_picked")

    clickOn("Chest")
    menus.waitForTop("WORLD_CONTAINER")
    display.keep("quest_chest")
    local slot = play.waitFor("the ledger in the chest", function()
        for button = 0, 9 do
            local item = _G.containerItem(button)
            if item and item.res and item.res:upper() == "LEDGER" then return button end
        end
    end)
    menus.click("containerSlot" .. slot)
    display.keep("quest_taken")
    -- The cellar sees who holds the ledger once the chest is closed again.
    menus.click("containerClose")
    play.waitFor("the cut-scene", function() return Zorbelin_GetInCutsceneMode() end, PATIENCE)
    display.keep("quest_cut_scene")
    play.waitFor("the end of the cut-scene", function() return not Zorbelin_GetInCutsceneMode() end, PATIENCE)
    play.equal(Zorbelin_GetScriptVarInt("LedgerCutScene"), 1, "the cut-scene's end")
end

-- Back in the village: the ledger for gold and experience, and the elder joins. (The experience goes into each
-- one's record, which no screen shows yet.)
function quest.reward()
    travel("the village")
    local gold = game:GetPartyGold()
    talkToTheElder()
    display.keep("quest_returned")
    answer(HAND_OVER)
    answer(WELCOME)
    conversationOver()
    -- The reply's actions are the elder's to carry out, on his next turns.
    play.waitFor("the reward", function() return game:GetPartyGold() == gold + REWARD_GOLD end)
    play.waitFor("the elder in the party", function() return game:GetNumCharacters() == quest.partyAtTheStart + 1 end)
    play.equal(Zorbelin_GetScriptVarInt("CellarLedger"), 2, "the errand")
    display.keep("quest_joined")
end

-- A night's rest by its key, in the village.
function quest.rest()
    local before = timer:GetCurrentTime()
    local rested = function()
        return Zorbelin_GetCurrentScreenName() == "WORLD_ACTIONBAR" and timer:GetCurrentTime() > before + 7 * 4500
    end
    -- The elder's reply that joins him to the party runs with its interruptions barred, and until it has run the game
    -- cannot be saved nor the party rest ("You cannot save the game now"): the player presses the key again.
    for _ = 1, 3 do
        menus.press("r")
        for _ = 1, PATIENCE / 3 do
            if rested() then break end
            -- A rest may bring a dream, which the player reads and leaves.
            if Zorbelin_GetCurrentScreenName() == "CHAPTER" then
                local done = Zorbelin_GetMenuItemByName("chapterDone")
                if done then Zorbelin_ClickItem(done) end
            end
            play.frames()
        end
        if rested() then break end
    end
    play.check(rested(), "the party did not rest")
    display.keep("quest_rested")
end

-- The state at the quest's end, the same however it was played.
function quest.checkEnd()
    local state = quest.state()
    play.equal(state.asked, 2, "the errand")
    play.equal(state.found, 1, "the ledger found")
    play.equal(state.cutScene, 1, "the cut-scene")
    play.equal(state.members, quest.partyAtTheStart + 1, "the party")
end

return quest
