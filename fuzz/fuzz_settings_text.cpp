// The settings text: reading any file, writing a key, reading it back; every other line stays.

#include "core/files/settings_record.h"
#include "core/files/settings_text.h"
#include "fuzz_input.h"

#include <QList>
#include <algorithm>

using namespace tintlex;

namespace {

// The lines of a text as the settings file has them: ended by LF, CR LF or a lone CR; a last
// line without its line end keeps all its bytes.
QList<QByteArray> Lines(const QByteArray& bytes) {
    QList<QByteArray> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\n' && bytes[i] != '\r') {
            continue;
        }
        lines.append(bytes.mid(start, i - start));
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            ++i;
        }
        start = i + 1;
    }
    if (start < bytes.size()) {
        lines.append(bytes.mid(start));
    }
    return lines;
}

QString Name(fuzz::Input& input) {
    QString name;
    const int length = 1 + input.byte() % 8;
    for (int i = 0; i < length; ++i) {
        name += QChar(u'a' + input.byte() % 26);
    }
    return name;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input input(data, size);
    const QString section = Name(input);
    const QString key = Name(input);
    // A value that reads back as written: no blanks at its ends, no enclosing quotes.
    QString value = input.ascii(input.byte()).trimmed();
    while (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
           value.back() == value.front()) {
        value = value.mid(1).trimmed();
    }
    const QByteArray before = input.rest();

    SettingsText settingsText(before);
    (void)ReadSettings(settingsText); // any file reads without harm
    settingsText.write(section, key, value);
    const QByteArray after = settingsText.bytes();
    fuzz::Check(SettingsText(after).read(section, key) == value);

    // Every other line stays where it was: the new text is the old one with one line
    // replaced in place, or with the key (and its section) inserted at one place.
    const QList<QByteArray> old = Lines(before);
    const QList<QByteArray> now = Lines(after);
    qsizetype first = 0;
    while (first < old.size() && first < now.size() && old[first] == now[first]) {
        ++first;
    }
    const auto sameFrom = [&](qsizetype inOld, qsizetype inNow) {
        return old.size() - inOld == now.size() - inNow &&
               std::equal(old.begin() + inOld, old.end(), now.begin() + inNow);
    };
    const bool replaced =
        first < old.size() && first < now.size() && sameFrom(first + 1, first + 1);
    const bool inserted = sameFrom(first, first + (now.size() - old.size())) &&
                          now.size() - old.size() >= 1 && now.size() - old.size() <= 2;
    fuzz::Check(replaced || inserted || old == now);
    return 0;
}
