#include "UI/showtempsetting.h"

#include "UI/pageframe.h"

#include <QDebug>

ShowTempSetting* ShowTempSetting::instShowTempSetting = nullptr;

ShowTempSetting::ShowTempSetting(QWidget* parent)
    : QDialog(parent)
{
    qCritical() << "UI/showtempsetting" << "ShowTempSetting";
    PageFrame::setUp(this, tr("Temperature"));
}

ShowTempSetting::~ShowTempSetting()
{
    qCritical() << "UI/showtempsetting" << "~ShowTempSetting";
    if (instShowTempSetting == this)
        instShowTempSetting = nullptr;
}
