#ifndef UI_LOADFILAMENT_PAGE_H
#define UI_LOADFILAMENT_PAGE_H

#include "Execute/executereturnhome.h"

#include <QDialog>

// The filament load page. Opened during a paused print it homes X and Y
// only, so that the print's Z stays where it is.
class LoadFilament : public QDialog, public ReturnHomeListener
{
    Q_OBJECT

public:
    LoadFilament(bool fromPausedPrint, QWidget* parent = nullptr);
    ~LoadFilament() override;

    void checkReturnHomeDone() override;

    // The open page; null when none is open.
    static LoadFilament* instLoadFilament;

private slots:
    void on_close_pressed();

private:
    bool m_fromPausedPrint;
};

#endif
