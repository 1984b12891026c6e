#pragma once

// For the tests that need the Arabic dictionary installed.

#include "words/dictionary.h"

#include <cstdio>

namespace support {

// True, after saying why the test is skipped, when the Arabic dictionary is not there.
inline bool dictionaryMissing()
{
    if (words::Dictionary(words::dictionaryFolder()).isAvailable())
        return false;
    std::printf("SKIP: no Arabic Hunspell dictionary in %s (Debian package hunspell-ar)\n",
                qPrintable(words::dictionaryFolder()));
    return true;
}

} // namespace support
