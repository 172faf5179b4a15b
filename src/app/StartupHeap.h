#pragma once

// The start-up fills many large pictures and tables, and each first touch of a fresh 4 KiB page
// is a page fault: on a virtual machine each costs tens of microseconds, and at start they were
// most of the time to the first window. prepare() grows the heap once by a pad that the kernel
// may back with 2 MiB pages (transparent huge pages, where the system allows them on request)
// and lets large blocks come from that heap instead of a fresh mapping each, so those touches
// fault once per 2 MiB. Where huge pages are not available nothing changes but where the
// blocks come from.
namespace StartupHeap {

// Call first in main(), before other threads exist. Returns whether the pad was marked for
// huge pages.
bool prepare();

} // namespace StartupHeap
