#pragma once

#include <QString>
#include <QtGlobal>

#include <memory>

class Library_Class;

namespace NewLibrary_Module {

// The program library, made once at start-up; empty until then.
extern std::unique_ptr<Library_Class> PLIB;

// The default name of a category: 0 to 25 are the program categories; any other number
// gives the empty string.
QString Default_Category(qint64 category);

} // namespace NewLibrary_Module
