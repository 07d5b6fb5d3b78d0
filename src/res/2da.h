// A rule table, read from a 2DA resource: named columns and rows of text, and a default for whatever is not there.
#pragma once

#include <vector>

#include "foundation/containers.h"
#include "foundation/geometry.h"
#include "res/res_ref.h"

class C2DArray {
public:
    static constexpr int NOT_FOUND = -1;

    C2DArray() = default;
    explicit C2DArray(const CResRef& name) { Load(name); }

    // A missing resource leaves the table unnamed and empty, with an empty default.
    void Load(const CResRef& name);

    // The same, but the first cell of each row is the whole rest of its line.
    void LoadLines(const CResRef& name);

    // Takes the table from its text, without the resource manager.
    void Parse(std::string_view text);

    const CResRef& GetResRef() const { return m_name; }
    const CString& GetDefault() const { return m_default; }
    int GetWidth() const { return m_columns.Count(); }
    int GetHeight() const { return m_rows.Count(); }

    // Names are kept in upper case. They are empty outside the table.
    const CString& GetColumnName(int column) const { return m_columns.At(column); }
    const CString& GetRowName(int row) const { return m_rows.At(row); }

    // The first of that name, in any case, or NOT_FOUND.
    int FindColumn(std::string_view name) const { return m_columns.Find(name); }
    int FindRow(std::string_view name) const { return m_rows.Find(name); }

    // The column always comes first, and column 0 is the one after the row names. A cell outside the table, or past the
    // end of a short row, reads as the default.
    const CString& GetAt(int column, int row) const;
    const CString& GetAt(const CPoint& cell) const { return GetAt(cell.x, cell.y); }
    const CString& GetAt(std::string_view column, std::string_view row) const {
        return GetAt(FindColumn(column), FindRow(row));
    }

    // The decimal number that the cell begins with; 0 when it begins with none.
    int32_t GetAtLong(int column, int row) const;
    int32_t GetAtLong(const CPoint& cell) const { return GetAtLong(cell.x, cell.y); }
    int32_t GetAtLong(std::string_view column, std::string_view row) const {
        return GetAtLong(FindColumn(column), FindRow(row));
    }

    // The same with a fraction.
    float GetAtFloat(std::string_view column, std::string_view row) const;

    // The first row with that number in the column, or NOT_FOUND.
    int FindRowWith(int column, int32_t number) const;

    // Looks, row by row, for a cell that holds the text in upper case. A row name counts as standing in column 0.
    bool Find(std::string_view text, CPoint& cell, bool searchNames) const;

    // The same, answering in names. A column name is found with no row, and a row name with no column.
    bool Find(std::string_view text, CString& column, CString& row, bool searchNames) const;

private:
    // The names along one edge of the table.
    class Names {
    public:
        void Add(std::string_view name);
        int Count() const { return static_cast<int>(m_names.size()); }
        const CString& At(int index) const;
        int Find(std::string_view name) const;

    private:
        std::vector<CString> m_names;
        NoCaseMap<int> m_indices;
    };

    enum class RowForm { Cells, Line };

    void Load(CResRef name, RowForm form);
    void Parse(std::string_view text, RowForm form);
    bool Search(std::string_view text, bool searchRowNames, CPoint& cell) const;

    CResRef m_name;
    CString m_default;
    Names m_columns;
    Names m_rows;
    std::vector<std::vector<CString>> m_cells;
    // What GetAtLong answers for each cell, and for the default: the rules read numbers on every rebuild.
    std::vector<std::vector<int32_t>> m_numbers;
    int32_t m_defaultNumber = 0;
};
