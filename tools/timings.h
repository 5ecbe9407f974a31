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
    int guiLinkWaitMs = 1500;             // longest wait of the GUI thread for the line and a reply
    int linkProbeMs = 1000;               // a silent board is asked again this often

    // Application frame
    int oneClickReleaseMs = 100;          // one-click guard hold time
    int statusPollMs = 1000;              // main window status poll
    int overlayRefreshMs = 1000;          // a wait overlay's picture of the screen beneath
    int startupAfterStopMs = 500;         // pause after "M112"/"M18" at start-up
    int startupTuneMs = 4000;             // wait for the start-up tune
    int wifiBringUpDelayMs = 100;         // Wi-Fi bring-up after normal operation starts
    int resumeOfferDelayMs = 2000;        // servo step and power-loss resume offer
    int networkIdleSleepMs = 5000;        // connectivity thread: no check asked for, or a failed one
    int networkUnassociatedSleepMs = 10000;  // connectivity thread: station not associated

    // Homing (Execute/executereturnhome)
    int homingPollMs = 100;               // end-stop poll period
    int homingBackOffXYMs = 400;          // X and Y back-off before "M112" cuts it short
    int homingBackOffZMs = 1300;          // Z back-off before "M112" cuts it short
    int homingRunLimitMs = 150000;        // a run still under way this long has failed (a full
                                          // run from the far ends takes about 80 s)

    // Print streamer (serial/SerialObjectPrint)
    int printHeatPollMs = 100;            // heat-up check before the first line (one "M105" each)
    int printM25PollMs = 1;               // wait for the page's answer to an "M25" line
    int printPausePollMs = 100;           // check period while paused
    int printMotionWaitMs = 1000;         // wait for the head to come to rest at a pause
    int printReheatPollMs = 1000;         // reheat check after a pause (one "M105" each)
    int printResendWaitMs = 100;          // pause before sending a refused job line again

    // Buzzer player (buzzer/buzzer)
    int buzzerPollMs = 200;               // player thread's pause between queue checks
    int buzzerNotePercent = 100;          // note and rest durations, in per cent of the tune table

    // Power-loss resume file (Files/ResumePrintConfigSaveFile)
    int resumeWritePeriodMs = 500;        // writer's pause after each rewrite of the file
    int resumeRepairWaitMs = 15000;       // writer's wait after a data-partition repair
    int resumeReadWaitMs = 10;            // pause between opening and reading the file
    int resumeCreatePauseUs = 100;        // pauses while the first "0" is written

    // Wi-Fi manager (wifi/Wifi)
    int wifiMonitorCycleWaitMs = 3000;    // event monitor's wait at the start of every cycle
    int wifiMonitorReadyWaitMs = 1000;    // event monitor's wait for the event stream
    int wifiDhcpTimeoutMs = 30000;        // DHCP after an association, then udhcpc is ended
    int wifiRestartWaitMs = 20000;        // between stop and start when the supplicant went away
    int wifiScanRetryPauseMs = 1000;      // between scan tries while the radio is busy
    int networkResolverPauseMs = 1000;    // connectivity thread: between two resolvers' pings
    int wifiPageScanRecheckMs = 100;      // Wi-Fi page: a joined network looks again when a scan runs

    // Slicer print server (wifiDevice/myserver)
    int serverIdleTimeoutMs = 20000;      // a client silent this long is dropped
    int serverWriteTimeoutMs = 10000;     // a reply the socket does not take this long is dropped
    int serverPacketTimeoutMs = 30000;    // an upload that stalls this long fails
    int serverAcceptRetryMs = 100;        // pause after a failed accept()

    // Print page (UI/buildprint)
    int printPageStartDelayMs = 1;        // heat-and-home start after the page is built
    int printPageTickMs = 1000;           // the page's 1-second loop
    int printPageHomedWaitMs = 1000;      // wait after homing before the start move is polled
    int printPageMotionPollMs = 500;      // "M121" poll while the start move, a park or a stop move runs

    // Print page: pause, stop and end (UI/buildprint)
    int printPageQuitMoveDelayMs = 1000;  // first motion poll after the moves of a quit
    int printPageRunOutWaitMs = 2000;     // run-out message shown before the pause
    int printPageCloseWaitMs = 3000;      // page stays after the last move of a stop or the end
    int printPagePauseAbortMs = 5000;     // a pause not at rest this long puts Abort in reach
    int printPageStopRestLimitMs = 60000; // a stop or an end not at rest this long closes the page, saying so

    // Control pages (UI/manual, UI/preheat and the press-and-hold buttons)
    int jogSafetyStopMs = 5000;           // a jog move still held is stopped after this
    int holdRepeatMs = 120;               // press-and-hold repeat of a value button
    int preheatAutoOffMs = 600000;        // a preheated heater switches itself off
    int preheatRefreshMs = 1000;          // preheat dialog's current-temperature refresh

    // Update manager check loop (UpdateManager/updatemanager)
    int updateCheckTickUs = 1000000;      // one tick of the check loop's 12-hour countdown
    int updateCheckRetryMs = 2000;        // pause before a check whose client could not start is retried
    int updateServiceTimeoutS = 30;       // a check or download-feedback request to the update service

    // File browser and preview (UI/showdisk, UI/buildpreview)
    int browserLongPressMs = 500;         // a press held this long on a file enters select mode
    int browserUsbCloseDelayMs = 200;     // the USB browser closes this long after the disk went
    int previewCopyTickMs = 1000;         // progress tick of the preview's Copy button
    int previewCopyBlockPauseUs = 0;      // pause of the Copy button's worker after each block

    // System pages (UI/about)
    int aboutRefreshMs = 1000;            // About page: IP and MAC refresh period

    // Filament pages, corner levelling and Z calibration
    int filamentTickMs = 1000;            // load and unload workers: one step per tick
    int filamentWorkerStartMs = 1;        // load page: worker start after the page is built
    int filamentCloseDelayMs = 500;       // load and unload: close after the request
    int zCalibrationTickMs = 1000;        // Z calibration worker: one pass per tick
    int zCalibrationPromptDelayMs = 10;   // bed prompt after the page opens
    int zCalibrationHeatCheckMs = 1000;   // bed temperature check while heating
    int levelFirstMotionCheckMs = 2000;   // corner wizard: first "M121" after a corner move
    int levelMotionCheckMs = 1000;        // corner wizard: later "M121" checks
    int levelFinishStepMs = 1000;         // corner wizard: each of the three closing waits

    // Update page (UI/update)
    int updatePagePollMs = 1000;          // the page's poll of the update manager
    int updateTuneGapMs = 2500;           // pause between the completion tunes
};

const Timings& timings();

#ifdef SIMULATED_DEVICE
Timings& mutableTimings();
#endif

#endif
