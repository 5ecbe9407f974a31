#include "UI/scanner.h"

#include "Config/config.h"
#include "Execute/onetimesclicked.h"
#include "UI/mainwindow.h"
#include "UI/pageframe.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLabel>
#include <QToolButton>

Scanner* Scanner::instScanner = nullptr;

Scanner::Scanner(QString devicePath, QWidget* parent)
    : QDialog(parent), m_devicePath(devicePath)
{
    qCritical() << "UI/scanner" << "Scanner" << devicePath;
    instScanner = this;
    QToolButton* back = PageFrame::setUp(this, tr("Serial number"));
    // Normal operation waits for this screen: it leaves only by OK.
    back->hide();
    PageFrame::bodyLabel(this)->setText(tr("Scan the serial number"));

    PageFrame::okButton(this);
    QMetaObject::connectSlotsByName(this);
}

Scanner::~Scanner()
{
    qCritical() << "UI/scanner" << "~Scanner";
    if (instScanner == this)
        instScanner = nullptr;
}

void Scanner::on_ok_clicked()
{
    qCritical() << "UI/scanner" << "on_ok_clicked";
    if (OneTimesClicked()->isHasClicked())
        return;
    OneTimesClicked()->setOneTimesClicked(nullptr, "TOOLBUTTON_R25_STYLE");
    QCoreApplication::processEvents();
    if (!m_serialNumber.isEmpty())
        getConfigFile()->configFile()->setPrinterSerialNumber(m_serialNumber.toStdString());
    close();
    if (MainWindow::instMainWindow)
        MainWindow::instMainWindow->artMachine();
}
