#ifndef UI_MAINWINDOW_BUSYPAGES_H
#define UI_MAINWINDOW_BUSYPAGES_H

// The machine pages that drive the board on their own for minutes (filament
// load and unload, corner levelling, Z calibration, homing, probe servo).
// While one is open a print request from the slicer is dropped: the job
// would stream into the stops, moves and heater commands of that page.
// Returns the open page's class name, or null when none is open.
const char* openMachinePage();

#endif
