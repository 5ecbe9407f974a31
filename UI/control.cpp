#include "UI/control.h"

#include "UI/pageframe.h"

#include <QDebug>

Control* Control::instControl = nullptr;

Control::Control(QWidget* parent)
    : QDialog(parent)
{
    qCritical() << "UI/control" << "Control";
    PageFrame::setUp(this, tr("Control"));
}

Control::~Control()
{
    qCritical() << "UI/control" << "~Control";
    if (instControl == this)
        instControl = nullptr;
}
