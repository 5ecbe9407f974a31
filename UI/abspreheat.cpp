/*
 * Ties the ABS nozzle and bed temperatures of the config to the shared preset editor: the
 * constructor hands the base class both getter and setter pairs, and the two tap slots pass on
 * which row was chosen.
 */
#include "UI/abspreheat.h"
#include "UI/iconpath.h"
#include "ui_abspreheat.h"

#include "Config/config.h"

namespace {
}  // namespace

ABSPreHeat* ABSPreHeat::instABSPreHeat = nullptr;

ABSPreHeat::ABSPreHeat(QWidget* parent)
    : PresetEditor({&Config::getABSNozzleTemperature, &Config::setABSNozzleTemperature,
                    &Config::getABSPlatformTemperature, &Config::setABSPlatformTemperature},
                   parent),
      form(new Ui_ABSPreHeat)
{
    form->setupUi(this);
    instABSPreHeat = this;
    bindForm();
}

ABSPreHeat::~ABSPreHeat()
{
    if (instABSPreHeat == this)
        instABSPreHeat = nullptr;
    delete form;
}

void ABSPreHeat::on_show_ABS_Nozzle_temp_clicked()
{
    chooseNozzleRow();
}

void ABSPreHeat::on_show_ABS_Platform_temp_clicked()
{
    chooseBedRow();
}
