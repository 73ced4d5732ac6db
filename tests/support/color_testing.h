#pragma once

// Colours in test tables and in failure messages.

#include "core/color/color.h"

#include <QByteArray>
#include <QtTest>

namespace tintlex {

// QCOMPARE names a colour by its 0x00BBGGRR number, as the files store it.
inline char* toString(const Color& color) {
    return qstrdup("0x" + QByteArray::number(color.bgrNumber(), 16).rightJustified(6, '0'));
}

} // namespace tintlex
