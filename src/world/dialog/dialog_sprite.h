// A loaded conversation: its states and replies, and who takes part in the one that runs.
#pragma once

class CGameDialogSprite {
public:
    // Moves the running conversation on by one tick.
    void AsynchronousUpdate();
};
