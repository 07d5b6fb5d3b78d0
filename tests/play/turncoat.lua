-- The turncoat's helm and the scroll of lifting, by clicks and keys, in the village. The priest's record calls her
-- neutral good; once she puts the helm on, neutral evil, and the helm will not come off again. She reads the scroll
-- from her quick slot: the helm comes off into her pack, and her record calls her neutral good again.
-- display

local display = require "display"
local inventory = require "inventory"
local member = require "member"
local play = require "play"
local quest = require "quest"

local PRIEST = 3 -- the portrait slot
local PRIEST_NAME = "Maren"
local HELM = "TURNHLM"
local SCROLL = "UNCURSE"
local SCROLL_NAME = "Scroll of lifting"
local GOOD, EVIL = "Neutral good", "Neutral evil"

local function alignment()
    return member.fromRecord(PRIEST, PRIEST_NAME, function(record) return Zorbelin_FetchString(record.alignment) end)
end

quest.begin()
play.equal(alignment(), GOOD, "the priest's alignment")

member.putOnCursed(PRIEST, HELM, "the helm", "helmet0")
play.equal(alignment(), EVIL, "the alignment under the helm")

-- The scroll, read from her third quick slot.
member.liftCurse(PRIEST, SCROLL_NAME, "the helm", "helmet0")
inventory.open()
play.check(member.packSlotOf(HELM), "the helm is not in the pack")
play.check(not inventory.itemIn("personal2"), "the scroll is still there")
display.keep("turncoat_lifted")
inventory.close()
play.equal(alignment(), GOOD, "the alignment with the helm off")
play.quit()
