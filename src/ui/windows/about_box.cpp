#include "ui/windows/about_box.h"

#include "core/color/contrast.h"
#include "core/session/version.h"
#include "platform/qt_color.h"
#include "platform/system_colors.h"

#include <QEvent>
#include <QPixmap>
#include <cmath>

namespace tintlex {
namespace {

// The program is free software under the MIT licence (LICENSE in the source).
const QString LegalNotice = QStringLiteral("Copyright (C) 2026 Tintlex Project  MIT License");
const char* const Mail = QT_TRANSLATE_NOOP("tintlex::AboutBox", "E-MAIL  (なし)");

QLabel* CopyLabel(QWidget* parent, const QString& name, int index, const QColor& color) {
    auto* label = new QLabel(parent);
    label->setObjectName(name + u'_' + QString::number(index));
    label->setAttribute(Qt::WA_TranslucentBackground);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

} // namespace

int EmbossDirection(double random) {
    const auto n = static_cast<long long>(std::floor(random * 10000));
    return n % 2 == 0 ? 1 : -1;
}

AboutBox::AboutBox(QWidget* owner, const QString& versionText, const QString& webPage,
                   int direction)
    : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), webPage_(webPage) {
    setObjectName(QStringLiteral("aboutBox"));
    setWindowTitle(tr("About"));
    setModal(true);

    icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("icon"));
    icon->setGeometry(16, 8, 32, 32);
    icon->setPixmap(QPixmap(QStringLiteral(":/icons/tintlex-32.png")));

    const std::array<QString, 4> texts = {
        ProgramTitle.toString() + QStringLiteral("  Ver ") + versionText, LegalNotice, tr(Mail),
        ProgramTitle.toString() + QStringLiteral("   ") + webPage};
    const std::array<int, 4> tops = {16, 40, 56, 72};
    const std::array<std::array<QLabel*, 2>*, 4> pairs = {&productLines, &noticeLines, &mailLines,
                                                          &webLines};
    const std::array<QString, 4> names = {QStringLiteral("productLine"),
                                          QStringLiteral("noticeLine"), QStringLiteral("mailLine"),
                                          QStringLiteral("webLine")};
    // The dark copy carries the text: as dark as body text must be on the box's own colour.
    const QColor readableText =
        ToQColor(WithContrast(FromQColor(SystemColorOf(SystemColor::DarkShadow3D)),
                              FromQColor(palette().color(QPalette::Window)), BodyTextContrast));
    int right = 0;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        auto& pair = *pairs[i];
        const QString& name = names[i];
        // The light copy first, so that the dark one lies on top of it.
        pair[1] = CopyLabel(this, name, 1, SystemColorOf(SystemColor::Highlight3D));
        pair[0] = CopyLabel(this, name, 0, readableText);
        for (QLabel* label : pair) {
            label->setText(texts[i]);
            label->adjustSize();
        }
        pair[0]->move(64, tops[i]);
        pair[1]->move(64 + direction, tops[i] + direction);
        right = std::max(right, pair[0]->geometry().right());
    }
    for (QLabel* line : webLines) {
        line->setCursor(Qt::PointingHandCursor);
        line->installEventFilter(this);
    }

    okButton = new QPushButton(tr("O K"), this);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setGeometry(248, 96, 73, 17);
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    // As designed, unless a long address needs more room.
    setFixedSize(std::max(351, right + 16), 100 + 17);
}

bool AboutBox::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress &&
        (watched == webLines[0] || watched == webLines[1])) {
        Q_EMIT webPageClicked();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace tintlex
