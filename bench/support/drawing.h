// Frames as the player sees them. A software driver may leave a frame undrawn after the flip until something forces
// it, such as a texture written that the frame reads, and then that later frame pays for all the undrawn ones: the
// frame benchmarks wait for each frame to be drawn, so that each pays for its own.
#pragma once

void WaitForTheDrawing();
