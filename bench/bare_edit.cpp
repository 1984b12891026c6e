// The yardstick for key latency: nothing but a right-to-left plain text edit the size of the
// program's text area, in the same font, alone in its window at the screen's top-left corner.

#include <QApplication>
#include <QFont>
#include <QPlainTextEdit>
#include <QTextOption>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);

    QPlainTextEdit edit;
    edit.setWindowTitle(QStringLiteral("bare edit"));
    edit.setFixedSize(838, 168);
    edit.setLayoutDirection(Qt::RightToLeft);
    QTextOption option = edit.document()->defaultTextOption();
    option.setTextDirection(Qt::RightToLeft);
    edit.document()->setDefaultTextOption(option);
    QFont font;
    font.setFamilies(
        {QStringLiteral("Tahoma"), QStringLiteral("Noto Sans Arabic UI"), QStringLiteral("DejaVu Sans")});
    font.setPixelSize(21);
    edit.setFont(font);
    edit.move(0, 0);
    edit.show();
    return app.exec();
}
