#include "lookup/openwebaddress.h"

namespace lookup {
namespace {
Opener &currentOpener()
{
    static Opener opener;
    return opener;
}
} // namespace

void setOpener(Opener opener)
{
    currentOpener() = std::move(opener);
}

void OpenWebAddress(const QString &address)
{
    if (currentOpener())
        currentOpener()(address);
}

} // namespace lookup
