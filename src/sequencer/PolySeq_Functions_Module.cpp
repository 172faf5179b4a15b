/*
 * Builds the offset lists for the functions window, either as fixed interval sets looked up by
 * name or as random offsets.
 */
#include "sequencer/PolySeq_Functions_Module.h"

#include <QRandomGenerator>

#include <utility>

namespace PolySeq_Functions_Module {

StepPattern MakeChord(const QString &name)
{
    static const std::pair<const char *, StepPattern> riffs[] = {
        {"Basic", {0, 4}},
        {"Major", {0, 4, 7}},
        {"Minor", {0, 3, 7}},
        {"Major(2)", {0, 7, 12, 16, 19}},
        {"Minor(2)", {0, 7, 12, 15, 19}},
        {"Major 7", {0, 4, 7, 10}},
        {"Minor 7", {0, 3, 7, 10}},
        {"Major 7 (2)", {0, 7, 10, 12, 16, 19}},
        {"Minor 7 (2)", {0, 7, 10, 12, 15, 19}},
        {"Roll Up", {0, 1, 2, 3, 4}},
        {"Roll Down", {0, -1, -2, -3, -4}},
        {"Transpose Up", {1}},
        {"Transpose Down", {-1}},
    };
    // The match is exact and case-sensitive; the first equal name wins.
    for (const auto &[riff, pattern] : riffs) {
        if (name == QLatin1String(riff))
            return pattern;
    }
    return {0};
}

StepPattern RandomizeSteps(qint64 count, qint64 range)
{
    // The division truncates: range 5 gives half 2 and offsets -2 to 2, because bounded's upper
    // end is exclusive; any range below 2 gives only zeros.
    const int half = int(range / 2);
    // A generator of its own per call, seeded by the system.
    QRandomGenerator generator(QRandomGenerator::system()->generate());
    StepPattern pattern{0};
    // i runs from 0 to count inclusive, so count 3 adds 4 offsets after the leading 0.
    for (qint64 i = 0; i <= count; ++i)
        pattern.push_back(half >= 0 ? generator.bounded(-half, half + 1) : 0);
    return pattern;
}

} // namespace PolySeq_Functions_Module
