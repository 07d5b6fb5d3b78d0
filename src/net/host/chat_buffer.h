// The last lines that the players of a session have written to each other.
#pragma once

#include <cstdint>
#include <deque>

#include "foundation/string.h"

class CChatBuffer {
public:
    static constexpr int MAX_MESSAGES = 30;

    // The oldest line goes once there are more than MAX_MESSAGES.
    void AddMessage(const CString& label, const CString& text);
    void ClearMessages();
    // Hands the lines that have not been shown yet to the world screen, each once.
    void UpdateTextDisplay();

    std::deque<CString> m_labels;  // one per line, oldest first
    std::deque<CString> m_texts;   // beside the labels
    int32_t m_nAdded = 0;          // lines added since the last clear
    int32_t m_nShown = 0;          // lines shown since the last clear
};
