#pragma once

#include <QImage>

// Each picture of the two windows, drawn at the size its row of res/picturetable.h gives (twice
// that after draw::setScale(2)).
QImage drawKeyboardPicture();
QImage drawFlagStrip();
QImage drawSearchColumn();
QImage drawBottomTiles();
QImage drawHeart();
QImage drawQuestionMark();
QImage drawActiveGlyph();
QImage drawNotActiveGlyph();
QImage drawAboutGlyph();
QImage drawMakerBanner();
QImage drawEmblem();
QImage drawAboutBanner();
QImage drawIcon(int size);
