#include "core/files/scheme_table.h"

#include "core/text/codepage932.h"

#include <QtEndian>
#include <algorithm>
#include <utility>

namespace tintlex {
namespace {

constexpr int ColorsOffset = 30;
constexpr int KindOffset = 46;
constexpr int PatternOffset = 48;

// The name in code page 932, cut between characters to at most 30 bytes, padded with spaces.
QByteArray NameBytes(const QString& name) {
    QByteArray bytes = cp932::CutBetweenCharacters(cp932::Encode(name), ColorScheme::NameLength);
    bytes.append(ColorScheme::NameLength - bytes.size(), ' ');
    return bytes;
}

} // namespace

QString NameWithoutPadding(const QString& name) {
    qsizetype start = 0;
    qsizetype end = name.size();
    while (start < end && name[start] == u' ') {
        ++start;
    }
    while (end > start && name[end - 1] == u' ') {
        --end;
    }
    return name.mid(start, end - start);
}

bool ColorScheme::isFree() const {
    return NameWithoutPadding(name).isEmpty();
}

QString SchemeTable::paddedName(const QString& name) {
    return name.left(ColorScheme::NameLength).leftJustified(ColorScheme::NameLength, u' ');
}

SchemeTable SchemeTable::fromBytes(const QByteArray& bytes) {
    SchemeTable table;
    for (int i = 0; i < Capacity; ++i) {
        const QByteArray record = bytes.mid(static_cast<qsizetype>(i) * RecordBytes, RecordBytes);
        if (record.size() < RecordBytes) {
            break;
        }
        ColorScheme& scheme = table.entries_[static_cast<std::size_t>(i)];
        scheme.name = paddedName(cp932::Decode(record.left(ColorScheme::NameLength)));
        const char* data = record.constData();
        for (std::size_t k = 0; k < scheme.colors.size(); ++k) {
            scheme.colors[k] =
                Color::fromBgrNumber(qFromLittleEndian<quint32>(data + ColorsOffset + 4 * k));
        }
        scheme.kind = qFromLittleEndian<qint16>(data + KindOffset);
        scheme.pattern = qFromLittleEndian<qint16>(data + PatternOffset);
        if (!scheme.isFree()) {
            ++table.count_;
        }
    }
    return table;
}

QByteArray SchemeTable::toBytes() const {
    QByteArray bytes;
    bytes.reserve(FileBytes);
    for (const ColorScheme& scheme : entries_) {
        QByteArray record = NameBytes(scheme.name);
        record.resize(RecordBytes);
        char* data = record.data();
        for (std::size_t k = 0; k < scheme.colors.size(); ++k) {
            qToLittleEndian<quint32>(scheme.colors[k].bgrNumber(), data + ColorsOffset + 4 * k);
        }
        qToLittleEndian<qint16>(scheme.kind, data + KindOffset);
        qToLittleEndian<qint16>(scheme.pattern, data + PatternOffset);
        bytes += record;
    }
    return bytes;
}

SchemeTable::StoreResult SchemeTable::store(const QString& name, const std::array<Color, 4>& colors,
                                            std::int16_t kind, std::int16_t pattern) {
    const QString padded = paddedName(name);
    // The scheme of that name: a listed one first, then one a hand-edited file keeps behind
    // the list (beside a free record among the listed ones).
    const auto named = std::find_if(entries_.begin(), entries_.end(),
                                    [&](const ColorScheme& entry) { return entry.name == padded; });
    const bool added = named == entries_.end();
    if (added && count_ == Capacity) {
        return StoreResult::Full;
    }
    auto at = added ? entries_.begin() + count_ : named;
    bool moved = added;
    if (at - entries_.begin() >= count_ && !at->isFree()) {
        // A scheme behind the list, where the new one should go or under this name: it takes
        // the place of the first free record (among the listed ones, since the count is that
        // of the stored schemes), so nothing is overwritten and the named one gets listed.
        const auto free = std::find_if(entries_.begin(), entries_.end(),
                                       [](const ColorScheme& entry) { return entry.isFree(); });
        if (free == entries_.end()) {
            return StoreResult::Full; // never at the cost of a stored scheme
        }
        std::swap(*free, *at);
        if (!added) {
            at = free;
            moved = true;
        }
    }
    *at = {padded, colors, kind, pattern};
    if (added) {
        ++count_;
    }
    if (!moved) {
        return StoreResult::Replaced; // where it stands
    }
    // Into name order among the listed, comparing UTF-16 code units of the padded names.
    const auto listedEnd = entries_.begin() + count_;
    for (; at != entries_.begin() && at->name < (at - 1)->name; --at) {
        std::swap(*at, *(at - 1));
    }
    for (; at + 1 != listedEnd && (at + 1)->name < at->name; ++at) {
        std::swap(*at, *(at + 1));
    }
    return added ? StoreResult::Added : StoreResult::Replaced;
}

void SchemeTable::remove(int i) {
    if (i < 0 || i >= count_) {
        return;
    }
    const bool stored = !entries_[static_cast<std::size_t>(i)].isFree();
    entries_[static_cast<std::size_t>(i)] = ColorScheme{};
    // Swapping it along one place at a time: the free entry ends behind the stored ones. A
    // hand-edited file can list a free record and hold a scheme beyond the listed ones: the
    // count stays the number of stored schemes, so that no later save takes that scheme's place.
    int end = count_;
    for (int j = count_; j < Capacity; ++j) {
        if (!entries_[static_cast<std::size_t>(j)].isFree()) {
            end = j + 1;
        }
    }
    const auto first = entries_.begin() + i;
    std::rotate(first, first + 1, entries_.begin() + end);
    if (stored) {
        --count_;
    }
}

QStringList SchemeTable::listedNames() const {
    QStringList names;
    for (int i = 0; i < count_; ++i) {
        names << NameWithoutPadding(entries_[static_cast<std::size_t>(i)].name);
    }
    return names;
}

} // namespace tintlex
