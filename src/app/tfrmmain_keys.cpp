#include "app/tfrmmain.h"

void TfrmMain::createKeys()
{
}
