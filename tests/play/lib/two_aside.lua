-- For the play test of a talk that the world does not stop for, which a villager of the host's machine opens with a
-- client's character: the talk that the sample's script gives Wat the dicer, and its lines.

local talk = require "talk"

local two_aside = {}

two_aside.TALK = "ST1TALK"
two_aside.GREET = "Keep your voice down, friend. The bones are listening."
two_aside.BYE = "I will leave you to them."

two_aside.said = talk.said

return two_aside
