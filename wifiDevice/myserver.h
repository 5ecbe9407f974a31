#ifndef WIFIDEVICE_MYSERVER_H
#define WIFIDEVICE_MYSERVER_H

#include <QObject>
#include <QString>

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
};

#endif
