// The area map screen.
#pragma once

#include <cstdint>

#include "app/tavosh_engine.h"

class CGameArea;

class CScreenMap : public CTavoshEngine {
public:
    void SetMap(CGameArea* area);
    // The area is going away.
    void ForgetArea(const CGameArea* area);
    bool HasMapPicture() const;
    void ClearChatMessages() override;
    bool DisplayExploredMap() const;
    void RenderAreaMap(const CRect& rect);
    // A point of the shown area, on the map's picture.
    CPoint WorldToMap(CPoint world) const;
    // The next click on the map opens a viewpoint for that creature.
    void StartClairvoyancePick(int32_t viewerId, int32_t duration, uint8_t kind);

    // A bit for each party slot whose marker must be drawn again.
    uint32_t m_nCharacterRedrawMask = 0;
};
