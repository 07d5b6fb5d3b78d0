-- The options worked by the keyboard alone, from the title. With the music's slider chosen, Right turns the music up a
-- step and Left down again, and no key takes it to nothing. On the panel of keys, Up from Done enters the list of
-- bindings at its foot, scrolled to show it, in the column of the keys, and a frame marks the row's first cell: Return
-- waits for the key of the last binding, and Right, from that last column, leaves the list and takes the frame along.
-- display

local display = require "display"
local menus = require "menus"
local play = require "play"

local function press(key)
    display.send("key " .. key)
    play.frames(3)
end

menus.waitForTop("START")
display.focus()
menus.click("startOptions")
menus.waitForTop("OPTIONS")

-- The music's slider, a step at a time.
local before = _G.settings.music
Zorbelin_SetFocus("optionsMusic")
press("Right")
play.equal(_G.settings.music, before + 1, "the music's step after Right")
press("Left")
press("Left")
play.equal(_G.settings.music, before - 1, "the music's step after Left twice")
press("Right")
play.equal(_G.settings.music, before, "the music's step back")

-- Down to the lowest step that a key reaches, and no further.
for _ = 1, before + 2 do press("Left") end
play.equal(_G.settings.music, 1, "the music's lowest step by the keys")

-- The list of keys, entered from below.
menus.click("optionsKeys")
menus.waitForTop("OPTIONS_KEYS")
local x, y, width, height = Zorbelin_GetAreaScreen("keysList")
local function topRows() return table.concat(display.rows(x, y, width, 60)) end
-- The mark's frame, a violet that the list's browns and the chosen row's green do not have.
local function framePixels()
    return display.count({x = x, y = y, width = width, height = height},
        function(red, green, blue) return red > green + 25 and blue > green + 25 end)
end
local unscrolled = topRows()
play.equal(framePixels(), 0, "the framed pixels of the list before the mark enters it")
Zorbelin_SetFocus("keysDone")
press("Up")
play.check(topRows() ~= unscrolled, "the list did not scroll to its foot")
play.waitFor("the mark's frame about its cell", function() return framePixels() > 100 end, 60)
press("Return")
play.check(Zorbelin_InKeybind(), "Return in the list does not wait for a key")
play.equal(_G.chosenKey, #_G.keybindings, "the binding that waits for its key")
press("Escape")
play.check(not Zorbelin_InKeybind(), "Escape leaves the binding waiting")
play.equal(Zorbelin_GetCurrentScreenName(), "OPTIONS_KEYS", "the top menu after Escape")

-- The mark enters the list in its last column, the keys': Right leaves the list, and Return then waits for no key.
press("Right")
press("Return")
play.check(not Zorbelin_InKeybind(), "the mark is still in the list after Right from its last column")
play.waitFor("the mark's frame to leave the list", function() return framePixels() == 0 end, 60)
play.quit()
