#include "UI/unloadfilament.h"

#include "UI/pageframe.h"

#include <QDebug>

UnloadFilament* UnloadFilament::instUnloadFilament = nullptr;

UnloadFilament::UnloadFilament(QWidget* parent)
    : QDialog(parent)
{
    qCritical() << "UI/unloadfilament" << "UnloadFilament";
    PageFrame::setUp(this, tr("Unload filament"));
}

UnloadFilament::~UnloadFilament()
{
    qCritical() << "UI/unloadfilament" << "~UnloadFilament";
    if (instUnloadFilament == this)
        instUnloadFilament = nullptr;
}
