/*
 * Fills a two-screen information dialog and keeps its address lines current from a worker thread.
 * The constructor runs initView once for the values that stay put, then starts a pthread whose
 * loop merely emits a signal; a queued connection brings that to showWIFIStatus on the GUI thread,
 * where widgets may be touched. The destructor stops and joins the worker before the form goes. A
 * tap counter in file scope gates the export of the log folder to the USB disk.
 */
#include "UI/about.h"
#include "ui_about.h"

#include "Config/config.h"
#include "Dialog/onebuttondialog.h"
#include "Execute/executegetserialobject.h"
#include "UI/mainwindow.h"
#include "UI/pageframe.h"
#include "UpdateManager/serialfirmware.h"
#include "serial/BoardReplies.h"
#include "serial/SerialObject.h"
#include "tools/cmdprocess.h"
#include "tools/devicepaths.h"
#include "tools/diskspace.h"
#include "tools/timings.h"

#include <QDebug>
#include <QPainter>
#include <QPixmap>

#include <chrono>

namespace {
const char* const kAboutTrace = "UI/about";
const char* const kProgramVersion = "1.4.5";
const int kServerPort = 8899;
int clickedNum = 0;
}  // namespace

About* About::instAbout = nullptr;

About::About(QWidget* parent)
    : QDialog(parent),
      ui(new Ui_About),
      serialObject(nullptr),
      currentPage(0),
      wifiStatusThread(),
      wifiStatusThreadStarted(false),
      stopRequested(false)
{
    qCritical() << kAboutTrace << "About";
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::FramelessWindowHint);
    move(0, 95);
    // May be null, which initView allows for: the board part of the version then shows as "?".
    serialObject = ExecuteGetSerialObject()->serial();
    ui->OnePageWidget->move(0, 0);
    ui->twoPageWidget->move(0, 0);
    ui->twoPageWidget->hide();
    resize(272, 385);
    QPalette pal = palette();
    pal.setBrush(QPalette::Window, QBrush(QPixmap(QStringLiteral(":/Resource/icon/bg.png"))));
    setPalette(pal);

    initView();

    // The signal is emitted on the worker thread. Queued delivery makes the slot run from the GUI
    // thread's event loop, as Qt widgets require.
    connect(this, SIGNAL(sig_updateWIFIStatus()), this, SLOT(showWIFIStatus()), Qt::QueuedConnection);
    if (pthread_create(&wifiStatusThread, nullptr, updateWIFIStatusPthread, this) != 0)
        qCritical() << kAboutTrace << "About" << "create update wifi status pthread error.";
    else
        wifiStatusThreadStarted = true;
}

About::~About()
{
    qCritical() << kAboutTrace << "~About";
    // Must come first: the worker uses this object's mutex, condition and signal until it is
    // joined.
    stopRefresh();
    if (instAbout == this)
        instAbout = nullptr;
    // The counter is not a member, so without this reset a few taps on one page would count
    // towards the export on the next.
    clickedNum = 0;
    delete ui;
}

// Ends the refresh worker and waits for it. The started flag keeps pthread_join away from a handle
// that pthread_create never filled, and makes a second call return at once.
void About::stopRefresh()
{
    if (!wifiStatusThreadStarted)
        return;
    {
        // Set under the mutex so the change cannot fall between the worker's look at the flag and
        // its going to sleep, where the notification would be lost.
        std::lock_guard<std::mutex> lock(stopMutex);
        stopRequested = true;
    }
    stopCondition.notify_all();
    pthread_join(wifiStatusThread, nullptr);
    wifiStatusThreadStarted = false;
}

void About::refreshLoop()
{
    // The lock is held except while waiting. Emitting under it cannot deadlock, because the queued
    // connection posts an event and does not run the slot here.
    std::unique_lock<std::mutex> lock(stopMutex);
    while (!stopRequested) {
        emit sig_updateWIFIStatus();
        // Sleeps for one refresh interval but returns early on a stop request, so closing the page
        // need not sit out the interval.
        stopCondition.wait_for(lock, std::chrono::milliseconds(timings().aboutRefreshMs),
                               [this] { return stopRequested; });
    }
}

void* updateWIFIStatusPthread(void* page)
{
    static_cast<About*>(page)->refreshLoop();
    return nullptr;
}

// Takes the second space-separated word and drops its first two characters: "ok V:12 x" has spaces
// at 2 and 7, which gives "V:12" and then "12". A one-character word is returned whole, and a
// reply without a space gives an empty string.
QString About::boardVersionFromReply(const QString& reply)
{
    const int first = reply.indexOf(QLatin1Char(' '));
    if (first < 0)
        return QString();
    const int second = reply.indexOf(QLatin1Char(' '), first + 1);
    QString word = second < 0 ? reply.mid(first + 1) : reply.mid(first + 1, second - first - 1);
    word = word.trimmed();
    if (word.size() == 1)
        return word;
    return word.mid(2);
}

QString About::freeSpaceText(long long bytes)
{
    // Decimal gigabytes, not 1024-based ones: 1250000000 bytes become "1.25GB".
    const float gb = static_cast<float>(bytes) / 1000000000.0f;
    return QString::number(static_cast<double>(gb), 'f', 2) + QStringLiteral("GB");
}

void About::initView()
{
    currentPage = 0;
    ui->down->setEnabled(true);
    ui->up->setEnabled(false);
    Config* config = getConfigFile()->configFile();

    ui->labelMachineType->setText(QStringLiteral("Merrow Pro"));

    // A version that did not come (the link's failure texts carry no digit)
    // shows as unknown, never as a piece of the failure text.
    QString board = QStringLiteral("?");
    if (serialObject) {
        const QString reply = serialObject->serialCheckCode(QStringLiteral("M901"));
        if (boardreply::commandTaken(reply))
            board = boardVersionFromReply(reply);
    }
    QString kernelDir = DevicePaths::path("/opt/PROGRAM/kernel/");
    QString libraryDir = DevicePaths::path("/opt/PROGRAM/library/");
    // The parts are joined in the order program, board, kernel, library, so a board part of "12"
    // gives a text starting with "v1.4.5-12-".
    ui->labelFirmwareVersion->setText(QStringLiteral("v") + QLatin1String(kProgramVersion) + QLatin1Char('-') + board
                                      + QLatin1Char('-') + getLatestVersionNumber(kernelDir) + QLatin1Char('-')
                                      + getLatestVersionNumber(libraryDir));

    ui->labelUsageCounter->setText(QString::number(config->getPrinterTotalTime() / 60) + QLatin1Char(' ')
                                   + tr(" hours"));
    ui->btn_serinalNo->setText(QString::fromLatin1(config->getPrinterSerialNumber().c_str()));

    const long long freeBytes = DiskSpace::availableBytes("/data/");
    // A negative count means the query failed; the line is left empty rather than showing a
    // negative size.
    if (freeBytes < 0) {
        qDebug() << "check space failed";
        ui->label_localMomery->clear();
    } else {
        ui->label_localMomery->setText(freeSpaceText(freeBytes));
    }

    // tr returns its argument when the language has no entry for it, so a configured address
    // without a translation shows as written.
    ui->labelEmail->setText(tr(config->getSupportEmail().c_str()));
    ui->labelWebsite->setText(tr(config->getSupportWebsite().c_str()));
}

void About::showWIFIStatus()
{
    MainWindow* mw = MainWindow::instMainWindow;
    if (!mw)
        return;
    std::string mac;
    if (mw->getNetworkConnectedStatus()) {
        // Connected but still without an address: both lines keep their earlier text until a later
        // refresh.
        if (mw->ipAddress.isEmpty())
            return;
        ui->labelIpAddress->setText(mw->ipAddress + QLatin1Char(':') + QString::number(kServerPort));
    } else {
        ui->labelIpAddress->setText(tr("No Network"));
    }
    // A failed lookup shows an empty MAC line instead of a partly filled one.
    if (mw->getLocalMac("wlan0", mac) != 0)
        mac.clear();
    ui->labelMACAddress->setText(QString::fromStdString(mac));
}

void About::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.setPen(QPen(QColor(QStringLiteral("#e5e5e5")), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.drawLine(0, 0, 272, 0);
}

void About::on_down_clicked()
{
    if (currentPage != 0)
        return;
    currentPage = 1;
    ui->OnePageWidget->hide();
    ui->twoPageWidget->show();
    ui->label->setText(tr("2/2"));
    ui->down->setEnabled(false);
    ui->up->setEnabled(true);
}

void About::on_up_clicked()
{
    if (currentPage != 1)
        return;
    currentPage = 0;
    ui->OnePageWidget->show();
    ui->twoPageWidget->hide();
    ui->label->setText(tr("1/2"));
    ui->down->setEnabled(true);
    ui->up->setEnabled(false);
}

void About::on_back_pressed()
{
    ui->back->setIcon(QIcon(QStringLiteral(":/Resource/icon/Back_c.png")));
    ui->back->setStyleSheet(QStringLiteral("border: 0px;color:#C2172D;font:16px"));
    update();
}

void About::on_back_released()
{
    ui->back->setIcon(QIcon(QStringLiteral(":/Resource/icon/Back.png")));
    ui->back->setStyleSheet(QStringLiteral("border: 0px;color:#000000;font:16px"));
    update();
}

void About::on_back_clicked()
{
    if (!PageFrame::takeClickGuard())
        return;
    close();
}

void About::on_btn_serinalNo_clicked()
{
    // Four taps are only counted; the fifth passes and resets the counter. The reset comes before
    // the disk check, so after the "no disk" message another five taps are needed.
    ++clickedNum;
    qCritical() << kAboutTrace << "on_btn_serinalNo_clicked" << "clickedNum: " << clickedNum;
    if (clickedNum <= 4)
        return;
    clickedNum = 0;

    MainWindow* mw = MainWindow::instMainWindow;
    // Without a main window the disk state is unknown, which is treated as no disk.
    if (!mw || !mw->getUDiskState()) {
        if (OneButtonDialog::instOneButtonDialog) {
            OneButtonDialog::instOneButtonDialog->setLabelText(tr("No USB flash disk detected!"));
            OneButtonDialog::instOneButtonDialog->exec();
        } else {
            OneButtonDialog* dialog = new OneButtonDialog(tr(""), tr("No USB flash disk detected!"), QString(), nullptr);
            OneButtonDialog::instOneButtonDialog = dialog;
            dialog->exec();
        }
        return;
    }

    CmdProcess* runner = CmdProcess::instCmdProcess;
    if (!runner) {
        runner = new CmdProcess(nullptr);
        qDebug() << "== nullptr";
    }
    // The disk state alone can be stale (a disk pulled while still marked
    // mounted): the runner copies only onto a mount the mount table lists,
    // and from inside it, so the target is the working directory.
    runner->executeCmdOnto(QStringLiteral("/media"), QStringLiteral("cp"),
                           QStringList() << QStringLiteral("-rf") << DevicePaths::path("/opt/PROGRAM/log/")
                                         << QStringLiteral("."));
}
