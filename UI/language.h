#ifndef UI_LANGUAGE_PAGE_H
#define UI_LANGUAGE_PAGE_H

#include <QDialog>
#include <QList>
#include <QString>

class QTableWidgetItem;
class QTranslator;
class Ui_Language;

// The language page: six languages, the configured one marked; a press
// stores the language, loads its translation and tells the pages.
class Language : public QDialog
{
    Q_OBJECT

public:
    explicit Language(QWidget* parent = nullptr);
    ~Language() override;

    struct Language_ItemInfo {
        int id;
        QString name;
        bool selected;
    };

    void initData();
    void showList();

    // The open page; null when none is open.
    static Language* instLanguage;

    // The application's one translator; null until start-up creates it.
    static QTranslator* translator;

    // Loads a language and reports a failure; always emits translatorChanged().
    void loadLanguage(QString code);

signals:
    // A new translation is installed: pages re-translate their texts.
    void translatorChanged();

private slots:
    void itemDoClicked(QTableWidgetItem* item);
    // Stores the code and installs its translation; throws a QString naming
    // the file when a language other than English fails to load.
    void loadTranslator(const QString& code);
    void on_back_clicked();
    void on_back_pressed();
    void on_back_released();

private:
    Ui_Language* ui;
    QList<Language_ItemInfo> languageList;
    QString currentLanguage;
};

#endif
