#pragma once

// The list of Latin spellings and the Arabic words they mean (tests/data/arabic_words.tsv), shared
// by the word list test and the words benchmark.

#include "compose/transliteration.h"

#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

struct Spelling
{
    QString latin;
    QStringList meant; // the word, or the words that are equally right for this spelling
};

// One spelling per line: Latin, a tab, the word (or words equally right, separated by "|");
// blank lines and lines starting with # are skipped.
inline QList<Spelling> readWordList(const QString &path)
{
    QList<Spelling> list;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return list;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList fields = line.split(u'\t');
        list.append({fields.value(0), fields.size() == 2 ? fields[1].split(u'|') : QStringList()});
    }
    return list;
}

// The text that typing `latin` key by key leaves in an empty text area, as the filter decides.
inline QString typedThroughFilter(const QString &latin)
{
    QString text;
    for (QChar key : latin) {
        const char16_t last = text.isEmpty() ? 0 : text.back().unicode();
        const compose::KeyDecision decision = compose::filterKey(key.unicode(), true, text.isEmpty(), last);
        if (decision.action == compose::KeyDecision::Insert) {
            text.append(QChar(decision.key));
        } else if (decision.action == compose::KeyDecision::ReplaceLast) {
            text.chop(1);
            text.append(decision.text);
        }
    }
    return text;
}
