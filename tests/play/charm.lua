-- A charm in the cellar's fight, by clicks: as the vermin come out, the mage speaks the kindly word from her
-- quick-spell button at the kobold archer, who takes the party's side and shoots at the rats, while the rats go for
-- it and the fighter leaves it be. The message log says who attacks whom.
-- display

local cellar = require "cellar"
local display = require "display"
local log = require "log"
local menus = require "menus"
local play = require "play"

local PATIENCE = 1800 -- frames: a fight of some rounds
local MAGE = 1 -- the portrait slot
local CHARM = "Kindly Word"

local choose, actionBarButton = play.choose, play.actionBarButton
local said, linesWith = log.said, log.linesWith

-- The foes run about and may leave the view, so each is looked for before it is clicked.
local function clickOn(name) play.clickOn(name, true) end

cellar.intoTheLair()
play.frames(30)
display.keep("charm_vermin")

-- The mage's third quick-spell button holds the charm that the first saved game gave it.
choose(MAGE)
local charm = actionBarButton(CHARM)
menus.click(charm)
clickOn("kobold")
play.waitFor("the kobold to be charmed", function() return said("Kobold archer: Charmed") end, PATIENCE)
display.keep("charm_cast")
local fighterOnKobold = linesWith("Brann: Attacks Kobold archer")

-- On the party's side, the kobold shoots at the rats and the rats go for it as for one of the party; the party
-- leaves it be.
play.waitFor("the kobold to turn on the rats", function() return said("Kobold archer: Attacks Giant rat") end, PATIENCE)
play.waitFor("the rats to turn on the kobold", function() return said("Giant rat: Attacks Kobold archer") end,
    PATIENCE)
display.keep("charm_fights_for_the_party")
play.equal(linesWith("Brann: Attacks Kobold archer"), fighterOnKobold, "the fighter's attacks on the charmed kobold")
play.quit()
