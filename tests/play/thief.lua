-- The party's thief at his trade in the village, by clicks: Stealth has him try to hide in the shadows, and the log
-- says whether he did.
-- display

local menus = require "menus"
local play = require "play"
local quest = require "quest"
local villagers = require "villagers"

local THIEF = 2 -- the portrait slot
local HIDDEN, NOT_HIDDEN = "Hidden in the shadows", "Fails to hide"

quest.begin()

play.choose(THIEF)
menus.click(play.actionBarButton("Stealth"))
play.waitFor("the thief to try to hide", function()
    if villagers.said(HIDDEN) then return HIDDEN end
    if villagers.said(NOT_HIDDEN) then return NOT_HIDDEN end
end, 300)

play.quit()
