#include "res/2da.h"

#include <charconv>
#include <cmath>

#include "res/dimm.h"
#include "res/res_text.h"

namespace {

// Rules count rows and columns in signed 16 bits.
constexpr int MOST_NAMES = INT16_MAX;

}  // namespace

void C2DArray::Names::Add(std::string_view name) {
    m_indices.emplace(name, Count());
    m_names.push_back(ToUpper(name));
}

const CString& C2DArray::Names::At(int index) const {
    static const CString none;
    return IsIndexOf(m_names, index) ? m_names[index] : none;
}

int C2DArray::Names::Find(std::string_view name) const {
    const int* index = FindValue(m_indices, name);
    return index ? *index : NOT_FOUND;
}

void C2DArray::Load(const CResRef& name) { Load(name, RowForm::Cells); }

void C2DArray::LoadLines(const CResRef& name) { Load(name, RowForm::Line); }

void C2DArray::Parse(std::string_view text) { Parse(text, RowForm::Cells); }

// The name is taken by value because it may be the table's own.
void C2DArray::Load(CResRef name, RowForm form) {
    Parse(dimmLoadText(name, RES_2DA), form);
    if (dimmResourceExists(name, RES_2DA)) m_name = name;
}

void C2DArray::Parse(std::string_view text, RowForm form) {
    *this = {};
    TakeLine(text);  // the signature, which nobody checks
    m_default = Trimmed(TakeLine(text));

    std::string_view heading = TakeLine(text);
    for (std::string_view name; GetWidth() < MOST_NAMES && !(name = TakeWord(heading)).empty();) m_columns.Add(name);

    while (!text.empty() && GetHeight() < MOST_NAMES) {
        std::string_view line = TakeLine(text);
        const std::string_view name = TakeWord(line);
        if (name.empty()) continue;
        m_rows.Add(name);

        std::vector<CString>& cells = m_cells.emplace_back();
        if (form == RowForm::Line) {
            if (GetWidth() > 0) cells.emplace_back(Trimmed(line)).Replace("\t", " ");
            continue;
        }
        for (std::string_view cell; std::ssize(cells) < GetWidth() && !(cell = TakeWord(line)).empty();)
            cells.emplace_back(cell);
    }
    m_defaultNumber = ParseInt(m_default);
    m_numbers.reserve(m_cells.size());
    for (const std::vector<CString>& cells : m_cells) {
        std::vector<int32_t>& numbers = m_numbers.emplace_back();
        numbers.reserve(cells.size());
        for (const CString& cell : cells) numbers.push_back(ParseInt(cell));
    }
}

const CString& C2DArray::GetAt(int column, int row) const {
    return IsIndexOf(m_cells, row) && IsIndexOf(m_cells[row], column) ? m_cells[row][column] : m_default;
}

int32_t C2DArray::GetAtLong(int column, int row) const {
    return IsIndexOf(m_numbers, row) && IsIndexOf(m_numbers[row], column) ? m_numbers[row][column] : m_defaultNumber;
}

float C2DArray::GetAtFloat(std::string_view column, std::string_view row) const {
    std::string_view text = GetAt(column, row);
    if (text.starts_with('+')) text.remove_prefix(1);
    float number = 0;
    std::from_chars(text.data(), text.data() + text.size(), number);
    return std::isfinite(number) ? number : 0;
}

int C2DArray::FindRowWith(int column, int32_t number) const {
    for (int row = 0; row < GetHeight(); ++row) {
        if (GetAtLong(column, row) == number) return row;
    }
    return NOT_FOUND;
}

// A row name is answered as standing in column NOT_FOUND.
bool C2DArray::Search(std::string_view text, bool searchRowNames, CPoint& cell) const {
    const CString wanted = ToUpper(text);
    const int namedRow = searchRowNames ? FindRow(wanted) : NOT_FOUND;
    for (int row = 0; row < GetHeight(); ++row) {
        const std::vector<CString>& cells = m_cells[row];
        const auto found = std::find(cells.begin(), cells.end(), wanted);
        if (row != namedRow && found == cells.end()) continue;
        cell = {row == namedRow ? NOT_FOUND : static_cast<int>(found - cells.begin()), row};
        return true;
    }
    return false;
}

bool C2DArray::Find(std::string_view text, CPoint& cell, bool searchNames) const {
    if (!Search(text, searchNames, cell)) return false;
    cell.x = std::max(cell.x, 0);
    return true;
}

bool C2DArray::Find(std::string_view text, CString& column, CString& row, bool searchNames) const {
    CPoint cell{searchNames ? FindColumn(text) : NOT_FOUND, NOT_FOUND};
    if (cell.x == NOT_FOUND && !Search(text, searchNames, cell)) return false;
    column = GetColumnName(cell.x);
    row = GetRowName(cell.y);
    return true;
}
