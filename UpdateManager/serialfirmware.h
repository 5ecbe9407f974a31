#ifndef UPDATEMANAGER_SERIALFIRMWARE_H
#define UPDATEMANAGER_SERIALFIRMWARE_H

#include <QString>

#ifdef SIMULATED_DEVICE
#include <functional>
#endif

// Start-up check of the motion board's firmware: returns once the board
// answers "M112" with a reply holding "ok" (two tries). A board that does
// not answer is reprogrammed from the newest installed control package
// ("IAPCommand" on its "Merrow_pro*" image, then a reset pulse); after that
// attempt, good or bad, start-up goes no further: the machine waits with the
// outcome on the screen until it is switched off.
void checkSerialFirmware();

// The highest version folder "a.b.c" in dir, comparing a, then b, then c as
// numbers (on a tie the first by name, letter case ignored); "1.0.0" when dir
// is missing or holds no folder above it. Hidden names and plain files are
// ignored.
QString getLatestVersionNumber(QString& dir);

// The board's firmware image in a control package's version folder: the
// first regular file, in byte order of the names, whose name begins with
// "Merrow_pro", as a full path; "" when there is none.
QString findFirmwareImage(const QString& versionDir);

// Runs the programming tool with the image path as its only argument (no
// shell) and waits for it. True when it exited with status 0; otherwise its
// status (or why it could not start) is logged.
bool runFirmwareTool(const QString& tool, const QString& image);

#ifdef SIMULATED_DEVICE
// Simulated device only: called instead of the endless wait that ends a
// repair attempt, so that a test sees the last screen and gets control back.
// An empty function restores the wait.
void setFirmwareRepairEndForTest(std::function<void()> end);
#endif

#endif
