#pragma once

namespace Bank_Module {

// Set after the bank lists swap two programs and write both to the instrument. While set, the
// next received SysEx message is dropped (and the flag cleared).
inline bool EXCH_ENA = false;

} // namespace Bank_Module
