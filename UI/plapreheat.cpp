/*
 * Hands the shared preset editor the four Config accessors of the PLA preset and forwards taps on
 * the two temperature rows to its row choosers.
 */
#include "UI/plapreheat.h"
#include "UI/iconpath.h"
#include "ui_plapreheat.h"

#include "Config/config.h"

namespace {
}  // namespace

PLAPreHeat* PLAPreHeat::instPLAPreHeat = nullptr;

PLAPreHeat::PLAPreHeat(QWidget* parent)
    : PresetEditor({&Config::getPLANozzleTemperature, &Config::setPLANozzleTemperature,
                    &Config::getPLAPlatformTemperature, &Config::setPLAPlatformTemperature},
                   parent),
      form(new Ui_PLAPreHeat)
{
    form->setupUi(this);
    instPLAPreHeat = this;
    bindForm();
}

PLAPreHeat::~PLAPreHeat()
{
    // A newer editor may have taken the pointer over; it is cleared just when it still names this
    // one.
    if (instPLAPreHeat == this)
        instPLAPreHeat = nullptr;
    delete form;
}

void PLAPreHeat::on_show_PLA_Nozzle_temp_clicked()
{
    chooseNozzleRow();
}

void PLAPreHeat::on_show_PLA_Platform_temp_clicked()
{
    chooseBedRow();
}
