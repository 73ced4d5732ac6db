#pragma once

// The About box: the product and version, the legal notice, the e-mail line and the web page
// line, each drawn twice a pixel apart so that it looks engraved or embossed.

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <array>

namespace tintlex {

class AboutBox : public QDialog {
    Q_OBJECT

public:
    /// `direction` is +1 or -1: where the light copies lie from the dark ones.
    AboutBox(QWidget* owner, const QString& versionText, const QString& webPage, int direction);

    /// The address the web page line shows and opens.
    QString webPage() const { return webPage_; }

    QLabel* icon;
    std::array<QLabel*, 2> productLines{};
    std::array<QLabel*, 2> noticeLines{};
    std::array<QLabel*, 2> mailLines{};
    std::array<QLabel*, 2> webLines{};
    QPushButton* okButton;

Q_SIGNALS:
    /// The web page line was clicked.
    void webPageClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString webPage_;
};

/// The direction of the embossing for a draw from the clock-seeded generator: +1 (light copy
/// below and to the right) for an even number, -1 for an odd one.
int EmbossDirection(double random);

} // namespace tintlex
