#pragma once

#include <QImage>

// Each picture of the two windows, drawn at the size the window shows it at.
QImage drawKeyboardPicture(); // 728 x 276
QImage drawFlagStrip();       // 1221 x 81
QImage drawSearchColumn();    // 200 x 500
QImage drawBottomTiles();     // 355 x 85
QImage drawHeart();           // 48 x 48
QImage drawQuestionMark();    // 41 x 41
QImage drawActiveGlyph();     // 31 x 31
QImage drawNotActiveGlyph();  // 32 x 32
QImage drawAboutGlyph();      // 48 x 48
QImage drawMakerBanner();     // 430 x 90
QImage drawEmblem();          // 204 x 204
QImage drawAboutBanner();     // 430 x 83
QImage drawIcon(int size);    // size x size
