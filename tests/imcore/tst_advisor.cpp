#include "imcore/advisor.h"

#include "words/dictionary.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <mutex>

using namespace Qt::StringLiterals;

namespace {

// What the worker posts, run on the test's thread when the test drains it, as a framework's
// main loop would.
struct Mailbox
{
    std::mutex lock;
    std::vector<std::function<void()>> posted;

    imcore::Advisor::Post post()
    {
        return [this](std::function<void()> f) {
            std::lock_guard guard(lock);
            posted.push_back(std::move(f));
        };
    }
    void drain()
    {
        std::vector<std::function<void()>> now;
        {
            std::lock_guard guard(lock);
            now.swap(posted);
        }
        for (auto &f : now)
            f();
    }
};

bool hasArabicDictionary()
{
    return QFile::exists(words::dictionaryFolder() + u"/ar.aff"_s);
}

} // namespace

class TestAdvisor : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void proposes_data();
    void proposes();
    void learnedChoiceLeads();
    void newerQuestionOfAFieldWins();
};

void TestAdvisor::proposes_data()
{
    QTest::addColumn<bool>("dictionary");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("first");

    // kitab, 3arabi, salam as the filter writes them.
    for (bool dictionary : {true, false}) {
        const char *with = dictionary ? "dictionary" : "no dictionary";
        QTest::addRow("kitab, %s", with) << dictionary << u"كإتاب"_s << QString() << u"كتاب"_s;
        QTest::addRow("3arabi, %s", with) << dictionary << u"3ارابإ"_s << QString() << u"عربي"_s;
        // hal: alone the question word, after "in" the word for a state, as the pairs rank it.
        QTest::addRow("hal, %s", with) << dictionary << u"هال"_s << QString() << u"هل"_s;
        QTest::addRow("hal after fi, %s", with) << dictionary << u"هال"_s << u"كتبت في "_s << u"حال"_s;
    }
}

void TestAdvisor::proposes()
{
    QFETCH(bool, dictionary);
    QFETCH(QString, word);
    QFETCH(QString, before);
    QFETCH(QString, first);
    if (dictionary && !hasArabicDictionary())
        QSKIP("the Arabic Hunspell dictionary (hunspell-ar) is not installed");
    QTemporaryDir empty;
    imcore::DataFiles files{dictionary ? words::dictionaryFolder() : empty.path(),
                            QStringLiteral(FREQUENCIES), QStringLiteral(PAIRS)};
    Mailbox mailbox;
    imcore::Advisor advisor(mailbox.post(), files);
    // The question may come before the files are read: it waits on the worker, not here.
    std::optional<words::Advice> answer;
    advisor.ask(this, word, before, [&answer](const words::Advice &advice) { answer = advice; });
    QTRY_VERIFY((mailbox.drain(), answer.has_value()));
    QVERIFY(advisor.isLoaded());
    QCOMPARE(advisor.hasDictionary(), dictionary);
    QCOMPARE(answer->word, word);
    QVERIFY2(!answer->proposals.isEmpty(), qPrintable(word));
    QCOMPARE(answer->proposals.first(), first);
}

void TestAdvisor::learnedChoiceLeads()
{
    Mailbox mailbox;
    QTemporaryDir empty;
    imcore::Advisor advisor(mailbox.post(),
                            {empty.path(), QStringLiteral(FREQUENCIES), QStringLiteral(PAIRS)});
    // Another field took the second proposal earlier: every field of the process sees it first.
    advisor.learn(u"كإتاب"_s, u"كاتب"_s);
    std::optional<words::Advice> answer;
    advisor.ask(&answer, u"كإتاب"_s, {}, [&answer](const words::Advice &advice) { answer = advice; });
    QTRY_VERIFY((mailbox.drain(), answer.has_value()));
    QCOMPARE(answer->proposals.value(0), u"كاتب"_s);
    QVERIFY(answer->proposals.contains(u"كتاب"_s));
    QVERIFY(!answer->replaceOnSpace);
}

void TestAdvisor::newerQuestionOfAFieldWins()
{
    Mailbox mailbox;
    QTemporaryDir empty;
    imcore::Advisor advisor(mailbox.post(),
                            {empty.path(), QStringLiteral(FREQUENCIES), QStringLiteral(PAIRS)});
    QStringList answered;
    const auto note = [&answered](const words::Advice &advice) { answered.append(advice.word); };
    // Many questions of one field, one of another: each field's newest is answered, and an older
    // one of a field only if the worker had taken it before the newer came.
    int other = 0;
    const QStringList typed = {u"ك"_s, u"كإ"_s, u"كإت"_s, u"كإتا"_s, u"كإتاب"_s};
    for (const QString &word : typed)
        advisor.ask(this, word, {}, note);
    advisor.ask(&other, u"سالام"_s, {}, note);
    QTRY_VERIFY((mailbox.drain(), answered.contains(u"كإتاب"_s) && answered.contains(u"سالام"_s)));
    // Answers come in the order asked, so nothing stale arrives after the newest.
    const qsizetype newest = answered.indexOf(u"كإتاب"_s);
    for (qsizetype i = newest + 1; i < answered.size(); ++i)
        QVERIFY2(!typed.contains(answered.at(i)), qPrintable(answered.join(u' ')));
}

QTEST_MAIN(TestAdvisor)
#include "tst_advisor.moc"
