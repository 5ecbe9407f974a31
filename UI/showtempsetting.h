#ifndef UI_SHOWTEMPSETTING_PAGE_H
#define UI_SHOWTEMPSETTING_PAGE_H

#include <QList>
#include <QString>
#include <QWidget>

class QTableWidgetItem;
class Ui_ShowTempSetting;

// The temperature settings list: one row per material preset; pressing a row
// opens that material's preset editor.
class ShowTempSetting : public QWidget
{
    Q_OBJECT

public:
    // One row: what it opens and its name.
    struct ShowTemp_ItemInfo {
        int id;
        QString name;
    };

    explicit ShowTempSetting(QWidget* parent = nullptr);
    ~ShowTempSetting() override;

    // The open page; null when none is open.
    static ShowTempSetting* instShowTempSetting;

private slots:
    void itemDoClicked(QTableWidgetItem* item);
    void on_back_pressed();
    void on_back_released();
    void on_back_clicked();

private:
    void initData();
    void showList();

    Ui_ShowTempSetting* form;
    QList<ShowTemp_ItemInfo> itemList;
};

#endif
