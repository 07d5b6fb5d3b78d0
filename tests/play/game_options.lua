-- The options' panel of the game, opened from the escape menu: each slider and box sets its option, the brightness
-- lights the picture up, the lock keeps the mouse wheel from zooming and the escape menu's rest button asks before
-- it rests; the next start finds them all as they were left.
-- display
-- start:
-- start:

local display = require "display"
local menus = require "menus"
local play = require "play"

local DISPLAY, GAMEPLAY, FEEDBACK = 6, 8, 9

-- Each row: the slider, the end clicked, the option's id and category, what the menu then reads of it, and the
-- option file's entry with the value that stands for it.
local SLIDERS = {
    {"optionsTextSize", 1, 22, DISPLAY, 6, "Fonts", "Zoom", 140},
    {"optionsGamma", 1, 71, DISPLAY, 13, "Graphics", "Gamma", 190},
    {"optionsMouseScroll", 0, 2, GAMEPLAY, 0, "Game Options", "Mouse Scroll Speed", 0},
    {"optionsKeyScroll", 1, 3, GAMEPLAY, 39, "Game Options", "Keyboard Scroll Speed", 150},
    {"optionsDifficulty", 1, 12, GAMEPLAY, 4, "Game Options", "Difficulty Level", 5},
}
local ZOOM_LOCK, CONFIRM_ALL, SPRITE_OUTLINES, FULL_SCREEN = 36, 41, 15, 9
local HOUR = 4500 -- game ticks

-- How much of a corner of the village is bright.
local function brightPixels()
    return display.count({x = 20, y = 20, width = 200, height = 120}, function(red, green, blue)
        return red + green + blue > 360
    end)
end

local function view() return table.concat(display.rows(300, 200, 400, 1)) end

local function clickEnd(name, top)
    display.click(name, top == 1 and 0.995 or 0.005)
    play.frames(2)
end

menus.waitForTop("START")

if play.start == 2 then
    for _, row in ipairs(SLIDERS) do
        local name, _, id, category, read = table.unpack(row)
        play.equal(Zorbelin_GetOption(id, category), read, name .. " after the start")
    end
    play.equal(Zorbelin_GetOption(ZOOM_LOCK, DISPLAY), 1, "the zoom lock after the start")
    play.equal(Zorbelin_GetOption(CONFIRM_ALL, FEEDBACK), 1, "asking to be sure after the start")

    -- The title's options show them so too.
    menus.click("startOptions")
    menus.waitForTop("OPTIONS")
    menus.click("optionsGame")
    menus.waitForTop("OPTIONS_GAME")
    play.equal(_G.settings.gamma, 13, "the brightness slider")
    play.equal(_G.zoomLockOn, 1, "the zoom lock's box")
    play.quit()
end

menus.click("startContinue")
menus.waitForTop("WORLD_ACTIONBAR")
play.frames(30)
display.focus()
display.send("key space")
play.check(worldScreen:CheckIfPaused(), "the game is not paused")
play.frames(5)
local brightBefore = brightPixels()

display.send("key Escape")
menus.waitForTop("ESC_MENU")
menus.click("escOptions")
menus.waitForTop("OPTIONS")
menus.click("optionsGame")
menus.waitForTop("OPTIONS_GAME")

for _, row in ipairs(SLIDERS) do
    local name, top, id, category, read = table.unpack(row)
    clickEnd(name, top)
    play.equal(Zorbelin_GetOption(id, category), read, name)
end

-- The game's speed is its rate of updates, from thirty a second to fifty.
clickEnd("optionsGameSpeed", 0)
play.equal(Zorbelin_GetOption(71, GAMEPLAY), 0, "the slowest game speed")
clickEnd("optionsGameSpeed", 1)
play.equal(Zorbelin_GetOption(71, GAMEPLAY), 2, "the fastest game speed")

display.click("optionsZoomLock")
play.frames(2)
play.equal(Zorbelin_GetOption(ZOOM_LOCK, DISPLAY), 1, "the zoom lock")
display.click("optionsConfirmAll")
play.frames(2)
play.equal(Zorbelin_GetOption(CONFIRM_ALL, FEEDBACK), 1, "asking to be sure")

-- For a slow machine: kept as it is, nothing changes; made lighter, thirty frames a second and no outlines.
local FRAME_RATE = {"Program Options", "Maximum Frame Rate"}
menus.click("optionsSlowMachine")
menus.waitForTop("POPUP_TWOBUTTON")
menus.click("popupNo")
menus.waitForTop("OPTIONS_GAME")
play.equal(Zorbelin_GetOption(71, GAMEPLAY), 2, "the game speed kept")
play.check(Zorbelin_GetINIValue(FRAME_RATE[1], FRAME_RATE[2], 0) ~= 30, "the frame rate was lowered")
menus.click("optionsSlowMachine")
menus.waitForTop("POPUP_TWOBUTTON")
menus.click("popupYes")
menus.waitForTop("OPTIONS_GAME")
play.equal(Zorbelin_GetOption(71, GAMEPLAY), 0, "the game speed of a slow machine")
play.equal(Zorbelin_GetINIValue(FRAME_RATE[1], FRAME_RATE[2], 0), 30, "the frame rate in the option file")
play.equal(Zorbelin_GetOption(SPRITE_OUTLINES, DISPLAY), 0, "the sprite outlines")
play.equal(Zorbelin_GetINIValue("Graphics", "Use Sprite Outlines", -1), 0, "the sprite outlines in the option file")

menus.click("gameOptionsDone")
menus.waitForTop("OPTIONS")
menus.click("optionsDone")
menus.waitForTop("ESC_MENU")
display.send("key Escape")
menus.waitForTop("WORLD_ACTIONBAR")

-- Leaving the escape menu stores the options.
for _, row in ipairs(SLIDERS) do
    local name, _, _, _, _, section, key, stored = table.unpack(row)
    play.equal(Zorbelin_GetINIValue(section, key, -1), stored, name .. " in the option file")
end

play.frames(5)
local brightAfter = brightPixels()
play.check(brightAfter > brightBefore * 2 + 100,
    ("the brighter picture has %d bright pixels, against %d before"):format(brightAfter, brightBefore))

-- Locked, the wheel leaves the view as it is.
display.send("mousemove 512 300")
local before = view()
display.send("click 4")
display.send("click 4")
play.frames(20)
play.check(view() == before, "the locked view zoomed")

-- Full screen, and back.
display.send("key Escape")
menus.waitForTop("ESC_MENU")
menus.click("escOptions")
menus.waitForTop("OPTIONS")
local windowed = Zorbelin_GetOption(FULL_SCREEN, DISPLAY)
menus.click("optionsFullScreen")
play.waitFor("the change of screen", function() return Zorbelin_GetOption(FULL_SCREEN, DISPLAY) ~= windowed end, 60)
menus.click("optionsFullScreen")
play.waitFor("the change back", function() return Zorbelin_GetOption(FULL_SCREEN, DISPLAY) == windowed end, 60)
menus.click("optionsDone")

-- Asked to be sure, the escape menu's rest button asks first: no keeps the hours, yes rests.
menus.waitForTop("ESC_MENU")
local beforeTheRest = timer:GetCurrentTime()
menus.click("escRest")
menus.waitForTop("POPUP_TWOBUTTON")
menus.waitForText("Rest until the party is healed?")
menus.click("popupNo")
menus.waitForTop("ESC_MENU")
play.frames(30)
play.check(timer:GetCurrentTime() < beforeTheRest + HOUR, "the party rested when told not to")
menus.click("escRest")
menus.waitForTop("POPUP_TWOBUTTON")
menus.click("popupYes")
play.waitFor("the party to rest", function() return timer:GetCurrentTime() > beforeTheRest + HOUR end, 600)

play.quit()
