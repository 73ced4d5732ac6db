// The scheme file and its table: any bytes read; saves and deletes over the table keep its
// invariants, lose no scheme, keep names in order and delete the entry asked for.

#include "core/files/scheme_table.h"
#include "fuzz_input.h"

#include <algorithm>

using namespace tintlex;

namespace {

// The names of every stored entry, wherever it stands, sorted.
QStringList StoredNames(const SchemeTable& table) {
    QStringList names;
    for (int i = 0; i < SchemeTable::Capacity; ++i) {
        if (!table.entry(i).isFree()) {
            names << table.entry(i).name;
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The padded names of the listed entries, in list order.
QStringList Listed(const SchemeTable& table) {
    QStringList names;
    for (int i = 0; i < table.count(); ++i) {
        names << table.entry(i).name;
    }
    return names;
}

// What the program's own saves and deletes keep: the stored schemes first, in ascending
// order of name, then only free entries.
bool WellFormed(const SchemeTable& table) {
    for (int i = 0; i < SchemeTable::Capacity; ++i) {
        if (table.entry(i).isFree() != (i >= table.count())) {
            return false;
        }
        if (i > 0 && i < table.count() && !(table.entry(i - 1).name < table.entry(i).name)) {
            return false;
        }
    }
    return true;
}

void Apply(SchemeTable& table, fuzz::Input& ops) {
    const QStringList storedBefore = StoredNames(table);
    const QStringList listedBefore = Listed(table);
    const bool wellFormed = WellFormed(table);
    if (ops.byte() % 3 == 0) {
        const int i = ops.byte() % 52;
        const bool listed = i >= 0 && i < table.count();
        const QString deleted = listed ? table.entry(i).name : QString();
        const bool wasStored = listed && !table.entry(i).isFree();
        table.remove(i);
        QStringList expected = storedBefore;
        if (wasStored) {
            expected.removeOne(deleted);
        }
        fuzz::Check(StoredNames(table) == expected);
        if (wellFormed) {
            // Exactly the entry asked for goes; the others keep their order.
            QStringList listedExpected = listedBefore;
            if (listed) {
                listedExpected.removeAt(i);
            }
            fuzz::Check(Listed(table) == listedExpected);
        }
    } else {
        const QString name = ops.units(ops.byte() % 40);
        const QString padded = SchemeTable::paddedName(name);
        if (ColorScheme{padded}.isFree()) {
            return; // the naming dialog never lets a blank name through
        }
        const std::array<Color, 4> colors = {
            Color::fromBgrNumber(ops.word()), Color::fromBgrNumber(ops.word()),
            Color::fromBgrNumber(ops.word()), Color::fromBgrNumber(ops.word())};
        const auto kind = static_cast<std::int16_t>(ops.byte() % 3);
        const auto pattern = static_cast<std::int16_t>(ops.byte() % 9);
        const auto result = table.store(name, colors, kind, pattern);
        QStringList expected = storedBefore;
        if (result == SchemeTable::StoreResult::Added) {
            expected << padded;
            std::sort(expected.begin(), expected.end());
        }
        // No scheme lost or doubled; a full table changes nothing.
        fuzz::Check(StoredNames(table) == expected);
        if (result != SchemeTable::StoreResult::Full) {
            // The scheme of that name holds what was saved.
            const qsizetype index = Listed(table).indexOf(padded);
            fuzz::Check(index >= 0);
            const ColorScheme& scheme = table.entry(static_cast<int>(index));
            fuzz::Check(scheme.colors == colors && scheme.kind == kind &&
                        scheme.pattern == pattern);
        }
        if (wellFormed) {
            fuzz::Check((result == SchemeTable::StoreResult::Full) ==
                        (table.count() == SchemeTable::Capacity && !listedBefore.contains(padded)));
        }
    }
    fuzz::Check(table.count() >= 0 && table.count() <= SchemeTable::Capacity);
    fuzz::Check(table.listedNames().size() == table.count());
    fuzz::Check(table.count() == StoredNames(table).size());
    if (wellFormed) {
        fuzz::Check(WellFormed(table));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input input(data, size);
    const int operations = input.byte() % 16;
    const QByteArray file = input.rest().left(SchemeTable::FileBytes + 100);

    SchemeTable table = SchemeTable::fromBytes(file);
    fuzz::Check(table.count() >= 0 && table.count() <= SchemeTable::Capacity);
    fuzz::Check(table.toBytes().size() == SchemeTable::FileBytes);
    // What the program writes reads back to the same bytes.
    const QByteArray once = SchemeTable::fromBytes(table.toBytes()).toBytes();
    fuzz::Check(SchemeTable::fromBytes(once).toBytes() == once);

    // The same operations on the table the file holds and on one the program built itself,
    // which must stay in name order throughout.
    SchemeTable own;
    fuzz::Input fileOps(data, size);
    fuzz::Input ownOps(data, size);
    fileOps.byte();
    ownOps.byte();
    for (int i = 0; i < operations; ++i) {
        Apply(table, fileOps);
        Apply(own, ownOps);
        fuzz::Check(WellFormed(own));
    }
    return 0;
}
