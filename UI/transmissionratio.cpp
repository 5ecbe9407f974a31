#include "UI/transmissionratio.h"

#include "UI/pageframe.h"

#include <QDebug>

TransmissionRatio* TransmissionRatio::instTransmissionRatio = nullptr;

TransmissionRatio::TransmissionRatio(QWidget* parent)
    : QDialog(parent)
{
    qCritical() << "UI/transmissionratio" << "TransmissionRatio";
    PageFrame::setUp(this, tr("Transmission Ratio"));
}

TransmissionRatio::~TransmissionRatio()
{
    qCritical() << "UI/transmissionratio" << "~TransmissionRatio";
    if (instTransmissionRatio == this)
        instTransmissionRatio = nullptr;
}
