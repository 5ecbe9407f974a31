#include "UI/loadfilament.h"

#include "UI/pageframe.h"

#include <QDebug>
#include <QLabel>
#include <QToolButton>

LoadFilament* LoadFilament::instLoadFilament = nullptr;

LoadFilament::LoadFilament(bool fromPausedPrint, QWidget* parent)
    : QDialog(parent), m_fromPausedPrint(fromPausedPrint)
{
    qCritical() << "UI/loadfilament" << "LoadFilament";
    QToolButton* back = PageFrame::setUp(this, tr("Load filament"));
    connect(back, &QToolButton::pressed, this, &LoadFilament::on_close_pressed);
    PageFrame::bodyLabel(this)->setText(tr("Homing..."));
    ExecuteReturnHome()->setObject(this);
    ExecuteReturnHome()->returnHome(m_fromPausedPrint);
}

LoadFilament::~LoadFilament()
{
    qCritical() << "UI/loadfilament" << "~LoadFilament";
    ExecuteReturnHome()->setObject(nullptr);
    if (instLoadFilament == this)
        instLoadFilament = nullptr;
}

void LoadFilament::checkReturnHomeDone()
{
    qCritical() << "UI/loadfilament" << "checkReturnHomeDone";
    if (!m_fromPausedPrint)
        ExecuteReturnHome()->setObject(nullptr);
    PageFrame::bodyLabel(this)->setText(tr("Homing complete"));
}

void LoadFilament::on_close_pressed()
{
    qCritical() << "UI/loadfilament" << "on_close_pressed";
    ExecuteReturnHome()->setObject(nullptr);
}
