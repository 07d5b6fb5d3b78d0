-- The trapped crate of the cellar's near room, its trap taken off by the cellar's own script before anyone touches it:
-- the thief opens the crate and finds what it holds, and no warden wakes beside it. Then the crate's own script does
-- away with the find, and the crate stands empty; switched off by the cellar's script it does not open, and switched
-- on again it does.
-- display
-- start: --set "Program Options" Tooltips 1

local menus = require "menus"
local play = require "play"
local quest = require "quest"

local THIEF = 2
local THIEF_NAME = "Corvin"
local PATIENCE = 1800
local AREA_SCRIPT = 99 -- no portrait: the console's line runs as the area's script
local IN_THE_NEAR_ROOM = {x = 560, y = 470}
local WARDEN = "Alder warden"
local BY_THE_CRATE = {x = 440, y = 530}
local REACH = 200 -- frames: more than the thief takes to reach the crate from beside it and open it
local WAKING = 120 -- frames: more than the warden takes to step out of a sprung crate

quest.begin()
quest.travel("the cellar")
play.choose(THIEF)
play.openDoor("CELLDOOR")
play.clickGround(IN_THE_NEAR_ROOM)
play.waitFor("the thief in the near room", function() return play.standsNear(THIEF_NAME, IN_THE_NEAR_ROOM) end,
    PATIENCE / 150)

C:Eval('RemoveTraps("Crate")', AREA_SCRIPT)
play.frames(10)
local function openTheCrate()
    play.clickOn("Crate", true)
    menus.waitForTop("WORLD_CONTAINER")
    play.frames(5)
end
local function shown()
    local item = _G.containerItem(0)
    return item and item.res and item.res ~= "" and item.res:upper()
end

openTheCrate()
local find = play.waitFor("the crate's find", shown)
menus.click("containerClose")
play.frames(WAKING)
play.check(not play.whereNear(WARDEN, BY_THE_CRATE, 2), "a warden woke from the crate whose trap was taken off")

-- The crate's own script does away with what it holds, and it stands empty.
C:Eval(('ActionOverride("Crate", DestroyItem("%s"))'):format(find), AREA_SCRIPT)
play.frames(10)
openTheCrate()
play.frames(10)
play.check(not shown(), "the crate still holds its find once its script has done away with it")
menus.click("containerClose")

-- Switched off by the cellar's script, the crate takes no one's touch; switched on again, it opens.
C:Eval('EnableCorpseContainer("Crate", FALSE)', AREA_SCRIPT)
play.frames(10)
play.clickOn("Crate", true)
play.frames(REACH)
play.check(Zorbelin_GetCurrentScreenName() ~= "WORLD_CONTAINER", "the crate opens while it is switched off")
C:Eval('EnableCorpseContainer("Crate", TRUE)', AREA_SCRIPT)
play.frames(10)
openTheCrate()
menus.click("containerClose")
play.quit()
