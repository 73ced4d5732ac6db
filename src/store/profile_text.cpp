#include "store/profile_text.h"

#include "platform/codepage932.h"

#include <QRegularExpression>
#include <optional>

namespace tintlex {
namespace {

const QByteArray LineEnd = QByteArrayLiteral("\r\n");

// The section named by a line "[name]", or nothing.
std::optional<QString> SectionName(const QByteArray& line) {
    const QByteArray trimmed = line.trimmed();
    if (!trimmed.startsWith('[')) {
        return std::nullopt;
    }
    const qsizetype close = trimmed.indexOf(']');
    const QByteArray name = trimmed.mid(1, close < 0 ? -1 : close - 1);
    return cp932::Decode(name.trimmed());
}

bool SameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

ProfileText::ProfileText(const QByteArray& bytes) {
    qsizetype start = 0;
    while (start < bytes.size()) {
        const qsizetype newline = bytes.indexOf('\n', start);
        if (newline < 0) {
            lines_.append({bytes.mid(start), {}});
            break;
        }
        const bool crlf = newline > start && bytes[newline - 1] == '\r';
        const qsizetype textEnd = crlf ? newline - 1 : newline;
        lines_.append({bytes.mid(start, textEnd - start), crlf ? LineEnd : QByteArray("\n")});
        start = newline + 1;
    }
}

QByteArray ProfileText::bytes() const {
    QByteArray out;
    for (const Line& line : lines_) {
        out += line.text;
        out += line.end;
    }
    return out;
}

qsizetype ProfileText::FindSection(const QString& section) const {
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        const auto name = SectionName(lines_[i].text);
        if (name && SameName(*name, section)) {
            return i;
        }
    }
    return -1;
}

qsizetype ProfileText::FindKey(qsizetype sectionLine, const QString& key) const {
    for (qsizetype i = sectionLine + 1; i < lines_.size(); ++i) {
        const QByteArray& text = lines_[i].text;
        if (SectionName(text)) {
            break;
        }
        const qsizetype equals = text.indexOf('=');
        if (equals >= 0 && SameName(cp932::Decode(text.left(equals).trimmed()), key)) {
            return i;
        }
    }
    return -1;
}

qsizetype ProfileText::SectionEnd(qsizetype sectionLine) const {
    qsizetype end = sectionLine + 1;
    for (qsizetype i = sectionLine + 1; i < lines_.size(); ++i) {
        if (SectionName(lines_[i].text)) {
            break;
        }
        if (!lines_[i].text.trimmed().isEmpty()) {
            end = i + 1;
        }
    }
    return end;
}

void ProfileText::Insert(qsizetype at, const QByteArray& text) {
    // A last line without its line end gets one before anything follows it.
    if (at > 0 && at == lines_.size() && lines_.last().end.isEmpty()) {
        lines_.last().end = LineEnd;
    }
    lines_.insert(at, {text, LineEnd});
}

QString ProfileText::Read(const QString& section, const QString& key) const {
    const qsizetype sectionLine = FindSection(section);
    if (sectionLine < 0) {
        return {};
    }
    const qsizetype keyLine = FindKey(sectionLine, key);
    if (keyLine < 0) {
        return {};
    }
    const QByteArray& text = lines_[keyLine].text;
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
    const QByteArray entry = cp932::Encode(key) + '=' + cp932::Encode(oneLine);
    const qsizetype sectionLine = FindSection(section);
    if (sectionLine < 0) {
        Insert(lines_.size(), '[' + cp932::Encode(section) + ']');
        Insert(lines_.size(), entry);
        return;
    }
    if (const qsizetype keyLine = FindKey(sectionLine, key); keyLine >= 0) {
        lines_[keyLine].text = entry;
        return;
    }
    Insert(SectionEnd(sectionLine), entry);
}

} // namespace tintlex
