#include "UI/update.h"

#include "UI/pageframe.h"

#include <QDebug>

Update* Update::instUpdate = nullptr;

Update::Update(QWidget* parent)
    : QDialog(parent)
{
    qCritical() << "UI/update" << "Update";
    PageFrame::setUp(this, tr("Update"));
}

Update::~Update()
{
    qCritical() << "UI/update" << "~Update";
    if (instUpdate == this)
        instUpdate = nullptr;
}
