/*
 * Paints a background by tiling the top-left 100 x 100 piece of the shared skin texture, after
 * making sure the skin has been built.
 */
#include "controls/Sequen_Module_Background.h"

#include "controls/Back_Module.h"

#include <QPainter>

namespace Sequen_Module {

void MakeBackGround(QPainter &g, int width, int height)
{
    Back_Module::SetEditBack();
    const QImage &tex = Back_Module::Shared().ParGBack;
    const QRect source(0, 0, 100, 100);
    ForEachBackgroundTile(width, height, [&](int x, int y) { g.drawImage(QRect(x, y, 100, 100), tex, source); });
}

} // namespace Sequen_Module
