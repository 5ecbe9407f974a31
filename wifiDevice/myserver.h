#ifndef WIFIDEVICE_MYSERVER_H
#define WIFIDEVICE_MYSERVER_H

#include <QObject>
#include <QString>

#include <cstdint>

// The desktop slicer's print server. It runs on threads of its own and asks
// the main window for everything on screen by these signals.
class myServer : public QObject
{
    Q_OBJECT

public:
    explicit myServer(QObject* parent = nullptr);
    ~myServer() override;

    // Starts accepting the slicer; 0 on success or a negative error number.
    int startServer();

    // Free bytes of the file system holding the device path `path`; -1 when
    // the query fails. Needs no server object.
    static std::int64_t check_free_space(const char* path);
#ifdef SIMULATED_DEVICE
    // Simulated device only: check_free_space reports `bytes` instead of
    // asking the file system; clearFreeSpaceForTest() asks it again.
    static void setFreeSpaceForTest(std::int64_t bytes);
    static void clearFreeSpaceForTest();
#endif

signals:
    // The transfer overlay: "Receive file" when an upload begins, closed at
    // its end; "CRC ERROR" on a fresh overlay after a checksum error.
    void sig_dialogShow(QString text);
    void sig_dialogClose();
    // An upload failed.
    void sig_dialogOneButtonShow(QString title, QString text);
    // The slicer asks to print "/data/" + the last received file.
    void sig_startprint(QString path);
    // A slicer took control / released it or the connection ended.
    void sig_M601();
    void sig_M602();
    // The printer name in the configuration has changed.
    void sig_updatePrintName();
    // The slicer asks to pause, resume or cancel the running print.
    void sig_printpause();
    void sig_printresume();
    void sig_printcancel();
};

#endif
