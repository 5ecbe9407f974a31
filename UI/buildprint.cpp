#include "UI/buildprint.h"

#include "Config/config.h"
#include "Execute/executegetserialobject.h"
#include "Execute/onetimesclicked.h"
#include "Files/ResumePrintConfigSaveFile.h"
#include "UI/mainwindow.h"
#include "UI/pageframe.h"
#include "serial/SerialObject.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QLabel>

BuildPrint* BuildPrint::instBuildPrint = nullptr;

BuildPrint::BuildPrint(QString path, bool resume, QWidget* parent)
    : QDialog(parent), m_path(path), m_resume(resume), m_progress(nullptr)
{
    qCritical() << "UI/buildprint" << "BuildPrint" << path << resume;
    PageFrame::setUp(this, tr("Print"));

    QLabel* name = new QLabel(QFileInfo(path).fileName(), this);
    name->setObjectName(QStringLiteral("fileName"));
    name->setGeometry(16, 70, 240, 30);
    name->setAlignment(Qt::AlignCenter);
    name->setStyleSheet(QStringLiteral("color:#222222;font:16px;background:transparent;border:0px;"));

    m_progress = new QLabel(this);
    m_progress->setObjectName(QStringLiteral("progress"));
    m_progress->setGeometry(16, 110, 240, 30);
    m_progress->setAlignment(Qt::AlignCenter);
    m_progress->setStyleSheet(QStringLiteral("color:#222222;font:16px;background:transparent;border:0px;"));

    SerialObject* serial = ExecuteGetSerialObject()->serial();
    if (serial) {
        serial->slo_printCtlInit();
        serial->setInitPrintingPersent();
        if (m_resume) {
            Config* config = getConfigFile()->configFile();
            PrintingAdjust adjust;
            serial->getPrintingAdjust(adjust);
            adjust.printSpeed = config->getPrintSpeed();
            adjust.zOffset = config->getZOffset();
            serial->setPrintingAdjust(adjust);
        }
        connect(serial, SIGNAL(sendPrintPersent(float)), this, SLOT(showPrintProgress(float)));
        connect(serial, SIGNAL(printOver()), this, SLOT(slot_printOver()));
        connect(serial, SIGNAL(printPause()), this, SLOT(slot_printPause()));
        connect(serial, SIGNAL(printResume()), this, SLOT(slot_printResume()));
        connect(serial, SIGNAL(printQuit()), this, SLOT(slot_printQuit()));
        connect(serial, SIGNAL(readM25()), this, SLOT(on_play_pause_pressed()));
    }
    showPrintProgress(0.0f);
}

BuildPrint::~BuildPrint()
{
    qCritical() << "UI/buildprint" << "~BuildPrint";
    Config* config = getConfigFile()->configFile();
    if (config->getPowerOffResumePrintStatus()) {
        config->setPowerOffResumePrintFileName(std::string());
        FILESNAMESPACE::ResumePrintConfigSaveFile()->removeResumePrintConfigFile();
    }
    ExecuteReturnHome()->setObject(nullptr);
    if (MainWindow::instMainWindow) {
        MainWindow::instMainWindow->machineStatus = 0;
        MainWindow::instMainWindow->moveMode = 0;
    }
    if (instBuildPrint == this)
        instBuildPrint = nullptr;
}

const QString& BuildPrint::printFilePath() const
{
    return m_path;
}

bool BuildPrint::isResumePrint() const
{
    return m_resume;
}

void BuildPrint::checkReturnHomeDone()
{
    qCritical() << "UI/buildprint" << "checkReturnHomeDone";
    ExecuteReturnHome()->setObject(nullptr);
}

void BuildPrint::showPrintProgress(float persent)
{
    m_progress->setText(QString::number(static_cast<int>(persent * 100.0f)) + QLatin1Char('%'));
}

void BuildPrint::slot_printOver()
{
    qCritical() << "UI/buildprint" << "slot_printOver";
    showState(tr("Print complete"));
}

void BuildPrint::slot_printPause()
{
    qCritical() << "UI/buildprint" << "slot_printPause";
    showState(tr("Paused"));
}

void BuildPrint::slot_printResume()
{
    qCritical() << "UI/buildprint" << "slot_printResume";
    showState(tr("Printing"));
}

void BuildPrint::slot_printQuit()
{
    qCritical() << "UI/buildprint" << "slot_printQuit";
    showState(tr("Print stopped"));
}

void BuildPrint::on_play_pause_pressed()
{
    qCritical() << "UI/buildprint" << "on_play_pause_pressed";
    if (OneTimesClicked()->isHasClicked())
        return;
    OneTimesClicked()->setOneTimesClicked(nullptr, "TOOLBUTTON_R25_STYLE");
    QCoreApplication::processEvents();
}

void BuildPrint::slot_printAbort()
{
    qCritical() << "UI/buildprint" << "slot_printAbort";
    SerialObject* serial = ExecuteGetSerialObject()->serial();
    if (serial)
        serial->slo_printingQuit();
}

void BuildPrint::printStop()
{
    qCritical() << "UI/buildprint" << "printStop";
    SerialObject* serial = ExecuteGetSerialObject()->serial();
    if (serial)
        serial->setPoweroffCancelPrint();
}

void* startPrintPthread(void* buildPrint)
{
    auto* page = static_cast<BuildPrint*>(buildPrint);
    qCritical() << "UI/buildprint" << "startPrintPthread" << page->printFilePath();
    SerialObject* serial = ExecuteGetSerialObject()->serial();
    if (serial)
        serial->serialPrint(page->printFilePath());
    return nullptr;
}

void BuildPrint::showState(const QString& state)
{
    PageFrame::bodyLabel(this)->move(16, 150);
    PageFrame::bodyLabel(this)->setText(state);
}
