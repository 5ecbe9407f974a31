#include "UI/factorysetting.h"

#include "UI/mainwindow.h"
#include "UI/pageframe.h"

#include <QDebug>

FactorySetting* FactorySetting::instFactorySetting = nullptr;

FactorySetting::FactorySetting(QWidget* parent)
    : QDialog(parent)
{
    qCritical() << "UI/factorysetting" << "FactorySetting";
    PageFrame::setUp(this, tr("Factory reset"));
    if (MainWindow::instMainWindow)
        connect(this, SIGNAL(translatorChanged()), MainWindow::instMainWindow, SLOT(initView()));
}

FactorySetting::~FactorySetting()
{
    qCritical() << "UI/factorysetting" << "~FactorySetting";
    if (instFactorySetting == this)
        instFactorySetting = nullptr;
}
