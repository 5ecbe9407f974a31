#include "UI/buildsetting.h"

#include <QDebug>

BuildSetting* BuildSetting::instBuildSetting = nullptr;

BuildSetting::BuildSetting(bool isGxFile, int materialUsed, QWidget* parent)
    : QDialog(parent), m_isGxFile(isGxFile), m_materialUsed(materialUsed)
{
    qCritical() << "UI/buildsetting" << "BuildSetting" << isGxFile << materialUsed;
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    hide();
}

BuildSetting::~BuildSetting()
{
    qCritical() << "UI/buildsetting" << "~BuildSetting";
    if (instBuildSetting == this)
        instBuildSetting = nullptr;
}

void BuildSetting::slotPrintPauseToHome()
{
    qCritical() << "UI/buildsetting" << "slotPrintPauseToHome";
}
