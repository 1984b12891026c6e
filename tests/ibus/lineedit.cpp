// A Qt window with one QLineEdit, for the end-to-end runs of the input methods: every change of
// its text is written to the file given, which the run reads back.
#include <QApplication>
#include <QLineEdit>
#include <QSaveFile>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const QString out = QString::fromLocal8Bit(argv[1]);
    QLineEdit field;
    field.setWindowTitle(QStringLiteral("kalimora-im-field"));
    QObject::connect(&field, &QLineEdit::textChanged, [out](const QString &text) {
        QSaveFile file(out);
        if (file.open(QIODevice::WriteOnly)) {
            file.write(text.toUtf8());
            file.commit();
        }
    });
    field.resize(400, 40);
    field.show();
    field.setFocus();
    return app.exec();
}
