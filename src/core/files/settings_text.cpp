#include "core/files/settings_text.h"

#include "core/text/codepage932.h"

#include <algorithm>
#include <optional>

namespace tintlex {
namespace {

bool IsSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool IsLineBreak(char c) {
    return c == '\n' || c == '\r';
}

// How many lines the bytes make at most: one for each line end (LF, CR LF or a lone CR), and
// one for any bytes after the last.
std::size_t LineCount(QByteArrayView bytes) {
    std::size_t ends = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n' ||
            (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'))) {
            ++ends;
        }
    }
    return ends + 1;
}

// Whether a line is a section line: "[" is its first character after blanks.
bool IsSectionLine(QByteArrayView line) {
    for (char c : line) {
        if (!IsSpace(c)) {
            return c == '[';
        }
    }
    return false;
}

bool IsBlankLine(QByteArrayView line) {
    return std::all_of(line.begin(), line.end(), IsSpace);
}

QByteArrayView Trimmed(QByteArrayView bytes) {
    while (!bytes.isEmpty() && IsSpace(bytes.front())) {
        bytes = bytes.sliced(1);
    }
    while (!bytes.isEmpty() && IsSpace(bytes.back())) {
        bytes.chop(1);
    }
    return bytes;
}

// Names match without regard to letter case: compared in their case-folded form.
QString Folded(const QString& name) {
    return name.toCaseFolded();
}

// The name of a section line "[name]", as names are matched.
QString SectionKey(QByteArrayView line) {
    const QByteArrayView trimmed = Trimmed(line);
    const qsizetype close = trimmed.indexOf(']');
    const QByteArrayView name = trimmed.sliced(1, (close < 0 ? trimmed.size() : close) - 1);
    return Folded(cp932::Decode(Trimmed(name)));
}

// The name of a key's line, as written (blanks around it removed), or nothing.
std::optional<QByteArrayView> KeyName(QByteArrayView line) {
    const qsizetype equals = line.indexOf('=');
    if (equals < 0) {
        return std::nullopt;
    }
    return Trimmed(line.first(equals));
}

// FNV-1a over UTF-16 code units.
constexpr std::size_t HashSeed = 14695981039346656037ull;
constexpr std::size_t HashPrime = 1099511628211ull;

std::size_t FoldedHash(QStringView folded) {
    std::size_t hash = HashSeed;
    for (QChar unit : folded) {
        hash = (hash ^ unit.unicode()) * HashPrime;
    }
    return hash;
}

// The hash of a key name in the file, as its case-folded text would give; printable ASCII
// (nearly every key) folds by itself, without decoding.
std::size_t KeyHash(QByteArrayView name) {
    if (!std::all_of(name.begin(), name.end(), [](char c) { return c >= ' ' && c <= '~'; })) {
        return FoldedHash(Folded(cp932::Decode(name)));
    }
    std::size_t hash = HashSeed;
    for (char c : name) {
        const char folded = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        hash = (hash ^ static_cast<unsigned char>(folded)) * HashPrime;
    }
    return hash;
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

SettingsText::SettingsText(const QByteArray& bytes) : source_(bytes) {
    // Every line first, in one array of the right size, then each section's share of it. One
    // walk over the bytes: a lone CR ends a line as LF and CR LF do.
    std::vector<Line> lines;
    lines.reserve(LineCount(bytes));
    const char* const data = bytes.constData();
    const qsizetype size = bytes.size();
    bool endFound = false;
    qsizetype start = 0;
    while (start < size) {
        const qsizetype stop = std::find_if(data + start, data + size, IsLineBreak) - data;
        Line line;
        line.begin = start;
        const qsizetype length = stop - start;
        if (stop == size) {
            line.end = LineEnd::None;
            start = size;
        } else if (data[stop] == '\r' && stop + 1 < size && data[stop + 1] == '\n') {
            line.end = LineEnd::CrLf;
            start = stop + 2;
        } else {
            line.end = data[stop] == '\r' ? LineEnd::Cr : LineEnd::Lf;
            start = stop + 1;
        }
        if (!endFound && line.end != LineEnd::None) {
            lineEnd_ = line.end; // the file's own, for the lines written
            endFound = true;
        }
        if (length > qsizetype(UINT32_MAX)) {
            line.begin = addWritten(bytes.mid(line.begin, length)); // kept whole, by itself
            line.written = true;
        } else {
            line.length = static_cast<std::uint32_t>(length);
        }
        lines.push_back(line);
    }
    std::size_t first = 0; // of the current block's lines
    const auto endBlock = [&](std::size_t end) {
        if (end > first) {
            if (blocks_.isEmpty()) {
                blocks_.append(Block{}); // lines before any section
            }
            blocks_.last().lines.assign(lines.begin() + std::ptrdiff_t(first),
                                        lines.begin() + std::ptrdiff_t(end));
        }
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const QByteArrayView text = textOf(lines[i]);
        if (IsSectionLine(text)) {
            endBlock(i);
            const QString name = SectionKey(text);
            sections_.insert(name, sections_.value(name, blocks_.size())); // the first one
            blocks_.append(Block{true, lines[i], {}, {}});
            first = i + 1;
        }
    }
    endBlock(lines.size());
}

namespace {

// What the index keeps of a hash: 32 bits that depend on all of its bits. Two names of one
// tag are told apart by reading their lines.
std::uint32_t Tag(std::size_t hash) {
    std::uint64_t x = hash;
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdull;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ull;
    x ^= x >> 33;
    return static_cast<std::uint32_t>(x >> 32);
}

} // namespace

SettingsText::KeyIndex::Entry SettingsText::KeyIndex::make(std::size_t hash, qsizetype line) {
    return {Tag(hash), static_cast<std::int32_t>(line)};
}

SettingsText::KeyIndex::KeyIndex(std::vector<Entry> entries) : entries_(std::move(entries)) {
    // Sorted stably, so that the first line of a tag leads: an ordinary sort for the few keys
    // of a usual section, a radix sort (least significant half first) for a mass of them.
    constexpr std::size_t radixFrom = 4096;
    if (entries_.size() < radixFrom) {
        std::stable_sort(entries_.begin(), entries_.end(),
                         [](const Entry& a, const Entry& b) { return a.tag < b.tag; });
        return;
    }
    std::vector<Entry> sorted(entries_.size());
    for (const int shift : {0, 16}) {
        std::vector<std::uint32_t> starts(65537, 0);
        for (const Entry& entry : entries_) {
            ++starts[((entry.tag >> shift) & 0xFFFF) + 1];
        }
        for (std::size_t i = 1; i < starts.size(); ++i) {
            starts[i] += starts[i - 1];
        }
        for (const Entry& entry : entries_) {
            sorted[starts[(entry.tag >> shift) & 0xFFFF]++] = entry;
        }
        entries_.swap(sorted);
    }
}

void SettingsText::KeyIndex::add(std::size_t hash, qsizetype line) {
    const Entry entry = make(hash, line);
    const auto at =
        std::lower_bound(entries_.begin(), entries_.end(), entry.tag,
                         [](const Entry& stored, std::uint32_t tag) { return stored.tag < tag; });
    if (at == entries_.end() || at->tag != entry.tag) {
        entries_.insert(at, entry);
    }
}

qsizetype SettingsText::KeyIndex::find(std::size_t hash) const {
    const std::uint32_t tag = Tag(hash);
    const auto at = std::lower_bound(
        entries_.begin(), entries_.end(), tag,
        [](const Entry& stored, std::uint32_t wanted) { return stored.tag < wanted; });
    return at != entries_.end() && at->tag == tag ? at->line : -1;
}

QByteArrayView SettingsText::textOf(const Line& line) const {
    ++linesLookedAt_;
    if (line.written) {
        return written_[line.begin];
    }
    return QByteArrayView(source_.constData() + line.begin, line.length);
}

qsizetype SettingsText::addWritten(const QByteArray& text) {
    written_.append(text);
    return written_.size() - 1;
}

QByteArray SettingsText::bytes() const {
    QByteArray out;
    out.reserve(source_.size() + 1024);
    const auto append = [&](const Line& line) {
        // A written line that ends in a lone CR, before an empty line that ends in LF, would read
        // back as one CR LF and lose that empty line: it ends in CR LF instead. (Lines read never
        // meet so: a CR before an LF was read as one CR LF.)
        if (line.end == LineEnd::Lf && line.length == 0 && !line.written && out.endsWith('\r')) {
            out += '\n';
        }
        out += textOf(line);
        switch (line.end) {
        case LineEnd::None:
            break;
        case LineEnd::Lf:
            out += '\n';
            break;
        case LineEnd::Cr:
            out += '\r';
            break;
        case LineEnd::CrLf:
            out += "\r\n";
            break;
        }
    };
    for (const Block& block : blocks_) {
        if (block.hasHeader) {
            append(block.header);
        }
        for (const Line& line : block.lines) {
            append(line);
        }
    }
    return out;
}

qsizetype SettingsText::findSection(const QString& section) const {
    return sections_.value(Folded(section), -1);
}

qsizetype SettingsText::findKey(const Block& block, const QString& key) const {
    if (!block.keys) {
        std::vector<KeyIndex::Entry> keys;
        keys.reserve(block.lines.size());
        for (qsizetype i = 0; i < qsizetype(block.lines.size()); ++i) {
            if (const auto name = KeyName(textOf(block.lines[std::size_t(i)]))) {
                keys.push_back(KeyIndex::make(KeyHash(*name), i));
            }
        }
        block.keys.emplace(std::move(keys)); // the first line of a key counts
    }
    const QString folded = Folded(key);
    const auto names = [&](qsizetype i) {
        const auto name = KeyName(textOf(block.lines[std::size_t(i)]));
        return name && Folded(cp932::Decode(*name)) == folded;
    };
    const qsizetype found = block.keys->find(FoldedHash(folded));
    if (found < 0) {
        return -1;
    }
    if (names(found)) {
        return found;
    }
    // Another name of the same hash came first: look the key up line by line.
    for (qsizetype i = 0; i < qsizetype(block.lines.size()); ++i) {
        if (names(i)) {
            return i;
        }
    }
    return -1;
}

qsizetype SettingsText::sectionEnd(const Block& block) const {
    for (std::size_t i = block.lines.size(); i > 0; --i) {
        if (!IsBlankLine(textOf(block.lines[i - 1]))) {
            return static_cast<qsizetype>(i);
        }
    }
    return 0;
}

void SettingsText::endLastLine() {
    if (blocks_.isEmpty()) {
        return;
    }
    Block& last = blocks_.last();
    Line& line = last.lines.empty() ? last.header : last.lines.back();
    if (line.end == LineEnd::None) {
        line.end = lineEnd_;
    }
}

QString SettingsText::read(const QString& section, const QString& key) const {
    const qsizetype sectionBlock = findSection(section);
    if (sectionBlock < 0) {
        return {};
    }
    const Block& block = blocks_[sectionBlock];
    const qsizetype keyLine = findKey(block, key);
    if (keyLine < 0) {
        return {};
    }
    const QByteArrayView text = textOf(block.lines[std::size_t(keyLine)]);
    QByteArray value = Trimmed(text.sliced(text.indexOf('=') + 1)).toByteArray();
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

void SettingsText::write(const QString& section, const QString& key, const QString& value) {
    // A plain scan: a regular expression matches nothing in text that is not valid UTF-16 (a
    // lone surrogate), and the line break would then split the file's line.
    const auto lineBreak = std::find_if(value.cbegin(), value.cend(),
                                        [](QChar c) { return c == u'\r' || c == u'\n'; });
    QByteArray encoded = cp932::Encode(QStringView(value).first(lineBreak - value.cbegin()));
    if (NeedsQuotes(encoded)) {
        encoded = '"' + encoded + '"';
    }
    Line entry;
    entry.begin = addWritten(cp932::Encode(key) + '=' + encoded);
    entry.written = true;
    entry.end = lineEnd_;
    const qsizetype sectionBlock = findSection(section);
    if (sectionBlock < 0) {
        endLastLine();
        sections_.insert(Folded(section), blocks_.size());
        Block block;
        block.hasHeader = true;
        block.header.begin = addWritten('[' + cp932::Encode(section) + ']');
        block.header.written = true;
        block.header.end = lineEnd_;
        block.lines.push_back(entry);
        block.keys.emplace(
            std::vector<KeyIndex::Entry>{KeyIndex::make(FoldedHash(Folded(key)), 0)});
        blocks_.append(std::move(block));
        return;
    }
    Block& block = blocks_[sectionBlock];
    if (const qsizetype keyLine = findKey(block, key); keyLine >= 0) {
        Line& line = block.lines[std::size_t(keyLine)];
        if (line.end == LineEnd::None) {
            entry.end = LineEnd::None; // the last line, and nothing follows it
        }
        line = entry;
        return;
    }
    const qsizetype at = sectionEnd(block);
    if (at == qsizetype(block.lines.size()) && sectionBlock == blocks_.size() - 1) {
        endLastLine();
    }
    // Only blank lines follow `at`: no key's line moves.
    block.lines.insert(block.lines.begin() + at, entry);
    block.keys->add(FoldedHash(Folded(key)), at);
}

} // namespace tintlex
