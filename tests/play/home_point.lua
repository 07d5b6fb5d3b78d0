-- Wat before the inn, posed and sent home by scripts, through the console. The village's own script lays him down on
-- the ground where he sits, in pictures that the program's debug mode tells from those he shows of himself, and he
-- lies there until it has him sit up as before. A script then gives him a home up the street: the game's hours pass
-- by a script's word, eight of them at once, and he is still by his bench; nine more at once, and he is found at his
-- new home, as anyone of a place is after a long rest.
-- display
-- start: --set "Program Options" "Debug Mode" 1 --set "Program Options" Tooltips 1

local display = require "display"
local log = require "log"
local play = require "play"
local quest = require "quest"

local FIGHTER = 0 -- the portrait slot: the console's line for the game goes to him
local WAT, WAT_NAME = "dicer", "Wat"
local SEQ_READY, SEQ_SLEEP = 7, 16
local AREA = 5 -- a portrait slot that the party leaves empty: the console's line goes to the area's script
local STILL = 20 -- looks at him lying, each some frames
local STANCES = 100 -- looks at his pose, each some frames: long enough to see him look about
local BY_THE_BENCH = {x = 350, y = 466} -- where he sits
local HOME = {x = 560, y = 620}
local EIGHT_HOURS, NINE_HOURS = 8 * 300, 9 * 300 -- in the game's seconds: 300 to its hour
local PATIENCE = 300 -- frames

-- The sequence of his pictures, as the debug mode says it of the one under the pointer.
local function pictures()
    Zorbelin_LookAtObjectInWorld(WAT)
    play.frames(2)
    Zorbelin_HoverMouseOverObject(WAT)
    play.frames(1)
    _G.worldMessageBoxText = ""
    display.send("key ctrl+5")
    play.frames(1)
    local found = log.text():match("Sequence: (%-?%d+), Frame:")
    if found then return tonumber(found) end
end

local function near(point) return play.whereNear(WAT_NAME, point, 2) ~= nil end
local function atHome() return near(HOME) end

quest.begin()
display.focus()
-- The poses he takes of himself as he sits: ready, and now and then looking about.
local his = {}
for _ = 1, STANCES do his[play.check(pictures(), "no pose told of Wat")] = true end
local function ofHisOwn()
    local now = pictures()
    return now ~= nil and his[now] == true
end
local function notHisOwn()
    local now = pictures()
    return now ~= nil and not his[now]
end
C:Eval(('SetSequenceOfObject("%s",%d)'):format(WAT, SEQ_SLEEP), AREA)
play.waitFor("Wat to lie down", notHisOwn, PATIENCE)
for _ = 1, STILL do play.check(notHisOwn(), "Wat got up by himself") end
C:Eval(('SetSequenceOfObject("%s",%d)'):format(WAT, SEQ_READY), AREA)
play.waitFor("Wat to sit as before", ofHisOwn, PATIENCE)

Zorbelin_LookAtObjectInWorld(WAT)
play.frames(2)
Zorbelin_HoverMouseOverObject(WAT)
play.frames(4)
C:Eval(("SetHomePoint([%d.%d])"):format(HOME.x, HOME.y))
play.frames(30)
C:Eval(("PassTime(%d)"):format(EIGHT_HOURS), FIGHTER)
play.frames(30)
play.check(near(BY_THE_BENCH), "Wat is not by his bench after eight hours")
play.check(not atHome(), "Wat went home after eight hours")
C:Eval(("PassTime(%d)"):format(NINE_HOURS), FIGHTER)
play.waitFor("Wat at his new home", atHome, 4)
play.quit()
