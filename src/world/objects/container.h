// Something that holds items: a chest, a shelf or a body from the area's file, or a pile on the ground.
#pragma once

#include <memory>
#include <vector>

#include "video/cell.h"
#include "world/area/file/area_file.h"
#include "world/objects/trapped_object.h"

class CItem;

class CGameContainer : public TrappedObject {
public:
    static constexpr uint16_t KIND_PILE = 4;

    static constexpr uint32_t FLAG_LOCKED = 0x1;
    static constexpr uint32_t FLAG_TRAP_RESETS = 0x8;
    static constexpr uint32_t FLAG_DISABLED = 0x20;
    static constexpr uint32_t FLAG_NEVER_DECAYS = 0x40;

    static constexpr int16_t NEW_SLOT = 0x7FFF;
    enum TakenItems { TAKE_ALL, TAKE_PACK, TAKE_EQUIPPED, TAKE_WEAPONS, TAKE_QUICK_ITEMS };

    static bool IsKind(uint8_t type) { return type == TYPE_CONTAINER; }
    static CGameContainer* Create(CGameArea& area, const SAreaFileWrapper& stored);
    static CGameContainer* CreatePile(CGameArea& area, const CRect& box);
    CGameContainer(const CGameArea& area, const SAreaFileWrapper& stored);
    ~CGameContainer() override;

    bool IsPile() const { return m_record.type == KIND_PILE; }
    bool IsLocked() const override { return HasFlag(FLAG_LOCKED); }
    uint32_t GetLockFlag() const override { return FLAG_LOCKED; }
    uint32_t GetLockDifficulty() const override { return m_record.lockDifficulty; }
    uint32_t GetNotPickableText() const override { return m_record.notPickableText; }
    const CAreaFileContainer& GetRecord() const { return m_record; }
    const ObjectOutline& GetOutline() const override { return m_outline; }
    // The outline's points, null when it has none (then the whole box counts), and how many there are.
    const CPoint* GetPoly() const { return m_outline.points.empty() ? nullptr : m_outline.points.data(); }
    int16_t GetNPoly() const { return static_cast<int16_t>(m_outline.points.size()); }
    // For one who has got past the lock.
    void OpenContainer(const CAIObjectType& opener) {
        SpringTrap(CAITrigger::OPENED, CAITrigger::OPENEDUNTRAPPEDCONTAINER, opener);
    }

    // ---- Items. A slot that is emptied stays until the container is compressed.

    const std::vector<std::unique_ptr<CItem>>& GetSlots() const { return m_items; }
    // An item whose time is over turns into its used-up form here, or goes with its slot.
    CItem* GetItem(int16_t slot);
    // A slot that does not exist appends. What lay there goes to the game's disposal.
    void SetItem(int16_t slot, std::unique_ptr<CItem> item);
    // Leaves the slot empty.
    std::unique_ptr<CItem> TakeItem(int16_t slot);
    // All at once, as the machine that controls it has them.
    void ReplaceItems(std::vector<std::unique_ptr<CItem>> slots);
    void PlaceItemInBlankSlot(std::unique_ptr<CItem> item, bool compress, int16_t slot, bool viaMessage);
    void CompressContainer();

    int GetNumTrueItems() const;
    int FindItemSlot(const CResRef& name) const;
    bool HasItemWithFlag(uint32_t flags, bool skipCritical) const;
    bool HasItemType(uint16_t type) const;
    int32_t CountItem(const CResRef& name) const;

    uint32_t TakeAllGold();
    void PlaceAllGold(uint32_t amount);
    void TakeCreatureItems(CGameSprite& creature, int32_t kind);
    void RefreshRenderPile();

    // ---- Writing

    SAreaFileWrapper Marshal() const;
    void MarshalInto(AreaContents& file) override { file.containers.push_back(Marshal()); }
    // What the other players build it from.
    Bytes MarshalMessage() const;

    void AIUpdate() override;
    bool CompressTime(uint32_t ticks) override;
    bool IsOver(CPoint point) override;
    // Whether the point is on it, whoever leads the party: the one who leads matters only to the pointer.
    bool Covers(CPoint point) const;
    void OnActionButton(CPoint point) override;
    std::optional<float> GetPickWeight() const override;
    void Render(CGameArea* area, CVidMode* mode) override;
    void DebugDump(const CString& message, bool show) override;

    // A script may give it a conversation; the area file has no place for one.
    CResRef m_dialog;

    bool m_bRemoveRequested = false;
    bool m_bTransferPending = false;  // the panel has sent an item that has not yet arrived

private:
    // Whether an item came out as another than its record names.
    bool LoadItems(std::span<const CCreatureFileItem> records);
    void ReportChange(int16_t slot) const;
    // False when the bag has to stay as it is.
    bool EmptyBag(const CResRef& bag, std::vector<std::unique_ptr<CItem>>& saved) const;
    void RenderPile();

    bool TrapResets() const override { return HasFlag(FLAG_TRAP_RESETS); }
    std::optional<int> GetOwnCursor() const override;
    void Use(CPoint point) override;
    void Knock(const CGameEffect& effect) override;

    CResRef m_areaName;  // it is announced when it is registered, before it stands there
    CAreaFileContainer m_record;
    ObjectOutline m_outline;
    std::vector<std::unique_ptr<CItem>> m_items;
    std::vector<CVidCell> m_pictures;  // of a pile
    bool m_bNewPile = false;           // it can be pointed at while it is still empty
    bool m_bDecayed = false;           // it goes at its next update, unless an item has arrived by then
    bool m_bRebuildRequested = false;
};
