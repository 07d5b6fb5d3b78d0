-- The scroll of the startled nest, by clicks, in the village. The thief takes it from the conjurer's barrel by the
-- inn, readies it and reads it at the barrel itself: a hare or a fox springs out by it, which the pointer names.
-- display
-- start: --set "Program Options" Tooltips 1

local barrel = require "barrel"
local display = require "display"
local member = require "member"
local play = require "play"
local quest = require "quest"
local wand = require "wand_of_strays"

local THIEF = 2 -- the portrait slot
local QUICK_SLOT = "personal2" -- his third
local SCROLL, SCROLL_RES = "Scroll of the startled nest", "EFNEST"
local BY_THE_BARREL = {x = 540, y = 414} -- where one stands to open it
local READING = 90 -- frames: the walk into reach, the reading and the beast's coming

quest.begin()
play.check(not wand.strayAbout(BY_THE_BARREL), "a beast stands by the barrel before the scroll is read")
barrel.fetch(THIEF, SCROLL_RES, "the scroll of the startled nest")
member.readyFromPack(THIEF, QUICK_SLOT, SCROLL_RES, "the scroll of the startled nest", "BASILSK", "the basilisk's eyes")
member.useAt(THIEF, SCROLL, function() play.clickOn("Barrel", true) end, function()
    return member.scrollsIn(THIEF, QUICK_SLOT)
end, READING)
local _, beast = wand.strayAbout(BY_THE_BARREL)
play.check(beast, "no beast stands by the barrel once the scroll is read")
display.keep("startled_nest")
play.quit()
