// A polygon on the ground: a trap or other region that notices who steps in, one that tells the player something, or
// one that leads to another area.
#pragma once

#include "world/area/file/area_file.h"
#include "world/objects/trapped_object.h"

class CVidCell;

class CGameTrigger : public TrappedObject {
public:
    using Record = CAreaFileTriggerObject;

    static constexpr uint32_t FLAG_TRAP_RESETS = 0x2;
    static constexpr uint32_t FLAG_PARTY_REQUIRED = 0x4;
    static constexpr uint32_t FLAG_TRAP_FINDABLE = 0x8;
    static constexpr uint32_t FLAG_TUTORIAL = 0x20;
    static constexpr uint32_t FLAG_ANY_CREATURE = 0x40;
    static constexpr uint32_t FLAG_DEACTIVATED = Record::FLAG_DEACTIVATED;
    static constexpr uint32_t FLAG_PARTY_ONLY = 0x200;
    static constexpr uint32_t FLAG_USE_POINT = 0x400;
    static constexpr uint32_t FLAG_BEHIND_DOOR = 0x800;  // which is closed
    static constexpr uint32_t FLAG_OUTLINED = 0x1000;    // under the pointer
    static constexpr uint32_t FLAG_PROXIMITY_IGNORED = 0x4000;
    // A travel region: no autosave before the party goes through it.
    static constexpr uint32_t FLAG_NO_AUTOSAVE = 0x2000;

    // Squared distances as travel measures them (PerspectiveDistanceSquared): how far a member may stand from the way
    // out and still go with the party, and how near someone must come to an edge of the area or to a region.
    static constexpr int64_t RANGE_PARTY = 256 * 256;
    static inline int64_t RANGE_EDGE = 192 * 192;
    static inline int64_t RANGE_TRIGGER = 64 * 64;

    // A travel region with the portal's cursor keeps these in place of a trap's armed word.
    static constexpr uint16_t PORTAL_USABLE = 0x1;
    static constexpr uint16_t PORTAL_SHOWN = 0x2;

    static bool IsKind(uint8_t type) { return type == TYPE_TRIGGER; }
    static CGameTrigger* Create(CGameArea& area, const STriggerObjectWrapper& stored);
    explicit CGameTrigger(const STriggerObjectWrapper& stored);

    const ObjectOutline& GetOutline() const override { return m_outline; }
    bool IsProximity() const { return m_nRegionKind == Record::PROXIMITY; }
    bool IsTravel() const { return m_nRegionKind == Record::TRAVEL; }
    bool IsActive() const { return !HasFlag(FLAG_DEACTIVATED | FLAG_BEHIND_DOOR); }
    CPoint GetMovePosition() const { return m_pos; }
    CPoint GetUsePoint() const { return m_ptUse; }

    bool IsOverActivate(CPoint point) const { return m_outline.Contains(point); }
    // Those who stand in it count as coming in anew.
    void SetNoOneOnTrigger();
    int16_t Dialogue(CGameAIBase* speaker);

    bool DoAIUpdate(bool active, uint32_t counter) override;
    bool HasScriptPass() const override { return IsProximity() || (!IsTravel() && m_scriptName.IsValid()); }
    bool CompressTime(uint32_t ticks) override;
    void MarshalInto(AreaContents& file) override;
    bool IsOver(CPoint point) override;
    std::optional<float> GetPickWeight() const override;
    void Render(CGameArea* area, CVidMode* mode) override;
    void DebugDump(const CString& message, bool show) override;

    // Its own part of the record; the trap, the flags, the key and the script are kept as a door's are.
    uint16_t m_nRegionKind = Record::PROXIMITY;
    int32_t m_nCursor = 0;
    CResRef m_resDestinationArea;
    FixedString<32> m_szDestinationEntrance;  // not terminated when 32 long
    uint32_t m_nInfoStrRef = UINT32_MAX;      // -1 is no text, and 0 too to a travel region
    uint32_t m_nSpeakerStrRef = UINT32_MAX;
    CResRef m_resDialog;
    CResRef m_resSound;  // only kept

private:
    bool IsPortal() const;
    std::vector<CGameSprite*> GetCreaturesInReach() const;
    void NoticeVisitor(CGameSprite& creature);
    void CheckTrap(CGameSprite& creature);
    void Travel();
    void Tell(CPoint clicked);
    void ShowInfoText(const CString& text, CPoint clicked);

    // trigger_region_render.cpp
    std::optional<uint32_t> GetOutlineColor() const;
    void ShowPortalEffects();
    std::optional<int> GetIconSequence() const;
    bool RenderPinnedIcon(CVidCell& icon, CPoint anchor) const;

    bool TrapResets() const override { return HasFlag(FLAG_TRAP_RESETS); }
    bool CanTrapBeFound() const override { return HasFlag(FLAG_TRAP_FINDABLE); }
    bool IsTrapInReach() const override { return IsActive(); }
    int16_t GetTrapFiredTrigger() const override { return CAITrigger::ENTERED; }
    bool AnswersPointer() const override { return IsActive(); }
    bool CanBeDisarmed() const override { return IsProximity() && HasKnownTrap(); }
    bool TakesSpells() const override { return false; }
    std::optional<int> GetOwnCursor() const override;
    void Use(CPoint point) override;

    ObjectOutline m_outline;
    CPoint m_ptUse;
    int32_t m_nReachRadius = 0;
    int32_t m_nInfoTextId = NO_OBJECT;
    std::vector<int32_t> m_visitors;  // who stood in it at the last update

    // Drawing paces a portal's effects, and the next update makes them.
    uint8_t m_nSparkleStep = 0;
    bool m_bSparkleDue = false;
    bool m_bPortalEffectDue = false;
};
