#include "Execute/onetimesclicked.h"

#include "tools/timings.h"

#include <QCoreApplication>
#include <QDebug>
#include <QTimer>
#include <QToolButton>

bool COneTimesClicked::hasClicked = false;

COneTimesClicked::COneTimesClicked()
    : QWidget(nullptr), m_button(nullptr)
{
    qCritical() << "Execute/onetimesclicked" << "COneTimesClicked";
    hasClicked = false;
    m_button = nullptr;
}

COneTimesClicked::~COneTimesClicked()
{
    qCritical() << "Execute/onetimesclicked" << "~COneTimesClicked";
}

bool COneTimesClicked::isHasClicked() const
{
    return hasClicked;
}

void COneTimesClicked::setOneTimesClicked(QToolButton* button, QString styleName)
{
    hasClicked = true;
    if (button) {
        m_button = button;
        m_styleName = styleName;
    }
    // Taps queued behind the one being handled arrive now and are dropped.
    QCoreApplication::processEvents();
    QTimer::singleShot(timings().oneClickReleaseMs, this, SLOT(slot_oneTimesClicked()));
}

void COneTimesClicked::slot_oneTimesClicked()
{
    // The remembered button may be gone by now: never touch it here.
    m_button = nullptr;
    hasClicked = false;
}

COneTimesClicked* OneTimesClicked()
{
    static COneTimesClicked guard;
    return &guard;
}
