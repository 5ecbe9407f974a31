/*
 * Asks for confirmation, then puts settings, stored data, Wi-Fi networks and language back to
 * their defaults. recoveryFactorySetting() runs the whole sequence by calling the start button's
 * slot directly and closing the page afterwards. The slot blocks in the question and calls
 * resetMachine() on a yes; step records that the question has been asked. Files are handled by
 * helpers that report failure through their result and the log. The language comes last, and
 * translatorChanged() then tells the main window and the settings page to refresh.
 */
#include "UI/factorysetting.h"
#include "ui_factorysetting.h"

#include "Config/config.h"
#include "Dialog/twobuttondialog.h"
#include "UI/language.h"
#include "UI/mainwindow.h"
#include "UI/pageframe.h"
#include "UI/setting.h"
#include "tools/devicepaths.h"
#include "tools/fileio.h"
#include "tools/toolrunner.h"

#include <QCoreApplication>
#include <QDebug>
#include <QPainter>
#include <QPixmap>
#include <QTranslator>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace {
const char* const kFactorysettingTrace = "UI/factorysetting";
const char* const kEmptySupplicantConfig = "ctrl_interface=DIR=/var/run/wpa_supplicant\nupdate_config=1\n";

// Removes a path without following a link; a folder goes with its contents.
bool removeTree(const std::string& path)
{
    // lstat() describes a link itself, so a link to a folder is unlinked below and the folder it
    // points to keeps its contents.
    struct stat st;
    // A path that is already gone counts as removed; other errors are failures.
    if (::lstat(path.c_str(), &st) != 0)
        return errno == ENOENT;
    if (!S_ISDIR(st.st_mode))
        return ::unlink(path.c_str()) == 0;
    bool ok = true;
    if (DIR* dir = ::opendir(path.c_str())) {
        while (struct dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            // Following these two entries would recurse into the same folder or climb to its
            // parent.
            if (name == "." || name == "..")
                continue;
            // The call stands before ok so that it still runs after an earlier failure; swapped,
            // the first failure would skip the remaining entries.
            ok = removeTree(path + "/" + name) && ok;
        }
        ::closedir(dir);
    } else {
        ok = false;
    }
    // rmdir() succeeds on an empty folder alone, so something left inside makes this folder fail
    // too, up to the top of the tree.
    return ::rmdir(path.c_str()) == 0 && ok;
}
}  // namespace

FactorySetting* FactorySetting::instFactorySetting = nullptr;

FactorySetting::FactorySetting(QWidget* parent)
    : QDialog(parent), ui(new Ui_FactorySetting), step(0)
{
    qCritical() << kFactorysettingTrace << "FactorySetting";
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::FramelessWindowHint);
    move(0, 95);
    QPalette pal = palette();
    pal.setBrush(QPalette::Window, QBrush(QPixmap(QStringLiteral(":/Resource/icon/bg.png"))));
    setPalette(pal);
    ui->title->setText(tr(" Factory Setting"));
    ui->label->setText(tr("Restored to factory setting."));
    // Connected to the pages that exist now; one created later gets no signal from this object.
    if (MainWindow::instMainWindow)
        connect(this, SIGNAL(translatorChanged()), MainWindow::instMainWindow, SLOT(initView()));
    if (Setting::instSetting)
        connect(this, SIGNAL(translatorChanged()), Setting::instSetting, SLOT(updateDisplayLabel()));
}

FactorySetting::~FactorySetting()
{
    qCritical() << kFactorysettingTrace << "~FactorySetting";
    if (instFactorySetting == this)
        instFactorySetting = nullptr;
    delete ui;
}

void FactorySetting::recoveryFactorySetting()
{
    // Returns after the question has been answered and any reset is finished, so the page closes
    // with the work done.
    on_start_stop_pressed();
    close();
}

void FactorySetting::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.setPen(QPen(QColor(QStringLiteral("#e5e5e5")), 1));
    painter.drawLine(0, 0, 272, 0);
}

bool FactorySetting::clearDataFolder(const QString& dir)
{
    const std::string folder = dir.toLocal8Bit().toStdString();
#ifdef SIMULATED_DEVICE
    // Never reach outside the sandbox on a development machine.
    const std::string& root = DevicePaths::root();
    // The slash is part of the comparison. With the root /tmp/box, /tmp/box/data passes, while
    // /tmp/boxes is refused although it starts with the same letters. An empty root refuses
    // everything.
    if (root.empty() || folder.compare(0, root.size() + 1, root + "/") != 0) {
        qCritical() << kFactorysettingTrace << "clearDataFolder" << "refused outside the sandbox:" << dir;
        return false;
    }
#endif
    DIR* d = ::opendir(folder.c_str());
    if (!d) {
        qCritical() << kFactorysettingTrace << "clearDataFolder" << "cannot open" << dir << std::strerror(errno);
        return false;
    }
    bool ok = true;
    while (struct dirent* entry = ::readdir(d)) {
        const std::string name = entry->d_name;
        // Skips hidden entries as well as the folder's own "." and "..".
        if (name.empty() || name[0] == '.')
            continue;
        if (!removeTree(folder + "/" + name)) {
            qCritical() << kFactorysettingTrace << "clearDataFolder" << "cannot remove" << QString::fromStdString(name)
                        << std::strerror(errno);
            // One failure is remembered, and the loop goes on to remove the rest.
            ok = false;
        }
    }
    ::closedir(d);
    return ok;
}

// Writes a temporary file beside the target and renames it over the target, so a reader finds
// either the old file or the complete new one. On failure the temporary file is removed and the
// old target stays.
bool FactorySetting::writeEmptySupplicantConfig(const QString& path)
{
    const std::string target = path.toLocal8Bit().toStdString();
    const std::string temp = target + ".tmp";
    // A leftover temporary file is truncated and reused. A newly created one is accessible to its
    // owner alone.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        qCritical() << kFactorysettingTrace << "writeEmptySupplicantConfig" << "cannot create" << path << std::strerror(errno);
        return false;
    }
    // The data must reach the disk before the rename; otherwise a power cut could leave the final
    // name on an incomplete file.
    const bool written = FileIO::writeAll(fd, kEmptySupplicantConfig, std::strlen(kEmptySupplicantConfig)) == 0
                         && ::fsync(fd) == 0;
    ::close(fd);
    if (!written || std::rename(temp.c_str(), target.c_str()) != 0) {
        qCritical() << kFactorysettingTrace << "writeEmptySupplicantConfig" << "cannot write" << path << std::strerror(errno);
        ::unlink(temp.c_str());
        return false;
    }
    // Makes the rename itself durable, since it is a change to the directory and not to the file.
    FileIO::syncDirectory(FileIO::directoryOf(target));
    return true;
}

void FactorySetting::resetMachine()
{
    Config* config = getConfigFile()->configFile();
    config->setLedStatus(true);
    config->setBuzzerStatus(true);
    config->setFilamentDetect(true);
    config->setPowerOffResumePrintStatus(true);
    config->setAutoSwitch(false);
    config->setTransmissionRatio(80, 80, 400, 93);

    clearDataFolder(DevicePaths::path("/data"));
    // The reconfigure step depends on the new file being in place; after a failed write the
    // supplicant would just read its old networks again.
    if (writeEmptySupplicantConfig(DevicePaths::path("/opt/wifi/wpa_supplicant.conf"))) {
        // The running supplicant keeps its networks in memory and would save
        // them back: make it read the emptied file.
        MainWindow* mw = MainWindow::instMainWindow;
        if (mw && mw->networkMode == 1)
            ToolRunner::run({"wpa_cli", "-i", "wlan0", "reconfigure"});
    }
    ::sync();

    config->setPrinterLanguage("english");
    if (Language::translator && Language::translator->load(QStringLiteral(":/Resource/translations/firmware_english")))
        QCoreApplication::installTranslator(Language::translator);
    // Sent after the translator is installed, because the receivers fetch their texts anew and
    // would otherwise get the previous language.
    emit translatorChanged();
}

void FactorySetting::on_start_stop_pressed()
{
    qCritical() << kFactorysettingTrace << "on_start_stop_pressed";
    // After the first press the button merely closes the page, which is also how the OK shown on
    // completion works.
    if (step != 0) {
        if (step == 1)
            close();
        return;
    }
    // Set before exec(), whose nested event loop could deliver another press and start a second
    // question.
    step = 1;
    TwoButtonDialog* confirm = new TwoButtonDialog(tr("Confirm"), tr("Restore to factory setting?"), tr("Yes"),
                                                   tr("No"), nullptr);
    TwoButtonDialog::instTwoButtonDialog = confirm;
    const int result = confirm->exec();
    QCoreApplication::processEvents();
    // A question closed without a choice counts as a no.
    if (result != QDialog::Accepted) {
        close();
        return;
    }
    resetMachine();
    ui->title->setText(tr("Completed"));
    ui->label->setText(tr("Restored to factory setting"));
    ui->back->hide();
    ui->start_stop->setText(tr("OK"));
}

void FactorySetting::on_back_clicked()
{
    if (!PageFrame::takeClickGuard())
        return;
    close();
}

void FactorySetting::on_back_pressed()
{
    // Changes the look alone; on_back_clicked() does the closing, and on_back_released() restores
    // the normal look.
    ui->back->setIcon(QIcon(QStringLiteral(":/Resource/icon/Back_c.png")));
    ui->back->setStyleSheet(QStringLiteral("border: 0px;color:#C2172D;font:16px"));
    update();
}

void FactorySetting::on_back_released()
{
    ui->back->setIcon(QIcon(QStringLiteral(":/Resource/icon/Back.png")));
    ui->back->setStyleSheet(QStringLiteral("border: 0px;color:#222222;font:16px"));
    update();
}
