/*
 * Draws the credits box. The constructor loads the lines and makes a picture the size of the
 * widget. On each FireImg tick, MakeCredit paints the piece of the splash under the box back in,
 * draws the lines shifted up by CR, then adds ScrollStep to CR. paintEvent only copies that
 * picture to the screen. InitCredit makes a fresh picture after the box changes size.
 */
#include "editor/CreditClass.h"

#include "controls/Back_Module.h"
#include "controls/PictureKit.h"
#include "controls/SkinFonts.h"
#include "editor/IntroCon.h"

#include <QPainter>

#include <algorithm>

CreditClass::CreditClass(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    NSS = GetCredits();
    // Before layout the widget can be 0 by 0, so the picture is kept at least 1 by 1.
    CRPIC = PictureKit::NewPicture(std::max(width(), 1), std::max(height(), 1));
}

QStringList CreditClass::GetCredits()
{
    // The thanks go to what the program is built with, each part followed by its licence.
    return {
        QStringLiteral("Special thanks to:"),
        QString(),
        QStringLiteral("Qt 6"),
        QStringLiteral("  LGPLv3"),
        QStringLiteral("RtMidi"),
        QStringLiteral("  MIT-style licence"),
        QStringLiteral("JACK"),
        QStringLiteral("  LGPL"),
        QStringLiteral("ALSA library"),
        QStringLiteral("  LGPL"),
        QStringLiteral("Liberation fonts"),
        QStringLiteral("  SIL OFL 1.1"),
        QString(),
        QString(),
    };
}

void CreditClass::DrawBackground(int x, int y)
{
    QPainter p(&CRPIC);
    // Source mode makes the transparent fill replace the old pixels instead of blending over them.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(CRPIC.rect(), Qt::transparent);
    p.drawImage(QPoint(0, 0), Back_Module::Picture(QStringLiteral("Ver2_Splash_Screen.bmp")),
                QRect(x, y, CRPIC.width(), CRPIC.height()));
}

void CreditClass::InitCredit(int x, int y)
{
    CRPIC = PictureKit::NewPicture(std::max(width(), 1), std::max(height(), 1));
    DrawBackground(x, y);
}

void CreditClass::MakeCredit()
{
    // The box's place inside the splash picture, from where the panel has put both.
    QPoint origin(0, 0);
    if (const auto *panel = qobject_cast<const IntroCon *>(parentWidget()))
        origin = QPoint(panel->Picleft, panel->Pictop);
    // Converts the box position to splash coordinates. For example, a box at (120, 300) with
    // Picleft 20 and Pictop 100 takes the splash from (100, 200).
    DrawBackground(x() - origin.x(), y() - origin.y());

    QPainter p(&CRPIC);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    QFont font = SkinFonts::Font(QStringLiteral("System"), 13);
    font.setItalic(true);
    p.setFont(font);
    p.setPen(QColor(0xFF, 0xFF, 0xFF));
    for (int i = 0; i < NSS.size(); ++i) {
        if (!NSS[i].isEmpty())
            p.drawText(QPoint(TextLeft, LineBaseline(i, CR)), NSS[i]);
    }
    p.end();
    // The offset goes up only after drawing, so the first tick shows the list at offset 0.
    CR += ScrollStep;
}

void CreditClass::FireImg()
{
    MakeCredit();
    update();
}

void CreditClass::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawImage(QPoint(0, 0), CRPIC);
}
