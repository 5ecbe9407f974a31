#include "UI/about.h"

#include "UI/pageframe.h"

#include <QDebug>

About* About::instAbout = nullptr;

About::About(QWidget* parent)
    : QDialog(parent)
{
    qCritical() << "UI/about" << "About";
    PageFrame::setUp(this, tr("About"));
}

About::~About()
{
    qCritical() << "UI/about" << "~About";
    if (instAbout == this)
        instAbout = nullptr;
}
