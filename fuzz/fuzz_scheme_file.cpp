// The scheme file and its table: any bytes read; saves and deletes over the table keep its
// invariants and lose no scheme.

#include "fuzz_input.h"
#include "store/scheme_table.h"

using namespace tintlex;

namespace {

int Stored(const SchemeTable& table) {
    int stored = 0;
    for (int i = 0; i < SchemeTable::Capacity; ++i) {
        stored += table.entry(i).isFree() ? 0 : 1;
    }
    return stored;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input input(data, size);
    const int operations = input.Byte() % 16;
    const QByteArray file = input.Rest().left(SchemeTable::FileBytes + 100);
    fuzz::Input ops(data, size);
    ops.Byte();

    SchemeTable table = SchemeTable::FromBytes(file);
    fuzz::Check(table.count() >= 0 && table.count() <= SchemeTable::Capacity);
    fuzz::Check(table.ToBytes().size() == SchemeTable::FileBytes);
    // What the program writes reads back to the same bytes.
    const QByteArray once = SchemeTable::FromBytes(table.ToBytes()).ToBytes();
    fuzz::Check(SchemeTable::FromBytes(once).ToBytes() == once);

    for (int i = 0; i < operations; ++i) {
        const int before = Stored(table);
        const int count = table.count();
        if (ops.Byte() % 3 == 0) {
            table.Delete(ops.Byte() % 52);
            fuzz::Check(Stored(table) >= before - 1);
            fuzz::Check(table.count() >= count - 1);
        } else {
            const QString name = ops.Units(ops.Byte() % 40);
            if (ColorScheme{SchemeTable::PaddedName(name)}.isFree()) {
                continue; // the naming dialog never lets a blank name through
            }
            const auto result = table.Store(name, {ops.Word(), ops.Word(), ops.Word(), ops.Word()},
                                            static_cast<std::int16_t>(ops.Byte() % 3),
                                            static_cast<std::int16_t>(ops.Byte() % 9));
            fuzz::Check(Stored(table) ==
                        before + (result == SchemeTable::StoreResult::Added ? 1 : 0));
        }
        fuzz::Check(table.count() >= 0 && table.count() <= SchemeTable::Capacity);
        fuzz::Check(table.ListedNames().size() == table.count());
    }
    return 0;
}
