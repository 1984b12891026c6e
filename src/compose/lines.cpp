/*
 * Streams display lines into one string with "%0A" between them; take() returns it and resets the
 * joiner for the next walk.
 */
#include "compose/lines.h"

namespace compose {

void LineJoiner::add(QStringView line)
{
    if (!m_first)
        m_joined.append(u"%0A");
    m_first = false;
    if (m_each)
        m_joined.append(m_each(line));
    else
        m_joined.append(line);
    // Tests the raw line, since an encoded space such as "%20" would pass for text.
    if (m_blank) {
        for (QChar c : line) {
            if (c.unicode() > 0x20 && c != QChar::LineSeparator) {
                m_blank = false;
                break;
            }
        }
    }
}

QString LineJoiner::take()
{
    QString joined = m_blank ? QString() : std::move(m_joined);
    m_joined.clear();
    m_first = true;
    m_blank = true;
    return joined;
}

} // namespace compose
