#pragma once

class QPainter;

// The application background that drawn controls show where they have nothing of their own.
namespace BackFill {

// Fills the painter's whole surface with the application background 0x202124.
void FillBackColor(QPainter &g);

} // namespace BackFill
