/*
 * The first call settles whether there is a trace file, and every later call reuses that answer.
 */
#include "imcore/trace.h"

#include <QFile>

#include <memory>

namespace imcore {

void trace(const char *what, const QString &text)
{
    // An unset variable or a failed open leaves null for good, so neither is tried again.
    static const std::unique_ptr<QFile> file = [] {
        const QString path = qEnvironmentVariable("KALIMORA_IM_TRACE");
        if (path.isEmpty())
            return std::unique_ptr<QFile>();
        auto opened = std::make_unique<QFile>(path);
        if (!opened->open(QIODevice::WriteOnly | QIODevice::Append))
            return std::unique_ptr<QFile>();
        return opened;
    }();
    if (!file)
        return;
    file->write(QByteArray(what) + ' ' + text.toUtf8() + '\n');
    // Without this, the line could stay in QFile's buffer, unseen by a process waiting for it.
    file->flush();
}

} // namespace imcore
