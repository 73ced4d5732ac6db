#include "core/markup/destinations.h"

#include "core/text/named_rows.h"

#include <QLatin1String>
#include <QStringList>

namespace tintlex {

const NamedDestination* DestinationNamed(QStringView name) {
    for (const NamedDestination& destination : NamedDestinations) {
        if (name == QLatin1String(destination.name)) {
            return &destination;
        }
    }
    return nullptr;
}

QString DestinationNameList() {
    QStringList names;
    for (const NamedDestination& destination : NamedDestinations) {
        if (destination.limit > 0) {
            names << QString::fromLatin1(destination.name);
        }
    }
    return JoinedAsList(names);
}

qsizetype CodePointCount(QStringView text) {
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!(text[i].isLowSurrogate() && i > 0 && text[i - 1].isHighSurrogate())) {
            ++count;
        }
    }
    return count;
}

qsizetype LengthIn(QStringView text, LengthUnit unit) {
    return unit == LengthUnit::Utf16Units ? text.size() : CodePointCount(text);
}

const NamedDestination* DestinationWithLimit(int count) {
    for (const NamedDestination& destination : NamedDestinations) {
        if (count > 0 && destination.limit == count) {
            return &destination;
        }
    }
    return nullptr;
}

LengthLimit MinecraftChatLimit() {
    return LimitOf(*DestinationNamed(u"minecraft-chat"));
}

} // namespace tintlex
