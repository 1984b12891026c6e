#include "app/application.h"
#include "app/taboutbox.h"
#include "app/tfrmmain.h"
#include "app/wordproposals.h"
#include "compose/transliteration.h"
#include "keyboard/keys.h"
#include "lookup/actions.h"
#include "lookup/openwebaddress.h"
#include "settings.h"

#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <stdexcept>

#ifdef Q_OS_LINUX
#include <cerrno>
#include <sys/prctl.h>
#include <sys/wait.h>
#endif

using namespace Qt::StringLiterals;

// The window under load and under faults: a megabyte of pasted text worked on by thousands of
// keys, look-ups that the desktop refuses, the clipboard, and handlers that throw. Whatever
// happens, the text must come out exactly as the operations imply.

namespace {

// About a megabyte of UTF-8 in short lines: Arabic with vowel marks and a shadda, Latin, both
// kinds of digits, characters outside the Basic Multilingual Plane, a no-break space and the
// characters that mean something inside a web address. Numbered lines, so that a lost, doubled or
// swapped line shows.
QString megabyteText()
{
    QString text;
    qsizetype utf8Bytes = 0;
    for (int i = 0; utf8Bytes < 1024 * 1024; ++i) {
        const QString line =
            u"\u0633\u064E\u0644\u064E\u0627\u0645\u064C \u0639\u064E\u0644\u064E\u064A"
            u"\u0652\u0643\u064F\u0645\u0652 \u0645\u064F\u062D\u064E\u0645\u0651\u064E"
            u"\u062F salam %1 \u0664\u0665\u0666 \U0001D538\U0001F600 a\u00A0b #&%+?="_s.arg(i);
        if (i > 0)
            text += u'\n';
        text += line;
        utf8Bytes += line.toUtf8().size() + 1;
    }
    return text;
}

// The text an encoded part of an address stands for.
QString percentDecoded(QStringView part)
{
    // Escapes stand for UTF-8 bytes, a character beyond ASCII taking several.
    QByteArray bytes;
    bytes.reserve(part.size());
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < part.size(); ++i) {
        if (part[i] == u'%' && i + 2 < part.size()) {
            bool ok = false;
            const int value = part.mid(i + 1, 2).toInt(&ok, 16);
            if (ok) {
                bytes += part.mid(runStart, i - runStart).toUtf8();
                bytes += char(value);
                i += 2;
                runStart = i + 1;
            }
        }
    }
    bytes += part.mid(runStart).toUtf8();
    return QString::fromUtf8(bytes);
}

// Closes every error box that comes up, keeping what it said. An error box is modal: without this
// a test that meets one would wait forever.
class ErrorBoxes : public QObject
{
public:
    ErrorBoxes()
    {
        m_timer.setInterval(5);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (box && box->objectName() == u"ErrorBox"_s) {
                shown.append({box->windowTitle(), box->text()});
                box->accept();
            }
        });
        m_timer.start();
    }
    QList<std::pair<QString, QString>> shown; // caption, message

private:
    QTimer m_timer;
};

#ifdef Q_OS_LINUX
// Whether every process that the desktop opener started has ended, the ended ones collected. The
// opener starts its process detached, through a child that leaves at once; with the test process
// as the subreaper of its descendants, the started process becomes the test's own child.
bool openersEnded()
{
    pid_t pid = 0;
    while ((pid = waitpid(-1, nullptr, WNOHANG)) > 0) {
    }
    return pid == -1 && errno == ECHILD;
}
#endif

struct Recorder
{
    QStringList opened;
    bool fail = false;
};

} // namespace

class tst_Robustness : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void megabytePastedThenThousandsOfKeys();
    void lookupsOfMegabyteText_data();
    void lookupsOfMegabyteText();
    void desktopThatCannotOpen();
    void clipboardRoundTrip_data();
    void clipboardRoundTrip();
    void throwingHandler_data();
    void throwingHandler();
    void throwingKeyPressHandler();

private:
    QString text() const { return m_window->wholeText(); }
    void paste(const QString &t);
    SpeedButton *button(const QString &name) const;

    Recorder m_recorder;
    std::unique_ptr<TfrmMain> m_window;
};

void tst_Robustness::initTestCase()
{
    // Never a real browser: addresses land in the recorder, unless a test puts the desktop back.
    lookup::setOpener([this](const QString &address) {
        if (m_recorder.fail)
            throw std::runtime_error(u"Le navigateur ne r\u00e9pond pas."_s.toLocal8Bit().toStdString());
        m_recorder.opened.append(address);
    });
    QGuiApplication::setQuitOnLastWindowClosed(false);
}

void tst_Robustness::init()
{
    m_recorder = {};
    m_window = std::make_unique<TfrmMain>();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

void tst_Robustness::cleanup()
{
    m_window.reset();
}

// Through the clipboard and Ctrl+V, as a person pastes.
void tst_Robustness::paste(const QString &t)
{
    QGuiApplication::clipboard()->setText(t);
    QTest::keyClick(m_window->Memo1, Qt::Key_V, Qt::ControlModifier);
}

SpeedButton *tst_Robustness::button(const QString &name) const
{
    return m_window->findChild<SpeedButton *>(name);
}

// A megabyte pasted, then 10,000 on-screen keys with a typed apostrophe after every tenth: not a
// code unit lost, doubled or out of place, and the view still follows the end of the text.
void tst_Robustness::megabytePastedThenThousandsOfKeys()
{
    const QString pasted = megabyteText();
    QVERIFY(pasted.toUtf8().size() >= 1024 * 1024);
    paste(pasted);
    QCOMPARE(text().size(), pasted.size());
    QVERIFY(text() == pasted);

    QList<std::pair<SpeedButton *, char16_t>> keys;
    for (const keyboard::Key &key : keyboard::Keys) {
        if (key.action != keyboard::Action::Append)
            continue;
        keys.append({button(QString::fromUtf16(key.name)), key.unit});
        QVERIFY(keys.back().first);
    }

    QString expected = pasted;
    int apostrophes = 0;
    for (int click = 1; click <= 10000; ++click) {
        const auto &[keyButton, unit] = keys[click % keys.size()];
        QTest::mouseClick(keyButton, Qt::LeftButton);
        expected += QChar(unit);
        if (click % 10 == 0) {
            QTest::keyClick(m_window->Memo1, '\'');
            const char16_t last = expected.back().unicode();
            expected.chop(1);
            expected += compose::afterApostrophe(last);
            ++apostrophes;
        }
    }
    QCOMPARE(apostrophes, 1000);
    QCOMPARE(text().size(), expected.size());
    QVERIFY2(text() == expected, "the text differs from what the keys imply");

    // Still answering: pending events run, and the caret and the view are at the end.
    QTest::qWait(0);
    QCOMPARE(m_window->Memo1->textCursor().position(), m_window->Memo1->document()->characterCount() - 1);
    QScrollBar *bar = m_window->Memo1->verticalScrollBar();
    QCOMPARE(bar->value(), bar->maximum());
    QVERIFY(!m_window->grab().isNull());
}

void tst_Robustness::lookupsOfMegabyteText_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("handler");
    QTest::newRow("web search") << u"SpeedButton46"_s << u"SpeedButton46Click"_s;
    QTest::newRow("Arabic wiki") << u"SpeedButton47"_s << u"SpeedButton47Click"_s;
    QTest::newRow("English flag") << u"SpeedButton97"_s << u"SpeedButton97Click"_s;
}

// The address of a megabyte: built whole, every character of the text in it and recoverable,
// nothing from the text able to end the query or the fragment early. No system can start it, so
// a click opens nothing.
void tst_Robustness::lookupsOfMegabyteText()
{
    QFETCH(QString, control);
    QFETCH(QString, handler);
    const lookup::Action *action = lookup::findAction(handler);
    QVERIFY(action);
    const QString pasted = megabyteText();
    paste(pasted);

    QTest::mouseClick(button(control), Qt::LeftButton);
    QCOMPARE(m_recorder.opened.size(), 0);
    // The address as the click builds it.
    const QString address = lookup::buildAddress(
        *action, lookup::textToSend(
                     *action, [this] { return m_window->wholeText(); },
                     [this](compose::LineAction each) { return m_window->docline(each); }));
    QVERIFY(!lookup::canOpen(address));
    const QString prefix = lookup::serviceAddress(*action) + QString::fromUtf16(action->tail);
    QVERIFY(address.startsWith(prefix));
    const QStringView appended = QStringView(address).mid(prefix.size());
    for (QChar c : appended)
        QVERIFY2(!QStringView(u" \r\n#&").contains(c), qPrintable(u"raw '"_s + c + u"' in the address"_s));

    QString decoded = percentDecoded(appended);
    QString whole = pasted;
    if (action->source == lookup::TextSource::JoinedLines) {
        // The display lines: the text's own line breaks, and one more wherever a line wraps.
        QVERIFY(decoded.count(u'\n') >= whole.count(u'\n'));
        decoded.remove(u'\n');
        whole.remove(u'\n');
    }
    QCOMPARE(decoded.size(), whole.size());
    QVERIFY(decoded == whole);
    QVERIFY(text() == pasted);
}

// The real desktop opener, with no xdg-open on the PATH, then with one that cannot take an
// argument of a megabyte: nothing is shown, nothing breaks, the text stays, and the next click
// reaches the desktop again.
void tst_Robustness::desktopThatCannotOpen()
{
#ifndef Q_OS_LINUX
    QSKIP("The stand-in opener is a Linux desktop's xdg-open; on Windows the address goes to "
          "ShellExecuteW, which e2e_wine follows under Wine");
#else
    QTemporaryDir bin;
    QVERIFY(bin.isValid());
    const QString record = bin.filePath(u"opened.txt"_s);
    const QByteArray oldPath = qgetenv("PATH");
    lookup::setOpener({});
    QVERIFY(prctl(PR_SET_CHILD_SUBREAPER, 1) == 0);
    const auto restore = qScopeGuard([&] {
        prctl(PR_SET_CHILD_SUBREAPER, 0);
        qputenv("PATH", oldPath);
        initTestCase();
    });
    qputenv("PATH", QFile::encodeName(bin.path()));
    ErrorBoxes boxes;

    // A click is handled once it returns; only what the opener's process does comes later.
    const QString pasted = megabyteText();
    paste(pasted);
    QTest::mouseClick(button(u"SpeedButton46"_s), Qt::LeftButton);
    QTest::mouseClick(button(u"SpeedButton97"_s), Qt::LeftButton);
    QTRY_VERIFY(openersEnded());
    QVERIFY(text() == pasted);

    // An opener that records its one argument; a megabyte is beyond what the system passes.
    QFile opener(bin.filePath(u"xdg-open"_s));
    QVERIFY(opener.open(QIODevice::WriteOnly));
    opener.write("#!/bin/sh\nprintf '%s\\n' \"$1\" >>\"$(dirname \"$0\")/opened.txt\"\n");
    opener.close();
    QVERIFY(opener.setPermissions(opener.permissions() | QFile::ExeOwner));
    qputenv("PATH", QFile::encodeName(bin.path()) + ":/usr/bin:/bin");

    QTest::mouseClick(button(u"SpeedButton46"_s), Qt::LeftButton);
    QTRY_VERIFY(openersEnded());
    QVERIFY(!QFile::exists(record));
    QVERIFY(text() == pasted);

    // A short text goes through on the next click.
    m_window->SpeedButton30Click();
    m_window->AddLetter(u"\u0628 #"_s);
    QTest::mouseClick(button(u"SpeedButton46"_s), Qt::LeftButton);
    QFile recorded(record);
    QTRY_VERIFY(openersEnded());
    QVERIFY(recorded.exists());
    QVERIFY(recorded.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(recorded.readAll()),
             u"http://"_s + QString::fromUtf16(settings::HostBing) + u"/search?q=\u0628%20%23\n"_s);
    QCOMPARE(boxes.shown.size(), 0);
#endif
}

void tst_Robustness::clipboardRoundTrip_data()
{
    QTest::addColumn<QString>("sent");
    QTest::newRow("vowel marks and shadda") << u"\u0628\u064E\u0651\u064F\u0650\u0652\u064B\u064C\u064D"_s;
    QTest::newRow("line breaks") << u"\u0633\n\n\u0644\n"_s;
    QTest::newRow("outside the BMP") << u"\U0001F600\U0001D538\U00010400 \U0001F1F2\U0001F1E6"_s;
    QTest::newRow("no-break and other spaces") << u"a\u00A0b\u2009c\u200Fd\u200Ce"_s;
    QTest::newRow("megabyte") << megabyteText();
}

// Sent by the keys, copied, pasted into an empty area and copied again: the same code units
// every time.
void tst_Robustness::clipboardRoundTrip()
{
    QFETCH(QString, sent);
    m_window->AddLetter(sent);
    QVERIFY(text() == sent);
    m_window->SpeedButton75Click();
    QVERIFY(QGuiApplication::clipboard()->text() == sent);

    m_window->SpeedButton30Click();
    QTest::keyClick(m_window->Memo1, Qt::Key_V, Qt::ControlModifier);
    QVERIFY(text() == sent);
    QGuiApplication::clipboard()->clear();
    m_window->SpeedButton75Click();
    QCOMPARE(QGuiApplication::clipboard()->text().size(), sent.size());
    QVERIFY(QGuiApplication::clipboard()->text() == sent);
}

void tst_Robustness::throwingHandler_data()
{
    QTest::addColumn<QString>("control");
    QTest::newRow("search logo") << u"SpeedButton46"_s;
    QTest::newRow("flag") << u"SpeedButton96"_s;
    QTest::newRow("bottom tile") << u"SpeedButton92"_s;
    QTest::newRow("banner") << u"SpeedButton103"_s;
    QTest::newRow("heart") << u"Image2"_s;
    QTest::newRow("question mark") << u"Image6"_s;
    QTest::newRow("about box link") << u"Comments"_s;
    QTest::newRow("closing the window") << QString();
}

// A handler whose work fails: the error box says why under the application title, the text is
// as it was, and the same control works on the next click.
void tst_Robustness::throwingHandler()
{
    QFETCH(QString, control);
    TAboutBox about;
    m_window->setAboutBox(&about);
    const QString kept = u"\u0633\u0644\u0627\u0645\n\U0001F600 #"_s;
    m_window->AddLetter(kept);
    const auto act = [&] {
        if (control.isEmpty()) {
            m_window->close();
            return;
        }
        if (control == u"Comments"_s) {
            about.show();
            QVERIFY(QTest::qWaitForWindowExposed(&about));
            QTest::mouseClick(about.Comments, Qt::LeftButton, {}, QPoint(5, 5));
            about.hide();
            return;
        }
        QWidget *widget = m_window->findChild<QWidget *>(control);
        QVERIFY(widget);
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(3, 3));
    };

    ErrorBoxes boxes;
    m_recorder.fail = true;
    act();
    QTRY_COMPARE(boxes.shown.size(), 1);
    QCOMPARE(boxes.shown.front().first, u"Kalimora arabe"_s);
    QCOMPARE(boxes.shown.front().second, u"Le navigateur ne r\u00e9pond pas."_s);
    QVERIFY(text() == kept);
    if (control.isEmpty())
        QVERIFY2(!m_window->isVisible(), "a failed visit kept the window open");

    m_recorder.fail = false;
    m_window->show();
    act();
    QCOMPARE(m_recorder.opened.size(), 1);
    QCOMPARE(boxes.shown.size(), 1);
    QVERIFY(text() == kept);
}

// A handler failing in the middle of a key: the error box, no character inserted, and typing
// goes on.
void tst_Robustness::throwingKeyPressHandler()
{
    ErrorBoxes boxes;
    m_window->AddLetter(u"\u0628"_s);
    // The key's light is the first thing the typing engine's front end hands on, before the
    // letter goes in.
    auto failing = std::make_unique<QObject>();
    connect(m_window->proposals(), &WordProposals::taught, failing.get(),
            [](char16_t) { throw std::bad_alloc(); });
    QTest::keyClick(m_window->Memo1, 's');
    QTRY_COMPARE(boxes.shown.size(), 1);
    QCOMPARE(boxes.shown.front().first, u"Kalimora arabe"_s);
    QVERIFY(!boxes.shown.front().second.isEmpty());
    QCOMPARE(text(), u"\u0628"_s);

    failing.reset();
    QTest::keyClick(m_window->Memo1, 's');
    QTest::keyClick(m_window->Memo1, '\'');
    QCOMPARE(text(), u"\u0628\u0634"_s);
}

int main(int argc, char **argv)
{
    Application app(argc, argv);
    tst_Robustness test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_robustness.moc"
