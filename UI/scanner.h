#ifndef UI_SCANNER_PAGE_H
#define UI_SCANNER_PAGE_H

#include <QDialog>
#include <QString>

class QLabel;

// The production serial-number scan screen. It holds back normal operation
// until the operator confirms; then it stores the number, closes and starts
// the machine (MainWindow::artMachine()).
class Scanner : public QDialog
{
    Q_OBJECT

public:
    Scanner(QString devicePath, QWidget* parent = nullptr);
    ~Scanner() override;

    // The open screen; null when none is open.
    static Scanner* instScanner;

private slots:
    void on_ok_clicked();

private:
    QString m_devicePath;
    QString m_serialNumber;
};

#endif
