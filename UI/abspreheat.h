#ifndef UI_ABSPREHEAT_PAGE_H
#define UI_ABSPREHEAT_PAGE_H

#include "UI/preseteditor.h"

class Ui_ABSPreHeat;

// Editor of the ABS preheat preset (nozzle and bed temperature).
class ABSPreHeat : public PresetEditor
{
    Q_OBJECT

public:
    explicit ABSPreHeat(QWidget* parent = nullptr);
    ~ABSPreHeat() override;

    // The open editor; null when none is open.
    static ABSPreHeat* instABSPreHeat;

private slots:
    void on_show_ABS_Nozzle_temp_clicked();
    void on_show_ABS_Platform_temp_clicked();

private:
    Ui_ABSPreHeat* form;
};

#endif
