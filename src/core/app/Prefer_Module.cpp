/*
 * References into the running session's editor options, shared by the settings readers and
 * writers.
 */
#include "core/app/Prefer_Module.h"

#include "core/app/Session.h"

namespace Prefer_Module {

std::array<qint64, 21> &Pref_Control() { return session().editorOptions.Pref_Control; }
std::array<QString, 21> &PrefColor() { return session().editorOptions.PrefColor; }

} // namespace Prefer_Module
