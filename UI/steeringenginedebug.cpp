#include "UI/steeringenginedebug.h"

#include "UI/pageframe.h"

#include <QDebug>
#include <QLabel>

SteeringEngineDebug* SteeringEngineDebug::instSteeringEngineDebug = nullptr;

SteeringEngineDebug::SteeringEngineDebug(QWidget* parent)
    : QDialog(parent)
{
    qCritical() << "UI/steeringenginedebug" << "SteeringEngineDebug";
    PageFrame::setUp(this, tr("Servo angle"));
    PageFrame::bodyLabel(this)->setText(tr("Homing..."));
    ExecuteReturnHome()->setObject(this);
    ExecuteReturnHome()->returnHome(false);
}

SteeringEngineDebug::~SteeringEngineDebug()
{
    qCritical() << "UI/steeringenginedebug" << "~SteeringEngineDebug";
    // The sequencer keeps a plain pointer: never leave it dangling.
    ExecuteReturnHome()->setObject(nullptr);
    if (instSteeringEngineDebug == this)
        instSteeringEngineDebug = nullptr;
}

void SteeringEngineDebug::checkReturnHomeDone()
{
    qCritical() << "UI/steeringenginedebug" << "checkReturnHomeDone";
    ExecuteReturnHome()->setObject(nullptr);
    PageFrame::bodyLabel(this)->setText(tr("Homing complete"));
}
