#pragma once

// The tests' way into the speller: Hunspell's own proposals worked out at once, without the pause
// the list waits for, and whether they are there.

#include "words/speller.h"

namespace words {

class SpellerProbe
{
public:
    static void prepare(Speller &speller, const QString &word) { speller.prepare(word); }
    static bool isPrepared(const Speller &speller, const QString &word) { return speller.isPrepared(word); }
};

} // namespace words
