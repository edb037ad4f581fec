#pragma once
// How DataExplorer turns a list of records into a table: the template part of its table
// operations, included by its own source files only.
// internal: devtools
#include "devtools/data_explorer.h"
#include "devtools/reflected_fields.h"
#include "engine/core/log.h"
#include "play/tracker_found_event.h"

#include <fmt/format.h>

#include <string>
#include <vector>

// The record whose fields give a table its columns when the caller names none: the first
// one; for found differences with its magnifier record filled in, so the magnifier's
// columns are there however the first find was made.
template <typename T>
T ColumnExample(const T& first) {
    return first;
}
inline TrackerFoundEvent ColumnExample(const TrackerFoundEvent& first) {
    TrackerFoundEvent example = first;
    if (!example.MGProp)
        example.MGProp.emplace();
    return example;
}

template <typename T>
void DataExplorer::SetTableColumnHeaders(DataTable* Tab1, const std::vector<std::string>& FldList) {
    for (const std::string& field : FldList) {
        const auto dot = field.find('.');
        std::string header =
            padvalue + (dot == std::string::npos ? field : field.substr(dot + 1)) + padvalue;
        for (auto at = header.find("Total"); at != std::string::npos; at = header.find("Total"))
            header.erase(at, 5);
        Tab1->AddTextColumn(std::move(header));
    }
    if (TableData* data = DataOf(Tab1))
        data->ColFields = FldList;
    engine::Ref<DataExplorer> self(this);
    engine::Ref<DataTable> table(Tab1);
    Tab1->Initialize(
        [self](const DataTable::Row* row, int column) {
            if (DataExplorer* e = self.get())
                e->OnTableSelected(row, column);
        },
        [self, table](int column) {
            DataExplorer* e = self.get();
            if (e && table)
                e->OnHeaderClick(table.get(), column);
        });
}

template <typename T>
void DataExplorer::DisplayObjectArray(DataTable* table, const std::vector<T>& ObjArr,
                                      const std::vector<std::string>& Flds, bool ShowSubObjs) {
    table->ClearRows();
    if (table->ColumnCount() != static_cast<int>(Flds.size()))
        engine::Log::Info("DisplayObjectArray Flds.Length");
    int rowNo = 0;
    for (const T& record : ObjArr) {
        if (Flds.empty()) {
            engine::Log::Error("DisplayObjectArray no field names");
            return;
        }
        DataTable::Row row{std::to_string(rowNo++), {}};
        for (const std::string& field : Flds) {
            const bool nested = field.find('.') != std::string::npos;
            if (nested && !ShowSubObjs)
                continue;
            const auto value = GetReflectedPropertyValue(record, field);
            row.cells.push_back(value ? padvalue + *value + padvalue : "");
        }
        std::string error;
        if (!table->AddRow(std::move(row), &error))
            engine::Log::Error("table add error  \n/n{}", error);
    }
}

template <typename T>
void DataExplorer::DisplayObjectArrayVert(DataTable* table, const std::vector<T>* ObjArr,
                                          bool ShowSubObjs) {
    if (!table) {
        engine::Log::Warning("table empty {}", "");
        return;
    }
    std::vector<std::string> fields;
    if (ObjArr && !ObjArr->empty())
        fields = GetObjectFieldListStrArr(ObjArr->front(), ShowSubObjs);
    table->Reset();
    table->AddTextColumn("Property");
    table->AddTextColumn("Value");
    // A row here names a field of one record, not a player: a click only logs.
    table->Initialize([](const DataTable::Row* row, int column) {
        if (!row)
            engine::Log::Info("Selection Cleared!");
        else
            engine::Log::Info("You Clicked: {} Column: {}", row->id,
                              column >= 0 ? std::to_string(column) : "N/A");
    });
    if (TableData* data = DataOf(table))
        data->ColFields.clear();
    int rowNo = 0;
    for (const T& record : ObjArr ? *ObjArr : std::vector<T>{}) {
        for (const std::string& field : fields) {
            const auto dot = field.find('.');
            if (dot != std::string::npos && !ShowSubObjs)
                continue;
            const auto value = GetReflectedPropertyValue(record, field);
            const std::string name = dot == std::string::npos ? field : field.substr(dot + 1);
            static_cast<void>(table->AddRow(
                {std::to_string(rowNo++), {name, value ? padvalue + *value + padvalue : ""}}));
        }
    }
    std::string error;
    if (!table->StartRenderEngine(&error))
        engine::Log::Error("table add error {} \n/n{}", table->object()->name(), error);
}

template <typename T>
void DataExplorer::DisplayTable(DataTable* ptable, const std::vector<T>* pGSD, bool UpdateTabName,
                                bool startRenderEngine, bool UseVertColumns, const T* ExampleObj) {
    if (!ptable) {
        engine::Log::Warning("table empty");
        return;
    }
    const std::string name = ptable->object()->name();
    TableData* data = DataOf(ptable);
    const bool showSubObjs = data && data->ShowSubObjs;
    ptable->Reset();
    if (!pGSD) {
        SetTabNameAmounts(name, -1);
        return;
    }
    if (pGSD->empty()) {
        SetTabNameAmounts(name, 0);
        return;
    }
    if (UseVertColumns) {
        DisplayObjectArrayVert(ptable, pGSD, true);
    } else {
        const T example = ExampleObj ? *ExampleObj : ColumnExample(pGSD->front());
        const std::vector<std::string> fields =
            DETCL.GetColList(name, GetObjectFieldListStrArr(example, showSubObjs), true);
        if (fields.size() <= 1)
            engine::Log::Warning("IEnumDisplayTable GetObjectFieldListStrArr{}-{}", fields.size(),
                                 name);
        SetTableColumnHeaders<T>(ptable, fields);
        DisplayObjectArray(ptable, *pGSD, fields, showSubObjs);
        StartRoutine(FinishDrawing(ptable, startRenderEngine));
    }
    if (UpdateTabName)
        SetTabNameAmounts(name, static_cast<int>(pGSD->size()));
}
