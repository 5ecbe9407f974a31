/*
 * Shows the text read by a key-event device and saves it as the printer's serial number. A reader
 * thread waits on the device, maps key codes to characters and, at Enter, emits the collected
 * line. A queued signal carries it to the GUI thread, which puts it in the line edit; OK stores
 * it. start() and stop() own the device, the wake pipe and the thread, and readerStarted says
 * whether there is a thread to join.
 */
#include "UI/scanner.h"
#include "ui_scanner.h"

#include "Config/config.h"
#include "UI/mainwindow.h"
#include "tools/devicepaths.h"
#include "tools/fileio.h"

#include <QDebug>
#include <QFile>
#include <QPixmap>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace {
const char* const kScannerTrace = "UI/scanner";
const unsigned short kKeyEnter = 28;

// The device's event-type bits.
int readEventBits(int fd, unsigned int* bits)
{
#ifdef SIMULATED_DEVICE
    // A pipe stands in for the reader on a development machine.
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISFIFO(st.st_mode)) {
        *bits = 1u << EV_KEY;
        return 0;
    }
#endif
    return ::ioctl(fd, EVIOCGBIT(0, sizeof(*bits)), bits);
}
}  // namespace

Scanner* Scanner::instScanner = nullptr;

Scanner::Scanner(QString device, QWidget* parent)
    : QWidget(parent), ui(new Ui_Scanner), devicePath(device), fd(-1), event(), readerStarted(false)
{
    wakePipe[0] = wakePipe[1] = -1;
    qCritical() << kScannerTrace << "Scanner";
    instScanner = this;
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::FramelessWindowHint);
    move(0, 40);
    QPalette pal = palette();
    pal.setBrush(QPalette::Window, QBrush(QPixmap(QStringLiteral(":/Resource/icon/bg.png"))));
    setPalette(pal);
    setAutoFillBackground(true);

    QFile mac(DevicePaths::path("/etc/MAC"));
    if (!mac.exists() || !mac.open(QIODevice::ReadOnly)) {
        ui->showMACAddress->setText(QStringLiteral("No ethernet mac found"));
    } else {
        const QString line = QString::fromLocal8Bit(mac.readLine()).trimmed();
        ui->showMACAddress->setText(QStringLiteral("MAC: ") + line);
    }

    // The signal is emitted on the reader thread; the queued connection makes the slot, which
    // touches widgets, run on the GUI thread.
    connect(this, SIGNAL(sig_showScanStr(QString)), this, SLOT(showScanStr(QString)), Qt::QueuedConnection);
    // The map must be complete before start(), since the reader thread looks into it without a
    // lock.
    init_keymap();
    start();
}

Scanner::~Scanner()
{
    qCritical() << kScannerTrace << "~Scanner";
    // The reader uses this object and its keymap, so it has to be gone before either is torn down.
    stop();
    if (instScanner == this)
        instScanner = nullptr;
    keymap.clear();
    delete ui;
}

// Key codes run on along each keyboard row, so a first code and a string are enough: Q is 16, W is
// 17 and E is 18, while 0 comes last in its row at 2 + 9 = 11. Letters come out in upper case
// only.
void Scanner::init_keymap()
{
    qCritical() << kScannerTrace << "init_keymap";
    const struct {
        int first;
        const char* chars;
    } rows[] = {{2, "1234567890"}, {16, "QWERTYUIOP"}, {30, "ASDFGHJKL"}, {44, "ZXCVBNM"}};
    for (const auto& row : rows) {
        for (int i = 0; row.chars[i]; ++i)
            keymap[static_cast<signed char>(row.first + i)] = row.chars[i];
    }
}

// Returns 1 when the reader runs, also if it already did, and a negative error number on failure.
// Each failing step closes what the earlier ones opened, so a later call can try again.
int Scanner::start()
{
    qCritical() << kScannerTrace << "start";
    if (readerStarted)
        return 1;
    const std::string path = DevicePaths::path(devicePath).toLocal8Bit().toStdString();
    if (::access(path.c_str(), R_OK) != 0) {
        // errno is saved first because the logging below may change it.
        const int err = errno;
        qCritical() << kScannerTrace << "start" << ("device " + devicePath + " not exist");
        return -err;
    }
    // Opened for writing too, because the LED events below are sent to the device.
    fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        qCritical() << kScannerTrace << "start" << "open device failed: " << std::strerror(err);
        return -err;
    }
    unsigned int bits = 0;
    // A device that does not report key events is refused.
    if (readEventBits(fd, &bits) < 0 || !(bits & (1u << EV_KEY))) {
        qCritical() << kScannerTrace << "start" << "open device failed: " << std::strerror(errno);
        ::close(fd);
        fd = -1;
        return -EINVAL;
    }
    // Switches off LED codes 0 to 14, one event each. A failed write ends the start.
    for (unsigned short code = 0; code <= 14; ++code) {
        struct input_event led;
        std::memset(&led, 0, sizeof(led));
        led.time.tv_sec = ::time(nullptr);
        led.type = EV_LED;
        led.code = code;
        led.value = 0;
        const int rc = FileIO::writeAll(fd, &led, sizeof(led));
        if (rc != 0) {
            qCritical() << kScannerTrace << "start" << "set device failed: " << std::strerror(-rc);
            ::close(fd);
            fd = -1;
            return rc;
        }
    }
    // The pipe lets stop() wake a reader that is blocked in poll() without a time limit.
    if (::pipe2(wakePipe, O_CLOEXEC) != 0) {
        const int err = errno;
        qWarning("start input event monitor thread failed: %s\n", std::strerror(err));
        ::close(fd);
        fd = -1;
        return -err;
    }
    const int rc = pthread_create(&readerThread, nullptr, inputEventMonitor, this);
    // pthread_create() returns its error number directly and does not set errno.
    if (rc != 0) {
        qWarning("start input event monitor thread failed: %s\n", std::strerror(rc));
        ::close(wakePipe[0]);
        ::close(wakePipe[1]);
        wakePipe[0] = wakePipe[1] = -1;
        ::close(fd);
        fd = -1;
        return -rc;
    }
    readerStarted = true;
    qDebug("start input event monitor thread successfully\n");
    return 1;
}

// Wakes the reader, waits for it to end and only then closes the descriptors, which the thread
// uses until its last step. Without a running reader it does nothing.
int Scanner::stop()
{
    qCritical() << kScannerTrace << "stop";
    if (readerStarted) {
        const char wake = 1;
        const ssize_t n = ::write(wakePipe[1], &wake, 1);
        (void)n;
        pthread_join(readerThread, nullptr);
        readerStarted = false;
        ::close(wakePipe[0]);
        ::close(wakePipe[1]);
        wakePipe[0] = wakePipe[1] = -1;
        if (fd > 0)
            ::close(fd);
        fd = -1;
    }
    return 0;
}

void Scanner::readLoop()
{
    qCritical() << kScannerTrace << "inputEventMonitor";
    QString collected;
    for (;;) {
        struct pollfd fds[2] = {{fd, POLLIN, 0}, {wakePipe[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            std::printf("ret = %d, (%s)\n", -1, std::strerror(errno));
            std::fflush(stdout);
            return;
        }
        // The wake pipe is checked before the device, so a stop wins over waiting input and a
        // half-read line is dropped.
        if (fds[1].revents)
            return;
        const ssize_t ret = ::read(fd, &event, sizeof(event));
        // End of input and real errors end the thread; an interrupted read is tried again. stop()
        // still joins the thread afterwards and closes the descriptors.
        if (ret <= 0) {
            if (ret < 0 && errno == EINTR)
                continue;
            std::printf("ret = %d, (%s)\n", static_cast<int>(ret), std::strerror(errno));
            std::fflush(stdout);
            return;
        }
        if (static_cast<size_t>(ret) != sizeof(event))
            continue;
        // A value of 0 is a key release; counting it would double each character.
        if (event.type != EV_KEY || event.code > 256 || event.value == 0)
            continue;
        const signed char low = static_cast<signed char>(event.code & 0xff);
        if ((event.code & 0xff) == kKeyEnter) {
            qCritical() << kScannerTrace << "inputEventMonitor" << "1 code=" << collected;
            // The queued signal carries its own copy of the text, so clearing it next is harmless.
            emitInputEvent(collected);
            collected.clear();
            continue;
        }
        const auto it = keymap.find(low);
        if (it == keymap.end())
            continue;
        collected.append(QLatin1Char(it->second));
        qCritical() << kScannerTrace << "inputEventMonitor" << "input char: " << QString(QLatin1Char(it->second));
    }
}

// Thread entry with the plain function signature that pthread_create() needs; it passes straight
// on to the object.
void* inputEventMonitor(void* screen)
{
    static_cast<Scanner*>(screen)->readLoop();
    return nullptr;
}

void Scanner::emitInputEvent(QString const& text)
{
    qCritical() << kScannerTrace << "emitInputEvent" << "scanStr=" << text;
    emit sig_showScanStr(text);
}

void Scanner::showScanStr(QString text)
{
    qCritical() << kScannerTrace << "showScanStr" << "scanStr=" << text;
    // Enter without characters before it arrives as an empty text and must not wipe the last scan.
    if (text.isEmpty())
        return;
    ui->lineEdit->setText(QString());
    ui->lineEdit->setText(text);
}

void Scanner::on_clear_pressed()
{
    qCritical() << kScannerTrace << "on_clear_pressed";
    ui->lineEdit->setText(QString());
}

void Scanner::on_lineEdit_pressed()
{
}

void Scanner::on_ok_pressed()
{
    qCritical() << kScannerTrace << "on_ok_pressed";
    // Stores whatever the field holds, an empty text included. It is read before close(), which
    // also deletes this page.
    getConfigFile()->configFile()->setPrinterSerialNumber(ui->lineEdit->text().toLocal8Bit().toStdString());
    close();
    if (MainWindow::instMainWindow)
        MainWindow::instMainWindow->artMachine();
}
