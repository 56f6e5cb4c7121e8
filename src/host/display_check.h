#pragma once
// A window program started where no display can be reached says so and
// ends with exit code 2, instead of Qt ending it with an abort.

namespace tavlen::host {

// Call before the application object is made. Returns false (after a line
// on stderr naming `program`) when no platform is chosen and no display is
// set; otherwise watches the application's start for a display that
// cannot be reached, which then ends the program the same way.
bool PrepareDisplay(const char* program);
// Call once the application object exists: the start is over.
void DisplayReached();

}  // namespace tavlen::host
