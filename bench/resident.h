#pragma once

// This process's resident memory, for the benchmarks that weigh what loading costs.
#include <QByteArray>
#include <QFile>
#include <QList>

#include <unistd.h>

inline double residentMiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.value(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}
