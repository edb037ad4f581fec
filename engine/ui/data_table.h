#pragma once
// A table of text cells under text column headers, of which only the visible rows exist
// (the rows are a ScrollGrid of recycled row holders). The owner fills the model (columns,
// rows) and asks for a drawing when it wants the rows on screen: filling is cheap and many
// tables can be filled while one is looked at.
//
// Drawn, each header is a button "Header <i>" under "Headers", and each visible row a holder
// "Row" under "Rows/Content" with one button "Cell <c>" per column; a click on a cell raises
// the row-click callback with that row and column, a click on a header the header callback.
#include "engine/core/behaviour.h"
#include "engine/core/math.h"

#include <functional>
#include <string>
#include <vector>

namespace engine::ui {

class ScrollGrid;

class DataTable : public Behaviour {
  public:
    struct Column {
        std::string header, footer;
        float minWidth = -1, maxWidth = -1;  // -1: automatic
    };
    struct Row {
        std::string id;
        std::vector<std::string> cells;
    };
    // The clicked row and column index; a null row is a cleared selection (column -1).
    using RowClick = std::function<void(const Row* row, int column)>;
    using HeaderClick = std::function<void(int column)>;

    float rowHeight = 34;
    float columnWidth = 200;  // an automatic column's width
    float fontSize = 18;
    Color textColor{0.92f, 0.92f, 0.92f, 1};  // of the cells

    // Removes columns, rows and callbacks.
    void Reset();
    void ClearRows();
    void AddTextColumn(std::string header, std::string footer = {}, float minWidth = -1,
                       float maxWidth = -1);
    int ColumnCount() const { return static_cast<int>(columns_.size()); }
    const std::vector<Column>& columns() const { return columns_; }
    // Sets the callbacks; a table cannot be drawn before.
    void Initialize(RowClick onRow, HeaderClick onHeader = {});
    bool initialized() const { return initialized_; }

    // False with the reason when the row has more cells than the table has columns.
    bool AddRow(Row row, std::string* error = nullptr);
    const std::vector<Row>& rows() const { return rows_; }

    // Puts the headers and the rows on screen. False with the reason when the table has
    // not been initialised.
    bool StartRenderEngine(std::string* error = nullptr);
    // Drawings so far; the row count of the last one.
    int renderCount() const { return renders_; }
    int drawnRowCount() const { return drawnRows_; }

    // As a click on a drawn cell or header would (also for rows scrolled out of view).
    void ClickCell(int row, int column);
    void ClearSelection();
    void ClickHeader(int column);

  private:
    void BindRow(Object* holder, int index);

    std::vector<Column> columns_;
    std::vector<Row> rows_;
    RowClick onRow_;
    HeaderClick onHeader_;
    bool initialized_ = false;
    int renders_ = 0, drawnRows_ = 0;
    // The rows as they were drawn: a later change of the model waits for the next drawing.
    std::vector<Row> drawn_;
};

}  // namespace engine::ui
