#ifndef UI_SETTING_PAGE_H
#define UI_SETTING_PAGE_H

#include <QDialog>
#include <QIcon>
#include <QList>
#include <QString>

class QTableWidgetItem;
class SerialObject;
class Ui_Setting;

// The settings list: eleven entries, seven rows a page. Page entries open
// their page once; the four switches are stored at once (the light is also
// sent to the board).
class Setting : public QDialog
{
    Q_OBJECT

public:
    explicit Setting(QWidget* parent = nullptr);
    ~Setting() override;

    struct Setting_ItemInfo {
        int id;
        QString text;
        QIcon icon;
    };

    void initData();
    void getShowList(int page);
    void showList();

    // The open page; null when none is open.
    static Setting* instSetting;

public slots:
    void updateDisplayLabel();

private slots:
    void itemDoClicked(QTableWidgetItem* item);
    void on_up_clicked();
    void on_down_clicked();
    void on_back_clicked();
    void on_back_pressed();
    void on_back_released();

private:
    Setting_ItemInfo makeItem(int id) const;
    Setting_ItemInfo makeSwitch(int id, bool on) const;

    Ui_Setting* ui;
    QList<Setting_ItemInfo> itemList;
    QList<Setting_ItemInfo> showItemList;
    SerialObject* serialObject;
    bool buzzerStatus;
    bool filamentDetect;
    bool ledStatus;
    bool resumePrintStatus;
    int currentPage;
    int resumePrintPos;
    int buzzerPos;
    int filamentDetectPos;
    int ledPos;
};

#endif
