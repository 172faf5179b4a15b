#pragma once

class Library_Class;

// The copy buffer filled from the edit buffer, with the main window waiting for the instrument's.
namespace LibraryEditCopy {

// The library's copy buffer becomes a copy of the edit buffer alone. Then the instrument's edit
// buffer is asked for (its reply only replaces the edit buffer) and the main window's wait for it
// starts (1000 ms).
void copy_Add_EditProgram(Library_Class &library);

} // namespace LibraryEditCopy
