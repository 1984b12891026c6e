#pragma once

#include "app/widgets.h"

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

// The about box: the program's name, version and terms, and a link to the maker's site. It is
// created once and only hidden between showings, so it keeps the place the user left it in.
class TAboutBox : public QDialog
{
    Q_OBJECT
public:
    explicit TAboutBox(QWidget *parent = nullptr);

    void CommentsClick(); // opens the maker's Arabic keyboard page; the box stays open
    void OKButtonClick();

    void setVisible(bool visible) override;

    QFrame *Panel1 = nullptr;
    QLabel *ProductName = nullptr;
    QLabel *Version = nullptr;
    QLabel *Copyright = nullptr; // the notice label, empty
    QLabel *Comments = nullptr;
    Picture *Image1 = nullptr;
    Picture *Image2 = nullptr;
    QPushButton *OKButton = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_placed = false;
    ScreenCentring m_centring;
    bool m_commentsPressed = false;
};
