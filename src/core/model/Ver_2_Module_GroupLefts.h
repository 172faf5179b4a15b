#pragma once

#include <QtGlobal>

#include <array>

namespace Ver_2_Module {

// The group panels' left edges in the start layout (page 0).
std::array<qint64, 31> startGroupLefts();

// The group panels' left edges, by group number, for the page of groups the main window shows:
// the start layout until a page is chosen (Ver_2_Par_Module::ConstructGroupLefts).
struct GroupLefts
{
    std::array<qint64, 31> GrpLeft = startGroupLefts();
};

} // namespace Ver_2_Module
