#pragma once

#include <QString>

namespace App {

// The application's short version text ("0.1.0"), from the version the build gives the project.
QString ShortVersion();

} // namespace App
