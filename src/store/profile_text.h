#pragma once

// The sections-and-keys text of the settings file, kept as the bytes of its lines so that
// every line the program does not write stays byte for byte as it was.
//
//   [section]
//   key=value
//
// Sections and keys match without regard to letter case; text is in code page 932.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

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
    /// from a line break on is not written. A value that reading would change (blanks at an
    /// end, one pair of enclosing quotes) is written inside double quotes, so it reads back
    /// as it was.
    void Write(const QString& section, const QString& key, const QString& value);

private:
    struct Line {
        QByteArray text;
        QByteArray end; // "\r\n", "\n" or nothing for a last line without one
    };
    // A section line and the lines up to the next one; the lines before the first section
    // line make a block without a header, which no name finds.
    struct Block {
        bool hasHeader = false;
        Line header;
        QList<Line> lines;
        // Each key's first line in `lines`, by its case-folded name; built on first use.
        mutable std::optional<QHash<QString, qsizetype>> keys;
    };

    // The first block of the section, or -1.
    qsizetype FindSection(const QString& section) const;
    // The key's line within the block, or -1.
    qsizetype FindKey(const Block& block, const QString& key) const;
    // One past the block's last non-blank line.
    static qsizetype SectionEnd(const Block& block);
    // The last line of the whole text gets its line end before anything follows it.
    void EndLastLine();

    QList<Block> blocks_;
    QHash<QString, qsizetype> sections_; // each section's first block, by case-folded name
};

} // namespace tintlex
