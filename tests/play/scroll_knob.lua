-- A list's scroll bar worked by its knob, on the options' panel of keys: dragged to the foot of its track, the knob
-- scrolls the list to its last rows; dragged back to the head, the list shows its first rows as it did.
-- display

local display = require "display"
local menus = require "menus"
local play = require "play"

local ARROW, BAR = 20, 18 -- the scroll bar's arrows are this high, and the bar this wide
local KNOB = 14

menus.waitForTop("START")
display.focus()
menus.click("startOptions")
menus.waitForTop("OPTIONS")
menus.click("optionsKeys")
menus.waitForTop("OPTIONS_KEYS")

local x, y, width, height = Zorbelin_GetAreaScreen("keysList")
local function topRows() return table.concat(display.rows(x, y, width - BAR, 60)) end
local function dragKnob(fromY, toY)
    local across = x + width - math.floor(BAR / 2)
    display.send("mousemove %d %d", across, fromY)
    display.send("mousedown 1")
    display.send("mousemove %d %d", across, math.floor((fromY + toY) / 2))
    display.send("mousemove %d %d", across, toY)
    display.send("mouseup 1")
    -- The pointer goes off the list, whose rows it would light up.
    display.send("mousemove %d %d", 4, 4)
    play.frames(3)
end

local head, foot = y + ARROW + math.floor(KNOB / 2), y + height - ARROW - math.floor(KNOB / 2)
display.send("mousemove %d %d", 4, 4)
local first = topRows()
dragKnob(head, foot)
play.check(topRows() ~= first, "the list did not scroll as the knob went down")
play.check(not Zorbelin_InKeybind(), "the drag chose a binding")
dragKnob(foot, head)
play.check(topRows() == first, "the list does not show its first rows with the knob back at the head")
play.quit()
