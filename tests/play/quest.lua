-- The sample's quest from start to end in one sitting: the elder's errand, the cellar's trapped and locked chest, the
-- cut-scene of the ledger's finding, the reward, the elder joining the party, and a rest.
-- display
-- start: --set "Program Options" Tooltips 1

local play = require "play"
local quest = require "quest"

quest.begin()
quest.accept()
quest.cellar()
quest.reward()
quest.rest()
quest.checkEnd()
play.equal(game:GetPartyGold(), quest.goldAtStart + 100, "the party's gold")
play.quit()
