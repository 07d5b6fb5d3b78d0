#include "res/res.h"

#include "foundation/files.h"
#include "foundation/log.h"
#include "res/resource_manager.h"

uint8_t* CRes::Demand() {
    ++m_demands;
    if (m_parsed) return m_bytes.data();

    ResourceManager::Get().Load(*this);
    if (m_bytes.empty()) return nullptr;

    m_parsed = Parse(m_bytes.Span());
    // A broken picture is asked for in every frame, and once is enough to say so.
    if (!m_parsed && !std::exchange(m_refusalLogged, true)) Log("Unable to parse %s", GetFileName().c_str());
    return m_parsed ? m_bytes.data() : nullptr;
}

void CRes::Dump() {
    m_parsed = false;
    m_refusalLogged = false;
    m_demands = 0;
    if (m_origin == Origin::WorkingSet) return;
    m_bytes = {};
    m_tileLayout = {};
    m_origin = Origin::Disk;
}

bool CRes::Parse(std::span<uint8_t>) { return true; }

bool CRes::Write(std::string_view folder) {
    ResourceManager::Get().Load(*this);
    if (!IsPlainName(GetFileName()) || (m_bytes.empty() && m_origin == Origin::Disk)) {
        Log("Unable to write the resource %s", GetFileName().c_str());
        return false;
    }
    return WriteFile(JoinPath(folder, GetFileName()), m_bytes);
}

CString CRes::GetFileName() const { return m_name.GetResRefStr() + '.' + chTypeToExt(m_type); }

int CRes::GetSource() const {
    if (m_origin == Origin::Disk) return ResourceManager::Get().OverrideFolderOf(*this);
    return m_origin == Origin::WorkingSet ? SOURCE_WORKING_SET : SOURCE_NONE;
}
