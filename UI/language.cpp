#include "UI/language.h"

#include "UI/mainwindow.h"
#include "UI/pageframe.h"

#include <QDebug>
#include <QTranslator>

Language* Language::instLanguage = nullptr;
QTranslator* Language::translator = nullptr;

Language::Language(QWidget* parent)
    : QDialog(parent)
{
    qCritical() << "UI/language" << "Language";
    PageFrame::setUp(this, tr("Language"));
    if (MainWindow::instMainWindow)
        connect(this, SIGNAL(translatorChanged()), MainWindow::instMainWindow, SLOT(initView()));
}

Language::~Language()
{
    qCritical() << "UI/language" << "~Language";
    if (instLanguage == this)
        instLanguage = nullptr;
}
