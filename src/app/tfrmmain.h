#pragma once

#include <QWidget>

#include "app/memo.h"
#include "app/widgets.h"
#include "compose/lines.h"

#include "keyboard/keys.h"

#include <array>

class ProposalList;
class QPushButton;
class SpellMarks;
class TAboutBox;
class WordProposals;

namespace words {
class Speller;
}

// The main window.
class TfrmMain : public QWidget
{
    Q_OBJECT
public:
    TfrmMain();
    void setAboutBox(TAboutBox *aboutBox) { m_aboutBox = aboutBox; }

    // The text area's operations.
    // The whole text as the area holds it: LF between paragraphs, every other character as typed.
    QString wholeText() const;
    void AddLetter(const QString &varchar);
    // The lines of the text as the area displays them (a wrapped paragraph gives several), each
    // passed through `each` when given, joined by "%0A"; empty for a blank text.
    QString docline(compose::LineAction each = nullptr) const;
    void SpeedButton30Click(); // clear
    void SpeedButton75Click(); // copy the whole text to the clipboard
    void SpeedButton80Click(); // append a space

    // Transliteration, decided with the rest of what a key does by the typing engine behind the
    // text area (proposals()).
    // A character typed into the text area, once the engine has applied the filter's decision:
    // `taught` is the unit the filter made of it, whose on-screen key then lights.
    void Memo1KeyPress(char16_t taught);
    void BtnActiveClick();
    void BtnNotActiveClick();
    bool transliterating() const { return m_transliterate; }

    // The Arabic dictionary, read on a worker thread once the window is shown.
    words::Speller *speller() const { return m_speller; }
    // What sits on the text area: the marks and the menu's proposals, and the front end of the
    // typing engine with the list while typing.
    SpellMarks *spellMarks() const { return m_spellMarks; }
    WordProposals *proposals() const { return m_proposals; }

    void SpeedButton102Click(); // shows the about box
    void FormCreate();
    void FormShow();
    // Runs on every request to close the window; may set `canClose` to false to refuse it.
    void FormCloseQuery(bool &canClose);

    // The frame; every control is also reachable by its object name.
    Panel *Panelkeyb = nullptr;
    Panel *Panel1 = nullptr;
    Memo *Memo1 = nullptr;
    Panel *Panel5 = nullptr;
    Picture *Image3 = nullptr;
    Panel *Panel4 = nullptr;
    Picture *Image2 = nullptr;
    Picture *Image6 = nullptr;
    QPushButton *BtnActive = nullptr;
    QPushButton *BtnNotActive = nullptr;
    Panel *Panel2 = nullptr;
    Picture *Image1 = nullptr;
    Picture *Image5 = nullptr;
    Panel *Panel3 = nullptr;
    Picture *Image4 = nullptr;
    SpeedButton *SpeedButton102 = nullptr;
    SpeedButton *SpeedButton103 = nullptr;

    void setVisible(bool visible) override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    void createFrame();
    void createKeys();    // the on-screen keyboard over Image1
    void createLookups(); // the look-up buttons and the maker's links
    void describeFrame(); // names and roles for screen readers
    void describeMode();
    void modeSwitched(); // after a toggle: tells screen readers
    // Lights the on-screen key that appends `unit`, if there is one.
    void lightKeyOf(char16_t unit);

    // The buttons of the key table, row for row.
    std::array<SpeedButton *, std::size(keyboard::Keys)> m_keys{};
    TAboutBox *m_aboutBox = nullptr;
    words::Speller *m_speller = nullptr;
    SpellMarks *m_spellMarks = nullptr;
    WordProposals *m_proposals = nullptr;
    bool m_transliterate = false;
    bool m_shown = false;
    ScreenCentring m_centring;
};
