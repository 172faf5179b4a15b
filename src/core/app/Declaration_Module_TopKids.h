#pragma once

#include "core/model/V2_program.h"

#include <QtGlobal>

#include <vector>

namespace Declaration_Module {

// The genetics view's top offspring in list order; entries 0 to TopKidsCount - 1 are valid
// (never more than TopKids holds). The store grows with every program kept; "Clear" sets the
// count back to 0 and later programs reuse the places from the start.
struct TopOffspring
{
    std::vector<V2_program> TopKids;
    qint64 TopKidsCount = 0;
    // True once the genetics view has been shown in this session.
    bool Win_GENE = false;
};

// The running session's (session().topKids).
std::vector<V2_program> &TopKids();
qint64 &TopKidsCount();
bool &Win_GENE();

} // namespace Declaration_Module
