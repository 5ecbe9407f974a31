#ifndef UPDATEMANAGER_SERIALFIRMWARE_H
#define UPDATEMANAGER_SERIALFIRMWARE_H

#include <QString>

// Start-up check of the motion board's firmware: returns once the board
// answers "M112" with a reply holding "ok" (two tries). A board that does
// not answer keeps start-up here for good: the machine must be restarted.
void checkSerialFirmware();

// The highest version folder "a.b.c" in dir (largest a*100 + b*10 + c; the
// first found wins a tie); "1.0.0" when dir is missing or holds none.
QString getLatestVersionNumber(QString& dir);

#endif
