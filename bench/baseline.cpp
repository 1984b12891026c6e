// The start-up baseline: the least a Qt program can do to show a window like the main window.
// Same size, a right-to-left plain text edit with the same font size, the same pictures decoded
// from the same resources and 64 transparent buttons over the keyboard picture; no classes of
// its own, no tables, no handlers.

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

namespace {

void picture(QWidget *parent, const QString &resource, QRect box)
{
    auto *label = new QLabel(parent);
    label->setGeometry(box);
    label->setScaledContents(true);
    label->setPixmap(QPixmap(resource));
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);

    QWidget window;
    window.setFixedSize(837, 591);
    window.setWindowTitle(QStringLiteral("baseline"));

    auto *edit = new QPlainTextEdit(&window);
    edit->setGeometry(0, 0, 838, 168);
    edit->setLayoutDirection(Qt::RightToLeft);
    QFont font = edit->font();
    font.setPixelSize(21);
    edit->setFont(font);

    // The pictures where the main window shows them.
    picture(&window, QStringLiteral(":/pictures/flags.png"), {1, 169, 560, 39});
    picture(&window, QStringLiteral(":/pictures/heart.jpg"), {794, 170, 43, 37});
    picture(&window, QStringLiteral(":/pictures/question.jpg"), {585, 170, 43, 37});
    picture(&window, QStringLiteral(":/pictures/keyboard.jpg"), {2, 211, 728, 276});
    picture(&window, QStringLiteral(":/pictures/search.jpg"), {728, 211, 110, 278});
    picture(&window, QStringLiteral(":/pictures/tiles.bmp"), {555, 495, 284, 89});
    picture(&window, QStringLiteral(":/pictures/about.bmp"), {10, 497, 48, 48});
    picture(&window, QStringLiteral(":/pictures/banner.bmp"), {107, 495, 426, 91});
    picture(&window, QStringLiteral(":/pictures/active.bmp"), {632, 175, 31, 31});

    for (int i = 0; i < 64; ++i) {
        // Flat and without a caption, a push button draws nothing until it is pressed.
        auto *button = new QPushButton(&window);
        button->setFlat(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setGeometry(2 + (i % 16) * 45, 215 + (i / 16) * 60, 43, 26);
    }

    window.show();
    return QApplication::exec();
}
