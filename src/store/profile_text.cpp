#include "store/profile_text.h"

#include "platform/codepage932.h"

#include <QRegularExpression>
#include <algorithm>
#include <optional>

namespace tintlex {
namespace {

const QByteArray LineEnd = QByteArrayLiteral("\r\n");

bool IsSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Whether a line is a section line: "[" is its first character after blanks.
bool IsSectionLine(const QByteArray& line) {
    for (char c : line) {
        if (!IsSpace(c)) {
            return c == '[';
        }
    }
    return false;
}

bool IsBlankLine(const QByteArray& line) {
    return std::all_of(line.begin(), line.end(), IsSpace);
}

// The name of a section line "[name]", as names are matched.
QString SectionKey(const QByteArray& line) {
    const QByteArray trimmed = line.trimmed();
    const qsizetype close = trimmed.indexOf(']');
    const QByteArray name = trimmed.mid(1, close < 0 ? -1 : close - 1);
    return cp932::Decode(name.trimmed()).toCaseFolded();
}

// Names match without regard to letter case: compared in their case-folded form.
QString Folded(const QString& name) {
    return name.toCaseFolded();
}

// A value that reading would change: blanks at an end (reading removes them) or one pair of
// enclosing quotes (reading removes those too).
bool NeedsQuotes(const QByteArray& value) {
    if (value.isEmpty()) {
        return false;
    }
    if (IsSpace(value.front()) || IsSpace(value.back())) {
        return true;
    }
    return value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
           value.back() == value.front();
}

} // namespace

ProfileText::ProfileText(const QByteArray& bytes) {
    qsizetype start = 0;
    while (start < bytes.size()) {
        const qsizetype newline = bytes.indexOf('\n', start);
        Line line;
        if (newline < 0) {
            line.text = bytes.mid(start);
            start = bytes.size();
        } else {
            const bool crlf = newline > start && bytes[newline - 1] == '\r';
            const qsizetype textEnd = crlf ? newline - 1 : newline;
            line = {bytes.mid(start, textEnd - start), crlf ? LineEnd : QByteArray("\n")};
            start = newline + 1;
        }
        if (IsSectionLine(line.text)) {
            const QString name = SectionKey(line.text);
            sections_.insert(name, sections_.value(name, blocks_.size())); // the first one
            blocks_.append(Block{true, std::move(line), {}, {}});
        } else {
            if (blocks_.isEmpty()) {
                blocks_.append(Block{}); // lines before any section
            }
            blocks_.last().lines.append(std::move(line));
        }
    }
}

QByteArray ProfileText::bytes() const {
    qsizetype size = 0;
    for (const Block& block : blocks_) {
        size += block.header.text.size() + block.header.end.size();
        for (const Line& line : block.lines) {
            size += line.text.size() + line.end.size();
        }
    }
    QByteArray out;
    out.reserve(size);
    for (const Block& block : blocks_) {
        out += block.header.text;
        out += block.header.end;
        for (const Line& line : block.lines) {
            out += line.text;
            out += line.end;
        }
    }
    return out;
}

qsizetype ProfileText::FindSection(const QString& section) const {
    return sections_.value(Folded(section), -1);
}

qsizetype ProfileText::FindKey(const Block& block, const QString& key) const {
    if (!block.keys) {
        QHash<QString, qsizetype> keys;
        for (qsizetype i = 0; i < block.lines.size(); ++i) {
            const QByteArray& text = block.lines[i].text;
            const qsizetype equals = text.indexOf('=');
            if (equals >= 0) {
                const QString name = Folded(cp932::Decode(text.left(equals).trimmed()));
                keys.insert(name, keys.value(name, i)); // the first line of a key counts
            }
        }
        block.keys = std::move(keys);
    }
    return block.keys->value(Folded(key), -1);
}

qsizetype ProfileText::SectionEnd(const Block& block) {
    for (qsizetype i = block.lines.size(); i > 0; --i) {
        if (!IsBlankLine(block.lines[i - 1].text)) {
            return i;
        }
    }
    return 0;
}

void ProfileText::EndLastLine() {
    if (blocks_.isEmpty()) {
        return;
    }
    Block& last = blocks_.last();
    Line& line = last.lines.isEmpty() ? last.header : last.lines.last();
    if (line.end.isEmpty()) {
        line.end = LineEnd;
    }
}

QString ProfileText::Read(const QString& section, const QString& key) const {
    const qsizetype sectionBlock = FindSection(section);
    if (sectionBlock < 0) {
        return {};
    }
    const Block& block = blocks_[sectionBlock];
    const qsizetype keyLine = FindKey(block, key);
    if (keyLine < 0) {
        return {};
    }
    const QByteArray& text = block.lines[keyLine].text;
    QByteArray value = text.mid(text.indexOf('=') + 1).trimmed();
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        value = value.mid(1, value.size() - 2);
    }
    value = cp932::CutBetweenCharacters(value, MaxValueBytes);
    if (const qsizetype zero = value.indexOf('\0'); zero >= 0) {
        value.truncate(zero);
    }
    return cp932::Decode(value);
}

void ProfileText::Write(const QString& section, const QString& key, const QString& value) {
    QString oneLine = value;
    if (const qsizetype lineBreak = oneLine.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
        lineBreak >= 0) {
        oneLine.truncate(lineBreak);
    }
    QByteArray encoded = cp932::Encode(oneLine);
    if (NeedsQuotes(encoded)) {
        encoded = '"' + encoded + '"';
    }
    const QByteArray entry = cp932::Encode(key) + '=' + encoded;
    const qsizetype sectionBlock = FindSection(section);
    if (sectionBlock < 0) {
        EndLastLine();
        sections_.insert(Folded(section), blocks_.size());
        blocks_.append(Block{true, {'[' + cp932::Encode(section) + ']', LineEnd}, {}, {}});
        Block& block = blocks_.last();
        block.lines.append({entry, LineEnd});
        block.keys = QHash<QString, qsizetype>{{Folded(key), 0}};
        return;
    }
    Block& block = blocks_[sectionBlock];
    if (const qsizetype keyLine = FindKey(block, key); keyLine >= 0) {
        block.lines[keyLine].text = entry;
        return;
    }
    const qsizetype at = SectionEnd(block);
    if (at == block.lines.size() && sectionBlock == blocks_.size() - 1) {
        EndLastLine();
    }
    // Only blank lines follow `at`: no key's line moves.
    block.lines.insert(at, {entry, LineEnd});
    block.keys->insert(Folded(key), at);
}

} // namespace tintlex
