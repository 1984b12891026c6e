#pragma once

// Files of the word tables' shape for the tests of their readers: written, grown past any size
// a reader may take, and filled with as many distinct words as wanted.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>

namespace tablefiles {

// `content` as a table file in `dir`; empty when it could not be written.
inline QString written(const QTemporaryDir &dir, const QByteArray &content)
{
    const QString path = dir.filePath(QStringLiteral("table.tsv"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return {};
    return path;
}

// The file at `path` grown to `size` bytes: with `fill` repeated, or sparse (costing no disk)
// when `fill` is empty.
inline bool grownTo(const QString &path, qint64 size, const QByteArray &fill)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    if (fill.isEmpty())
        return file.resize(std::max(size, file.size()));
    QByteArray chunk;
    while (chunk.size() < (1 << 20))
        chunk += fill;
    if (!file.seek(file.size()))
        return false;
    while (file.size() < size) {
        if (file.write(chunk) != chunk.size())
            return false;
    }
    return true;
}

// A distinct Arabic word for every number: its digits in base 28, one letter each.
inline QByteArray wordFor(int n)
{
    static const QString letters = QString::fromUtf16(u"ابتثجحخدذرزسشصضطظعغفقكلمنهوي");
    QString word;
    do {
        word.append(letters[n % letters.size()]);
        n /= letters.size();
    } while (n > 0);
    return word.toUtf8();
}

} // namespace tablefiles
