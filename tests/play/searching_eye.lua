-- The draught of the searching eye, by clicks, in the village. The priest puts on the turncoat's helm, and her heart
-- turns evil. The fighter takes the draught from the conjurer's barrel, and the priest walks up to the barrel too,
-- before him; he drinks, and a violet eye opens over her head. Every five seconds after it the eye finds her again:
-- the staff in her hand glows violet, but the eye over her head opens only the first time. A minute on, the eye stops
-- looking, and some seconds later her staff is its own colour again.
-- display

local barrel = require "barrel"
local display = require "display"
local inventory = require "inventory"
local member = require "member"
local play = require "play"
local quest = require "quest"

local FIGHTER, PRIEST = 0, 3 -- the portrait slots
local HELM = "TURNHLM"
-- With the view centred on her.
local OVER_HER_HEAD = {x = 470, y = 250, width = 84, height = 90}
local ABOUT_HER = {x = 482, y = 310, width = 60, height = 70}
local EYE, NONE = 60, 5 -- violet pixels over her head
local GLOWING = 6 -- violet pixels about her, at the height of the glow's pulse
local PROBE = 3 -- frames
local OPENING = 300 -- frames: more than a look of the eye takes
local LOOKS = 2 -- of the eye's looks after the first, five seconds apart
local LOOK_TICKS = 76 -- the time between two looks
local FADED = (60 + 11 + 5) * 15 -- ticks after the draught: the eye's minute, its last mark's eleven seconds, and more

local function violetIn(box)
    Zorbelin_LookAtObjectInWorld("priest")
    play.frames(2)
    return display.count(box, display.isFizzleViolet)
end

-- The most violet about her while the game's clock runs on to that time.
local function glowUntil(time, eachLook)
    local most = 0
    while timer:GetCurrentTime() < time do
        if eachLook then eachLook() end
        most = math.max(most, violetIn(ABOUT_HER))
    end
    return most
end

quest.begin()
play.choose(PRIEST)
inventory.open()
inventory.click(play.check(member.packSlotOf(HELM), "the helm in the priest's pack"))
inventory.click("helmet0")
play.equal(inventory.itemIn("helmet0") and inventory.itemIn("helmet0").res:upper(), HELM, "the helm worn")
inventory.close()

barrel.fetch(FIGHTER, "POTDEVL", "the draught of the searching eye")
barrel.open(PRIEST)
barrel.close()
play.check(violetIn(OVER_HER_HEAD) < NONE, "violet over the priest's head before the fighter drinks")
local before = glowUntil(timer:GetCurrentTime() + LOOK_TICKS)
play.check(before < GLOWING, before .. " violet pixels about the priest before the fighter drinks")

member.useFromPack(FIGHTER, "POTDEVL")
local drunk = timer:GetCurrentTime()
play.waitFor("the eye over the priest", function()
    play.frames(PROBE)
    return violetIn(OVER_HER_HEAD) > EYE
end, OPENING / PROBE)
display.keep("searching_eye")
play.waitFor("the eye to close", function()
    play.frames(PROBE)
    return violetIn(OVER_HER_HEAD) < NONE
end, OPENING / PROBE)

local glow = glowUntil(timer:GetCurrentTime() + LOOKS * LOOK_TICKS, function()
    play.check(violetIn(OVER_HER_HEAD) < NONE, "the eye opened over the priest again")
end)
play.check(glow >= GLOWING, "only " .. glow .. " violet pixels about the priest while the eye looks")

glowUntil(drunk + FADED)
local after = glowUntil(timer:GetCurrentTime() + LOOK_TICKS)
play.check(after < GLOWING, after .. " violet pixels about the priest when the eye has long stopped looking")
play.quit()
