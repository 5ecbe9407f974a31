#include "UI/preheat.h"

#include "UI/pageframe.h"

#include <QDebug>

Preheat* Preheat::instPreheat = nullptr;

Preheat::Preheat(QWidget* parent)
    : QDialog(parent)
{
    qCritical() << "UI/preheat" << "Preheat";
    PageFrame::setUp(this, tr("Preheat"));
}

Preheat::~Preheat()
{
    qCritical() << "UI/preheat" << "~Preheat";
    if (instPreheat == this)
        instPreheat = nullptr;
}
