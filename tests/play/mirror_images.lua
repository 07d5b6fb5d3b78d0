-- The draught of mirrored images, by clicks, in the village. The thief takes it from the conjurer's barrel by the inn
-- and drinks it from his pack: copies of him, paler than he is, stand to either side of him, where there was only
-- grass before.
-- display
-- start: --set "Program Options" Tooltips 1

local barrel = require "barrel"
local display = require "display"
local member = require "member"
local play = require "play"
local quest = require "quest"

local THIEF, THIEF_SCRIPT = 2, "thief" -- the portrait slot
-- With the view centred on him: a patch beside him on either hand, at the height of his body, a little clear of his
-- own figure.
local LEFT_OF_HIM = {x = 472, y = 330, width = 22, height = 50}
local RIGHT_OF_HIM = {x = 530, y = 330, width = 22, height = 50}
local LEAST = 120 -- of a patch's pixels changed, at the least, where a copy of him stands
local SETTLE = 90 -- frames after the draught

local function rowsOf(box) return display.rows(box.x, box.y, box.width, box.height) end

quest.begin()
barrel.open(THIEF)
barrel.take("POTMIMG", "the draught of mirrored images")
barrel.close()

Zorbelin_LookAtObjectInWorld(THIEF_SCRIPT)
play.frames(5)
display.keep("mirror_images_before")
local left, right = rowsOf(LEFT_OF_HIM), rowsOf(RIGHT_OF_HIM)
member.useFromPack(THIEF, "POTMIMG")
play.frames(SETTLE)
Zorbelin_LookAtObjectInWorld(THIEF_SCRIPT)
play.frames(5)
display.keep("mirror_images")
local changedLeft = display.changedPixels(left, rowsOf(LEFT_OF_HIM), 60)
local changedRight = display.changedPixels(right, rowsOf(RIGHT_OF_HIM), 60)
play.check(changedLeft >= LEAST and changedRight >= LEAST,
           ("no copies beside him: %d pixels changed on his left, %d on his right"):format(changedLeft, changedRight))
play.quit()
