#ifndef UI_UNLOADFILAMENT_PAGE_H
#define UI_UNLOADFILAMENT_PAGE_H

#include <QDialog>

// The filament unload page.
class UnloadFilament : public QDialog
{
    Q_OBJECT

public:
    explicit UnloadFilament(QWidget* parent = nullptr);
    ~UnloadFilament() override;

    // The open page; null when none is open.
    static UnloadFilament* instUnloadFilament;
};

#endif
