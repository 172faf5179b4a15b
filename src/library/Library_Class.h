#pragma once

#include <QString>

#include <array>

// The program library. So far it holds the category names; the records, the files and the
// copy and drag buffers join it with the library itself.
class Library_Class
{
public:
    Library_Class();

    // Names of the 31 category slots; 0 to 25 are the program categories that menus show.
    std::array<QString, 31> Cat_Label;
};
