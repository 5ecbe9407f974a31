#include "UI/printdetail.h"

#include "Execute/executegetserialobject.h"
#include "UI/pageframe.h"
#include "serial/SerialObject.h"

#include <QDebug>
#include <QLabel>

PrintDetail* PrintDetail::instPrintDetail = nullptr;

PrintDetail::PrintDetail(QWidget* parent)
    : QDialog(parent)
{
    qCritical() << "UI/printdetail" << "PrintDetail";
    PageFrame::setUp(this, tr("Adjust"));
    PrintingAdjust adjust;
    if (SerialObject* serial = ExecuteGetSerialObject()->serial())
        serial->getPrintingAdjust(adjust);
    PageFrame::bodyLabel(this)->setText(tr("Speed: %1%\nZ offset: %2 mm")
                                            .arg(adjust.printSpeed)
                                            .arg(adjust.zOffset / 100.0, 0, 'f', 2));
}

PrintDetail::~PrintDetail()
{
    qCritical() << "UI/printdetail" << "~PrintDetail";
    if (instPrintDetail == this)
        instPrintDetail = nullptr;
}
