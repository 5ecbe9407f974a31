/*
 * Asks the board on the serial port for an "ok" and, when none comes, programs it with an external
 * tool. checkSerialFirmware decides: an "ok" hands control back to the caller, anything else goes
 * to repairFirmware. That one picks the version folder with getLatestVersionNumber and the image
 * with findFirmwareImage, blocks in runFirmwareTool, pulses the reset pin and shows the outcome.
 * Each of its paths ends in waitForPowerOff, so outside a simulated build control does not come
 * back from a repair. The port has to be closed before the tool starts.
 */
#include "UpdateManager/serialfirmware.h"

#include "Dialog/onebuttondialog.h"
#include "Dialog/onelabledialog.h"
#include "Execute/executegetserialobject.h"
#include "gpio/Gpio.h"
#include "serial/SerialObject.h"
#include "tools/devicepaths.h"
#include "tools/toolrunner.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves this declaration to the program; runFirmwareTool hands it on so that the tool
// inherits the environment.
extern char** environ;

namespace {

const unsigned int kResetPin = 137;
const unsigned long kResetLowMs = 200;
const unsigned long kResetSettleMs = 1000;

const char* const kProblemText = "There was a problem\nwith the firmware update.\nPlease try again.";

#ifdef SIMULATED_DEVICE
// Handing out a reference to one function-local static lets the setter and waitForPowerOff share
// the same object, built on first use.
std::function<void()>& repairEnd()
{
    static std::function<void()> end;
    return end;
}
#endif

// The event loop does not run yet at start-up: paint by hand.
void paintNow()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// The machine keeps its last message on the screen until it is switched off.
void waitForPowerOff()
{
#ifdef SIMULATED_DEVICE
    // An empty std::function tests false, and the endless wait below then applies.
    if (repairEnd()) {
        repairEnd()();
        return;
    }
#endif
    // Nothing here quits this loop, and it goes on handling events, so the message is still
    // repainted.
    QEventLoop stay;
    stay.exec();
}

void repairFirmware(SerialObject* serial)
{
    ::signal(SIGPIPE, SIG_IGN);
    // The programming tool needs the port.
    if (serial)
        serial->serialClose();

    QString controlDir = DevicePaths::path("/opt/PROGRAM/control/");
    // getLatestVersionNumber takes a non-const reference, hence the non-const controlDir. With no
    // version folder this becomes ".../control/1.0.0/", and the checks for tool and image below
    // catch that.
    const QString versionDir = controlDir + getLatestVersionNumber(controlDir) + QLatin1Char('/');
    const QString tool = versionDir + QStringLiteral("IAPCommand");
    std::fputs(QFile::encodeName(tool).constData(), stdout);
    std::fflush(stdout);
    const bool toolPresent = QFileInfo::exists(tool);
    const QString image = findFirmwareImage(versionDir);
    if (image.isEmpty())
        qCritical() << "UI/main" << "checkSerialFirmware" << "no find back M3 firmware";

    // Without both tool and image there is nothing to program with: no question is asked and the
    // board is not reset.
    if (!toolPresent || image.isEmpty()) {
        OneLableDialog* message = new OneLableDialog(QString::fromLatin1(kProblemText), nullptr);
        message->show();
        paintNow();
        waitForPowerOff();
        return;
    }

    qDebug() << "firmware repair:" << tool << image;
    // The result of exec() is not used: programming starts once the dialog is closed, in whatever
    // way.
    OneButtonDialog* ask = new OneButtonDialog(
        QString(), QStringLiteral("The firmware update\nfailed, click OK to repair."), QStringLiteral("OK"), nullptr);
    ask->exec();

    OneLableDialog* progress = new OneLableDialog(QStringLiteral("Repairing..."), nullptr);
    progress->show();
    // Must come before runFirmwareTool, which blocks this thread until the tool ends; otherwise
    // "Repairing..." would not be painted in time.
    paintNow();

    const bool programmed = runFirmwareTool(tool, image);
    ::sync();
    // The board is reset after a failed run too; only the text shown afterwards depends on the
    // result.
    gpio_out(kResetPin, 0);
    QThread::msleep(kResetLowMs);
    gpio_set_value(kResetPin, 1);
    QThread::msleep(kResetSettleMs);

    progress->setLabelText(programmed ? QStringLiteral("Repair is complete,\nplease restart the printer")
                                      : QString::fromLatin1(kProblemText));
    paintNow();
    waitForPowerOff();
}

}  // namespace

void checkSerialFirmware()
{
    qCritical() << "UpdateManager/serialfirmware" << "checkSerialFirmware";
    SerialObject* serial = ExecuteGetSerialObject()->serial();
    // Without a serial object there is nothing to ask, and the repair starts at once.
    if (serial) {
        // Start-up: each try gets its full answer, not the screen's bound.
        SerialObject::OwnBounds ownBounds;
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (serial->serialSendCode(QStringLiteral("M112")).contains(QLatin1String("ok")))
                return;
        }
    }

    qDebug() << "serial firmware update error.";
    repairFirmware(serial);
}

QString getLatestVersionNumber(QString& dir)
{
    // Versions compare part by part as numbers; nothing below 1.0.0 counts.
    QString latest = QStringLiteral("1.0.0");
    int best[3] = {1, 0, 0};
    const QStringList names = QDir(dir).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : names) {
        const QStringList parts = name.split(QLatin1Char('.'));
        if (parts.size() != 3)
            continue;
        // toInt() gives 0 for a part that is not a number, so "2.1.x" competes as 2.1.0.
        const int value[3] = {parts.at(0).toInt(), parts.at(1).toInt(), parts.at(2).toInt()};
        // Strictly greater only, so on a tie the earlier name stays. With best at 1.9.0, "1.10.0"
        // wins because 10 > 9, although it sorts first as text.
        if (std::lexicographical_compare(best, best + 3, value, value + 3)) {
            std::copy(value, value + 3, best);
            latest = name;
        }
    }
    return latest;
}

QString findFirmwareImage(const QString& versionDir)
{
    namespace fs = std::filesystem;
    const std::string prefix = "Merrow_pro";
    std::vector<std::string> names;
    std::error_code ec;
    // The error_code overloads do not throw: a missing or unreadable folder ends the loop and
    // leaves the names found so far, perhaps none.
    for (fs::directory_iterator it(QFile::encodeName(versionDir).toStdString(), ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // Kept apart from ec, so that one entry whose type cannot be read does not end the whole
        // listing.
        std::error_code typeError;
        if (name.compare(0, prefix.size(), prefix) == 0 && it->is_regular_file(typeError))
            names.push_back(name);
    }
    if (names.empty())
        return QString();
    // Directory order is arbitrary; sorting makes the choice repeatable. It is by bytes, so
    // "Merrow_pro_10" comes before "Merrow_pro_9".
    std::sort(names.begin(), names.end());
    QString dir = versionDir;
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir + QFile::decodeName(QByteArray::fromStdString(names.front()));
}

bool runFirmwareTool(const QString& tool, const QString& image)
{
    if (!ToolRunner::permitted(tool, QStringList{image}))
        return false;
    // argv points into these two arrays, so they must stay alive and unchanged until the spawn has
    // returned.
    const QByteArray toolPath = QFile::encodeName(tool);
    const QByteArray imagePath = QFile::encodeName(image);
    char* argv[] = {const_cast<char*>(toolPath.constData()), const_cast<char*>(imagePath.constData()), nullptr};
    pid_t pid = -1;
    // posix_spawn returns its error number instead of setting errno, so the log line uses
    // spawnError.
    const int spawnError = ::posix_spawn(&pid, toolPath.constData(), nullptr, nullptr, argv, environ);
    if (spawnError != 0) {
        qCritical() << "firmware tool could not start:" << tool << std::strerror(spawnError);
        return false;
    }
    int status = 0;
    pid_t waited;
    // A signal handler can interrupt the wait while the tool still runs; only then is it repeated.
    do {
        waited = ::waitpid(pid, &status, 0);
    } while (waited < 0 && errno == EINTR);
    if (waited < 0) {
        qCritical() << "firmware tool lost:" << std::strerror(errno);
        return false;
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return true;
    if (WIFEXITED(status))
        qCritical() << "firmware tool failed with exit status" << WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        qCritical() << "firmware tool ended by signal" << WTERMSIG(status);
    return false;
}

#ifdef SIMULATED_DEVICE
void setFirmwareRepairEndForTest(std::function<void()> end)
{
    repairEnd() = std::move(end);
}
#endif
