#include "ui/windows/scheme_name_dialog.h"

#include <QCloseEvent>
#include <QMessageBox>
#include <algorithm>

namespace tintlex {
namespace {

bool OnlySpaces(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c == u' '; });
}

} // namespace

SchemeNameDialog::SchemeNameDialog(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("schemeNameDialog"));
    setWindowTitle(tr("配色の保存"));
    setFixedSize(372, 70);
    setModal(true);

    prompt = new QLabel(tr("作成した配色を保存する名前："), this);
    prompt->setObjectName(QStringLiteral("prompt"));
    prompt->move(16, 8);
    prompt->adjustSize();
    nameEdit = new QLineEdit(this);
    nameEdit->setObjectName(QStringLiteral("nameEdit"));
    nameEdit->setGeometry(16, 24, 337, 18);
    nameEdit->setMaxLength(30);
    okButton = new QPushButton(tr("O K"), this);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setGeometry(168, 48, 89, 20);
    okButton->setDefault(true);
    cancelButton = new QPushButton(tr("キャンセル"), this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    cancelButton->setGeometry(264, 48, 89, 20);
    acceptedName = new QLabel(this);
    acceptedName->setObjectName(QStringLiteral("acceptedName"));
    acceptedName->setGeometry(16, 48, 121, 17);
    acceptedName->hide();

    connect(okButton, &QPushButton::clicked, this, &SchemeNameDialog::confirmName);
    connect(cancelButton, &QPushButton::clicked, this, &SchemeNameDialog::cancel);
}

void SchemeNameDialog::confirmName() {
    if (OnlySpaces(nameEdit->text())) {
        QMessageBox::information(this, tr("配色の保存"),
                                 tr("保存する配色の名前を入力してください"));
        return;
    }
    acceptedName->setText(nameEdit->text());
    hide();
}

void SchemeNameDialog::cancel() {
    acceptedName->clear();
    hide();
}

void SchemeNameDialog::reject() {
    cancel();
}

void SchemeNameDialog::closeEvent(QCloseEvent* event) {
    // Closed with the close box: the next use starts with no accepted name.
    acceptedName->clear();
    QDialog::closeEvent(event);
}

} // namespace tintlex
