// A resource: a name, a type, and bytes that are loaded and checked when first asked for.
//
// The class for a kind of file derives from CRes, in whichever library reads that kind, and overrides Parse:
//
//     class CResItem : public CRes {
//     public:
//         static constexpr int TYPE = RES_ITM;
//         void Dump() override;  // only when there is something to free; it ends with CRes::Dump()
//     protected:
//         bool Parse(std::span<uint8_t> data) override;
//     };
//
// No list names these classes: using CResHelper<CResItem> or dimmGet<CResItem> anywhere in the program makes CResItem
// the class of that type. A type has one class.
#pragma once

#include "res/res_bytes.h"
#include "res/res_ref.h"
#include "res/res_types.h"

class CRes : public std::enable_shared_from_this<CRes> {
public:
    // Values of GetSource. The override folders are numbered from 1.
    static constexpr int SOURCE_NONE = -1;
    static constexpr int SOURCE_WORKING_SET = 0;

    // An archive keeps a tile set without its file header, and says itself how the tiles lie.
    struct TileLayout {
        uint32_t count = 0;
        uint32_t size = 0;
    };

    CRes() = default;
    CRes(const CRes&) = delete;
    CRes& operator=(const CRes&) = delete;
    virtual ~CRes() = default;

    // Loads and parses the bytes unless that has been done. Null when there are none or Parse refuses them, and the
    // next call tries again. The pointer holds until the next Dump; GetBytes and CResHelper::Demand keep it longer.
    virtual uint8_t* Demand();

    // Frees what Demand made, so that the next one reads the resource again. The working set has no other copy of its
    // bytes, so those stay.
    virtual void Dump();

    // Writes the bytes to "folder/NAME.ext", making the folder if need be.
    bool Write(std::string_view folder);

    const CResRef& GetResRef() const { return m_name; }
    int GetType() const { return m_type; }
    CString GetFileName() const;
    bool IsParsed() const { return m_parsed; }
    uint32_t GetDemandCount() const { return m_demands; }

    // What is loaded now: nothing before the first Demand.
    const ResBytes& GetBytes() const { return m_bytes; }
    uint32_t GetDataSize() const { return static_cast<uint32_t>(m_bytes.size()); }

    // The override folder that supplies the bytes, SOURCE_WORKING_SET, or SOURCE_NONE for archives and other memory.
    int GetSource() const;

protected:
    // Checks the bytes, which are never empty and stay in place until Dump, and prepares whatever the class serves.
    virtual bool Parse(std::span<uint8_t> data);

    // All zero unless the bytes came from an archive's table of tile sets.
    const TileLayout& GetTileLayout() const { return m_tileLayout; }

private:
    friend class ResourceManager;

    enum class Origin : uint8_t { Disk, Memory, WorkingSet };

    CResRef m_name;
    int m_type = RES_NONE;
    ResBytes m_bytes;
    TileLayout m_tileLayout;
    uint32_t m_demands = 0;
    Origin m_origin = Origin::Disk;
    bool m_parsed = false;
    bool m_refusalLogged = false;
};

// Bytes kept whole, with nothing to check. It can hold a resource of any type.
using CResBinary = CRes;
