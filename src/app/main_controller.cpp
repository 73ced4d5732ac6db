#include "app/main_controller.h"

#include "app/version.h"
#include "platform/file_store.h"
#include "platform/mouse_masks.h"
#include "windows/frm_palette.h"
#include "windows/mainform.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <cstdlib>

namespace tintlex {

MainController::MainController(MainForm& form, FrmPalette& palette, Session& session)
    : QObject(&form), form_(form), palette_(palette), session_(session), preview_(form, session) {
    bars_.DrawMarker();
    ConnectPreview();
    ConnectEditor();
    ConnectGallery();
    ConnectSchemes();
    ConnectPalette();
    ConnectCommands();
    connect(&form_, &MainForm::unloading, this, [this] { Form_Unload(); });
}

GradientKind MainController::Kind() const {
    return KindFromOptions(form_.Option1[0]->isChecked(), form_.Option1[1]->isChecked());
}

void MainController::SetKind(int kind) {
    QRadioButton* option = form_.Option1[static_cast<std::size_t>(kind)];
    if (option->isChecked()) {
        gallery_.Option1_Click(kind);
    } else {
        option->setChecked(true); // runs the handler
    }
}

void MainController::ConnectPreview() {
    connect(form_.Text1, &QLineEdit::textChanged, this, [this] { preview_.Text1_Change(); });
    form_.Text1->installEventFilter(this);
    const auto boxes = form_.checks();
    for (int i = 0; i < static_cast<int>(boxes.size()); ++i) {
        connect(boxes[static_cast<std::size_t>(i)], &QCheckBox::toggled, this,
                [this, i] { preview_.Decoration_Click(i); });
    }
    for (int i = 0; i < 2; ++i) {
        connect(form_.Command4[static_cast<std::size_t>(i)], &QPushButton::clicked, this,
                [this, i] { preview_.Command4_Click(i); });
    }
    connect(form_.Command1, &QPushButton::clicked, this, [this] { preview_.Command1_Click(); });
}

void MainController::ConnectEditor() {
    for (int i = 0; i < 4; ++i) {
        connect(form_.grade_col[static_cast<std::size_t>(i)], &PictureBox::mouseDown, this,
                [this, i](int button) { slots_.grade_col_MouseDown(i, button); });
        form_.Label4[static_cast<std::size_t>(i)]->installEventFilter(this);
    }
    for (int i = 0; i < 3; ++i) {
        connect(form_.bt_colswap[static_cast<std::size_t>(i)], &QPushButton::clicked, this,
                [this, i] { slots_.bt_colswap_Click(i); });
    }
    connect(form_.Text3, &QLineEdit::textChanged, this, [this] { slots_.Text3_Change(); });

    for (int k = 0; k < 6; ++k) {
        QLineEdit* field = form_.Text2[static_cast<std::size_t>(k)];
        connect(field, &QLineEdit::textChanged, this, [this, k] { fields_.Text2_Change(k); });
        field->installEventFilter(this);
        PictureBox* bar = form_.grade_bar[static_cast<std::size_t>(k)];
        PictureBox* strip = form_.grade_cursor[static_cast<std::size_t>(k)];
        const auto forward = [this, k](auto handler) {
            return [this, k, handler](int button, int shift, float x, float y) {
                (dragging_.*handler)(k, button, shift, x, y);
            };
        };
        connect(bar, &PictureBox::mouseDown, this, forward(&BarDragging::grade_bar_MouseDown));
        connect(bar, &PictureBox::mouseMove, this, forward(&BarDragging::grade_bar_MouseMove));
        connect(bar, &PictureBox::mouseUp, this, forward(&BarDragging::grade_bar_MouseUp));
        connect(strip, &PictureBox::mouseDown, this, forward(&BarDragging::grade_cursor_MouseDown));
        connect(strip, &PictureBox::mouseMove, this, forward(&BarDragging::grade_cursor_MouseMove));
        connect(strip, &PictureBox::mouseUp, this, forward(&BarDragging::grade_cursor_MouseUp));
    }
    for (QPushButton* button : form_.Command3) {
        button->installEventFilter(this);
    }
}

void MainController::ConnectGallery() {
    for (int i = 0; i < 3; ++i) {
        connect(form_.Option1[static_cast<std::size_t>(i)], &QRadioButton::toggled, this,
                [this, i](bool checked) {
                    if (checked) {
                        gallery_.Option1_Click(i);
                    }
                });
    }
    for (int t = 0; t < 9; ++t) {
        PictureBox* thumbnail = form_.Picture6[static_cast<std::size_t>(t)];
        // A click: released over the thumbnail it was pressed on.
        connect(thumbnail, &PictureBox::mouseUp, this,
                [this, t, thumbnail](int button, int, float x, float y) {
                    const QPointF inWidget(x + PictureBox::SunkenWidth,
                                           y + PictureBox::SunkenWidth);
                    if (button == 1 && QRectF(thumbnail->rect()).contains(inWidget)) {
                        gallery_.Picture6_Click(t);
                    }
                });
    }
}

bool MainController::eventFilter(QObject* watched, QEvent* event) {
    if (watched == form_.Text1 && event->type() == QEvent::FocusIn) {
        preview_.Text1_GotFocus();
    }
    if (watched == palette_.Text1 && event->type() == QEvent::KeyPress) {
        return paletteWindow_.Text1_KeyPress(*static_cast<QKeyEvent*>(event));
    }
    for (int k = 0; k < 6; ++k) {
        if (watched == form_.Text2[static_cast<std::size_t>(k)]) {
            return FilterChannelField(k, event);
        }
    }
    for (int i = 0; i < 4; ++i) {
        if (watched == form_.Label4[static_cast<std::size_t>(i)] &&
            event->type() == QEvent::MouseButtonPress) {
            slots_.Label4_MouseDown(i, ButtonMask(static_cast<QMouseEvent*>(event)->button()));
            return true;
        }
    }
    for (int i = 0; i < 12; ++i) {
        if (watched != form_.Command3[static_cast<std::size_t>(i)]) {
            continue;
        }
        if (event->type() == QEvent::MouseButtonPress) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            dragging_.Command3_MouseDown(i, ButtonMask(mouse->button()),
                                         ShiftMask(mouse->modifiers()),
                                         static_cast<float>(mouse->position().x()),
                                         static_cast<float>(mouse->position().y()));
        } else if (event->type() == QEvent::MouseButtonRelease) {
            dragging_.Command3_MouseUp();
        }
    }
    return QObject::eventFilter(watched, event);
}

bool MainController::FilterChannelField(int index, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        fields_.Text2_GotFocus(index);
        return false;
    }
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    fields_.Text2_KeyDown(index, key->key(), ShiftMask(key->modifiers()));
    if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
        return false;
    }
    return fields_.Text2_KeyPress(index, *key);
}

void MainController::ConnectSchemes() {
    connect(form_.Command2, &QPushButton::clicked, this, [this] { schemes_.Command2_Click(); });
    connect(form_.Command6, &QPushButton::clicked, this, [this] { schemes_.Command6_Click(); });
    connect(form_.Command5, &QPushButton::clicked, this, [this] { schemes_.Command5_Click(); });
    connect(form_.Combo1, &QComboBox::activated, this,
            [this](int index) { schemes_.Combo1_Click(index); });
    connect(form_.Combo1->lineEdit(), &QLineEdit::textEdited, this,
            [this] { schemes_.Combo1_Change(); });
}

void MainController::ConnectPalette() {
    PaletteWindow& window = paletteWindow_;
    const auto mouse = [this, &window](PictureBox* box, auto signal, auto handler) {
        connect(box, signal, this, [&window, handler](int button, int shift, float x, float y) {
            (window.*handler)(button, shift, x, y);
        });
    };
    mouse(palette_.Picture1, &PictureBox::mouseDown, &PaletteWindow::Picture1_MouseDown);
    mouse(palette_.Picture1, &PictureBox::mouseMove, &PaletteWindow::Picture1_MouseMove);
    mouse(palette_.Picture2, &PictureBox::mouseDown, &PaletteWindow::Picture2_MouseDown);
    mouse(palette_.Picture2, &PictureBox::mouseMove, &PaletteWindow::Picture2_MouseMove);
    connect(&palette_, &FrmPalette::formMouseMove, this, [&window] { window.Form_MouseMove(); });
    connect(palette_.Text1, &QLineEdit::textChanged, this, [&window] { window.Text1_Change(); });
    palette_.Text1->installEventFilter(this);
    connect(form_.Command7, &QPushButton::clicked, this, [&window] { window.Command7_Click(); });
    connect(form_.menu_palette, &QAction::triggered, this,
            [&window] { window.menu_palette_Click(); });
}

void MainController::ConnectCommands() {
    connect(&form_, &MainForm::formMouseDown, this,
            [this](int button, QPoint at) { commands_.Form_MouseDown(button, at); });
    connect(&form_, &MainForm::formResize, this, [this] { commands_.Form_Resize(); });
    connect(form_.menu_about, &QAction::triggered, this, [this] { commands_.menu_about_Click(); });
    connect(form_.menu_help, &QAction::triggered, this, [this] { commands_.menu_help_Click(); });
}

void MainController::Form_Unload() {
    settings_.SaveSettings();
}

bool MainController::DataFileExists(const QString& path) {
    QString error;
    switch (DataFileAt(path, error)) {
    case DataFileState::Missing:
        return false;
    case DataFileState::Regular:
        return true;
    case DataFileState::NotRegular:
        break;
    }
    FileFailure(path, error);
}

QByteArray MainController::ReadFileOrEnd(const QString& path) {
    QString error;
    std::optional<QByteArray> bytes = ReadWholeFile(path, error);
    if (!bytes) {
        FileFailure(path, error);
    }
    return *std::move(bytes);
}

void MainController::ReplaceFileOrEnd(const QString& path, const QByteArray& bytes) {
    QString error;
    if (!ReplaceWholeFile(path, bytes, error)) {
        FileFailure(path, error);
    }
}

void MainController::FileFailure(const QString& path, const QString& description) {
    if (session_.fileFailure) {
        session_.fileFailure(path, description);
    } else {
        QMessageBox::critical(
            &form_, ProgramTitle.toString(),
            QStringLiteral("%1\n\n%2").arg(QDir::toNativeSeparators(path), description));
    }
    std::exit(EXIT_FAILURE);
}

} // namespace tintlex
