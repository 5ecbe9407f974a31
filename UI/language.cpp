/*
 * Shows a frameless dialog listing a fixed table of languages with a mark beside the one in the
 * configuration. Data runs from kLanguages through initData() into languageList, and showList()
 * turns that list into table rows, so a row number, a list index and an id are the same number. A
 * press goes from itemDoClicked() through loadLanguage() to loadTranslator(), which stores the
 * code before it tries the file. The list is then rebuilt from the configuration, and
 * translatorChanged() reaches the main window and the settings page if they existed when this page
 * was built.
 */
#include "UI/language.h"
#include "ui_language.h"

#include "Config/config.h"
#include "Dialog/onebuttondialog.h"
#include "UI/listpage.h"
#include "UI/mainwindow.h"
#include "UI/pageframe.h"
#include "UI/setting.h"

#include <QCoreApplication>
#include <QDebug>
#include <QPixmap>
#include <QTableWidget>
#include <QTranslator>

namespace {
const char* const kLanguageTrace = "UI/language";
const int kRowHeight = 47;

struct Offered {
    const char* name;
    const char* code;
};
// The position here is the id kept in languageList. The code is what the configuration stores and
// also ends the resource name: "german" gives ":/Resource/translations/firmware_german". The names
// are UTF-8 and stay untranslated, so users find their own language whichever one is active.
const Offered kLanguages[] = {
    {"中文", "chinese-cn"}, {"English", "english"}, {"deutsch", "german"},
    {"日本語", "japanese"}, {"français", "french"}, {"Español", "spanish"},
};
const int kLanguageCount = sizeof(kLanguages) / sizeof(kLanguages[0]);
}  // namespace

Language* Language::instLanguage = nullptr;
QTranslator* Language::translator = nullptr;

Language::Language(QWidget* parent)
    : QDialog(parent), ui(new Ui_Language)
{
    qCritical() << kLanguageTrace << "Language";
    ui->setupUi(this);
    // close() therefore destroys the page, which must have been created with new; the destructor
    // then resets instLanguage.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::FramelessWindowHint);
    QPalette pal = palette();
    pal.setBrush(QPalette::Window, QBrush(QPixmap(QStringLiteral(":/Resource/icon/bg.png"))));
    setPalette(pal);
    move(0, 95);
    instLanguage = this;

    QTableWidget* table = ui->tableWidget;
    ListPage::setUpTable(table);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    initData();
    showList();
    // itemPressed fires as the finger goes down and only for cells that hold an item, which is why
    // showList() puts an item even in the blank cells.
    connect(table, SIGNAL(itemPressed(QTableWidgetItem*)), this, SLOT(itemDoClicked(QTableWidgetItem*)));
    if (MainWindow::instMainWindow)
        connect(this, SIGNAL(translatorChanged()), MainWindow::instMainWindow, SLOT(initView()));
    if (Setting::instSetting)
        connect(this, SIGNAL(translatorChanged()), Setting::instSetting, SLOT(updateDisplayLabel()));
}

Language::~Language()
{
    qCritical() << kLanguageTrace << "~Language";
    if (instLanguage == this)
        instLanguage = nullptr;
    delete ui;
}

void Language::initData()
{
    // Runs again after a press, so without the clear the six rows would become twelve.
    languageList.clear();
    currentLanguage = QString::fromStdString(getConfigFile()->configFile()->getPrinterLanguage());
    for (int id = 0; id < kLanguageCount; ++id)
        languageList.append({id, QString::fromUtf8(kLanguages[id].name),
                             currentLanguage == QLatin1String(kLanguages[id].code)});
}

void Language::showList()
{
    QTableWidget* table = ui->tableWidget;
    // Deletes the old items, including the one whose press led here; itemDoClicked() must not
    // touch its item after this.
    table->clear();
    table->setRowCount(languageList.size());
    for (int row = 0; row < languageList.size(); ++row) {
        const Language_ItemInfo& entry = languageList.at(row);
        table->setRowHeight(row, kRowHeight);
        table->setItem(row, 0, new QTableWidgetItem(QStringLiteral(" ")));
        table->setItem(row, 1, new QTableWidgetItem(entry.name));
        if (entry.selected)
            table->setItem(row, 2,
                           new QTableWidgetItem(ListPage::sameWhenSelected(QIcon(QStringLiteral(":/Resource/icon/select.png"))),
                                                QString(), 1));
        else
            table->setItem(row, 2, new QTableWidgetItem(QStringLiteral(" ")));
        table->setItem(row, 3, new QTableWidgetItem(QStringLiteral(" ")));
    }
}

void Language::itemDoClicked(QTableWidgetItem* item)
{
    if (item && item->row() >= 0 && item->row() < languageList.size()) {
        const int id = languageList.at(item->row()).id;
        if (id >= 0 && id < kLanguageCount)
            loadLanguage(QLatin1String(kLanguages[id].code));
    }
    initData();
    showList();
}

void Language::loadTranslator(const QString& code)
{
    qCritical() << kLanguageTrace << "loadTranslator";
    // Stored first, so a failed load still leaves the new code in the configuration and the mark
    // moves to it.
    getConfigFile()->configFile()->setPrinterLanguage(code.toLatin1().toStdString());
    const QString qmFilename = QStringLiteral(":/Resource/translations/firmware_") + code;
    qCritical() << kLanguageTrace << "loadTranslator" << "qmFilename=" << qmFilename;
    // load() drops the previous translation and tries the name with ".qm" added when the bare name
    // does not open.
    if (translator && translator->load(qmFilename)) {
        QCoreApplication::installTranslator(translator);
        return;
    }
    // The source texts are English already, so a missing file is no failure here.
    if (code == QLatin1String("english"))
        return;
    throw tr("Cannot load the translation file %1.qm").arg(qmFilename);
}

void Language::loadLanguage(QString code)
{
    qCritical() << kLanguageTrace << "loadLanguage";
    QString failure;
    try {
        loadTranslator(code);
    } catch (const QString& message) {
        failure = message;
    } catch (...) {
        failure = tr("Cannot load the language %1").arg(code);
    }
    if (!failure.isEmpty()) {
        // exec() runs until the message is dismissed, so the pages re-translate after that.
        OneButtonDialog* dialog = new OneButtonDialog(tr("Language"), failure, QString(), nullptr);
        OneButtonDialog::instOneButtonDialog = dialog;
        dialog->exec();
    }
    emit translatorChanged();
}

void Language::on_back_clicked()
{
    if (!PageFrame::takeClickGuard())
        return;
    close();
}

void Language::on_back_pressed()
{
    ui->back->setIcon(QIcon(QStringLiteral(":/Resource/icon/Back_c.png")));
    ui->back->setStyleSheet(QStringLiteral("border: 0px;color:#C2172D;font:16px"));
    update();
}

void Language::on_back_released()
{
    ui->back->setIcon(QIcon(QStringLiteral(":/Resource/icon/Back.png")));
    ui->back->setStyleSheet(QStringLiteral("border: 0px;color:#000000;font:16px"));
    update();
}
