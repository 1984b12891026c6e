#include "compose/transliteration.h"

#include <iterator>

namespace compose {
namespace {

struct Transliteration
{
    char16_t latin;
    char16_t arabic;
};

// clang-format off
// Eight letters differ by case (a d h o s t x z); the others give one letter for both cases.
constexpr Transliteration Table[] = {
    {u'-', u'\u0621'},                                          // hamza
    {u'a', u'\u0627'}, {u'A', u'\u0623'},                       // alef / alef with hamza above
    {u'b', u'\u0628'}, {u'B', u'\u0628'},                       // beh
    {u'c', u'\u0634'}, {u'C', u'\u0634'},                       // sheen
    {u'd', u'\u062F'}, {u'D', u'\u0636'},                       // dal / dad
    {u'e', u'\u0639'}, {u'E', u'\u0639'},                       // ain
    {u'f', u'\u0641'}, {u'F', u'\u0641'},                       // feh
    {u'g', u'\u0639'}, {u'G', u'\u0639'},                       // ain
    {u'h', u'\u0647'}, {u'H', u'\u062D'},                       // heh / hah
    {u'i', u'\u0625'}, {u'I', u'\u0625'},                       // alef with hamza below
    {u'j', u'\u062C'}, {u'J', u'\u062C'},                       // jeem
    {u'k', u'\u0643'}, {u'K', u'\u0643'},                       // kaf
    {u'l', u'\u0644'}, {u'L', u'\u0644'},                       // lam
    {u'm', u'\u0645'}, {u'M', u'\u0645'},                       // meem
    {u'n', u'\u0646'}, {u'N', u'\u0646'},                       // noon
    {u'o', u'\u0623'}, {u'O', u'\u0624'},                       // alef with hamza above / waw with hamza
    {u'p', u'\u0628'}, {u'P', u'\u0628'},                       // beh
    {u'q', u'\u0642'}, {u'Q', u'\u0642'},                       // qaf
    {u'r', u'\u0631'}, {u'R', u'\u0631'},                       // reh
    {u's', u'\u0633'}, {u'S', u'\u0635'},                       // seen / sad
    {u't', u'\u062A'}, {u'T', u'\u0637'},                       // teh / tah
    {u'u', u'\u0648'}, {u'U', u'\u0648'},                       // waw
    {u'v', u'\u0628'}, {u'V', u'\u0628'},                       // beh
    {u'w', u'\u0648'}, {u'W', u'\u0648'},                       // waw
    {u'x', u'\u0633'}, {u'X', u'\u0635'},                       // seen / sad
    {u'y', u'\u064A'}, {u'Y', u'\u064A'},                       // yeh
    {u'z', u'\u0632'}, {u'Z', u'\u0638'},                       // zain / zah
};
// clang-format on
static_assert(std::size(Table) == 53);

struct ApostropheRow
{
    char16_t last;
    const char16_t *becomes;
};

// clang-format off
// Order matters: each row is tried against what the rows before it left, so a row that turns
// Y into something else must come before the row that turns X into Y, or X would be carried on
// through Y ("ت" gives "ث", not "ة": theh -> teh marbuta stands above teh -> theh).
constexpr ApostropheRow ApostropheTable[] = {
    {u'\u062B', u"\u0629"},                     // theh -> teh marbuta
    {u'\u062A', u"\u062B"},                     // teh -> theh
    {u'\u062D', u"\u062E"},                     // hah -> khah
    {u'\u0630', u"\u0636"},                     // thal -> dad
    {u'\u062F', u"\u0630"},                     // dal -> thal
    {u'\u0637', u"\u0638"},                     // tah -> zah
    {u'\u0635', u"\u0636"},                     // sad -> dad
    {u'\u0633', u"\u0634"},                     // seen -> sheen
    {u'\u0639', u"\u063A"},                     // ain -> ghain
    {u'\u0623', u"\u0622"},                     // alef with hamza above -> alef with madda
    {u'\u0627', u"\u0627\u064B"},               // alef -> alef + fathatan
    {u'\u062C', u"\u0686"},                     // jeem -> tcheh
    {u'\u0631', u"\u0632"},                     // reh -> zain
    {u'\u0648', u"\u0624"},                     // waw -> waw with hamza above
    {u'\u0649', u"\u0626"},                     // alef maksura -> yeh with hamza above
    {u'\u0644', u"\u0644\u0651"},               // lam -> lam + shadda
    {u'\u0647', u"\u0627\u0644\u0644\u0647"},   // heh -> the word Allah
};
// clang-format on
static_assert(std::size(ApostropheTable) == 17);

constexpr char16_t Apostrophe = u'\'';

} // namespace

char16_t transliterate(char16_t typed)
{
    if (typed < u'-' || typed > u'z')
        return typed;
    for (const auto &row : Table) {
        if (row.latin == typed)
            return row.arabic;
    }
    return typed;
}

QString afterApostrophe(char16_t last)
{
    QString w(QChar{last});
    for (const auto &row : ApostropheTable) {
        if (w.size() == 1 && w.front().unicode() == row.last)
            w = QString::fromUtf16(row.becomes);
    }
    return w;
}

KeyDecision filterKey(char16_t typed, bool modeOn, bool textEmpty, char16_t lastUnit)
{
    if (!modeOn)
        return {KeyDecision::Insert, typed, {}, 0};
    const char16_t key = transliterate(typed);
    if (key != Apostrophe)
        return {KeyDecision::Insert, key, {}, key != typed ? key : char16_t(0)};
    // An apostrophe has no letter to work on in an empty text: it is dropped without effect.
    if (textEmpty)
        return {KeyDecision::Discard, 0, {}, 0};
    QString replacement = afterApostrophe(lastUnit);
    // A last unit that no row names comes back as it was: nothing new to show.
    const char16_t taught = replacement != QString(QChar(lastUnit)) ? replacement.front().unicode() : 0;
    return {KeyDecision::ReplaceLast, 0, std::move(replacement), taught};
}

} // namespace compose
