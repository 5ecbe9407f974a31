#include "UI/setting.h"

#include "UI/pageframe.h"

#include <QDebug>

Setting* Setting::instSetting = nullptr;

Setting::Setting(QWidget* parent)
    : QDialog(parent)
{
    qCritical() << "UI/setting" << "Setting";
    PageFrame::setUp(this, tr("Settings"));
}

Setting::~Setting()
{
    qCritical() << "UI/setting" << "~Setting";
    if (instSetting == this)
        instSetting = nullptr;
}
