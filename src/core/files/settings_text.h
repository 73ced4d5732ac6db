#pragma once

// The sections-and-keys text of the settings file, kept as the bytes of its lines so that
// every line the program does not write stays byte for byte as it was, its line end included.
//
//   [section]
//   key=value
//
// Sections and keys match without regard to letter case; text is in code page 932.
//
// Line ends: LF, CR LF and a lone CR each end a line (CR LF is one line end). A line the
// program writes (a key replaced or added, a section header added) ends as the file's first
// line does: with the first line end in the bytes read, whatever the lines after it use; with
// CR LF in a new file or one without any line end. A last line without a line end keeps
// having none, also when its key is replaced; when something is added after it, it first
// gets the file's line end.

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace tintlex {

class SettingsText {
public:
    /// The longest value read, in bytes: what a 1024-byte buffer with its final zero holds.
    static constexpr qsizetype MaxValueBytes = 1023;

    SettingsText() = default;
    explicit SettingsText(const QByteArray& bytes);

    /// The file's bytes.
    QByteArray bytes() const;

    /// The value of a key: blanks at both ends removed, then one pair of enclosing double or
    /// single quotes; at most 1023 bytes, ending at a zero character. Empty when missing.
    QString read(const QString& section, const QString& key) const;

    /// Writes a key: replaces its line where it stands, else adds it at the end of its
    /// section, else adds the section at the end of the text. A value is one line: anything
    /// from a line break on is not written. A value that reading would change (blanks at an
    /// end, one pair of enclosing quotes) is written inside double quotes, so it reads back
    /// as it was.
    void write(const QString& section, const QString& key, const QString& value);

    /// How many times the text of a line has been looked at: in reading the bytes, indexing a
    /// section's keys, finding a key or the end of a section, and giving the bytes. Each line
    /// is looked at a fixed number of times however many keys are read and written (a key
    /// found costs a few looks, not a pass over its section); tests bound the work by it.
    qsizetype linesLookedAt() const { return linesLookedAt_; }

private:
    // A line: its text, in the file's bytes where it was read or its own when written.
    enum class LineEnd : std::uint8_t { None, Lf, CrLf, Cr }; // None only for a last line
    struct Line {
        qsizetype begin = 0;      // in the bytes read, or the index in `written_`
        std::uint32_t length = 0; // of a line read
        LineEnd end = LineEnd::CrLf;
        bool written = false;
    };
    // Line numbers by key hash, the first line kept for each hash: one array sorted by hash
    // (a radix sort, which keeps lines of one hash in their order), so that a section of a
    // million keys is indexed in a few passes over memory, without a million allocations.
    class KeyIndex {
    public:
        struct Entry {
            std::uint32_t tag = 0; // what is kept of the hash
            std::int32_t line = -1;
        };
        static Entry make(std::size_t hash, qsizetype line);

        explicit KeyIndex(std::vector<Entry> entries); // in line order
        void add(std::size_t hash, qsizetype line);    // ignored when the hash is there
        qsizetype find(std::size_t hash) const;        // -1 when not there

    private:
        std::vector<Entry> entries_;
    };
    // A section line and the lines up to the next one; the lines before the first section
    // line make a block without a header, which no name finds.
    struct Block {
        bool hasHeader = false;
        Line header;
        std::vector<Line> lines;
        // Each key's first line in `lines`, by the hash of its case-folded name; built on first
        // use. Two names of one hash are told apart by reading the line.
        mutable std::optional<KeyIndex> keys;
    };

    QByteArrayView textOf(const Line& line) const;
    // The first block of the section, or -1.
    qsizetype findSection(const QString& section) const;
    // The key's line within the block, or -1.
    qsizetype findKey(const Block& block, const QString& key) const;
    // One past the block's last non-blank line.
    qsizetype sectionEnd(const Block& block) const;
    // The last line of the whole text gets its line end before anything follows it.
    void endLastLine();

    // The lines written: each its own text, kept for the text's life.
    qsizetype addWritten(const QByteArray& text);

    QByteArray source_;               // the bytes read
    LineEnd lineEnd_ = LineEnd::CrLf; // of the lines written: the first in the bytes read
    QList<QByteArray> written_;
    QList<Block> blocks_;
    QHash<QString, qsizetype> sections_;  // each section's first block, by case-folded name
    mutable qsizetype linesLookedAt_ = 0; // by TextOf
};

} // namespace tintlex
