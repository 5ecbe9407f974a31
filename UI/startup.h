#ifndef UI_STARTUP_H
#define UI_STARTUP_H

#include <QString>
#include <QtGlobal>

class QApplication;

// The start-up sequence: from the command line to the main window.

// Start-up error codes carried by the texts the steps throw.
enum StartupError {
    kFontFailed = 1,
    kFontUnexpected = 2,
    kTranslationFailed = 3,
    kTranslationUnexpected = 4,
    kNoSerialLink = 0x1001,
    kSerialUnexpected = 0x1002,
};

// The log directory; empty until start-up sets it.
extern QString LOGFILEDIR;

// The Qt message handler: hands messages at or above Log::logType to the log.
void onShowMsg(QtMsgType type, const char* msg);

// Adds the application font and makes it the default; throws code 1.
void initFont(QApplication& app);
// Opens the link and prepares the motion board; throws code 0x1001.
void initSerialAndMachine();
// Loads and installs the configured language; throws code 3.
void initTranslator();
// Shows a start-up failure and waits until the user closes it.
void showStartupMessage(const QString& title, const QString& message);
// Unlimited core files; 0, or -1 when refused. Not part of the sequence.
int allow_core();

// The whole sequence; returns the process's exit status.
int startupMain(int argc, char** argv);

#endif
