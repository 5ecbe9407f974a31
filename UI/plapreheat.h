#ifndef UI_PLAPREHEAT_PAGE_H
#define UI_PLAPREHEAT_PAGE_H

#include "UI/preseteditor.h"

class Ui_PLAPreHeat;

// Editor of the PLA preheat preset (nozzle and bed temperature).
class PLAPreHeat : public PresetEditor
{
    Q_OBJECT

public:
    explicit PLAPreHeat(QWidget* parent = nullptr);
    ~PLAPreHeat() override;

    // The open editor; null when none is open.
    static PLAPreHeat* instPLAPreHeat;

private slots:
    void on_show_PLA_Nozzle_temp_clicked();
    void on_show_PLA_Platform_temp_clicked();

private:
    Ui_PLAPreHeat* form;
};

#endif
