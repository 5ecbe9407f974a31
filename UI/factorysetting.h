#ifndef UI_FACTORYSETTING_PAGE_H
#define UI_FACTORYSETTING_PAGE_H

#include <QDialog>
#include <QString>

class QPaintEvent;
class Ui_FactorySetting;

// The factory reset. The settings list never shows this page: it builds it
// and runs recoveryFactorySetting(), whose confirmation is all the user sees.
class FactorySetting : public QDialog
{
    Q_OBJECT

public:
    explicit FactorySetting(QWidget* parent = nullptr);
    ~FactorySetting() override;

    // Asks, resets when confirmed, and closes the page.
    void recoveryFactorySetting();

    // The existing page; null when none exists.
    static FactorySetting* instFactorySetting;

    // Removes the entries directly in `dir` whose names do not begin with
    // "." (links are removed, never followed). False when one could not go.
    static bool clearDataFolder(const QString& dir);
    // Replaces the supplicant file with one that holds no network.
    static bool writeEmptySupplicantConfig(const QString& path);

signals:
    // A new translation is installed: pages re-translate their texts.
    void translatorChanged();

protected:
    void paintEvent(QPaintEvent* event) override;

private slots:
    void on_start_stop_pressed();
    void on_back_clicked();
    void on_back_pressed();
    void on_back_released();

private:
    void resetMachine();

    Ui_FactorySetting* ui;
    int step;
};

#endif
