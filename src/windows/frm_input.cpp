#include "windows/frm_input.h"

#include <QCloseEvent>
#include <QMessageBox>
#include <algorithm>

namespace tintlex {
namespace {

bool OnlySpaces(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c == u' '; });
}

} // namespace

FrmInput::FrmInput(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmInput"));
    setWindowTitle(QStringLiteral("配色の保存"));
    setFixedSize(372, 70);
    setModal(true);

    Label1 = new QLabel(QStringLiteral("作成した配色を保存する名前："), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->move(16, 8);
    Label1->adjustSize();
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(16, 24, 337, 18);
    Text1->setMaxLength(30);
    Command1 = new QPushButton(QStringLiteral("O K"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(168, 48, 89, 20);
    Command1->setDefault(true);
    Command2 = new QPushButton(QStringLiteral("キャンセル"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(264, 48, 89, 20);
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(16, 48, 121, 17);
    Label2->hide();

    connect(Command1, &QPushButton::clicked, this, &FrmInput::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &FrmInput::Command2_Click);
}

void FrmInput::Command1_Click() {
    if (OnlySpaces(Text1->text())) {
        QMessageBox::information(this, QStringLiteral("配色の保存"),
                                 QStringLiteral("保存する配色の名前を入力してください"));
        return;
    }
    Label2->setText(Text1->text());
    hide();
}

void FrmInput::Command2_Click() {
    Label2->clear();
    hide();
}

void FrmInput::reject() {
    Command2_Click();
}

void FrmInput::closeEvent(QCloseEvent* event) {
    // Closed with the close box: the next use starts with no accepted name.
    Label2->clear();
    QDialog::closeEvent(event);
}

} // namespace tintlex
