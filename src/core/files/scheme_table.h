#pragma once

// The colour schemes: up to 50 named snapshots of the four slot colours with a kind and a
// pattern, kept in name order, and their file of 50 records of 50 bytes.

#include "core/color/color.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

namespace tintlex {

/// A scheme's name as listed: the spaces at both ends (the padding) removed, and only spaces.
QString NameWithoutPadding(const QString& name);

struct ColorScheme {
    static constexpr int NameLength = 30;

    QString name = QString(NameLength, u' '); // padded with spaces; all spaces when free
    std::array<Color, 4> colors{};
    std::int16_t kind = 0;
    std::int16_t pattern = 0;

    bool isFree() const;
};

class SchemeTable {
public:
    static constexpr int Capacity = 50;
    static constexpr int RecordBytes = 50;
    static constexpr int FileBytes = Capacity * RecordBytes;

    enum class StoreResult { Added, Replaced, Full };

    /// An empty table: 50 free entries.
    SchemeTable() = default;
    /// The table a scheme file holds; a short file reads as free records from where it ends.
    static SchemeTable fromBytes(const QByteArray& bytes);
    /// The 2500 bytes of the scheme file.
    QByteArray toBytes() const;

    int count() const { return count_; }
    const ColorScheme& entry(int i) const { return entries_[static_cast<std::size_t>(i)]; }

    /// A name as a scheme keeps it: padded with spaces, or cut, to 30 characters.
    static QString paddedName(const QString& name);

    /// Saves under `name`: replaces the scheme of that exact name where it stands, or adds a
    /// new one in name order. Full, with nothing changed, when 50 are stored.
    StoreResult store(const QString& name, const std::array<Color, 4>& colors, std::int16_t kind,
                      std::int16_t pattern);

    /// Frees entry i and moves it behind the stored ones, the others keeping their order.
    void remove(int i);

    /// The names of the listed entries, spaces at both ends removed.
    QStringList listedNames() const;

private:
    std::array<ColorScheme, Capacity> entries_{};
    int count_ = 0;
};

} // namespace tintlex
