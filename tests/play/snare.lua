-- The snare kit, by clicks, in the village. The thief readies it from his pack in place of his vanishing draught and
-- lays snares on open ground with nobody hostile in sight until one is set: the message log tells of each snare set or
-- failed as his skill allows, and of none refused for foes about. A snare that fails may snap on his hand, which takes
-- a hit point from his portrait.
-- display
-- start: --set "Program Options" Tooltips 1

local display = require "display"
local inventory = require "inventory"
local log = require "log"
local member = require "member"
local play = require "play"
local quest = require "quest"

local THIEF, THIEF_NAME = 2, "Corvin" -- the portrait slot
local KIT = "Snare kit"
local KIT_SLOT = "personal0" -- his first quick slot
local SET = THIEF_NAME .. ": The snare is set."
local FAILED = THIEF_NAME .. ": The snare fails."
local SNAPPED = "Snapped snare : " .. THIEF_NAME
local FOES = "No setting snares with foes in sight."
local OPEN_GROUND = {x = 900, y = 640}
local LAYS = 5 -- the kit's charges

local function charges()
    play.choose(THIEF)
    inventory.open()
    local item = inventory.itemIn(KIT_SLOT)
    inventory.close()
    return item and item.usages or 0
end

quest.begin()
member.readyFromPack(THIEF, KIT_SLOT, "SNAREKT", "the snare kit", "VANISH", "the vanishing draught")
local lays = 0
play.waitFor("a snare set", function()
    if log.said(SET) then return true end
    play.check(lays < LAYS, "no snare set in " .. LAYS .. " tries")
    lays = lays + 1
    member.useAt(THIEF, KIT, function() play.clickGround(OPEN_GROUND) end, charges, 60)
end, LAYS + 1)
display.keep("snare_set")
play.equal(log.linesWith(FOES), 0, "the snares refused for foes in sight")
play.equal(log.linesWith(SET) + log.linesWith(FAILED), lays, "the snares laid or failed")
-- A snare that snapped on his hand took a hit point, however the difficulty weighs it.
local now, most = play.hitPoints(THIEF)
play.equal(most - now, log.linesWith(SNAPPED), "the hit points that snapped snares took")
play.quit()
