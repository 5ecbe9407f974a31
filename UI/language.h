#ifndef UI_LANGUAGE_PAGE_H
#define UI_LANGUAGE_PAGE_H

#include <QDialog>

class QTranslator;

// The language page. It owns the application's one translator.
class Language : public QDialog
{
    Q_OBJECT

public:
    explicit Language(QWidget* parent = nullptr);
    ~Language() override;

    // The open page; null when none is open.
    static Language* instLanguage;

    // The application's one translator; null until start-up creates it.
    static QTranslator* translator;

signals:
    // A new translation is installed: pages re-translate their texts.
    void translatorChanged();
};

#endif
