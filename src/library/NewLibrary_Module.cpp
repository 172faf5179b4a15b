#include "library/NewLibrary_Module.h"

#include "library/Library_Class.h"

#include <array>

namespace NewLibrary_Module {

std::unique_ptr<Library_Class> PLIB;

QString Default_Category(qint64 category)
{
    static const std::array<const char *, 26> names = {
        "- Not Assigned -", "Keys", "Organs", "Strings", "Soft Lead", "Bright Lead", "Res Lead",
        "Sync", "Soft Bass", "Bright Bass", "Res Bass", "Sub Bass", "Brass", "Instruments",
        "Evolution", "Motion", "Synth", "Vox", "Bells", "Harmonics", "Sequence", "Percussion",
        "Noise", "Sound FX", "Pads", "Arpeggiator",
    };
    if (category < 0 || category >= qint64(names.size()))
        return QString();
    return QString::fromLatin1(names[size_t(category)]);
}

} // namespace NewLibrary_Module
