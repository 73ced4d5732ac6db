#include "core/files/stop_scheme_file.h"

#include "core/files/scheme_table.h"

#include <QStringDecoder>
#include <algorithm>

namespace tintlex {
namespace {

constexpr char16_t FieldSeparator = u'\t';
constexpr int FieldCount = 4;

bool BreaksTheLine(QChar c) {
    switch (c.unicode()) {
    case u'\t':
    case u'\n':
    case u'\v':
    case u'\f':
    case u'\r':
    case 0x85:   // next line
    case 0x2028: // line separator
    case 0x2029: // paragraph separator
        return true;
    default:
        return false;
    }
}

// A name as a line writes it: without the spaces that pad it.
QString WrittenName(const QString& padded) {
    qsizetype nameEnd = padded.size();
    while (nameEnd > 0 && padded[nameEnd - 1] == u' ') {
        --nameEnd;
    }
    return padded.left(nameEnd);
}

// The line a scheme is written as, without its line feed: the name without the spaces that
// pad it, then the other fields.
QByteArray LineOf(const StopScheme& scheme) {
    QString line = WrittenName(scheme.name);
    line += FieldSeparator;
    line += HashHexRgb(scheme.background).mid(1);
    line += FieldSeparator;
    line += QString::number(scheme.pattern);
    line += FieldSeparator;
    line += StopsText(scheme.stops);
    return line.toUtf8();
}

// The scheme a line holds: a name exactly as a scheme keeps it, the background as the colour
// options read it (six hexadecimal digits), the pattern 0, 1 or 2, and the stops as --stops
// reads them (positions may be left out, spelt otherwise or out of order, as CSS fills them).
// Any other line is kept as it is.
std::optional<StopScheme> SchemeOfLine(const QByteArray& line) {
    // A name may begin with U+FEFF: kept, not taken for a byte order mark.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless |
                                                     QStringConverter::Flag::ConvertInitialBom);
    const QString text = decoder(line);
    if (decoder.hasError() || std::any_of(text.begin(), text.end(), [](QChar c) {
            return c != FieldSeparator && BreaksTheLine(c);
        })) {
        return std::nullopt;
    }
    const QStringList fields = text.split(FieldSeparator);
    if (fields.size() != FieldCount || NameWithoutPadding(fields[0]).isEmpty()) {
        return std::nullopt;
    }
    const std::optional<Color> background = ColorFromSixHexDigits(fields[1]);
    if (!background) {
        return std::nullopt;
    }
    const int pattern = fields[2].size() == 1 ? fields[2][0].unicode() - u'0' : -1;
    if (pattern < RgbLinear || pattern > HueUp) {
        return std::nullopt;
    }
    QString error;
    std::vector<ColorStop> stops = StopsFromText(fields[3], &error);
    if (stops.empty()) {
        return std::nullopt;
    }
    StopScheme scheme{StopSchemeTable::paddedName(fields[0]), *background, std::move(stops),
                      static_cast<SegmentMode>(pattern)};
    // A name the table would cut, pad or change is not the line's own.
    if (WrittenName(scheme.name) != fields[0]) {
        return std::nullopt;
    }
    return scheme;
}

bool NameBefore(const StopScheme& a, const StopScheme& b) {
    return a.name < b.name;
}

} // namespace

QString StopSchemeTable::paddedName(const QString& name) {
    QString kept = name.left(NameLength);
    if (!kept.isEmpty() && kept.back().isHighSurrogate() && name.size() > NameLength &&
        name[NameLength].isLowSurrogate()) {
        kept.chop(1); // not half a character
    }
    for (qsizetype i = 0; i < kept.size(); ++i) {
        QChar& c = kept[i];
        if (BreaksTheLine(c)) {
            c = u' ';
        } else if (c.isHighSurrogate() && i + 1 < kept.size() && kept[i + 1].isLowSurrogate()) {
            ++i; // a character of two units
        } else if (c.isSurrogate()) {
            c = QChar::ReplacementCharacter; // as the file's UTF-8 gives it back
        }
    }
    return kept.leftJustified(NameLength, u' ');
}

std::optional<StopSchemeTable> StopSchemeTable::fromBytes(const QByteArray& bytes) {
    StopSchemeTable table;
    if (bytes.isEmpty()) {
        return table;
    }
    QList<QByteArray> lines = bytes.split('\n');
    if (bytes.endsWith('\n')) {
        lines.removeLast(); // what follows the last line feed
    }
    if (lines.front() != FirstLine) {
        return std::nullopt;
    }
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (!table.take(lines[i])) {
            table.kept_.push_back(lines[i]);
        }
    }
    return table;
}

bool StopSchemeTable::take(const QByteArray& line) {
    std::optional<StopScheme> scheme = SchemeOfLine(line);
    if (!scheme || count() == Capacity || indexOf(scheme->name) >= 0) {
        return false;
    }
    const auto at = std::upper_bound(entries_.begin(), entries_.end(), *scheme, NameBefore);
    lines_.insert(lines_.begin() + (at - entries_.begin()), line);
    entries_.insert(at, std::move(*scheme));
    return true;
}

QByteArray StopSchemeTable::toBytes() const {
    QByteArray bytes = FirstLine;
    bytes += '\n';
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        bytes += lines_[i].isNull() ? LineOf(entries_[i]) : lines_[i];
        bytes += '\n';
    }
    for (const QByteArray& line : kept_) {
        bytes += line;
        bytes += '\n';
    }
    return bytes;
}

int StopSchemeTable::indexOf(const QString& name) const {
    const QString padded = paddedName(name);
    const auto found = std::find_if(entries_.begin(), entries_.end(),
                                    [&](const StopScheme& entry) { return entry.name == padded; });
    return found == entries_.end() ? -1 : static_cast<int>(found - entries_.begin());
}

StopSchemeTable::StoreResult StopSchemeTable::store(const QString& name, Color background,
                                                    const std::vector<ColorStop>& stops,
                                                    SegmentMode pattern) {
    // The stops as reading the file gives them back, so that what is stored is what the next
    // start lists.
    QString error;
    std::vector<ColorStop> written = StopsFromText(StopsText(stops), &error);
    Q_ASSERT_X(!written.empty(), "StopSchemeTable::store", qPrintable(error));
    if (written.empty()) {
        written = stops;
    }
    StopScheme scheme{paddedName(name), background, std::move(written), pattern};
    const int named = indexOf(scheme.name);
    if (named >= 0) {
        entries_[static_cast<std::size_t>(named)] = std::move(scheme);
        lines_[static_cast<std::size_t>(named)] = QByteArray();
        return StoreResult::Replaced;
    }
    if (count() == Capacity) {
        return StoreResult::Full;
    }
    const auto at = std::upper_bound(entries_.begin(), entries_.end(), scheme, NameBefore);
    lines_.insert(lines_.begin() + (at - entries_.begin()), QByteArray());
    entries_.insert(at, std::move(scheme));
    return StoreResult::Added;
}

void StopSchemeTable::remove(int i) {
    if (i < 0 || i >= count()) {
        return;
    }
    const QString name = entries_[static_cast<std::size_t>(i)].name;
    entries_.erase(entries_.begin() + i);
    lines_.erase(lines_.begin() + i);
    // The name goes from the file: a later line of the same name, kept as a duplicate, would
    // otherwise be read in its place.
    std::erase_if(kept_, [&name](const QByteArray& line) {
        const std::optional<StopScheme> scheme = SchemeOfLine(line);
        return scheme && scheme->name == name;
    });
    // A line kept for want of room is read into the place made, as the file will be read, so
    // that the table is what its file gives back.
    for (auto line = kept_.begin(); line != kept_.end() && count() < Capacity;) {
        line = take(*line) ? kept_.erase(line) : line + 1;
    }
}

QStringList StopSchemeTable::listedNames() const {
    QStringList names;
    for (const StopScheme& scheme : entries_) {
        names << NameWithoutPadding(scheme.name);
    }
    return names;
}

} // namespace tintlex
