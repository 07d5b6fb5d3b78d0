-- The two crates of the cellar's near room. The coffer's lock has rusted solid: the thief's picks tell her so in its own
-- words, and the fighter's blows leave it shut. The crate beside it holds what the cellar's treasure table gave it when
-- the game began: a bundle of arrows, a purse of gold or a pair of draughts, and never the table's own name; it is
-- trapped too, and the thief, opening it unwarned, wakes the warden who sleeps inside.
-- display
-- start: --set "Program Options" Tooltips 1

local display = require "display"
local menus = require "menus"
local play = require "play"
local quest = require "quest"

local FIGHTER, THIEF = 0, 2
local THIEF_NAME = "Corvin"
local PATIENCE = 1800
local IN_THE_NEAR_ROOM = {x = 560, y = 470}
local RUSTED = "The coffer's lock has rusted into one lump: no pick will turn it."
local HOLDS = "The container holds."
local PICKED = "Lock picked."
local BASHED = "The container is bashed open."
local WARDEN = "Alder warden"
local BY_THE_CRATE = {x = 440, y = 530}

local function said(text) return (_G.worldMessageBoxText or ""):find(text, 1, true) ~= nil end

local function actionBarButton(tooltip) return play.actionBarButton(" : " .. tooltip) end

-- What the crate holds, by the rows the container panel shows.
local function shownItems()
    local items = {}
    for button = 0, 9 do
        local item = _G.containerItem(button)
        if item and item.res and item.res ~= "" then items[#items + 1] = item end
    end
    return items
end

quest.begin()
quest.travel("the cellar")
play.choose(THIEF)
play.openDoor("CELLDOOR")
play.clickGround(IN_THE_NEAR_ROOM)
play.waitFor("the thief in the near room", function() return play.standsNear(THIEF_NAME, IN_THE_NEAR_ROOM) end,
    PATIENCE / 150)

-- Twice the chosen one's button of that tooltip at the coffer: each time the log says `answer`, never `never`.
local function tryTheCoffer(button, what, answer, never)
    for _ = 1, 2 do
        _G.worldMessageBoxText = ""
        Zorbelin_LookAtObjectInWorld("Coffer")
        play.frames(3)
        menus.click(actionBarButton(button))
        play.clickOn("Coffer")
        play.waitFor(what, function() return said(answer) end, PATIENCE)
        play.check(not said(never), what .. " gave way")
    end
end

-- The thief's picks meet the rust, and the log says so in the coffer's own words, whatever her roll.
tryTheCoffer("Pick Pockets", "the rusted lock", RUSTED, PICKED)
display.keep("coffer_rusted")

-- The fighter's blows with his sword leave it whole.
play.choose(FIGHTER)
tryTheCoffer("Long sword", "the coffer to hold", HOLDS, BASHED)
display.keep("coffer_holds")

-- Still locked: opened by hand, it shows nothing.
play.choose(THIEF)
play.clickOn("Coffer", true)
play.frames(200)
play.check(Zorbelin_GetCurrentScreenName() ~= "WORLD_CONTAINER", "the rusted coffer opens")

-- The crate opens at a touch, and its trap springs: the warden steps out beside it while she looks inside.
play.check(not play.standsNear(WARDEN, BY_THE_CRATE), "a warden stands by the crate before it is opened")
play.clickOn("Crate", true)
menus.waitForTop("WORLD_CONTAINER")
local items = play.waitFor("the crate's find", function()
    local items = shownItems()
    return #items > 0 and items
end)
display.keep("coffer_crate")
play.equal(#items, 1, "the finds in the crate")
local find = items[1]
local res, count = find.res:upper(), find.count
play.check(res ~= "RNDTRE01", "the crate shows the table's name")
local drawn = {ARROW = {12, 12}, MISC07 = {25, 60}, POTION = {2, 2}}
play.check(drawn[res] ~= nil, "the crate holds " .. res)
play.check(count >= drawn[res][1] and count <= drawn[res][2], ("the crate holds %d of %s"):format(count, res))
menus.click("containerClose")
play.frames(30)
play.waitFor("the warden", function() return play.whereNear(WARDEN, BY_THE_CRATE, 2) ~= nil end, 10)
display.keep("coffer_warden")
play.quit()
