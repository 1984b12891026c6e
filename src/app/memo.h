#pragma once

#include <QPlainTextEdit>

#include <functional>

class SpellMarks;

// The text area: a right-to-left plain text edit whose typed characters pass through a
// key-press handler first, which may replace a character or swallow it. Characters committed by
// an input method count as typed, one code unit at a time.
class Memo : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit Memo(QWidget *parent);

    // Called with each typed character before the edit handles it; set `key` to another
    // character to insert that instead, or to 0 to insert nothing.
    std::function<void(char16_t &key)> onKeyPress;

    // Types one printable code unit at the caret: the handler decides, the area applies.
    void typeUnit(char16_t unit);

    // The spelling marks and the proposals of the context menu, when the area has them.
    SpellMarks *spellMarks = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void paintSpellMarks(const QRect &area);
};
