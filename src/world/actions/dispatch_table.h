// Finds a row by its id in one step, among families of rows that are written apart.
#pragma once

#include <array>
#include <initializer_list>
#include <span>

#include "foundation/containers.h"
#include "foundation/log.h"

template <class Row, int FIRST_ID, int LAST_ID>
class DispatchTable {
public:
    DispatchTable(std::initializer_list<std::span<const Row>> families) {
        for (const std::span<const Row> family : families) {
            for (const Row& row : family) {
                ENGINE_ASSERT(row.id >= FIRST_ID && row.id <= LAST_ID && !Find(row.id),
                              "an id is out of range, or has two rows");
                m_rows[row.id - FIRST_ID] = &row;
            }
        }
    }

    const Row* Find(int id) const { return IsIndexOf(m_rows, id - FIRST_ID) ? m_rows[id - FIRST_ID] : nullptr; }

private:
    std::array<const Row*, LAST_ID - FIRST_ID + 1> m_rows = {};
};
