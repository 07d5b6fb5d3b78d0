// The pointer as the window system draws it, which keeps it smooth whatever the frame rate.
#pragma once

#include <cstdint>
#include <optional>

struct FramePicture;
struct SDL_Cursor;

class SystemCursor {
public:
    SystemCursor() = default;
    ~SystemCursor();
    SystemCursor(const SystemCursor&) = delete;
    SystemCursor& operator=(const SystemCursor&) = delete;

    // False, and hidden, where the system cannot show such a picture.
    bool Show(const FramePicture& picture, float scale);
    static void Hide();

private:
    SDL_Cursor* m_cursor = nullptr;
    std::optional<uint64_t> m_key;
};
