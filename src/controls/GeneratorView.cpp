/*
 * Default pad actions forward to the PadControl from PadC(); place() calls move and resize only
 * for a real change; every key press goes to the shared keyboard handling and is accepted, so no
 * parent sees it.
 */
#include "controls/GeneratorView.h"

#include "controls/KeyboardKeys.h"
#include "controls/LedCheckBox.h"
#include "controls/PadControl.h"

#include <QKeyEvent>

void GeneratorView::padLoad(const QByteArray &block)
{
    PadC()->LoadPad(block);
}

QByteArray GeneratorView::padSave()
{
    return PadC()->SavePad();
}

void GeneratorView::padSetSync(bool on)
{
    PadC()->ParSync()->Value = on;
}

void GeneratorView::place(int left, int top, int width, int height)
{
    if (x() != left || y() != top)
        move(left, top);
    if (this->width() != width || this->height() != height)
        resize(width, height);
}

void GeneratorView::keyPressEvent(QKeyEvent *event)
{
    KeyboardKeys::keyDown(*event, false);
    event->accept();
}
