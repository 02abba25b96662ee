#include "vt/scrollback.h"

#include <algorithm>

Scrollback::Scrollback(int max_rows) : max_rows(static_cast<size_t>(std::max(max_rows, 1))) {}

void Scrollback::push(int cols, const VTermScreenCell* cells) {
    if (rows.size() >= max_rows) rows.pop_front();
    rows.emplace_back(cells, cells + std::max(cols, 0));
}

bool Scrollback::pop(int cols, VTermScreenCell* cells, const VTermScreenCell& blank) {
    if (rows.empty()) return false;
    const std::vector<VTermScreenCell>& row = rows.back();
    for (int col = 0; col < cols; ++col) {
        cells[col] = static_cast<size_t>(col) < row.size() ? row[static_cast<size_t>(col)] : blank;
    }
    rows.pop_back();
    return true;
}

const std::vector<VTermScreenCell>& Scrollback::from_newest(size_t back) const {
    return rows[rows.size() - 1 - back];
}
