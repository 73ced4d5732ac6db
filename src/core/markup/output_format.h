#pragma once

// The output formats as values, apart from their table (output_formats.h), so that a
// destination can name the one format it shows colours in.

namespace tintlex {

enum class OutputFormat : int {
    HtmlFont = 0,        // <font color=#RRGGBB>, the default
    HtmlSpan,            // <span style="color:#RRGGBB">
    BBCode,              // [color=#RRGGBB]
    Ampersand,           // &#RRGGBB with &l &o &n &m
    MiniMessage,         // <#RRGGBB>
    Ansi,                // ESC[38;2;R;G;Bm
    Ansi256,             // ESC[38;5;Nm, the nearest of xterm's 256 colours
    Ansi16,              // ESC[3Nm and ESC[9Nm, the nearest of the 16 system colours
    AmpersandX,          // &x&R&R&G&G&B&B with &l &o &n &m
    SectionX,            // §x§R§R§G§G§B§B with §l §o §n §m
    Tellraw,             // ["",{"text":"x","color":"#RRGGBB","bold":true},...] for /tellraw
    Discord,             // a ```ansi code block: ESC[3Nm, the nearest of its eight colours
    Irc,                 // ^C and two digits, the nearest of IRC's 99 colours
    Bedrock,             // § and a code, the nearest of Bedrock's colours
    MiniMessageGradient, // <gradient:#RRGGBB:...> tags that the server colours within
                         // the just-noticeable difference, <#RRGGBB> where none is shorter
};

} // namespace tintlex
