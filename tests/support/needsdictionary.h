#pragma once

// For the tests that read the real Arabic dictionary: where it is not installed they are skipped,
// with the status CTest reads as such (SKIP_RETURN_CODE 77), rather than failed.

#include "words/dictionary.h"

#include <cstdio>

namespace support {

inline constexpr int Skipped = 77;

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
