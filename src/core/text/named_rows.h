#pragma once

// Tables of named rows: each variant family (kinds, output formats, colour spaces) is one
// constexpr array of rows, each with its value and its name on the command line and in the
// settings file. The lookups and lists every family needs are written once here.

#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <cstddef>
#include <optional>

namespace tintlex {

/// The names joined as a sentence lists them: "a", "a or b", "a, b or c".
inline QString JoinedAsList(const QStringList& names) {
    if (names.size() < 2) {
        return names.join(QString());
    }
    return names.first(names.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" or ") +
           names.last();
}

/// Whether every row stands at the index of its value, so that a value finds its row at once.
template <class Row, std::size_t N, class Value>
constexpr bool RowsStandAtTheirValues(const std::array<Row, N>& rows, Value Row::*value) {
    for (std::size_t i = 0; i < N; ++i) {
        if (static_cast<std::size_t>(rows[i].*value) != i) {
            return false;
        }
    }
    return true;
}

/// The value of the row whose `name` is `name` (letter case as `sensitivity` says).
template <class Row, std::size_t N, class Value>
std::optional<Value> ValueNamed(const std::array<Row, N>& rows, Value Row::*value, QStringView name,
                                Qt::CaseSensitivity sensitivity = Qt::CaseSensitive) {
    for (const Row& row : rows) {
        if (name.compare(QStringView(row.name), sensitivity) == 0) {
            return row.*value;
        }
    }
    return std::nullopt;
}

/// Every row's name, for messages ("a, b or c"); the `marked` value's gets " (default)".
template <class Row, std::size_t N, class Value>
QString NameList(const std::array<Row, N>& rows, Value Row::*value,
                 std::optional<Value> marked = std::nullopt) {
    QStringList names;
    for (const Row& row : rows) {
        names << QString::fromUtf16(row.name) +
                     (row.*value == marked ? QStringLiteral(" (default)") : QString());
    }
    return JoinedAsList(names);
}

} // namespace tintlex
