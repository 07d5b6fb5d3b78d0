-- The wand of the brewer, by clicks, in the village. The priest readies it from her pack in her third quick slot and
-- uses it: a column of light comes down on her from the sky, a charge goes and a healing draught lies in her pack.
-- display
-- start: --set "Program Options" Tooltips 1

local inventory = require "inventory"
local member = require "member"
local menus = require "menus"
local play = require "play"
local quest = require "quest"

local PRIEST = 3 -- the portrait slot
local WAND, LIFTING, DRAUGHT = "BREWROD", "UNCURSE", "POTION"
local BREWER = "Wand of the brewer"
local QUICK_SLOT = "personal2" -- her third quick slot

local function draughtInPack()
    play.choose(PRIEST)
    inventory.open()
    local place = member.packSlotOf(DRAUGHT)
    inventory.close()
    return place
end

quest.begin()
play.check(not draughtInPack(), "a draught in the priest's pack before the brewing")
-- Her scroll of lifting makes room for it.
member.readyFromPack(PRIEST, QUICK_SLOT, WAND, "the wand of the brewer", LIFTING, "the scroll of lifting")
local charges = member.charges(PRIEST, QUICK_SLOT, "the wand in her quick slot")

play.choose(PRIEST)
menus.click(play.actionBarButton(BREWER))
play.waitFor("the draught brewed", function()
    play.frames(15)
    return draughtInPack()
end, 20)
play.check(member.charges(PRIEST, QUICK_SLOT, "the wand in her quick slot") < charges, "a charge of the wand gone")
play.quit()
