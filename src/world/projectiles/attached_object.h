// A picture that rides on a creature, such as the glow of a spell that holds it (engine mode 3). The creature owns it
// while it is attached; its own update ends it once it is asked to finish.
#pragma once

#include <cstdint>

#include "foundation/geometry.h"
#include "world/objects/object_id.h"

class CGameArea;
class CGameSprite;
class CVidMode;
class CZorbelin;

class CProjectileOVKSpriteAttachedObject {
public:
    static constexpr uint8_t NO_ATTACHMENT_ID = 255;
    static constexpr uint8_t NO_KIND = 255;
    // Of the fixed-point position: bits below the pixel.
    static constexpr int RESOLUTION_INC = 10;

    virtual ~CProjectileOVKSpriteAttachedObject() = default;

    // Moves on by a tick; m_bDone once it has played out.
    void AIUpdate(CGameSprite* creature);
    // Onto the creature whose picture and foot point those are.
    void SetPosition(CGameSprite* creature, const CRect& rFx, CPoint ptReference);
    // A paired object's part behind the figure, or the part in front of it (or its only part).
    void Render(CGameArea* area, CVidMode* mode, bool back);

    int32_t m_sourceId = NO_OBJECT;
    CPoint m_pos;
    int32_t m_posZ = 0;
    CGameArea* m_pArea = nullptr;
    CZorbelin* m_pView = nullptr;
    CPoint m_fixedPos;  // x and y in 1/1024 pixels, y stretched by 4/3 onto the ground
    uint8_t m_attachmentId = NO_ATTACHMENT_ID;
    bool m_bActive = false;  // from its making: one of the few lively ones a creature may carry
    uint32_t m_state = 0;    // 0 while it has not started to show
    uint8_t m_loopMode = 0;
    // How it is asked to finish: by the first word when the switch is set, else by the second.
    bool m_bFinishSwitch = false;
    uint8_t m_finishRequest = 0;
    uint8_t m_finishRequestAlt = 0;

    uint8_t m_kind = NO_KIND;  // which of the campaign's spells it shows
    bool m_bDone = false;
    bool m_bShown = false;
    bool m_bPaired = false;  // it has a back sequence and a front one
    bool m_bHasSound = false;
};
