#pragma once

// The schemes of colour stops: up to 50 named gradients of 2 to 16 stops with a background and
// a pattern, kept in name order as the designed schemes are, and their text file.
//
// The file is UTF-8 text, one line each, every line ending in a line feed. The first line names
// the file and its version; then one scheme a line, four fields separated by tabs: the name,
// the background as RRGGBB, the pattern (0 red-green-blue, 1 hue down, 2 hue up) and the stops
// as --stops takes them (StopsFromText); the program writes them as StopsText does:
//
//     tintlex stop schemes 1
//     sunset	000000	0	FF0000@0,FFA500@40,1E90FF@100
//     mine	000000	0	FF0000,0000FF
//
// A line read is written back byte for byte until its scheme is saved again. A line that does
// not read as a scheme (a bad colour, too few or too many stops, a position beyond 0 to 100, a
// pattern out of range, another number of fields, a name the table would change, a name listed
// already, a 51st scheme) is kept byte for byte and written back after the schemes, so that
// nothing a hand edit or a later version put there is lost; it is not listed. Deleting a scheme
// deletes the lines of its name kept as duplicates too, and a line kept for want of room is
// read into the room a delete makes: the table is always what its file reads back as.

#include "core/color/color.h"
#include "core/gradient/color_stops.h"
#include "core/gradient/segment.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace tintlex {

struct StopScheme {
    QString name; // padded with spaces, or cut, to StopSchemeTable::NameLength
    Color background;
    std::vector<ColorStop> stops;
    SegmentMode pattern = RgbLinear;
    friend bool operator==(const StopScheme&, const StopScheme&) = default;
};

class StopSchemeTable {
public:
    static constexpr int Capacity = 50;
    static constexpr int NameLength = 30;
    /// The file's first line, without its line feed.
    static constexpr char FirstLine[] = "tintlex stop schemes 1";

    enum class StoreResult { Added, Replaced, Full };

    /// An empty table.
    StopSchemeTable() = default;
    /// The table a file holds (an empty file holds none); nothing when the file's first line is
    /// not ours, a file the program must not write over.
    static std::optional<StopSchemeTable> fromBytes(const QByteArray& bytes);
    /// The file: the first line, the schemes in name order, then the lines kept as they were.
    QByteArray toBytes() const;

    int count() const { return static_cast<int>(entries_.size()); }
    const StopScheme& entry(int i) const { return entries_[static_cast<std::size_t>(i)]; }
    /// The place of the scheme stored under `name` (compared as paddedName gives it), or -1.
    int indexOf(const QString& name) const;
    /// The lines of the file that did not read, without their line feeds.
    const std::vector<QByteArray>& keptLines() const { return kept_; }

    /// A name as a scheme keeps it: tabs and line breaks made spaces, a lone surrogate the
    /// replacement character, cut to 30 UTF-16 units (never inside a character) and padded
    /// with spaces to 30.
    static QString paddedName(const QString& name);

    /// Saves under `name`: replaces the scheme of that exact name where it stands, or adds a
    /// new one in name order. Full, with nothing changed, when 50 are stored. The stops are
    /// FewestStops to MostStops at rising positions; they are kept as the file gives them
    /// back (positions to ten significant digits).
    StoreResult store(const QString& name, Color background, const std::vector<ColorStop>& stops,
                      SegmentMode pattern);

    /// Removes entry i, the others keeping their order, with every kept line that reads as a
    /// scheme of its name; then the first kept line that reads as a scheme of a new name takes
    /// the place made, as reading the file written would take it.
    void remove(int i);

    /// The names of the schemes, spaces at both ends removed.
    QStringList listedNames() const;

private:
    /// Reads a line into the table when it holds a scheme of a new name and there is room.
    bool take(const QByteArray& line);

    std::vector<StopScheme> entries_; // in name order, comparing UTF-16 code units
    std::vector<QByteArray> lines_;   // each entry's line as read, null once stored again
    std::vector<QByteArray> kept_;    // lines that did not read, in the file's order
};

} // namespace tintlex
