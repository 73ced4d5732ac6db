#include "core/session/version.h"

namespace tintlex {

QString FormatVersion(int major, int minor, int revision) {
    QString text =
        QString::number(major) + u'.' + QStringLiteral("%1").arg(minor, 2, 10, QChar(u'0'));
    if (const int hundreds = revision / 100; hundreds != 0) {
        text += QString::number(hundreds);
    }
    if (const int beta = revision % 100; beta > 0) {
        text += u'\u03B2' + QString::number(beta);
    }
    return text;
}

QString VersionText() {
    return FormatVersion(TINTLEX_VERSION_MAJOR, TINTLEX_VERSION_MINOR, TINTLEX_VERSION_PATCH);
}

QString MainCaption(const QString& versionText) {
    return ProgramTitle.toString() + QStringLiteral(" Ver ") + versionText;
}

} // namespace tintlex
