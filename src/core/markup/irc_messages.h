#pragma once

// IRC lines cut into messages that a server takes. A server reads at most 512 bytes a line,
// its end (CR LF), the command and the target included, and passes a message on with the
// sender's prefix before it; a line longer than that is refused and its sender disconnected.
// The IRC writer writes each line of the text as one message, three bytes of colour code per
// character: a long line is cut here, between characters, into messages of a byte limit.

#include "core/markup/output_formats.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <functional>
#include <span>
#include <vector>

namespace tintlex {

/// The bytes a server reads in one line, its CR LF included.
inline constexpr int IrcLineBytes = 512;
/// The most bytes of UTF-8 of a message's text by default: the line as passed on is
/// ":" sender " PRIVMSG " target " :" text CR LF, so 400 leaves 98 bytes for the sender's
/// nick!user@host and the target's name together.
inline constexpr int IrcMessageBytes = 400;
/// Room a message of IrcMessageBytes leaves for the sender's prefix and the target together.
inline constexpr int IrcPrefixAndTargetBytes = IrcLineBytes - IrcMessageBytes - 14;

/// The bytes `text` takes in UTF-8 (a lone surrogate as U+FFFD's three).
qsizetype Utf8Bytes(QStringView text);

/// One line of the IRC writer's output (without its line break) cut into messages of at most
/// `limit` bytes of UTF-8 each, the whole line when it fits. A cut falls between characters
/// (grapheme clusters), never inside one nor between a colour code and the character after it;
/// each message after the first starts with the formatting in force where it starts (the bold,
/// italic, underline, strike-through, reverse and monospace toggles that are on, then the
/// colour), and the codes at the line's end stay with its last character. A message is longer
/// than `limit` only where a character with the codes it cannot go without is.
std::vector<QString> IrcMessages(QStringView line, qsizetype limit);

/// The IRC writer's output with each line cut into messages (IrcMessages), each message a line
/// of its own ended as the line it comes from. `longest`, when given, receives the bytes of the
/// longest message.
QString SplitIrcLines(QStringView written, qsizetype limit, qsizetype* longest = nullptr);

/// SplitIrcLines for output handed on in UTF-8 pieces: holds a line until its end, then hands
/// it on to `write` cut into messages (a line that fits as it came).
class IrcLineSplitter {
public:
    IrcLineSplitter(qsizetype limit, const std::function<void(QByteArrayView)>& write);
    void put(QByteArrayView piece);
    /// Hands on the last line, which no line break ended.
    void finish();

private:
    void line(QByteArrayView bytes);

    qsizetype limit_;
    const std::function<void(QByteArrayView)>& write_;
    QByteArray pending_;
};

/// FitOutput for IRC: the output (compact when asked) with every line cut into messages of at
/// most `limit.count` bytes (IrcMessageBytes without a limit); `characters` is the longest
/// message's bytes, and it fits when no message is longer than a limit asked for.
FittedOutput FitIrcOutput(std::span<const QStringView> characters, std::span<const Color> colors,
                          const Decorations& decorations, bool compact, LengthLimit limit);

} // namespace tintlex
