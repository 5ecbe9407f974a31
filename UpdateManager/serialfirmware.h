#ifndef UPDATEMANAGER_SERIALFIRMWARE_H
#define UPDATEMANAGER_SERIALFIRMWARE_H

#include <QString>

// Start-up check of the motion board's firmware: returns once the board
// answers "M112" with a reply holding "ok" (two tries). A board that does
// not answer keeps start-up here for good: the machine must be restarted.
void checkSerialFirmware();

// The highest version folder "a.b.c" in dir, comparing a, then b, then c as
// numbers (on a tie the first by name, letter case ignored); "1.0.0" when dir
// is missing or holds no folder above it. Hidden names and plain files are
// ignored.
QString getLatestVersionNumber(QString& dir);

#endif
