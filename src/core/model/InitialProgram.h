#pragma once

#include <QByteArray>

// The initial program, "Basic Program": every parameter at the minimum of its range except
// what a plain playable sound needs, layer B equal to layer A, category 0.
namespace InitialProgram {

// The 2048-byte image, built from the parameter table the first time it is needed
// (the table is built first when it does not exist yet) and kept for the rest of the run.
const QByteArray &image();

// Builds the image from the parameter table as it stands now.
QByteArray build();

} // namespace InitialProgram
