#pragma once

#include <QString>

namespace imcore {

// One line "<what> <text>" appended to the file named by $KALIMORA_IM_TRACE, when set: what the
// end-to-end tests and bench/ibus_keys.sh wait on (the list shown, a commit, a question to the
// worker, an answer of it and whether it showed rows), since the framework's panel cannot be read
// back. Nothing is written otherwise. Call from the front end's thread only.
void trace(const char *what, const QString &text);

} // namespace imcore
