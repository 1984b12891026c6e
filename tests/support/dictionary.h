#pragma once

// For the tests that read the real Arabic dictionary: where it is not installed they are skipped,
// with the status CTest reads as such (SKIP_RETURN_CODE 77), rather than failed.

#include "words/dictionary.h"

#include <cstdio>

namespace support {

inline constexpr int Skipped = 77;

// Whether the dictionary of words::dictionaryFolder() can be read; when not, says why the test
// is skipped.
inline bool dictionaryInstalled()
{
    const QString folder = words::dictionaryFolder();
    if (words::Dictionary(folder).isAvailable())
        return true;
    std::printf("SKIP: no Arabic Hunspell dictionary in %s (Debian package hunspell-ar)\n",
                qPrintable(folder));
    return false;
}

} // namespace support
