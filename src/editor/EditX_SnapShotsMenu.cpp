#include "editor/EditX.h"

// Snap Shots, Sound Generators and Templates menus: their commands are connected with the
// windows and views they open.
void EditX::AddMenuHandlers_SnapShots()
{
}
