#include "UI/buildpreview.h"

#include "Config/config.h"
#include "Execute/onetimesclicked.h"
#include "UI/mainwindow.h"
#include "UI/pageframe.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QLabel>
#include <QToolButton>

BuildPreview* BuildPreview::instBuildPreview = nullptr;

BuildPreview::BuildPreview(QString path, QWidget* parent)
    : QDialog(parent), m_path(path)
{
    qCritical() << "UI/buildpreview" << "BuildPreview" << path;
    PageFrame::setUp(this, tr("Preview"));
    PageFrame::bodyLabel(this)->setText(QFileInfo(path).fileName());

    QToolButton* build = new QToolButton(this);
    build->setObjectName(QStringLiteral("btn_build"));
    build->setGeometry(86, 380, 100, 50);
    build->setText(tr("Build"));
    build->setStyleSheet(QStringLiteral("QToolButton{background-color:#222222;color:#FFFFFF;font:16px;"
                                        "border-radius:10px;border:0px;}\n"
                                        "QToolButton:pressed{background-color:#c2172d;}"));
    QMetaObject::connectSlotsByName(this);
}

BuildPreview::~BuildPreview()
{
    qCritical() << "UI/buildpreview" << "~BuildPreview";
    if (instBuildPreview == this)
        instBuildPreview = nullptr;
}

void BuildPreview::on_btn_build_clicked()
{
    qCritical() << "UI/buildpreview" << "on_btn_build_clicked";
    if (OneTimesClicked()->isHasClicked())
        return;
    OneTimesClicked()->setOneTimesClicked(nullptr, "TOOLBUTTON_R25_STYLE");
    QCoreApplication::processEvents();

    // The probe servo has never been set up: no print until it is.
    if (!getConfigFile()->configFile()->getAdjustAngleStatus()) {
        if (MainWindow::instMainWindow)
            MainWindow::instMainWindow->dialogAdjustAngleShow(tr("Warning"),
                                                              tr("Adjust servo angle to \ncomplete program upgrade"));
        return;
    }
}
