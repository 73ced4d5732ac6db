#include "core/markup/irc_messages.h"

#include <QTextBoundaryFinder>
#include <algorithm>
#include <array>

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
    QString color; // the colour code that set the colour, as written; empty for none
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
        formatting.color = code.size() > 1 ? code.toString() : QString();
        return;
    }
    const auto at = static_cast<std::size_t>(
        std::find(ToggleCodes.begin(), ToggleCodes.end(), unit) - ToggleCodes.begin());
    formatting.on[at] = !formatting.on[at];
}

// A character with the codes before it: what a cut never parts.
struct Unit {
    QString piece;
    QString text;      // the character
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

std::vector<Unit> UnitsOf(QStringView line) {
    std::vector<Unit> units;
    Formatting state;
    Unit next{{}, {}, state, false, false};
    qsizetype i = 0;
    while (i < line.size()) {
        const qsizetype code = CodeLength(line, i);
        if (code > 0) {
            const QStringView codeText = line.sliced(i, code);
            next.piece += codeText;
            next.setsColor =
                next.setsColor || codeText[0] == ColorCode || codeText[0] == HexColorCode;
            next.resets = next.resets || codeText[0] == ResetCode;
            Apply(state, codeText);
            i += code;
            continue;
        }
        qsizetype end = i + 1;
        while (end < line.size() && CodeLength(line, end) == 0) {
            ++end;
        }
        const QString text = line.sliced(i, end - i).toString();
        QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
        qsizetype start = 0;
        while (start < text.size()) {
            qsizetype stop = graphemes.toNextBoundary();
            if (stop <= start) {
                stop = text.size();
            }
            next.piece += QStringView(text).sliced(start, stop - start);
            next.text = text.sliced(start, stop - start);
            units.push_back(next);
            next = Unit{{}, {}, state, false, false};
            start = stop;
        }
        i = end;
    }
    if (!next.piece.isEmpty()) {
        // The codes at the end stay with the last character.
        if (units.empty()) {
            units.push_back(next);
        } else {
            units.back().piece += next.piece;
        }
    }
    return units;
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
    if (Utf8Bytes(line) <= limit) {
        return {line.toString()};
    }
    const std::vector<Unit> units = UnitsOf(line);
    std::vector<QString> messages;
    // The message being filled: its units, from `first` to `end`.
    std::size_t first = 0;
    qsizetype bytes = 0;
    const auto written = [&](std::size_t from, std::size_t to) {
        QString message = from == 0 ? QString() : Reopened(units[from]);
        for (std::size_t k = from; k < to; ++k) {
            message += units[k].piece;
        }
        return message;
    };
    for (std::size_t end = 0; end < units.size(); ++end) {
        const qsizetype size = Utf8Bytes(units[end].piece);
        if (end > first && bytes + size > limit) {
            // Servers drop the blanks at a message's end: they open the next one instead.
            std::size_t cut = end;
            while (cut > first + 1 && IsBlank(units[cut - 1].text)) {
                --cut;
            }
            messages.push_back(written(first, cut));
            first = cut;
            bytes = Utf8Bytes(written(first, end));
        }
        bytes += size;
    }
    if (first < units.size()) {
        messages.push_back(written(first, units.size()));
    }
    return messages;
}

QString SplitIrcLines(QStringView written, qsizetype limit, qsizetype* longest) {
    QString out;
    out.reserve(written.size() + written.size() / 64);
    qsizetype most = 0;
    qsizetype start = 0;
    while (start < written.size()) {
        const qsizetype newline = written.indexOf(u'\n', start);
        const qsizetype end = newline < 0 ? written.size() : newline;
        const qsizetype textEnd =
            newline >= 0 && end > start && written[end - 1] == u'\r' ? end - 1 : end;
        const QStringView ending =
            written.sliced(textEnd, (newline < 0 ? written.size() : newline + 1) - textEnd);
        const std::vector<QString> messages =
            IrcMessages(written.sliced(start, textEnd - start), limit);
        for (std::size_t k = 0; k < messages.size(); ++k) {
            most = std::max(most, Utf8Bytes(messages[k]));
            out += messages[k];
            if (k + 1 < messages.size()) {
                out += ending.isEmpty() ? QStringView(u"\n") : ending;
            }
        }
        out += ending;
        if (newline < 0) {
            break;
        }
        start = newline + 1;
    }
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
    write_(SplitIrcLines(QString::fromUtf8(bytes), limit_).toUtf8());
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
