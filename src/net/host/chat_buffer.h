// The last lines that the players of a session have written to each other.
#pragma once

class CChatBuffer {
public:
    void ClearMessages();
    // Hands the lines that have not been shown yet to the world screen.
    void UpdateTextDisplay();
};
