// The main window's side of the firmware update: the installed versions
// handed to the update manager and the prompt for a verified new version.
#include "UI/mainwindow.h"

#include "Config/config.h"
#include "Dialog/twobuttondialog.h"
#include "UI/buildprint.h"
#include "UI/update.h"
#include "UpdateManager/serialfirmware.h"
#include "UpdateManager/updatemanager.h"
#include "tools/buildinfo.h"

#include <QCoreApplication>
#include <QDebug>

// The leading :: selects the free function; without it the member would call itself without end.
QString MainWindow::getLatestVersionNumber(QString& dir)
{
    return ::getLatestVersionNumber(dir);
}

void MainWindow::checkFirmwareVersion()
{
    qCritical() << "UI/mainwindow" << "checkFirmwareVersion";
    // The folder names are appended without a separator, so the root has to end in a slash.
    const QString root = QString::fromStdString(UpdateManager::programRoot());
    QString kernelDir = root + QStringLiteral("kernel/");
    QString controlDir = root + QStringLiteral("control/");
    QString libraryDir = root + QStringLiteral("library/");

    current_version versions;
    versions.SN = QString::fromStdString(getConfigFile()->configFile()->getPrinterSerialNumber());
    versions.kernel = getLatestVersionNumber(kernelDir);
    versions.control = getLatestVersionNumber(controlDir);
    versions.library = getLatestVersionNumber(libraryDir);
    // Keeps the part before the first blank: "1.2.3 beta" becomes "1.2.3".
    versions.software = QString::fromLatin1(BuildInfo::softwareVersion).section(QLatin1Char(' '), 0, 0).trimmed();

    // The versions are handed over before the periodic check starts, so its first pass already has
    // them to compare.
    updateManager->checkUpdate(versions);
    updateManager->startCheckUpdatePthread();
}

void MainWindow::findTheLatestFirmware()
{
    // While a print page is open the news is shown as a note, and no modal question covers the
    // print.
    if (BuildPrint::instBuildPrint) {
        showNewVersionNote();
        return;
    }
    if (TwoButtonDialog::instTwoButtonDialog)
        return;
    qCritical() << "UI/mainwindow" << "findTheLatestFirmware";
    TwoButtonDialog* confirm =
        new TwoButtonDialog(tr("Confirm"), tr("A new version is found.\n Update firmware?"), tr("Yes"), tr("No"));
    // Set before exec, whose nested event loop can deliver this slot again; the second call then
    // returns at the check above.
    TwoButtonDialog::instTwoButtonDialog = confirm;
    const int result = confirm->exec();
    QCoreApplication::processEvents();
    if (result != QDialog::Accepted)
        return;
    // A page that is already open is reused, so there are never two update pages from here.
    if (Update::instUpdate) {
        Update::instUpdate->stateUpgrade();
        return;
    }
    Update* page = new Update(true, nullptr);
    Update::instUpdate = page;
    page->show();
}
