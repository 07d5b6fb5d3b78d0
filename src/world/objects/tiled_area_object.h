// A part of an area's picture that scripts switch between two looks, such as a gate or a bridge, with the cells that
// each look blocks. It can be named and targeted, but runs no scripts.
#pragma once

#include "world/area/file/area_file.h"
#include "world/area/tiled_object.h"
#include "world/objects/ai_base.h"

class CGameTiledObject : public CGameAIBase {
public:
    static bool IsKind(uint8_t type) { return type == TYPE_TILED_OBJECT; }
    static CGameTiledObject* Create(CGameArea& area, const STiledObjectWrapper& stored);

    explicit CGameTiledObject(const STiledObjectWrapper& stored);

    bool ShowsSecondary() const { return (m_stored.record.flags & CAreaFileTiledObject::FLAG_SECONDARY) != 0; }
    void ToggleState();

    void RemoveFromArea() override;
    bool CanSaveGame(uint32_t& reason, bool, bool) override { return AllowSaving(reason); }
    void MarshalInto(AreaContents& file) override { file.tiledObjects.push_back(m_stored); }

private:
    const AreaPoints& BlockedCells() const {
        return ShowsSecondary() ? m_stored.secondaryCells : m_stored.primaryCells;
    }
    bool IsSeeThrough() const { return (m_stored.record.flags & CAreaFileTiledObject::FLAG_SEE_THROUGH) != 0; }

    STiledObjectWrapper m_stored;
    CTiledObject m_tiledObject;
};
