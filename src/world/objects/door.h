// A door. Its tiles, its outline, the cells that it blocks and the travel region behind it all follow its open flag.
#pragma once

#include "world/area/file/area_file.h"
#include "world/area/search/grid.h"
#include "world/area/tiled_object.h"
#include "world/objects/trapped_object.h"

class CGameDoor : public TrappedObject {
public:
    static constexpr uint32_t FLAG_OPEN = 0x1;
    static constexpr uint32_t FLAG_LOCKED = 0x2;
    static constexpr uint32_t FLAG_TRAP_RESETS = 0x4;
    static constexpr uint32_t FLAG_TRAP_FINDABLE = 0x8;
    static constexpr uint32_t FLAG_SECRET = 0x80;
    static constexpr uint32_t FLAG_FOUND = 0x100;
    static constexpr uint32_t FLAG_SEE_THROUGH = 0x200;
    static constexpr uint32_t FLAG_USES_UP_KEY = 0x400;
    static constexpr uint32_t FLAG_CLOSES_ON_CREATURES = 0x800;
    static constexpr uint32_t FLAG_FULL = 0x1000;
    static constexpr uint32_t FLAG_LOCKS_ON_LEAVING = 0x2000;

    // The square of the distance from which it can be used.
    // A squared distance, with y counted 4/3 as the search grid counts it: 64 pixels across, 48 up or down.
    static constexpr int32_t RANGE_DOOR = SearchGrid::GRID_SQUARE_SIZEX * SearchGrid::GRID_SQUARE_SIZEX * 16;

    static bool IsKind(uint8_t type) { return type == TYPE_DOOR; }
    static CGameDoor* Create(CGameArea& area, const SAreaFileDoorWrapper& stored);
    explicit CGameDoor(const SAreaFileDoorWrapper& stored);

    bool IsOpen() const { return HasFlag(FLAG_OPEN); }
    bool IsLocked() const override { return HasFlag(FLAG_LOCKED); }
    uint32_t GetLockFlag() const override { return FLAG_LOCKED; }
    uint32_t GetLockDifficulty() const override { return m_record.lockDifficulty; }
    uint32_t GetNotPickableText() const override { return m_record.notPickableText; }
    // Percent, 0 taken as 100: how hard it is to notice, as a secret door.
    uint32_t GetSecretDifficulty() const { return m_record.detectionDifficulty; }
    // Names the region that it shuts off while closed; the name is cut to what the area's file holds.
    void SetLinkedRegion(std::string_view name) { m_record.linkedRegion = name; }
    bool IsHidden() const { return HasFlag(FLAG_SECRET) && !HasFlag(FLAG_FOUND); }
    const CAreaFileDoorObject& GetRecord() const { return m_record; }
    const ObjectOutline& GetOutline() const override { return GetLeaf(IsOpen()).outline; }

    // `forced` passes the lock, and leaves it locked.
    void ToggleDoor(const CAIObjectType& opener, bool forced);
    void OnDoorStatusUpdate(bool open, const TrapStatus& status);
    // Unless forced, only a door with FLAG_LOCKS_ON_LEAVING.
    void CloseAndLock(bool force);
    void ToggleTransitionTrigger(bool disable) const;
    CPoint GetMoveDest(CPoint from) const override;
    int16_t Dialogue(CGameAIBase* speaker);
    // Scripts may change what it says, and how much it has left to take.
    void SetDialog(const CResRef& dialog) { m_record.dialog = dialog; }
    void SetHitPoints(uint16_t hitPoints) { m_record.hitPoints = hitPoints; }

    void RemoveFromArea() override;
    void MarshalInto(AreaContents& file) override;
    bool IsOver(CPoint point) override;
    std::optional<float> GetPickWeight() const override;
    void Render(CGameArea* area, CVidMode* mode) override;
    void DebugDump(const CString& message, bool show) override;

private:
    // The door in one of its two positions.
    struct Leaf {
        ObjectOutline outline;
        AreaPoints cells;

        CPoint GetFoot() const;
    };

    const Leaf& GetLeaf(bool open) const { return open ? m_open : m_closed; }
    bool IsWithinReach(CPoint from) const;
    bool PassLock(CGameSprite* opener, const CAIObjectType& openerType);
    void UseUpKey(CGameSprite* opener);
    void PlaySwingSound();
    void MoveLeaf(bool open);
    void Swing(bool open);
    std::optional<uint32_t> GetOutlineColor() const;

    bool TrapResets() const override { return HasFlag(FLAG_TRAP_RESETS); }
    bool CanTrapBeFound() const override { return HasFlag(FLAG_TRAP_FINDABLE); }
    bool AnswersPointer() const override { return !IsHidden(); }
    bool CanBeBashed() const override { return IsLocked() && !IsOpen(); }
    std::optional<int> GetOwnCursor() const override { return static_cast<int>(m_record.cursor); }
    void Use(CPoint point) override;
    void OrderBashing(const CAIAction& bash) override;
    void Knock(const CGameEffect& effect) override;

    CAreaFileDoorObject m_record;
    Leaf m_open;
    Leaf m_closed;
    CTiledObject m_tiledObject;
    CSound m_swingSound;
};
