#include "app/tfrmmain.h"

void TfrmMain::createLookups()
{
}

void TfrmMain::FormCloseQuery(bool &canClose)
{
    Q_UNUSED(canClose);
}
