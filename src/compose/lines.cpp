#include "compose/lines.h"

namespace compose {

bool isBlank(QStringView text)
{
    for (QChar c : text) {
        if (c.unicode() > 0x20)
            return false;
    }
    return true;
}

QString joinDisplayLines(QStringView text, const QStringList &lines)
{
    if (isBlank(text))
        return {};
    return lines.join(u"%0A");
}

} // namespace compose
