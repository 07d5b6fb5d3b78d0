-- The client of play.two_stopped_hour: it joins the host's game, whose character drinks the draught of the stopped
-- hour. Held by it, this player's character can no longer be chosen, and her ring goes from her feet; a line of this
-- player's sends her across the green, and she stands where she was until the hour goes on and she is chosen again.
-- Then she walks there.
-- display

local play = require "play"
local session = require "session"
local together = require "together"
local two_orders = require "two_orders"
local two_stopped_hour = require "two_stopped_hour"

local CLIO = 1 -- this player's character, by its portrait

session.joinByAddress()
together.tell("client_in_the_world")

-- Just joined, the choice of her may take a few frames to come back from the host, and the view to settle on her.
local at
play.waitFor("Clio, chosen, to wear her ring", function()
    at = session.whereStands(CLIO)
    return two_stopped_hour.wearsRing()
end, 60)
local spot = {x = at.x + two_stopped_hour.STEP.x, y = at.y + two_stopped_hour.STEP.y}
together.tell("client_watches_clio")
together.await("host_stopped_the_hour", 3600)
play.waitFor("the hour to stop here", function()
    session.whereStands(CLIO)
    return not two_stopped_hour.wearsRing()
end, 60)

-- Sent off while the hour stands, by the line that the console runs, she does not set out until it goes on. The line
-- is given to the console at once: typed, it would take much of the little while that the hour stands.
C:Eval(('MoveToPoint([%d.%d])'):format(spot.x, spot.y), CLIO)
local looks = 0
play.waitFor("the hour to go on", function()
    local there = session.whereStands(CLIO)
    if two_stopped_hour.wearsRing() then return true end
    play.check(two_orders.near(there, at), "Clio walked while the hour stood")
    looks = looks + 1
end, two_stopped_hour.LOOKS)
play.check(looks > 0, "the hour went on before Clio was seen to stand")

play.waitFor("Clio across the green", function() return two_orders.near(session.whereStands(CLIO), spot) end,
    two_stopped_hour.LOOKS)
together.tell("client_saw_clio_walk")
