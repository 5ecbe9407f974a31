#ifndef UI_FACTORYSETTING_PAGE_H
#define UI_FACTORYSETTING_PAGE_H

#include <QDialog>

// The factory reset page.
class FactorySetting : public QDialog
{
    Q_OBJECT

public:
    explicit FactorySetting(QWidget* parent = nullptr);
    ~FactorySetting() override;

    // The open page; null when none is open.
    static FactorySetting* instFactorySetting;

signals:
    // A new translation is installed: pages re-translate their texts.
    void translatorChanged();
};

#endif
