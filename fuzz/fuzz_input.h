#pragma once

// Taking a fuzzer's bytes apart into the values a target needs.

#include "core/gradient/color_stops.h"

#include <QString>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <vector>

namespace tintlex::fuzz {

struct PropertyFailed {};

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool empty() const { return at_ >= size_; }

    std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }

    std::uint32_t word() {
        std::uint32_t word = 0;
        for (int i = 0; i < 4; ++i) {
            word = word << 8 | byte();
        }
        return word;
    }

    /// Up to `units` UTF-16 code units, any values at all (unpaired surrogates included).
    QString units(std::size_t units) {
        QString text;
        while (!empty() && static_cast<std::size_t>(text.size()) < units) {
            const auto high = static_cast<char16_t>(byte());
            text += QChar(static_cast<char16_t>(high << 8 | byte()));
        }
        return text;
    }

    /// Up to `length` characters of printable ASCII.
    QString ascii(std::size_t length) {
        QString text;
        for (std::size_t i = 0; i < length && !empty(); ++i) {
            text += QChar(u' ' + byte() % 95);
        }
        return text;
    }

    /// Up to `length` pieces of text, each a word of `words` or one character of printable
    /// ASCII, a byte choosing which: text that a reader of a language takes some way into. A
    /// byte of printable ASCII stands for itself, so that a kept input reads as its text.
    QString tokens(std::size_t length, std::span<const char* const> words) {
        QString text;
        for (std::size_t i = 0; i < length && !empty(); ++i) {
            const std::uint8_t choice = byte();
            if (choice < 128) {
                text += QChar(u' ' + (choice + 63) % 95);
            } else {
                text += QLatin1String(words[(choice - 128u) % words.size()]);
            }
        }
        return text;
    }

    /// The bytes not taken yet.
    QByteArray rest() {
        QByteArray rest(reinterpret_cast<const char*>(data_ + at_),
                        static_cast<qsizetype>(size_ - at_));
        at_ = size_;
        return rest;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

/// A property that must hold: a failure is a finding. Replayed by the everyday tests, a
/// failure is an exception that the test reports with the input's name. The property's line
/// is named on stderr.
/// (std::source_location is not there for clang 14 with this standard library.)
inline void Check(bool holds, const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
    if (!holds) {
        std::fprintf(stderr, "property failed: %s:%d\n", file, line);
#ifdef TINTLEX_FUZZ_REPLAY
        throw PropertyFailed();
#else
        std::abort();
#endif
    }
}

/// FewestStops to MostStops stops of any colours, their positions rising from 0 to 100 in
/// steps of a byte's 100 / 997 (none when the byte is 0: a hard edge), held at 100.
inline std::vector<ColorStop> SomeStops(Input& input) {
    const int count = FewestStops + input.byte() % (MostStops - FewestStops + 1);
    std::vector<ColorStop> stops;
    double position = 0.0;
    for (int i = 0; i < count; ++i) {
        position = std::min(100.0, position + input.byte() * 100.0 / 997.0);
        stops.push_back({Color::fromBgrNumber(input.word() & 0xFFFFFFu), position});
    }
    return stops;
}

} // namespace tintlex::fuzz
