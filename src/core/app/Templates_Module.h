#pragma once

#include <QObject>
#include <QPointer>

#include <map>

// Open flags of the template windows: true while the window of that kind of template is open.
namespace Templates_Module {

struct Windows
{
    bool Tmpl_Poly_ON = false;
    bool Tmpl_Gated_ON = false;
    bool Tmpl_Arp_ON = false;
    bool Tmpl_Filter_ON = false;
    bool Tmpl_FX_ON = false;
    bool Tmpl_Layer_ON = false;
    // The template window of each kind (by its code) while it exists.
    std::map<int, QPointer<QObject>> made;
};
// The running session's (session().templateWindows); `windows() = {}` puts them back to all
// closed.
Windows &windows();

} // namespace Templates_Module
