-- The clipboard in a text field, the player's name of the options: emptied, the field shows its hint; the name typed,
-- the mouse drags across it to choose it, Ctrl+C copies it, and at the end of the field Ctrl+V puts it in again. A
-- click without a drag chooses nothing, so Ctrl+C keeps what the clipboard held.
-- display

local display = require "display"
local menus = require "menus"
local play = require "play"

local NAME = "Mara"
-- The empty field's hint is looked for past the caret: so many pixels in, over so many, in so many pixels at least.
local HINT_FROM, HINT_WIDTH, HINT_SHOWS = 40, 110, 50
local function lettering(red, green, blue) return red + green + blue > 300 end

menus.waitForTop("START")
display.focus()
menus.click("startOptions")
menus.waitForTop("OPTIONS")

local x, y, width, height = Zorbelin_GetAreaScreen("optionsName")
local middle = math.floor(y + height / 2)
display.send("mousemove %d %d", x + 2, middle)
display.send("click 1")
display.send("key End")
display.send("key --repeat 30 BackSpace")
-- Empty, the field shows its hint beyond where the caret stands.
display.send("mousemove %d %d", 4, 4)
play.frames(5)
local hint = display.count({x = x + HINT_FROM, y = y, width = HINT_WIDTH, height = height}, lettering)
play.check(hint > HINT_SHOWS, "the empty field's hint shows in " .. hint .. " pixels")
display.send("type %s", NAME)
play.waitFor("the name typed", function() return _G.playerName == NAME end, 30)

-- Chosen by a drag from its start to past its end, copied, and put in again at the end.
display.send("mousemove %d %d", x + 1, middle)
display.send("mousedown 1")
display.send("mousemove %d %d", x + width - 4, middle)
display.send("mouseup 1")
display.send("key ctrl+c")
display.send("key End")
display.send("key ctrl+v")
play.waitFor("the name pasted", function() return _G.playerName == NAME .. NAME end, 30)

-- A click chooses nothing: Ctrl+C leaves the clipboard, and Ctrl+V puts the first name in once more.
display.send("click 1")
display.send("key ctrl+c")
display.send("key End")
display.send("key ctrl+v")
play.waitFor("the name pasted again", function() return _G.playerName == NAME .. NAME .. NAME end, 30)
play.quit()
