/*
 * Reads a cell's text as a whole number.
 */
#include "engine/cloud/sql_database.h"

#include <charconv>

namespace engine::cloud {

std::int64_t SqlRows::Int64(int row, int column) const {
    const std::optional<std::string>& cell = Cell(row, column);
    std::int64_t value = 0;
    if (cell) {
        // On text that is no number, or one out of range, value stays 0, the same as for NULL.
        std::from_chars(cell->data(), cell->data() + cell->size(), value);
    }
    return value;
}

}  // namespace engine::cloud
