/*
 * Joins page tails to the site address and date-checks the closing visit.
 */
#include "lookup/makerpages.h"

#include "settings.h"

namespace lookup {

QString makerPageAddress(QStringView pageTail)
{
    QString address = QString::fromUtf16(settings::SiteAddress);
    address += pageTail;
    return address;
}

bool closeVisitDue(QDate today)
{
    // An invalid QDate gives 0 for both, hence false.
    return today.year() > 2015 || today.month() > 0;
}

} // namespace lookup
