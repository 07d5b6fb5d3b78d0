-- The options that a game's menus set by their ids, in the village, as the options' panels of a fuller interface than
-- the sample's would: each reads back as the menu set it, whether it is kept as it stands, counted from one, in
-- tenths, as one of a group of choices or as a bit of a wider number. The interface's scale and the cloud's saves go
-- at once to the option file; the others take effect as they are set: the black space about the area, the cursors'
-- size, the world's scale, the gore and the chat's overlay. With the hit points over the heads, which no panel
-- offers, the fighter's are written above him; with the circles in the party's colours, the chosen fighter's is no
-- longer green. A menu's script takes the health bars off the portraits, and the same word again puts them back.
-- display

local display = require "display"
local play = require "play"
local quest = require "quest"

local DISPLAY, SOUND, GAMEPLAY, FEEDBACK = 6, 7, 8, 9
local RESTING = {x = 512, y = 120} -- a screen point away from everyone
local WRITTEN = 20 -- pixels: more white than a few figures of hit points would leave out
local FIGHTER = 0 -- the portrait slot
local COLOR_CIRCLES = 38
local CIRCLE = 30 -- pixels: fewer than a selection circle has
local FIGHTERS_BAR = {x = 993, y = 110, width = 6, height = 60} -- screen pixels within the bar beside his portrait
local BARS_HIDDEN = 0 -- the bit of the health bars' settings that takes them off
local BAR = 200 -- pixels: fewer than the whole bar of a member in good health has

-- Each row: the option's id and category, the value a menu sets, and what the menu then reads.
local ROWS = {
    {65, DISPLAY, 2, 2, "the combat interface, kept as it stands"},
    {72, DISPLAY, 3, 3, "the brightness correction"},
    {8, FEEDBACK, 3, 3, "the interface's feedback, counted from one"},
    {23, DISPLAY, 5, 5, "the blur, in tenths"},
    {11, FEEDBACK, 0, 0, "one bit of the effects' texts, cleared"},
    {11, FEEDBACK, 1, 2, "the same bit set again"},
    {69, DISPLAY, 1, 1, "the black space about the area"},
    {74, DISPLAY, 1, 1, "the world's scale"},
    {74, DISPLAY, 0, 0, "the world unscaled again"},
    {19, GAMEPLAY, 0, 0, "the gore"},
    {19, GAMEPLAY, 1, 1, "the gore back"},
    {67, GAMEPLAY, 1, 1, "the chat's overlay"},
    {67, GAMEPLAY, 0, 0, "the chat's overlay away"},
    {64, GAMEPLAY, 1, 1, "no extra damage on the harder levels"},
    {68, GAMEPLAY, 1, 1, "switching to a ranged weapon"},
}
-- The command sounds: three choices of one option, each the frequency of its own.
local SELDOM, SOMETIMES, OFTEN = 10, 9, 8

quest.begin()
for _, row in ipairs(ROWS) do
    local id, category, value, read, what = table.unpack(row)
    Zorbelin_ChangeOption(id, value, category)
    play.frames(2)
    play.equal(Zorbelin_GetOption(id, category), read, what)
end

Zorbelin_ChangeOption(SOMETIMES, 1, SOUND)
play.frames(2)
play.equal(Zorbelin_GetOption(SOMETIMES, SOUND), 1, "the chosen frequency of command sounds")
play.equal(Zorbelin_GetOption(OFTEN, SOUND), 0, "the other choice of command sounds")
play.equal(Zorbelin_GetOption(SELDOM, SOUND), 0, "the third choice of command sounds")

-- Whatever the machine's cursors allow, the choice reads back as it now stands.
Zorbelin_ChangeOption(73, 1, DISPLAY)
play.frames(2)
play.check(Zorbelin_GetOption(73, DISPLAY) <= 1, "the cursors' size")

-- Written to the option file as they are set.
Zorbelin_ChangeOption(14, 1, DISPLAY)
play.frames(2)
play.equal(Zorbelin_GetINIValue("Graphics", "Scale UI", 0), 1, "the interface's scale in the option file")
Zorbelin_ChangeOption(14, 0, DISPLAY)
play.frames(2)
play.equal(Zorbelin_GetINIValue("Graphics", "Scale UI", 1), 0, "the interface's scale in the option file again")
Zorbelin_ChangeOption(60, 1, GAMEPLAY)
play.frames(2)
play.equal(Zorbelin_GetINIValue("Program Options", "Cloud Saves Enabled", 0), 1, "the cloud's saves in the option file")
play.equal(Zorbelin_GetOption(60, GAMEPLAY), 1, "the cloud's saves")
play.check(Zorbelin_GetCurrentScreenName() ~= nil, "the world goes on")

-- The hit points over the heads, an option that no panel shows: the fighter's stand in white above him.
Zorbelin_LookAtObjectInWorld("fighter")
play.frames(3)
local at = play.screenPointOf("fighter")
display.send("mousemove %d %d", RESTING.x, RESTING.y)
local above = {x = at.x - 50, y = math.max(0, at.y - 130), width = 100, height = 110}
local function white()
    return display.count(above, function(red, green, blue) return red > 215 and green > 215 and blue > 215 end)
end
play.frames(10)
local before = white()
game:GetOptions().m_bHPOverHead = 1
play.waitFor("the hit points over the fighter's head", function() return white() > before + WRITTEN end, 120)

-- Circles in the party's colours: the chosen fighter's is no longer green, but of his clothes' colour, brightened.
play.choose(FIGHTER)
display.send("mousemove %d %d", RESTING.x, RESTING.y)
local feet = {x = at.x - 50, y = at.y - 40, width = 100, height = 90}
local function green()
    return display.count(feet, function(red, green, blue) return green > 150 and red < 100 and blue < 100 end)
end
play.frames(10)
local greenBefore = green()
play.check(greenBefore > CIRCLE, ("the chosen fighter's circle is not green: %d green pixels"):format(greenBefore))
Zorbelin_ChangeOption(COLOR_CIRCLES, 1, FEEDBACK)
play.waitFor("the fighter's circle in his colour", function() return green() < greenBefore - CIRCLE end, 60)

-- The health bars, which a menu's script turns off and on again by one bit of their settings.
local function barGreen()
    return display.count(FIGHTERS_BAR, function(red, green, blue) return green > 150 and red < 80 and blue < 80 end)
end
play.waitFor("the fighter's health bar, green", function() return barGreen() > BAR end, 60)
game:ToggleHealthbar(BARS_HIDDEN)
play.waitFor("the health bars taken off", function() return barGreen() == 0 end, 60)
game:ToggleHealthbar(BARS_HIDDEN)
play.waitFor("the health bars back", function() return barGreen() > BAR end, 60)
play.quit()
