#ifndef UI_STEERINGENGINEDEBUG_PAGE_H
#define UI_STEERINGENGINEDEBUG_PAGE_H

#include "Execute/executereturnhome.h"

#include <QDialog>

// The bed probe's servo angle page; homes the axes when it opens.
class SteeringEngineDebug : public QDialog, public ReturnHomeListener
{
    Q_OBJECT

public:
    explicit SteeringEngineDebug(QWidget* parent = nullptr);
    ~SteeringEngineDebug() override;

    void checkReturnHomeDone() override;

    // The open page; null when none is open.
    static SteeringEngineDebug* instSteeringEngineDebug;
};

#endif
