#pragma once

// What tests and benchmarks read of the text area's helpers beyond what the program itself uses:
// the friends that the helpers name, so that no test-only function sits in a production header.

#include "app/proposallist.h"
#include "app/spellmarks.h"
#include "app/wordproposals.h"

#include <QList>
#include <QPair>

class SpellMarksProbe
{
public:
    // The marked spans, as positions in the document, in the document's order.
    static QList<QPair<int, int>> marks(const SpellMarks *marks)
    {
        QList<QPair<int, int>> spans;
        for (const QTextCursor &mark : marks->m_marks)
            spans.append({mark.selectionStart(), mark.selectionEnd()});
        return spans;
    }
    // Whether the words in view are still to be judged after the last change.
    static bool isPending(const SpellMarks *marks) { return marks->m_timer.isActive(); }
};

class WordProposalsProbe
{
public:
    static ProposalList *list(const WordProposals *proposals) { return proposals->m_list; }
    // Whether advice was asked for the word at the caret and has not come yet.
    static bool isPending(const WordProposals *proposals) { return proposals->m_session.isWaiting(); }
};
