#pragma once

#include <QByteArray>

// The factory-data resource: an all-banks frame that takes the place of a missing or damaged
// bank data file. The instrument's own factory programs are not ours to ship; in their place
// the resource holds four banks of the initial program, in the same frame, built when asked.
namespace FactoryData {

// The resource's whole text: "VER2____Data>" + 512 initial programs + "<VER2____Data".
// Built the first time it is asked for and kept for the rest of the run.
const QByteArray &resourceText();

} // namespace FactoryData
