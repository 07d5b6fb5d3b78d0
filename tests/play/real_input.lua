-- The menus under a real mouse and keyboard.
-- display
-- start: --set "Program Options" Tooltips 40

local display = require "display"
local menus = require "menus"
local play = require "play"

local function expect(what, read, value)
    play.waitFor(("%s to be %s"):format(what, value), function() return read() == value end, 200)
end

menus.waitForTop("START")
display.focus()
display.click("startOptions")
menus.waitForTop("OPTIONS")

-- A slider follows the pointer, even off its own area, until the button is released.
local function music() return _G.settings.music end
display.moveTo("optionsMusic", 0.26)
display.send("mousedown 1")
expect("the slider", music, 10)
display.moveTo("optionsVoices", 0.76)
expect("the slider", music, 30)
display.send("mouseup 1")
display.moveTo("optionsMusic", 0.1)
play.equal(music(), 30, "the released slider")

-- Text is typed and edited.
local function name() return _G.options.Multiplayer and _G.options.Multiplayer["Player Name"] end
display.click("optionsName")
expect("the focus", Zorbelin_TextEditHasFocus, 1)
display.send("type 'Mara of Ford'")
expect("the name", name, "Mara of Ford")
display.send("key Left Left Left Left")
display.send("type 'the '")
display.send("key End BackSpace Home Delete")
display.send("type S")
expect("the name", name, "Sara of the For")

-- A tooltip appears beside its item, once the pointer has rested there long enough.
local x, y = display.pointOn("optionsSubtitles")
local function spot() return display.brightness(x + 200, y + 14) end
local bare = spot()
local start = Zorbelin_GetFrameCounter()
display.moveTo("optionsSubtitles")
play.waitFor("the tooltip", function() return spot() ~= bare end)
play.check(Zorbelin_GetFrameCounter() - start > 40, "the tooltip came early")
display.keep("options")

-- Escape closes the menu, and the arrow keys and Return work the one below.
display.send("key Escape")
menus.waitForTop("START")
play.equal(Zorbelin_TextEditHasFocus(), 0, "the focus")
Zorbelin_SetFocus("startHelp")
display.send("key Down Down Down Return")
menus.waitForTop("ABOUT")
