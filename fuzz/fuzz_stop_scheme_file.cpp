// The stop scheme file and its table: any bytes read; a file that reads is written back with
// every line it had, in name order and byte for byte; saves and deletes keep the names in
// order, lose no line the file had but the deleted scheme's, store what they are given as the
// file gives it back, and leave the table what its file reads back as.

#include "core/files/stop_scheme_file.h"
#include "fuzz_input.h"

#include <algorithm>
#include <optional>

using namespace tintlex;

namespace {

// The lines after the first, sorted.
QList<QByteArray> SortedBody(const QByteArray& file) {
    QList<QByteArray> lines = file.split('\n');
    if (file.endsWith('\n')) {
        lines.removeLast();
    }
    if (!lines.isEmpty()) {
        lines.removeFirst();
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

QStringList Padded(const StopSchemeTable& table) {
    QStringList names;
    for (int i = 0; i < table.count(); ++i) {
        names << table.entry(i).name;
    }
    return names;
}

bool InNameOrder(const StopSchemeTable& table) {
    const QStringList names = Padded(table);
    return std::adjacent_find(names.begin(), names.end(), [](const QString& a, const QString& b) {
               return !(a < b);
           }) == names.end();
}

// The padded name of the scheme a line reads as, on its own in a file.
std::optional<QString> SchemeNameOf(const QByteArray& line) {
    const std::optional<StopSchemeTable> alone =
        StopSchemeTable::fromBytes(QByteArray(StopSchemeTable::FirstLine) + '\n' + line + '\n');
    if (!alone || alone->count() != 1) {
        return std::nullopt;
    }
    return alone->entry(0).name;
}

// The table as the file it writes gives it back.
bool ReadsBackTheSame(const StopSchemeTable& table) {
    const std::optional<StopSchemeTable> read = StopSchemeTable::fromBytes(table.toBytes());
    if (!read || read->count() != table.count() || read->keptLines() != table.keptLines()) {
        return false;
    }
    for (int i = 0; i < table.count(); ++i) {
        if (!(read->entry(i) == table.entry(i))) {
            return false;
        }
    }
    return true;
}

void Apply(StopSchemeTable& table, fuzz::Input& ops) {
    const std::vector<QByteArray> kept = table.keptLines();
    const QStringList before = Padded(table);
    if (ops.byte() % 3 == 0) {
        const int i = ops.byte() % 52 - 1;
        table.remove(i);
        QStringList expected = before;
        QString removed;
        if (i >= 0 && i < before.size()) {
            removed = expected.takeAt(i);
        }
        // The kept lines stay in their order, but for those of the removed scheme's name,
        // which go with it, and those a place made takes in, whose schemes are then listed.
        const std::vector<QByteArray>& left = table.keptLines();
        std::size_t at = 0;
        for (const QByteArray& line : kept) {
            if (at < left.size() && left[at] == line) {
                ++at;
                continue;
            }
            const std::optional<QString> name = SchemeNameOf(line);
            fuzz::Check(name.has_value());
            if (*name != removed) {
                fuzz::Check(!before.contains(*name));
                expected << *name;
            }
        }
        fuzz::Check(at == left.size());
        std::sort(expected.begin(), expected.end());
        fuzz::Check(Padded(table) == expected);
        for (const QByteArray& line : left) {
            fuzz::Check(removed.isEmpty() || SchemeNameOf(line) != removed);
        }
    } else {
        const QString name = ops.units(ops.byte() % 40);
        const QString padded = StopSchemeTable::paddedName(name);
        if (padded.trimmed().isEmpty()) {
            return; // the naming dialog never lets a blank name through
        }
        const Color background = Color::fromBgrNumber(ops.word() & 0xFFFFFFu);
        const std::vector<ColorStop> stops = fuzz::SomeStops(ops);
        const auto pattern = static_cast<SegmentMode>(ops.byte() % 3);
        const auto result = table.store(name, background, stops, pattern);
        QStringList expected = before;
        if (result == StopSchemeTable::StoreResult::Added) {
            expected << padded;
            std::sort(expected.begin(), expected.end());
        }
        fuzz::Check(Padded(table) == expected);
        fuzz::Check((result == StopSchemeTable::StoreResult::Full) ==
                    (before.size() == StopSchemeTable::Capacity && !before.contains(padded)));
        if (result != StopSchemeTable::StoreResult::Full) {
            const StopScheme& scheme = table.entry(table.indexOf(name));
            fuzz::Check(scheme.background == background && scheme.pattern == pattern &&
                        scheme.stops.size() == stops.size());
        }
        fuzz::Check(table.keptLines() == kept);
    }
    fuzz::Check(InNameOrder(table));
    fuzz::Check(table.count() <= StopSchemeTable::Capacity);
    fuzz::Check(ReadsBackTheSame(table));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input input(data, size);
    const int operations = input.byte() % 16;
    // The header given, or not, by one byte, so that most inputs read as a file of ours.
    const bool header = input.byte() % 8 != 0;
    QByteArray file = input.rest().left(8000);
    if (header) {
        file.prepend(QByteArray(StopSchemeTable::FirstLine) + '\n');
    }

    std::optional<StopSchemeTable> read = StopSchemeTable::fromBytes(file);
    if (!read) {
        fuzz::Check(!file.isEmpty() && file.left(file.indexOf('\n')) != StopSchemeTable::FirstLine);
        return 0;
    }
    StopSchemeTable& table = *read;
    fuzz::Check(InNameOrder(table));
    fuzz::Check(table.count() <= StopSchemeTable::Capacity);
    // Every line the file had is written back unchanged.
    const QByteArray written = table.toBytes();
    fuzz::Check(SortedBody(written) == SortedBody(file));
    fuzz::Check(StopSchemeTable::fromBytes(written)->toBytes() == written);
    fuzz::Check(ReadsBackTheSame(table));

    fuzz::Input ops(data, size);
    ops.byte();
    ops.byte();
    for (int i = 0; i < operations; ++i) {
        Apply(table, ops);
    }
    return 0;
}
