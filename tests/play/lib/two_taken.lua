-- For the play test of a host's script lines that reach a client's character, and of what the client sees of them.

local two_taken = {}

-- A line of the gardener's, which the host's line puts into a place of the client's character's voice that the
-- village's folk have left empty.
two_taken.LINE = "Keep off my beans, or the snare will have you!"
two_taken.VOICE_PLACE = 40

-- The draught of the far eye, which opens the area map for its drinker to pick where to look.
two_taken.FAR_EYE = "POTFEYE"

return two_taken
