// A line of text that floats over a point or an object for a while. Its area owns it.
#pragma once

#include <cstdint>

#include "foundation/geometry.h"
#include "foundation/string.h"

enum class FloatType : int32_t {
    Plain = 0,
    Lasting = 4,   // a new one for the same owner only changes its text
    Yielding = 5,  // is not shown beside a lasting one
};

class CFloatMessage {
public:
    CFloatMessage(const CString& text, CPoint point, int32_t ownerId, uint32_t color, uint32_t flags, FloatType type);

    void Update();
    bool CheckDestroy() const;
    void Render();

    const CString& GetText() const { return m_text; }
    void SetText(const CString& text);
    int32_t GetOwnerID() const { return m_ownerId; }
    FloatType GetFloatType() const { return m_type; }
    void SetDuration(int32_t ticks);
    void SetFXFlags(uint32_t flags);

private:
    CString m_text;
    int32_t m_ownerId = -1;
    FloatType m_type = FloatType::Plain;
};
