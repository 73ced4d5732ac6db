#pragma once

// The sections-and-keys text of the settings file, kept as the bytes of its lines so that
// every line the program does not write stays byte for byte as it was.
//
//   [section]
//   key=value
//
// Sections and keys match without regard to letter case; text is in code page 932.

#include <QByteArray>
#include <QList>
#include <QString>

namespace tintlex {

class ProfileText {
public:
    /// The longest value read, in bytes: what a 1024-byte buffer with its final zero holds.
    static constexpr qsizetype MaxValueBytes = 1023;

    ProfileText() = default;
    explicit ProfileText(const QByteArray& bytes);

    /// The file's bytes.
    QByteArray bytes() const;

    /// The value of a key: blanks at both ends removed, then one pair of enclosing double or
    /// single quotes; at most 1023 bytes, ending at a zero character. Empty when missing.
    QString Read(const QString& section, const QString& key) const;

    /// Writes a key: replaces its line where it stands, else adds it at the end of its
    /// section, else adds the section at the end of the text. A value is one line: anything
    /// from a line break on is not written.
    void Write(const QString& section, const QString& key, const QString& value);

private:
    struct Line {
        QByteArray text;
        QByteArray end; // "\r\n", "\n" or nothing for a last line without one
    };

    // Index of the section line, or -1.
    qsizetype FindSection(const QString& section) const;
    // Index of the key's line within the section starting after `sectionLine`, or -1.
    qsizetype FindKey(qsizetype sectionLine, const QString& key) const;
    // Index one past the section's last non-blank line.
    qsizetype SectionEnd(qsizetype sectionLine) const;
    void Insert(qsizetype at, const QByteArray& text);

    QList<Line> lines_;
};

} // namespace tintlex
