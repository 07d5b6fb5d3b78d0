// A decoration of an area: an animation, a looping movie or a texture, shown at certain hours.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "res/res_helper.h"
#include "video/bitmap.h"
#include "video/cell.h"
#include "video/res_pvr.h"
#include "video/res_webm.h"
#include "world/area/file/area_records.h"
#include "world/objects/fixture.h"

class CGameStatic : public AreaFixture {
public:
    using Record = CAreaFileStaticObject;

    static bool IsKind(uint8_t type) { return type == TYPE_STATIC; }
    static CGameStatic* Create(CGameArea& area, const Record& record);

    explicit CGameStatic(const Record& record);

    bool DoAIUpdate(bool active, uint32_t counter) override;
    void AIUpdate() override;
    void Render(CGameArea* area, CVidMode* mode) override;
    void MarshalInto(AreaContents& file) override;

    const Record& GetRecord() const { return m_record; }
    uint32_t GetHeaderFlags() const { return m_record.flags; }
    void SetFlag(uint32_t flag, bool set) { m_record.flags = set ? m_record.flags | flag : m_record.flags & ~flag; }
    void SetSequence(int16_t sequence);
    // The empty name goes back to the animation's own colours.
    void SetPalette(const CResRef& bitmap);

    CVidCell& GetCell() const { return *m_pCell; }
    // Engine mode 3: the other static shows this one's frames from now on.
    void Lead(CGameStatic& follower);

private:
    enum class Source { Cell, Movie, Texture };

    bool Has(uint32_t flag) const { return (m_record.flags & flag) != 0; }
    Source GetSource() const;
    bool IsShown() const;
    bool DrawsLots();
    void LoadMovie();
    void LoadCells();
    void ApplyPalette();

    CRect GetPictureRect() const;
    bool RenderBam(CVidCell& cell) const;
    void RenderPVR() const;
    void RenderWebm() const;

    Record m_record;
    std::unique_ptr<CVidCell> m_pCell;
    // Holders of the movie and the texture; empty when the static is drawn from its cell.
    CResHelper<CResWebm> m_pMovie;
    CResHelper<CResPVR> m_pTexture;
    bool m_bStarted = false;
    CSize m_drawSize;  // of a movie or a texture
    std::vector<CVidCell> m_extraCells;

    std::vector<int32_t> m_followerIds;
    bool m_bFollower = false;
    bool m_bCustomPalette = false;
    CVidBitmap m_paletteBitmap;
};
