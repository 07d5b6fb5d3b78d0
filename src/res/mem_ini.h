// An INI document in memory: animation descriptions, spawn descriptions and the like. Case never matters in a name.
#pragma once

#include <vector>

#include "foundation/containers.h"
#include "res/res_ref.h"

struct CMemINIValue {
    CString key;
    CString value;
};

// Iterates over its entries in the order of the file.
class CMemINISection {
public:
    explicit CMemINISection(CString name) : m_name(std::move(name)) {}

    const CString& GetName() const { return m_name; }
    int GetCount() const { return static_cast<int>(m_values.size()); }

    // The first entry with that key, or null.
    const CMemINIValue* Get(std::string_view key) const;

    auto begin() const { return m_values.begin(); }
    auto end() const { return m_values.end(); }

private:
    friend class CMemINI;

    CString m_name;
    std::vector<CMemINIValue> m_values;
};

class CMemINI {
public:
    // Each of these replaces the document. What is missing leaves it empty and gives false.
    bool Load(const CResRef& name);
    bool LoadFile(std::string_view path);
    void Parse(std::string_view text);

    void ClearINI() { m_sections.clear(); }

    // Null when there is none.
    const CMemINISection* GetSection(std::string_view name) const;
    const CMemINIValue* GetFast(std::string_view section, std::string_view key) const;

private:
    NoCaseMap<CMemINISection> m_sections;
};
