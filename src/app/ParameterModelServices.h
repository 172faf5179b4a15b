#pragma once

namespace App {

// Connects the parameter model to the rest of the application at start: the program object gets
// its value texts and the sequencer switch.
void installParameterModelServices();

} // namespace App
