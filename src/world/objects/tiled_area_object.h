// A part of an area's picture that scripts switch between two looks, such as a gate or a bridge, with the cells that
// each look blocks. It can be named and targeted, but runs no scripts.
#pragma once

#include <memory>
#include <span>

#include "world/area/file/area_file.h"
#include "world/area/tiled_object.h"
#include "world/objects/ai_base.h"

class CGameTiledObject : public CGameAIBase {
public:
    static constexpr uint32_t FLAG_SECONDARY = CAreaFileTiledObject::FLAG_SECONDARY;
    // Its cells are marked as a see-through wall would be, and not as a closed door.
    static constexpr uint32_t FLAG_SEE_THROUGH = CAreaFileTiledObject::FLAG_SEE_THROUGH;

    static bool IsKind(uint8_t type) { return type == TYPE_TILED_OBJECT; }
    static CGameTiledObject* Create(CGameArea& area, const STiledObjectWrapper& stored);

    explicit CGameTiledObject(const STiledObjectWrapper& stored);

    bool ShowsSecondary() const { return (m_dwTileFlags & FLAG_SECONDARY) != 0; }
    void ToggleState();

    void RemoveFromArea() override;
    bool CanSaveGame(uint32_t& reason, bool, bool) override { return AllowSaving(reason); }
    void MarshalInto(AreaContents& file) override;

    std::span<const CPoint> GetPrimaryCells() const { return {m_pPrimaryCells.get(), m_nPrimaryCells}; }
    std::span<const CPoint> GetSecondaryCells() const { return {m_pSecondaryCells.get(), m_nSecondaryCells}; }

    CResRef m_resTileObject;
    uint32_t m_dwTileFlags = 0;
    FixedString<32> m_szName;

private:
    std::span<const CPoint> BlockedCells() const { return ShowsSecondary() ? GetSecondaryCells() : GetPrimaryCells(); }
    bool IsSeeThrough() const { return (m_dwTileFlags & FLAG_SEE_THROUGH) != 0; }

    // Search-map cells.
    std::unique_ptr<CPoint[]> m_pPrimaryCells;
    uint16_t m_nPrimaryCells = 0;
    std::unique_ptr<CPoint[]> m_pSecondaryCells;
    uint16_t m_nSecondaryCells = 0;
    CTiledObject m_tiledObject;
};
