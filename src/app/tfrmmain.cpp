#include "app/tfrmmain.h"

#include "app/accessibility.h"
#include "app/application.h"
#include "app/proposallist.h"
#include "app/spellmarks.h"
#include "app/taboutbox.h"
#include "app/wayland.h"
#include "app/widgets.h"
#include "app/wordproposals.h"
#include "compose/lines.h"
#include "lookup/targets.h"
#include "settings.h"
#include "words/speller.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMoveEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

using namespace Qt::StringLiterals;

namespace {

QString str(const char16_t *text)
{
    return QString::fromUtf16(text);
}

// Tahoma where it exists; elsewhere the nearest installed faces that carry Arabic glyphs.
QFont windowFont(int pixelSize)
{
    QFont font;
    font.setFamilies({u"Tahoma"_s, u"Noto Sans Arabic UI"_s, u"DejaVu Sans"_s});
    font.setPixelSize(pixelSize);
    return font;
}

constexpr QColor KeyboardPanelColor(0x50, 0x62, 0xE2);
constexpr QSize LayoutSize(837, 591);

// The picture under a strip's look-up buttons, placed and stretched as the strip's row says.
Picture *stripPicture(Panel *panel, lookup::Strip strip)
{
    const lookup::StripPicture &row = lookup::stripPicture(strip);
    Q_ASSERT(panel->objectName() == QStringView(row.panel));
    return new Picture(panel, QString::fromUtf16(row.control), {row.left, row.top, row.width, row.height},
                       loadPicture(row.picture), Picture::Stretch);
}

// Calls `visit` with each line of the area as it displays them, in order: a paragraph wrapped by
// the area gives several lines; the empty paragraph after a final line break, where the caret
// goes, gives none.
template <typename Visit> void forEachDisplayLine(const QPlainTextEdit *memo, Visit visit)
{
    const QTextDocument *document = memo->document();
    QAbstractTextDocumentLayout *layout = document->documentLayout();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        if (text.isEmpty() && !block.next().isValid() && block != document->begin())
            break;
        layout->blockBoundingRect(block); // lays the block out if it has not been yet
        const QTextLayout *lineLayout = block.layout();
        const int lineCount = lineLayout ? lineLayout->lineCount() : 0;
        if (lineCount == 0) {
            visit(QStringView(text));
            continue;
        }
        for (int i = 0; i < lineCount; ++i) {
            const QTextLine line = lineLayout->lineAt(i);
            visit(QStringView(text).mid(line.textStart(), line.textLength()));
        }
    }
}

} // namespace

TfrmMain::TfrmMain()
{
    setObjectName(u"frmMain"_s);
    setWindowTitle(u"Vedara Vedeziz Edarivud "_s);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setLayoutSize(this, LayoutSize);
    // The layout is fixed in pixels and reads the same in every language; only the menus that
    // speak the desktop's language take its direction.
    setLayoutDirection(Qt::LeftToRight);
    setFont(windowFont(11));
    // The 48-pixel icon only: every size given here is decoded and sent to the window system at
    // start-up; docks and menus take the large icons that the desktop entry installs.
    setWindowIcon(QIcon(picturePath(pictures::Id::Icon)));

    // A plain widget would be shown as an unnamed filler; a window is a frame named by its caption.
    accessibility::describe(this, QAccessible::Window, QString());

    createFrame();
    createKeys();
    createLookups();
    describeFrame();
    // Made last, so that the list lies in front of every other part of the window.
    m_proposals = new WordProposals(Memo1, new ProposalList(this));
    connect(m_proposals, &WordProposals::taught, this, &TfrmMain::Memo1KeyPress);
    connect(m_proposals, &WordProposals::adviceWanted, m_speller,
            [speller = m_speller](const QString &word, const QString &before) {
                speller->requestAdvice(word, before);
            });
    connect(m_proposals, &WordProposals::learned, m_speller,
            [speller = m_speller](const QString &typed, const QString &chosen) {
                speller->learn(typed, chosen);
            });
    connect(m_speller, &words::Speller::adviceReady, m_proposals, &WordProposals::adviceCame);
    connect(m_speller, &words::Speller::stateChanged, m_proposals,
            [this] { m_proposals->setSourceState(m_speller->state()); });

    setTabOrder(Memo1, BtnActive);
    setTabOrder(BtnActive, BtnNotActive);
    Memo1->setFocus();

    FormCreate();
}

void TfrmMain::createFrame()
{
    Panelkeyb = new Panel(this, u"Panelkeyb"_s, {0, 0, 840, 591}, true);
    // Its right bevel lies past the layout's edge, where the window cuts it off; so does this
    // mask when the window is wider than its layout (maximised on Wayland).
    Panelkeyb->setMask(QRect(QPoint(), LayoutSize));

    Panel1 = new Panel(Panelkeyb, u"Panel1"_s, {1, 1, 838, 209}, false);
    Memo1 = new Memo(Panel1);
    Memo1->setObjectName(u"Memo1"_s);
    Memo1->setGeometry(0, 0, 838, 168);
    Memo1->setFont(windowFont(21));
    m_speller = new words::Speller(this);
    m_spellMarks = new SpellMarks(Memo1, m_speller);

    Panel5 = new Panel(Panel1, u"Panel5"_s, {0, 168, 838, 41}, true);
    Image3 = stripPicture(Panel5, lookup::Strip::Flags);
    Panel4 = new Panel(Panel5, u"Panel4"_s, {561, 1, 276, 39}, true);
    Panel4->setColor(palette().color(QPalette::Base));
    Image2 = new Picture(Panel4, u"Image2"_s, {232, 1, 43, 37}, loadPicture(pictures::Id::Heart),
                         Picture::Stretch);
    Image2->setCursor(Qt::PointingHandCursor);
    Image6 = new Picture(Panel4, u"Image6"_s, {23, 1, 43, 37}, loadPicture(pictures::Id::QuestionMark),
                         Picture::Stretch);
    Image6->setCursor(Qt::PointingHandCursor);

    const auto toggle = [this](const QString &name, QRect box, const QString &caption, pictures::Id glyph) {
        auto *button = new QPushButton(caption, Panel4);
        button->setObjectName(name);
        button->setGeometry(box);
        const QPixmap icon = glyphWithTransparentCorner(loadPicture(glyph));
        button->setIcon(icon);
        button->setIconSize({pictures::picture(glyph).width, pictures::picture(glyph).height});
        return button;
    };
    BtnActive = toggle(u"BtnActive"_s, {70, 4, 156, 31}, str(u" Re3vuzi (\u0645\u0634\u063A\u0644)"),
                       pictures::Id::ActiveGlyph);
    BtnNotActive =
        toggle(u"BtnNotActive"_s, {70, 5, 156, 31},
               str(u" Re3vuzi (\u063A\u064A\u0631 \u0645\u0634\u063A\u0644)"), pictures::Id::NotActiveGlyph);
    BtnNotActive->setVisible(false);
    // The two buttons take turns; each is, to a screen reader, the one on/off control with its
    // state, rather than a caption with the state in an Arabic word.
    for (QPushButton *button : {BtnActive, BtnNotActive})
        accessibility::describeToggle(button, u"Re3vuzi"_s, [this] { return m_transliterate; });
    connect(BtnActive, &QPushButton::clicked, this, guarded([this] { BtnActiveClick(); }));
    connect(BtnNotActive, &QPushButton::clicked, this, guarded([this] { BtnNotActiveClick(); }));

    Panel2 = new Panel(Panelkeyb, u"Panel2"_s, {1, 210, 838, 280}, true);
    Panel2->setColor(KeyboardPanelColor);
    Image1 = new Picture(Panel2, u"Image1"_s, {1, 1, 726, 278}, loadPicture(pictures::Id::Keyboard),
                         Picture::NaturalSize);
    Image5 = stripPicture(Panel2, lookup::Strip::SearchColumn);

    Panel3 = new Panel(Panelkeyb, u"Panel3"_s, {1, 490, 838, 100}, false);
    Panel3->setColor(Qt::white);
    Image4 = stripPicture(Panel3, lookup::Strip::BottomTiles);

    SpeedButton102 = new SpeedButton(Panel3, u"SpeedButton102"_s, {9, 6, 91, 87});
    SpeedButton102->setText(u"About"_s);
    QFont bold = windowFont(13);
    bold.setBold(true);
    SpeedButton102->setFont(bold);
    SpeedButton102->setGlyph(loadPicture(pictures::Id::AboutGlyph));
    connect(SpeedButton102, &SpeedButton::clicked, this, guarded([this] { SpeedButton102Click(); }));

    SpeedButton103 = new SpeedButton(Panel3, u"SpeedButton103"_s, {106, 4, 426, 91});
    SpeedButton103->setGlyph(loadPicture(pictures::Id::MakerBanner));
    SpeedButton103->setCursor(Qt::PointingHandCursor);
    SpeedButton103->setAccessibleName(QString::fromUtf16(settings::SiteName));
    SpeedButton103->setToolTip(str(u"\u062A\u0639\u0631\u064A\u0628 \u0627\u0644\u062D\u0631\u0648\u0641 "
                                   u"\u0627\u0644\u0644\u0627\u062A\u064A\u0646\u064A\u0629 "));
}

void TfrmMain::describeFrame()
{
    using accessibility::describe;
    Memo1->setAccessibleName(tr("Text"));
    // The scroll area's own parts would be unnamed fillers.
    Memo1->viewport()->setAccessibleName(tr("Text view"));
    Memo1->verticalScrollBar()->setAccessibleName(tr("Vertical scroll bar"));
    Memo1->verticalScrollBar()->parentWidget()->setAccessibleName(tr("Vertical scroll bar"));
    Memo1->horizontalScrollBar()->setAccessibleName(tr("Horizontal scroll bar"));
    Memo1->horizontalScrollBar()->parentWidget()->setAccessibleName(tr("Horizontal scroll bar"));
    describeMode();

    // The application title, a name: the same in every language.
    describe(Panelkeyb, QAccessible::Pane, QString::fromUtf16(ApplicationTitle));
    describe(Panel1, QAccessible::Pane, tr("Text and translation"));
    describe(Panel5, QAccessible::Pane, tr("Translation"));
    describe(Image3, QAccessible::Graphic, tr("Translate from Arabic into"));
    //: Re3vuzi is the name of the transliteration mode, kept as it is.
    describe(Panel4, QAccessible::Pane, tr("Re3vuzi and the maker's pages"));
    describe(Image2, QAccessible::Button, tr("Support the maker"), [this] { Q_EMIT Image2->clicked(); });
    describe(Image6, QAccessible::Button, tr("Download page"), [this] { Q_EMIT Image6->clicked(); });
    describe(Panel2, QAccessible::Pane, tr("Keyboard and search"));
    describe(Image1, QAccessible::Graphic, tr("Arabic keyboard"));
    describe(Image5, QAccessible::Button, tr("Google search"), [this] { Q_EMIT Image5->clicked(); });
    describe(Panel3, QAccessible::Pane, tr("More services"));
    describe(Image4, QAccessible::Graphic, tr("Facebook, YouTube, Google"));
}

// Orca speaks the text area's description when the focus comes back to it after a toggle, so
// the new state is heard even though the toggle itself lets the focus go.
void TfrmMain::describeMode()
{
    Memo1->setAccessibleDescription(m_transliterate ? tr("Re3vuzi on: Latin letters become Arabic letters")
                                                    : tr("Re3vuzi off: letters are written as typed"));
}

void TfrmMain::FormCreate()
{
    m_transliterate = true;
    m_proposals->setTransliterating(m_transliterate);
}

void TfrmMain::FormShow()
{
    setWindowTitle(u"Dovuzir gratuit offert par "_s + str(settings::SiteName));
}

// The first showing sets the caption and the place before the native window exists, so the
// stored caption never reaches the desktop and the window appears where it belongs.
void TfrmMain::setVisible(bool visible)
{
    if (visible && !m_shown) {
        m_shown = true;
        FormShow();
        m_centring.shown(this);
        // Read on a worker once the text area is on the screen: with two cores the load would
        // otherwise compete with the first frame. No key waits for the dictionary.
        new AfterFirstPaint(Memo1->viewport(), [speller = QPointer(m_speller)] {
            if (speller)
                speller->load();
        });
    }
    QWidget::setVisible(visible);
}

void TfrmMain::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    m_centring.moved(this);
}

void TfrmMain::closeEvent(QCloseEvent *event)
{
    bool canClose = true;
    // A failed visit to the maker's page must not keep the window open.
    runGuarded([&] { FormCloseQuery(canClose); });
    event->setAccepted(canClose);
}

void TfrmMain::SpeedButton102Click()
{
    if (m_aboutBox)
        m_aboutBox->exec();
}

// Appends at the end of the document through a cursor rather than rewriting the whole text: the
// cost of a key does not grow with the text, and the edit stays one step of the undo history.
void TfrmMain::AddLetter(const QString &varchar)
{
    QTextCursor cursor(Memo1->document());
    cursor.movePosition(QTextCursor::End);
    cursor.beginEditBlock();
    cursor.insertText(varchar);
    cursor.endEditBlock();
    Memo1->setTextCursor(cursor);
    Memo1->ensureCursorVisible();
}

QString TfrmMain::wholeText() const
{
    // Raw text rather than toPlainText(), which would turn no-break spaces into plain ones.
    QString text = Memo1->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    text.replace(QChar::LineSeparator, u'\n');
    return text;
}

// One walk over the laid-out lines, each copied (or encoded) once straight into the result: no
// copy of the whole text and no list of lines, which made a long paragraph several times slower.
QString TfrmMain::docline(compose::LineAction each) const
{
    compose::LineJoiner joiner(each);
    forEachDisplayLine(Memo1, [&joiner](QStringView line) { joiner.add(line); });
    return joiner.take();
}

void TfrmMain::SpeedButton30Click()
{
    // Removed through a cursor, not cleared, so that an accidental clear can be undone.
    QTextCursor cursor(Memo1->document());
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    Memo1->setTextCursor(cursor);
}

void TfrmMain::SpeedButton75Click()
{
    QGuiApplication::clipboard()->setText(wholeText());
}

void TfrmMain::SpeedButton80Click()
{
    AddLetter(u" "_s);
}

void TfrmMain::BtnActiveClick()
{
    BtnNotActive->setVisible(true);
    BtnActive->setVisible(false);
    m_transliterate = false;
    modeSwitched();
    Memo1->setFocus();
}

void TfrmMain::BtnNotActiveClick()
{
    BtnActive->setVisible(true);
    BtnNotActive->setVisible(false);
    m_transliterate = true;
    modeSwitched();
    Memo1->setFocus();
}

void TfrmMain::modeSwitched()
{
    if (m_proposals)
        m_proposals->setTransliterating(m_transliterate);
    describeMode();
    accessibility::announceCheckedChange(m_transliterate ? BtnActive : BtnNotActive);
}
