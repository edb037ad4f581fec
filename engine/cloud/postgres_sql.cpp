/*
 * Carries a statement written with "?" to PostgreSQL and brings its rows back in the form shared
 * by both databases. Run looks up or makes the numbered text, turns the values into text
 * parameters, and copies the result into SqlRows, which no longer depends on the PostgreSQL
 * result.
 */
#include "engine/cloud/postgres_sql.h"

#include "engine/cloud/errors.h"

namespace engine::cloud {

// Tracks the open quote character, so "a = ? AND b = '?'" becomes "a = $1 AND b = '?'". A doubled
// quote inside a text closes and reopens it, which leaves the state right.
std::string NumberedParameters(const std::string& sql) {
    std::string out;
    out.reserve(sql.size() + 16);
    int n = 0;
    char quote = 0;
    for (char c : sql) {
        if (quote) {
            quote = c == quote ? 0 : quote;
            out += c;
        } else if (c == '\'' || c == '"') {
            quote = c;
            out += c;
        } else if (c == '?') {
            out += '$' + std::to_string(++n);
        } else {
            out += c;
        }
    }
    return out;
}

SqlRows PostgresSql::Run(const std::string& sql, const std::vector<SqlValue>& params) {
    auto it = numbered_.find(sql);
    if (it == numbered_.end()) {
        it = numbered_.emplace(sql, NumberedParameters(sql)).first;
    }
    std::vector<PostgresParam> values;
    values.reserve(params.size());
    for (const SqlValue& p : params) {
        if (const auto* number = std::get_if<std::int64_t>(&p)) {
            values.emplace_back(std::to_string(*number));
        } else if (const auto* text = std::get_if<std::string>(&p)) {
            // PostgreSQL's texts cannot hold NUL: refused rather than cut short there.
            if (text->find('\0') != std::string::npos) {
                throw CloudError(errc::kInvalidArgument, "a text may not contain NUL");
            }
            values.emplace_back(*text);
        } else {
            // The remaining alternative is nullptr, sent as SQL NULL.
            values.emplace_back(std::nullopt);
        }
    }
    PostgresRows result = db_.Query(it->second, values);
    SqlRows rows;
    for (int r = 0; r < result.size(); ++r) {
        std::vector<std::optional<std::string>> row;
        for (int c = 0; c < result.columns(); ++c) {
            // NULL stays apart from an empty text, so IsNull can tell them apart.
            row.push_back(result.IsNull(r, c) ? std::nullopt
                                              : std::optional<std::string>(result.Text(r, c)));
        }
        rows.AddRow(std::move(row));
    }
    rows.SetAffected(result.Affected());
    return rows;
}

}  // namespace engine::cloud
