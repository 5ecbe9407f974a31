#ifndef TOOLS_TIMINGS_H
#define TOOLS_TIMINGS_H

// The device's fixed delays, in one table. The shipped values never change;
// tests of the simulated device may scale them down through mutableTimings().
struct Timings {
    // Serial port (serial/Serial)
    int serialReadWaitDeciseconds = 10;   // termios VTIME: wait for the first byte of a read
    int serialEmptyReadSleepMs = 100;     // pause after a read that returned nothing
    int serialMaxEmptyReads = 10;         // empty reads before a reply is given up

    // Flow control (serial/SerialObject)
    int gpioMutexWaitMs = 60000;          // wait for the flow-control lock
    int bufferFreePollMs = 10;            // one poll of the buffer-free line
    int bufferFreeMaxPolls = 20000;       // polls before the slot wait fails

    // Application frame
    int oneClickReleaseMs = 100;          // one-click guard hold time
    int statusPollMs = 1000;              // main window status poll
    int startupAfterStopMs = 500;         // pause after "M112"/"M18" at start-up
    int startupTuneMs = 4000;             // wait for the start-up tune
    int wifiBringUpDelayMs = 100;         // Wi-Fi bring-up after normal operation starts
    int resumeOfferDelayMs = 2000;        // servo step and power-loss resume offer

    // Homing (Execute/executereturnhome)
    int homingPollMs = 100;               // end-stop poll period
};

const Timings& timings();

#ifdef SIMULATED_DEVICE
Timings& mutableTimings();
#endif

#endif
