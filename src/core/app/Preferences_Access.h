#pragma once

namespace Preferences_Module {

// What a settings file's ReadWrite_ function does: read the file into the globals, or write the
// globals into the file.
enum class Access { Read, Write };

} // namespace Preferences_Module
