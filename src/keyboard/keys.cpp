/*
 * Searches the fixed Keys table by panel point, name or appended unit, and derives the outline of
 * a key's cap from its rectangle and its row's band.
 */
#include "keyboard/keys.h"

namespace keyboard {

const Key *keyAt(QPoint panelPoint)
{
    const Key *found = nullptr;
    for (const Key &key : Keys) {
        if (!key.rect().contains(panelPoint))
            continue;
        if (key.inFront)
            return &key;
        // Not final: a later key may overlap this one from in front. At (362, 60) thal is found
        // first, then dal, which is in front, is returned.
        found = &key;
    }
    return found;
}

const Key *findKey(const char16_t *name)
{
    for (const Key &key : Keys)
        if (detail::sameName(key.name, name))
            return &key;
    return nullptr;
}

const Key *keyAppending(char16_t unit)
{
    if (unit == u'\0')
        return nullptr;
    for (const Key &key : Keys)
        if (key.action == Action::Append && key.unit == unit)
            return &key;
    return nullptr;
}

const RowBand &band(Row row)
{
    for (const RowBand &b : RowBands)
        if (b.row == row)
            return b;
    Q_UNREACHABLE();
}

QRect capRect(const Key &key)
{
    const QRect inPicture = key.rect().translated(-PictureOffset);
    const RowBand &b = band(key.row);
    // The small push-button pictures of the caption row are all one width.
    if (key.row == Row::Caption)
        return QRect(QPoint(inPicture.left() + 2, b.capTop), QPoint(inPicture.left() + 51, b.capBottom));
    // Alef's key spans picture x 674 to 716, so its cap runs from 676 to 708; another key that
    // wide would end at 713.
    const int right = key.unit == u'\u0627' ? inPicture.right() - AlefOverhang : inPicture.right() - 3;
    return QRect(QPoint(inPicture.left() + 2, b.capTop), QPoint(right, b.capBottom));
}

QRect capRect(const BlankCap &cap)
{
    const RowBand &b = band(cap.row);
    return QRect(QPoint(cap.pictureLeft, b.capTop), QPoint(cap.pictureRight, b.capBottom));
}

} // namespace keyboard
