#ifndef UI_PLATFORMLEVEL_PAGE_H
#define UI_PLATFORMLEVEL_PAGE_H

#include "Execute/executereturnhome.h"
#include "src/diduv/mutex.h"

#include <QDialog>

class QPaintEvent;
class SerialObject;
class Ui_PlatformLevel;

// The corner-levelling wizard: homes, then brings the nozzle down to Z 0
// over each bed corner in turn while the user turns that corner's nut; after
// the fourth corner "Complete" homes again and the page closes itself.
class PlatformLevel : public QDialog, public ReturnHomeListener
{
    Q_OBJECT

public:
    explicit PlatformLevel(QWidget* parent = nullptr);
    ~PlatformLevel() override;

    void checkReturnHomeDone() override;
    void returnHomeFailed() override;

    // The open page; null when none is open.
    static PlatformLevel* instPlatformLevel;

protected:
    void paintEvent(QPaintEvent* event) override;

private slots:
    void checkMove();
    void on_ok_clicked();
    void on_back_clicked();

private:
    void moveToCorner(const char* move);
    // The "please wait" overlay of a move or homing, Back left uncovered.
    void showWait(const QString& text);
    void hiddenUI();
    void extruderCalibrationDone();

    Ui_PlatformLevel* ui;
    SerialObject* serialObject;
    int homeMode;
    int pointIndex;
    diduv::Mutex m_lock;
    bool moving;
};

#endif
