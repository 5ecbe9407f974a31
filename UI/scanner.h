#ifndef UI_SCANNER_PAGE_H
#define UI_SCANNER_PAGE_H

#include <QString>
#include <QWidget>

#include <linux/input.h>
#include <pthread.h>

#include <map>

class Ui_Scanner;

// The production serial-number scan screen. A barcode reader that presents
// itself as a keyboard sends the code; each complete code (ended by Enter)
// is shown, and OK stores the shown code as the serial number, closes the
// screen and starts normal operation.
class Scanner : public QWidget
{
    Q_OBJECT

public:
    Scanner(QString device, QWidget* parent = nullptr);
    ~Scanner() override;

    void init_keymap();
    // Opens the device and starts the reader: 1 when it runs (also when it
    // already ran), a negative number on failure.
    int start();
    // Wakes and joins the reader and closes the device.
    int stop();

    // The open screen; null when none is open.
    static Scanner* instScanner;

    void emitInputEvent(QString const& text);
    // Reader body: collects codes until the device fails or stop() wakes it.
    void readLoop();

signals:
    void sig_showScanStr(QString text);

private slots:
    void showScanStr(QString text);
    void on_clear_pressed();
    void on_lineEdit_pressed();
    void on_ok_pressed();

private:
    Ui_Scanner* ui;
    QString devicePath;
    int fd;
    struct input_event event;
    std::map<signed char, char> keymap;
    pthread_t readerThread;
    bool readerStarted;
    int wakePipe[2];
};

// The reader thread; the argument is the screen.
void* inputEventMonitor(void* screen);

#endif
