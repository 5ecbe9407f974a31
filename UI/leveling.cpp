#include "UI/leveling.h"

#include "UI/pageframe.h"

#include <QDebug>

Leveling* Leveling::instLeveling = nullptr;

Leveling::Leveling(QWidget* parent)
    : QDialog(parent)
{
    qCritical() << "UI/leveling" << "Leveling";
    PageFrame::setUp(this, tr("Level"));
}

Leveling::~Leveling()
{
    qCritical() << "UI/leveling" << "~Leveling";
    if (instLeveling == this)
        instLeveling = nullptr;
}
