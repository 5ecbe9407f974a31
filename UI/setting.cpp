/*
 * Shows a paged list of settings and acts on a press of a row. initData() builds the full list
 * from the stored configuration, getShowList() cuts the current page out of it and showList()
 * fills the table from that cut, so the three have to run in this order. A press is traced back
 * through the page list to an entry id, which either opens another page or flips a switch. A
 * flipped switch is stored, its entry is replaced in the full list and the page is cut and drawn
 * again.
 */
#include "UI/setting.h"
#include "ui_setting.h"

#include "Config/config.h"
#include "Execute/executegetserialobject.h"
#include "UI/about.h"
#include "UI/factorysetting.h"
#include "UI/language.h"
#include "UI/listpage.h"
#include "UI/pageframe.h"
#include "UI/showtempsetting.h"
#include "UI/transmissionratio.h"
#include "UI/update.h"
#include "UI/wifipage.h"
#include "serial/BoardReplies.h"
#include "serial/SerialObject.h"

#include <QDebug>
#include <QTableWidget>

namespace {
const char* const kSettingTrace = "UI/setting";
const int kRowsPerPage = ListPage::kRowsPerPage;
const int kRowHeight = 47;

// The ids also index kEntryTexts and give the order on screen, so a new entry needs its text at
// the same place there and its turn in initData(). kEntryCount sizes the table and has to stay
// last.
enum Entry {
    kTemperature = 0,
    kWifi,
    kLanguage,
    kTransmissionRatio,
    kResumePrint,
    kFilamentDetect,
    kLight,
    kBuzzer,
    kFactoryReset,
    kInfo,
    kUpgrade,
    kEntryCount
};

// The macro just marks the texts for translation; the table holds the source texts and makeItem()
// translates them.
const char* const kEntryTexts[kEntryCount] = {
    QT_TRANSLATE_NOOP("Setting", "Temperature"),    QT_TRANSLATE_NOOP("Setting", "Wi-Fi"),
    QT_TRANSLATE_NOOP("Setting", "Language"),       QT_TRANSLATE_NOOP("Setting", "Transmission Ratio"),
    QT_TRANSLATE_NOOP("Setting", "Resume Print"),   QT_TRANSLATE_NOOP("Setting", "Filament Detect"),
    QT_TRANSLATE_NOOP("Setting", "Light"),          QT_TRANSLATE_NOOP("Setting", "Buzzer"),
    QT_TRANSLATE_NOOP("Setting", "Factory Reset"),  QT_TRANSLATE_NOOP("Setting", "Info"),
    QT_TRANSLATE_NOOP("Setting", "Upgrade"),
};

QIcon icon(const char* name)
{
    return QIcon(QStringLiteral(":/Resource/icon/") + QLatin1String(name));
}

// Opens a page once: while `instance` is set a press does nothing.
template <typename Page, typename Make>
void openOnce(Page*& instance, Make make)
{
    // The pointer is not cleared here: as long as it stays set, further presses are ignored.
    if (instance)
        return;
    instance = make();
    instance->show();
}
}  // namespace

Setting* Setting::instSetting = nullptr;

Setting::Setting(QWidget* parent)
    : QDialog(parent),
      ui(new Ui_Setting),
      serialObject(nullptr),
      buzzerStatus(false),
      filamentDetect(false),
      ledStatus(false),
      resumePrintStatus(false),
      currentPage(0),
      resumePrintPos(kResumePrint),
      buzzerPos(kBuzzer),
      filamentDetectPos(kFilamentDetect),
      ledPos(kLight)
{
    qCritical() << kSettingTrace << "Setting";
    ui->setupUi(this);
    QTableWidget* table = ui->tableWidget;
    ListPage::setUpTable(table);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    // close() also deletes the page, so it has to be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::FramelessWindowHint);
    move(0, 95);
    currentPage = 0;
    // Fetched before initData(), which sends the light command through it. With a null object that
    // command is skipped and the light switch cannot be flipped.
    serialObject = ExecuteGetSerialObject()->serial();
    initData();
    getShowList(0);
    showList();
    connect(table, SIGNAL(itemPressed(QTableWidgetItem*)), this, SLOT(itemDoClicked(QTableWidgetItem*)));
}

Setting::~Setting()
{
    qCritical() << kSettingTrace << "~Setting";
    if (instSetting == this)
        instSetting = nullptr;
    delete ui;
}

Setting::Setting_ItemInfo Setting::makeItem(int id) const
{
    Setting_ItemInfo item;
    item.id = id;
    // Translated at each build, so rebuilding the list is enough to take up a changed language.
    item.text = tr(kEntryTexts[id]);
    // Factory Reset keeps a null icon, and showList() puts a blank cell in its place.
    if (id != kFactoryReset)
        item.icon = icon("Next.png");
    return item;
}

Setting::Setting_ItemInfo Setting::makeSwitch(int id, bool on) const
{
    Setting_ItemInfo item = makeItem(id);
    item.icon = icon(on ? "open.png" : "close.png");
    return item;
}

void Setting::initData()
{
    Config* config = getConfigFile()->configFile();
    itemList.clear();
    for (int id = kTemperature; id <= kTransmissionRatio; ++id)
        itemList.append(makeItem(id));

    // Each switch notes its index just before it is appended, for itemDoClicked() to replace it
    // later. After the four page entries the size is 4, so Resume Print sits at index 4.
    resumePrintPos = itemList.size();
    resumePrintStatus = config->getPowerOffResumePrintStatus();
    itemList.append(makeSwitch(kResumePrint, resumePrintStatus));

    filamentDetectPos = itemList.size();
    filamentDetect = config->getFilamentDetect();
    itemList.append(makeSwitch(kFilamentDetect, filamentDetect));

    ledPos = itemList.size();
    ledStatus = config->getLedStatus();
    // Each rebuild sends the stored light state to the board again; the reply is not looked at
    // here.
    if (serialObject)
        serialObject->serialCheckCode(ledStatus ? QStringLiteral("M145") : QStringLiteral("M144"));
    itemList.append(makeSwitch(kLight, ledStatus));

    buzzerPos = itemList.size();
    buzzerStatus = config->getBuzzerStatus();
    itemList.append(makeSwitch(kBuzzer, buzzerStatus));

    for (int id = kFactoryReset; id <= kUpgrade; ++id)
        itemList.append(makeItem(id));
}

void Setting::getShowList(int page)
{
    showItemList.clear();
    // With eleven entries and seven rows, page 0 has 11 remaining, shows seven and enables down.
    // Page 1 has 4 remaining, shows those four and disables down. The 6 and 8 below belong to a
    // page of seven rows and must change with it.
    const int remaining = itemList.size() - kRowsPerPage * page;
    if (remaining > 6)
        showItemList = itemList.mid(kRowsPerPage * page, kRowsPerPage);
    else if (remaining > 0)
        showItemList = itemList.mid(kRowsPerPage * page, remaining);
    ui->up->setEnabled(page >= 1);
    ui->down->setEnabled(remaining >= 8);
}

void Setting::showList()
{
    QTableWidget* table = ui->tableWidget;
    // This deletes the items of the previous drawing, so pointers to them are dead from here on.
    table->clear();
    table->setRowCount(showItemList.size());
    for (int row = 0; row < showItemList.size(); ++row) {
        const Setting_ItemInfo& entry = showItemList.at(row);
        table->setRowHeight(row, kRowHeight);
        table->setItem(row, 0, new QTableWidgetItem(QStringLiteral(" ")));
        table->setItem(row, 1, new QTableWidgetItem(entry.text));
        if (entry.id == kFactoryReset)
            table->setItem(row, 2, new QTableWidgetItem(QStringLiteral(" ")));
        else
            table->setItem(row, 2, new QTableWidgetItem(ListPage::sameWhenSelected(entry.icon), QString(), 1));
        table->setItem(row, 3, new QTableWidgetItem(QStringLiteral(" ")));
    }
    // Rounds up: eleven entries give (11 - 1) / 7 + 1 = 2 pages.
    const int pages = (itemList.size() - 1) / kRowsPerPage + 1;
    ui->show->setText(QString::number(currentPage + 1) + QLatin1Char('/') + QString::number(pages));
}

void Setting::updateDisplayLabel()
{
    // Rebuilds every entry for its new text and stays on the current page.
    initData();
    getShowList(currentPage);
    showList();
    ui->back->setText(tr("Back"));
}

void Setting::itemDoClicked(QTableWidgetItem* item)
{
    qCritical() << kSettingTrace << "itemDoClicked";
    if (!PageFrame::takeClickGuard())
        return;
    if (!item || item->row() < 0 || item->row() >= showItemList.size())
        return;
    // The row counts within the page, not the full list: row 2 of the second page is index 7 + 2 =
    // 9, Info.
    const int id = showItemList.at(item->row()).id;
    Config* config = getConfigFile()->configFile();

    // Each case that breaks out of the switch sets the index first; the others return, so -1 does
    // not reach the list.
    int pos = -1;
    bool on = false;
    switch (id) {
    case kTemperature:
        openOnce(ShowTempSetting::instShowTempSetting, [] { return new ShowTempSetting(nullptr); });
        return;
    case kWifi:
        openOnce(WIFIPage::instWIFIPage, [] { return new WIFIPage(nullptr); });
        return;
    case kLanguage:
        openOnce(Language::instLanguage, [] { return new Language(nullptr); });
        return;
    case kTransmissionRatio:
        openOnce(TransmissionRatio::instTransmissionRatio, [] { return new TransmissionRatio(nullptr); });
        return;
    case kInfo:
        openOnce(About::instAbout, [] { return new About(nullptr); });
        return;
    case kUpgrade:
        openOnce(Update::instUpdate, [] { return new Update(false, nullptr); });
        return;
    case kFactoryReset:
        // Same rule as openOnce(), but the page is started through recoveryFactorySetting()
        // instead of show().
        if (FactorySetting::instFactorySetting)
            return;
        FactorySetting::instFactorySetting = new FactorySetting(nullptr);
        FactorySetting::instFactorySetting->recoveryFactorySetting();
        return;
    case kResumePrint:
        resumePrintStatus = !resumePrintStatus;
        config->setPowerOffResumePrintStatus(resumePrintStatus);
        pos = resumePrintPos;
        on = resumePrintStatus;
        break;
    case kFilamentDetect:
        filamentDetect = !filamentDetect;
        config->setFilamentDetect(filamentDetect);
        pos = filamentDetectPos;
        on = filamentDetect;
        break;
    case kLight:
        // The switch flips only when the board took the command; the status
        // bar tells when it does not answer.
        if (!serialObject
            || !boardreply::commandTaken(serialObject->serialCheckCode(!ledStatus ? QStringLiteral("M145")
                                                                                  : QStringLiteral("M144"))))
            return;
        ledStatus = !ledStatus;
        config->setLedStatus(ledStatus);
        pos = ledPos;
        on = ledStatus;
        break;
    case kBuzzer:
        buzzerStatus = !buzzerStatus;
        config->setBuzzerStatus(buzzerStatus);
        pos = buzzerPos;
        on = buzzerStatus;
        break;
    default:
        return;
    }
    // The page list holds copies, so the change goes into the full list and the page is cut anew.
    // The redraw deletes the pressed item, which must not be used after it.
    itemList[pos] = makeSwitch(id, on);
    getShowList(currentPage);
    showList();
}

void Setting::on_up_clicked()
{
    if (currentPage < 1)
        return;
    --currentPage;
    ui->down->setEnabled(true);
    getShowList(currentPage);
    showList();
}

void Setting::on_down_clicked()
{
    // The last page index is (11 - 1) / 7 = 1, so a press there does nothing.
    if (currentPage >= (itemList.size() - 1) / kRowsPerPage)
        return;
    ++currentPage;
    ui->up->setEnabled(true);
    getShowList(currentPage);
    showList();
}

void Setting::on_back_clicked()
{
    if (!PageFrame::takeClickGuard())
        return;
    close();
}

void Setting::on_back_pressed()
{
    ui->back->setIcon(QIcon(QStringLiteral(":/Resource/icon/Back_c.png")));
    ui->back->setStyleSheet(QStringLiteral("border: 0px;color:#C2172D;font:16px"));
    update();
}

void Setting::on_back_released()
{
    ui->back->setIcon(QIcon(QStringLiteral(":/Resource/icon/Back.png")));
    ui->back->setStyleSheet(QStringLiteral("border: 0px;color:#222222;font:16px"));
    update();
}
