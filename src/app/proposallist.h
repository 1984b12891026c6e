#pragma once

#include <QPixmap>
#include <QStringList>
#include <QWidget>

// The proposals for the word being typed, drawn just under it: a few rows, one of which may be
// highlighted. It never takes the focus: the text area keeps the keyboard and the caret, and
// hands the list the keys that are meant for it. A child of the main window rather than a window
// of its own, so that no desktop (X11 or Wayland) gives it a taskbar entry, the focus or a grab.
class ProposalList : public QWidget
{
    Q_OBJECT
public:
    explicit ProposalList(QWidget *window);

    // New rows, none highlighted; the list takes the size they need.
    void setRows(const QStringList &rows);
    const QStringList &rows() const { return m_rows; }

    // The highlighted row, or -1 while the keys still go to the text.
    int highlighted() const { return m_highlighted; }
    void setHighlighted(int row);

    QRect rowRect(int row) const;

    // Puts the list's top right corner at `topRight`, in the parent's coordinates; where there is
    // no room below, the list goes above `lineTop` instead. It never leaves the parent.
    void place(QPoint topRight, int lineTop);

Q_SIGNALS:
    // A left click on a row: press and release on the same row.
    void clicked(int row);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    int rowAt(QPoint point) const;
    int rowHeight() const;

    QStringList m_rows;
    int m_highlighted = -1;
    int m_pressed = -1;
    // The rows drawn once whenever they or the highlight change: the list lies over the text,
    // and every repaint of the text beneath it paints the list again.
    QPixmap m_picture;
};
