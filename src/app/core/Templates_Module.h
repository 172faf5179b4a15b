#pragma once

// Open flags of the template windows: true while the window of that kind of template is open.
namespace Templates_Module {

inline bool Tmpl_Poly_ON = false;
inline bool Tmpl_Gated_ON = false;
inline bool Tmpl_Arp_ON = false;
inline bool Tmpl_Filter_ON = false;
inline bool Tmpl_FX_ON = false;
inline bool Tmpl_Layer_ON = false;

} // namespace Templates_Module
