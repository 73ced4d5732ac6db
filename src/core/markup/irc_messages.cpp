#include "core/markup/irc_messages.h"

#include <QTextBoundaryFinder>
#include <algorithm>
#include <array>
#include <optional>

namespace tintlex {
namespace {

// The formatting toggles: bold, italic, underline, strike-through, reverse, monospace.
constexpr std::array<char16_t, 6> ToggleCodes = {0x02, 0x1D, 0x1F, 0x1E, 0x16, 0x11};
constexpr char16_t ColorCode = 0x03;
constexpr char16_t HexColorCode = 0x04;
constexpr char16_t ResetCode = 0x0F;

bool IsToggle(char16_t unit) {
    return std::find(ToggleCodes.begin(), ToggleCodes.end(), unit) != ToggleCodes.end();
}

// The formatting in force at a place of a message.
struct Formatting {
    std::array<bool, ToggleCodes.size()> on{};
    QStringView color; // the colour code that set the colour, as written in the line; empty
                       // for none
};

// How many of `line`'s units from `i` on are `count` digits at most that `digit` takes.
qsizetype DigitsAt(QStringView line, qsizetype i, qsizetype count, bool hex) {
    qsizetype taken = 0;
    while (taken < count && i + taken < line.size()) {
        const char16_t unit = line[i + taken].unicode();
        const bool digit =
            (unit >= u'0' && unit <= u'9') ||
            (hex && ((unit >= u'a' && unit <= u'f') || (unit >= u'A' && unit <= u'F')));
        if (!digit) {
            break;
        }
        ++taken;
    }
    return taken;
}

// The length of the formatting code at `i`, as clients read it; 0 where text stands. A colour
// code takes one or two digits (six hexadecimal ones after ^D), and a comma with as many after
// them for the background.
qsizetype CodeLength(QStringView line, qsizetype i) {
    const char16_t unit = line[i].unicode();
    if (IsToggle(unit) || unit == ResetCode) {
        return 1;
    }
    if (unit != ColorCode && unit != HexColorCode) {
        return 0;
    }
    const bool hex = unit == HexColorCode;
    const qsizetype most = hex ? 6 : 2;
    const auto digits = [&](qsizetype at) {
        const qsizetype taken = DigitsAt(line, at, most, hex);
        return hex && taken < most ? 0 : taken;
    };
    qsizetype length = 1;
    const qsizetype foreground = digits(length + i);
    if (foreground == 0) {
        return length;
    }
    length += foreground;
    if (i + length < line.size() && line[i + length] == u',') {
        const qsizetype background = digits(i + length + 1);
        if (background > 0) {
            length += 1 + background;
        }
    }
    return length;
}

void Apply(Formatting& formatting, QStringView code) {
    const char16_t unit = code[0].unicode();
    if (unit == ResetCode) {
        formatting = {};
        return;
    }
    if (unit == ColorCode || unit == HexColorCode) {
        formatting.color = code.size() > 1 ? code : QStringView();
        return;
    }
    const auto at = static_cast<std::size_t>(
        std::find(ToggleCodes.begin(), ToggleCodes.end(), unit) - ToggleCodes.begin());
    formatting.on[at] = !formatting.on[at];
}

// A character with the codes before it: what a cut never parts. Both are parts of the line,
// which outlives its units.
struct Unit {
    QStringView piece; // the codes and the character
    QStringView text;  // the character
    Formatting before; // in force before its codes
    bool setsColor = false;
    bool resets = false;
};

// The codes that open a message in the formatting in force before `unit`, less what the
// unit's own codes state again.
QString Reopened(const Unit& unit) {
    QString codes;
    if (unit.resets) {
        return codes;
    }
    for (std::size_t k = 0; k < ToggleCodes.size(); ++k) {
        if (unit.before.on[k]) {
            codes += QChar(ToggleCodes[k]);
        }
    }
    if (!unit.setsColor) {
        codes += unit.before.color;
    }
    return codes;
}

bool IsBlank(QStringView text) {
    return std::all_of(text.begin(), text.end(), [](QChar unit) { return unit.isSpace(); });
}

// Hands each character of the line with the codes before it to `take`, in order; the codes at
// the line's end go with the last character.
template <class Take> void ForEachUnit(QStringView line, Take take) {
    Formatting state;
    qsizetype pieceStart = 0; // where the next unit's codes begin
    Unit next{{}, {}, state, false, false};
    std::optional<Unit> held; // the last character, kept for codes at the end
    const auto character = [&](qsizetype start, qsizetype stop) {
        next.piece = line.sliced(pieceStart, stop - pieceStart);
        next.text = line.sliced(start, stop - start);
        if (held) {
            take(*held);
        }
        held = next;
        next = Unit{{}, {}, state, false, false};
        pieceStart = stop;
    };
    qsizetype i = 0;
    while (i < line.size()) {
        const qsizetype code = CodeLength(line, i);
        if (code > 0) {
            const QStringView codeText = line.sliced(i, code);
            next.setsColor =
                next.setsColor || codeText[0] == ColorCode || codeText[0] == HexColorCode;
            next.resets = next.resets || codeText[0] == ResetCode;
            Apply(state, codeText);
            i += code;
            continue;
        }
        qsizetype end = i + 1;
        bool plain = line[i].unicode() < 0x300; // no unit that joins a grapheme with another
        while (end < line.size() && CodeLength(line, end) == 0) {
            plain = plain && line[end].unicode() < 0x300;
            ++end;
        }
        // Text between codes is the writer's characters: where it is of one unit, or of
        // units below U+0300 (none combines with its neighbour, nor is a CR before its line
        // feed here), each unit is a character of its own.
        if (end == i + 1 || plain) {
            for (qsizetype unit = i; unit < end; ++unit) {
                character(unit, unit + 1);
            }
            i = end;
            continue;
        }
        const QStringView text = line.sliced(i, end - i);
        QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text.data(), int(text.size()));
        qsizetype start = 0;
        while (start < text.size()) {
            qsizetype stop = graphemes.toNextBoundary();
            if (stop <= start) {
                stop = text.size();
            }
            character(i + start, i + stop);
            start = stop;
        }
        i = end;
    }
    const QStringView codesAtTheEnd = line.sliced(pieceStart);
    if (held) {
        held->piece = QStringView(held->piece.data(), held->piece.size() + codesAtTheEnd.size());
        take(*held);
    } else if (!codesAtTheEnd.isEmpty()) {
        next.piece = codesAtTheEnd;
        take(next);
    }
}

// Hands each message of the line to `message`, in order (IrcMessages).
template <class Message> void ForEachMessage(QStringView line, qsizetype limit, Message message) {
    if (Utf8Bytes(line) <= limit) {
        message(line);
        return;
    }
    std::vector<Unit> held; // the message being filled
    bool first = true;      // it is the line's first: nothing to state again
    qsizetype bytes = 0;
    const auto written = [&](std::size_t count) {
        QString text = first || count == 0 ? QString() : Reopened(held.front());
        for (std::size_t k = 0; k < count; ++k) {
            text += held[k].piece;
        }
        return text;
    };
    ForEachUnit(line, [&](const Unit& unit) {
        const qsizetype size = Utf8Bytes(unit.piece);
        if (!held.empty() && bytes + size > limit) {
            // Servers drop the blanks at a message's end: they open the next one instead.
            std::size_t cut = held.size();
            while (cut > 1 && IsBlank(held[cut - 1].text)) {
                --cut;
            }
            message(written(cut));
            first = false;
            held.erase(held.begin(), held.begin() + static_cast<std::ptrdiff_t>(cut));
            bytes = Utf8Bytes(written(held.size()));
        }
        if (held.empty() && !first) {
            bytes = Utf8Bytes(Reopened(unit));
        }
        held.push_back(unit);
        bytes += size;
    });
    if (!held.empty()) {
        message(written(held.size()));
    }
}

// SplitIrcLines, each piece of the result handed to `put`; the bytes of the longest message.
template <class Put> qsizetype SplitLines(QStringView written, qsizetype limit, Put put) {
    qsizetype most = 0;
    qsizetype start = 0;
    while (start < written.size()) {
        const qsizetype newline = written.indexOf(u'\n', start);
        const qsizetype end = newline < 0 ? written.size() : newline;
        const qsizetype textEnd =
            newline >= 0 && end > start && written[end - 1] == u'\r' ? end - 1 : end;
        const QStringView ending =
            written.sliced(textEnd, (newline < 0 ? written.size() : newline + 1) - textEnd);
        bool later = false;
        ForEachMessage(written.sliced(start, textEnd - start), limit, [&](QStringView message) {
            if (later) {
                put(ending.isEmpty() ? QStringView(u"\n") : ending);
            }
            later = true;
            most = std::max(most, Utf8Bytes(message));
            put(message);
        });
        put(ending);
        if (newline < 0) {
            break;
        }
        start = newline + 1;
    }
    return most;
}

} // namespace

qsizetype Utf8Bytes(QStringView text) {
    qsizetype bytes = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        if (unit < 0x80) {
            bytes += 1;
        } else if (unit < 0x800) {
            bytes += 2;
        } else if (QChar::isHighSurrogate(unit) && i + 1 < text.size() &&
                   text[i + 1].isLowSurrogate()) {
            bytes += 4;
            ++i;
        } else {
            bytes += 3; // a lone surrogate too, written as U+FFFD
        }
    }
    return bytes;
}

std::vector<QString> IrcMessages(QStringView line, qsizetype limit) {
    std::vector<QString> messages;
    ForEachMessage(line, limit,
                   [&](QStringView message) { messages.push_back(message.toString()); });
    return messages;
}

QString SplitIrcLines(QStringView written, qsizetype limit, qsizetype* longest) {
    QString out;
    out.reserve(written.size() + written.size() / 64);
    const qsizetype most = SplitLines(written, limit, [&](QStringView piece) { out += piece; });
    if (longest != nullptr) {
        *longest = most;
    }
    return out;
}

IrcLineSplitter::IrcLineSplitter(qsizetype limit, const std::function<void(QByteArrayView)>& write)
    : limit_(limit), write_(write) {}

void IrcLineSplitter::put(QByteArrayView piece) {
    qsizetype searched = pending_.size();
    pending_.append(piece);
    qsizetype start = 0;
    for (;;) {
        const qsizetype newline = pending_.indexOf('\n', std::max(start, searched));
        if (newline < 0) {
            break;
        }
        line(QByteArrayView(pending_).sliced(start, newline + 1 - start));
        start = newline + 1;
        searched = start;
    }
    pending_.remove(0, start);
}

void IrcLineSplitter::finish() {
    if (!pending_.isEmpty()) {
        line(pending_);
        pending_.clear();
    }
}

void IrcLineSplitter::line(QByteArrayView bytes) {
    // A line's text, without its line break, is never fewer bytes than its units.
    const qsizetype text = bytes.endsWith("\r\n") ? bytes.size() - 2
                           : bytes.endsWith('\n') ? bytes.size() - 1
                                                  : bytes.size();
    if (text <= limit_) {
        write_(bytes);
        return;
    }
    // Each message handed on as it is cut, so that a long line is held only once more.
    const QString line = QString::fromUtf8(bytes);
    SplitLines(line, limit_, [&](QStringView piece) { write_(piece.toUtf8()); });
}

FittedOutput FitIrcOutput(std::span<const QStringView> characters, std::span<const Color> colors,
                          const Decorations& decorations, bool compact, LengthLimit limit) {
    const qsizetype bytes = limit.count > 0 ? limit.count : IrcMessageBytes;
    const QString written =
        compact ? WriteOutput(characters,
                              CompactRuns(characters, colors, decorations, OutputFormat::Irc, 0.0),
                              decorations, OutputFormat::Irc, true)
                : WriteOutput(characters, colors, decorations, OutputFormat::Irc, false);
    FittedOutput fitted;
    qsizetype longest = 0;
    fitted.text = SplitIrcLines(written, bytes, &longest);
    fitted.characters = longest;
    fitted.fits = limit.count <= 0 || longest <= limit.count;
    return fitted;
}

} // namespace tintlex
