#pragma once

class QPainter;

// Window and panel backgrounds of the panel texture.
namespace Sequen_Module {

// Calls fn(x, y) for the top-left corner of each 100 x 100 tile that covers
// (0, 0)-(width, height): x = 0, 100, ... while x <= width (outer loop), y the
// same against height (inner loop). A negative width or height gives no tile.
template <typename Fn>
void ForEachBackgroundTile(int width, int height, Fn &&fn)
{
    for (int x = 0; x <= width; x += 100)
        for (int y = 0; y <= height; y += 100)
            fn(x, y);
}

// Tiles the top-left 100 x 100 square of Back_Module::Shared().ParGBack over
// (0, 0)-(width, height), unscaled. Builds the skin first if it is not built.
void MakeBackGround(QPainter &g, int width, int height);

} // namespace Sequen_Module
